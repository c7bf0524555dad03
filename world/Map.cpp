// Map.cpp: the scenario map's life cycle, its map section and its terrain
// queries. Drawing is in MapDrawing.cpp.
#include "world/Map.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <istream>
#include <ostream>
#include <string>

#include "core/ErrorReport.h"
#include "core/FailureCause.h"
#include "core/NavMath.h"
#include "core/Projection.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "platform/Path.h"
#include "world/AltDepthGrid.h"
#include "world/LegMemo.h"
#include "world/MapFileWriter.h"
#include "world/MapTile.h"

Map* gMap = nullptr;
bool Map::sMapValid = false;

namespace {

// Reports a map resource text through ErrorBox or FatalError.
void ReportMapText(int32_t number, void (*report)(const char*))
{
    ReportResourceText(number, "Map", report);
}

constexpr int32_t HALF_DEGREE = ANGLE_PER_DEGREE / 2;   // 122880

// Resource texts of the map's reports.
constexpr int32_t TEXT_NO_REFERENCE     = 0x7B00B2;
constexpr int32_t TEXT_BAD_TILE_LIST    = 0x7B00B4;
constexpr int32_t TEXT_BAD_PROJECTION   = 0x7B00B5;
constexpr int32_t TEXT_NO_COAST_FILE    = 0x7B00B6;
constexpr int32_t TEXT_NO_COUNTRY_FILE  = 0x7B00B7;
constexpr int32_t TEXT_NO_ICE_FILE      = 0x7B00B8;
constexpr int32_t TEXT_NO_TILE_MEMORY   = 0x7B00B9;
constexpr int32_t TEXT_BAD_GRID         = 0x7B00BA;
constexpr int32_t TEXT_NO_EDGE_CROSSING = 0x7B00BB;

// The step of the highest-point search: 15 nm.
constexpr int32_t HIGHEST_POINT_STEP = 15 * RANGE_PER_NM;   // 61440
// Its sine and cosine, for the first step of every walk.
const NavMath::RangeTrig HIGHEST_POINT_STEP_TRIG = NavMath::TrigOfRange(HIGHEST_POINT_STEP);

// Reports a failed step of the map section: "Map:Create_Map: ", the step's
// message and a newline; for the name steps also the last length byte read.
void ReportStep(const char* message, const int* nameLength = nullptr)
{
    std::string text = "Map:Create_Map: ";
    text += message;
    text += '\n';
    if (nameLength != nullptr) {
        text += "namelength = ";
        text += std::to_string(*nameLength);
        text += '\n';
    }
    ErrorBox(text.c_str());
}

// Reads one data file name: its u8 length (name + zero byte) and that many
// bytes into `name`. A length of 0 or beyond the field is refused before
// anything is copied. `length` keeps the last length byte read.
bool ReadFileName(std::istream& in, char (&name)[Map::NAME_FIELD_SIZE], int& length,
                  const char* lengthMessage, const char* nameMessage)
{
    uint8_t size = 0;
    if (!LoadField(in, size)) {
        ReportStep(lengthMessage, &length);
        return false;
    }
    length = size;
    if (size == 0 || size > Map::NAME_FIELD_SIZE) {
        ReportStep(nameMessage, &length);
        return false;
    }
    char bytes[Map::NAME_FIELD_SIZE] = {};
    if (!in.read(bytes, size)) {
        ReportStep(nameMessage, &length);
        return false;
    }
    std::memcpy(name, bytes, sizeof bytes);
    name[Map::NAME_FIELD_SIZE - 1] = '\0';   // a name without its zero byte still ends
    return true;
}

// Writes one data file name: u8 length + 1, the name and its zero byte.
void WriteFileName(std::ostream& out, const char (&name)[Map::NAME_FIELD_SIZE])
{
    const size_t length = strnlen(name, Map::NAME_FIELD_SIZE - 1);
    SaveField(out, static_cast<uint8_t>(length + 1));
    out.write(name, static_cast<std::streamsize>(length));
    out.put('\0');
}

// True when the area lies on the globe the right way up: south to north
// within +-90 degrees, both longitudes within +-180 degrees (an area across
// the 180-degree meridian has its east edge below its west edge).
bool IsSoundArea(const LatLonRect& area)
{
    return area.south >= -ANGLE_RIGHT && area.north <= ANGLE_RIGHT && area.south <= area.north &&
           area.west >= -ANGLE_HALF && area.west <= ANGLE_HALF &&
           area.east >= -ANGLE_HALF && area.east <= ANGLE_HALF;
}

// The id of the tile a position lies in: its north edge and west edge in
// whole degrees. A position on a positive whole-degree latitude belongs to the
// tile north of it, one on a negative whole-degree longitude to the tile
// west of it (10 degrees north gives 11, 10 degrees west gives -11).
Point16 TileIDOf(const LatLonPoint& p)
{
    int32_t north = p.lat / ANGLE_PER_DEGREE;
    if (p.lat > 0)
        ++north;
    int32_t west = p.lon / ANGLE_PER_DEGREE;
    if (p.lon < 0)
        --west;
    return {static_cast<int16_t>(north), static_cast<int16_t>(west)};
}

// A longitude in angle units folded into -180 .. +180 degrees.
int64_t FoldLongitude(int64_t lon)
{
    while (lon > ANGLE_HALF)
        lon -= ANGLE_FULL;
    while (lon < -ANGLE_HALF)
        lon += ANGLE_FULL;
    return lon;
}

int32_t ClampToInt32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The last stamp handed to a loaded map (Map::answerStamp); maps may load on
// several threads at once (tests).
std::atomic<uint64_t> gAnswerStamps{0};

// Each thread's earlier answers of every map it asked, under the stamp of
// the last, in slots of one cache line (three legs with a yes or no, two
// with a highest point): 16384 slots for the line of sight (its answers are
// small and asked most), 8192 for the highest point, 2048 for the sight of
// facilities. The pair steps ask several thousand legs a pass,
// far fewer with a facility, and most of them again the next pass; tables
// of those sizes hold most of them.
constexpr int SIGHT_SLOT_BITS = 14;
constexpr int HIGHEST_POINT_SLOT_BITS = 13;
constexpr int FACILITY_SLOT_BITS = 11;
struct ThreadAnswers {
    LegMemo<bool, SIGHT_SLOT_BITS> pathClear;
    LegMemo<ElevationPoint, HIGHEST_POINT_SLOT_BITS> highestPoint;
    LegMemo<bool, FACILITY_SLOT_BITS> coastAtMostOnce;
};

ThreadAnswers& AnswersOfThread()
{
    thread_local ThreadAnswers answers;
    return answers;
}

} // namespace

Map::Map()
{
    sMapValid = false;
}

Map::~Map()
{
    sMapValid = false;
}

void Map::Clear()
{
    tilelist.reset();
    altdepthgrid.reset();
    projection.reset();
    projectionID = 0;
    latLonBoundary = {};
    xyBoundary = {};
    origin = {};
    tileCount = 0;
    std::memset(coastFileName, 0, sizeof coastFileName);
    std::memset(countryFileName, 0, sizeof countryFileName);
    std::memset(iceFileName, 0, sizeof iceFileName);
    tileIndex.clear();
    indexNorth = indexWest = 0;
    indexRows = indexColumns = 0;
    tileReferences.clear();
    outlineGrid.Clear();
    openSea.clear();
    openSea.shrink_to_fit();
    for (HighestPointAnswer& answer : highestAnswers)
        answer = {};
    highestNext = 0;
    answerStamp = 0;
}

bool Map::FailLoad(std::istream& in)
{
    // The section was left part-way, so what follows it cannot be read in
    // step; the scenario loader judges the section by the stream alone.
    in.setstate(std::ios::failbit);
    latLonBoundary = {};
    xyBoundary = {};
    return false;
}

const MapTile& Map::GetTile(uint16_t index) const
{
    return tilelist[index];
}

bool Map::Create_Map(std::istream& in, const char* directory)
{
    Clear();
    sMapValid = false;

    int nameLength = 0;
    if (!ReadFileName(in, coastFileName, nameLength,
                      "Invalid Scenfile after coastfile namelength...probably a corrupt Scenario File",
                      "Invalid Scenfile after coastfile. "))
        return FailLoad(in);
    if (!ReadFileName(in, countryFileName, nameLength,
                      "Invalid Scenfile after countryfile namelength...probably a corrupt Scenario File",
                      "Invalid Scenfile after countryfile. "))
        return FailLoad(in);
    if (!ReadFileName(in, iceFileName, nameLength,
                      "Invalid Scenfile after icefile namelength...probably a corrupt Scenario File",
                      "Invalid Scenfile after icefile. "))
        return FailLoad(in);

    // The lat/lon area sizes the grid, so an area off the globe is refused
    // with the read failures.
    if (!latLonBoundary.Load(in) || !IsSoundArea(latLonBoundary)) {
        ReportStep("Invalid Scenfile after latlonscenarioboundary. ");
        return FailLoad(in);
    }
    if (!xyBoundary.Load(in)) {
        ReportStep("Invalid Scenfile after xyscenarioboundary. ");
        return FailLoad(in);
    }
    if (!LoadField(in, projectionID)) {
        ReportStep("Invalid Scenfile after projectionID. ");
        return FailLoad(in);
    }
    if (!origin.Load(in)) {
        ReportStep("Invalid Scenfile after origin. ");
        return FailLoad(in);
    }
    uint16_t icepackID = 0;
    if (!LoadField(in, icepackID)) {
        ReportStep("Invalid Scenfile after icepackID. ");
        return FailLoad(in);
    }

    // Tile ids; each must name a cell of the globe before a tile seeks with it.
    uint16_t idCount = 0;
    std::vector<Point16> ids;
    bool idsRead = static_cast<bool>(LoadField(in, idCount));
    if (idsRead) {
        ids.resize(idCount);
        for (Point16& id : ids) {
            LoadField(in, id.x);
            LoadField(in, id.y);
            if (!in || !IsValidTileID(id)) {
                idsRead = false;
                break;
            }
        }
    }
    if (!idsRead) {
        ReportMapText(TEXT_BAD_TILE_LIST, ErrorBox);
        return FailLoad(in);
    }

    projection.reset(Projection::Create(projectionID, origin));
    if (!projection) {
        ReportMapText(TEXT_BAD_PROJECTION, ErrorBox);
        return FailLoad(in);
    }

    // The three data files, opened whether or not the map has tiles. A
    // missing one refuses the section: the caller goes on without the map.
    // The path and the system's text are noted as the cause of the refusal.
    const std::string prefix = directory != nullptr ? directory : "";
    const std::string coastPath = platform::NativePath(prefix + coastFileName + ".cst");
    std::ifstream coastFile(coastPath, std::ios::binary);
    if (!coastFile.is_open()) {
        NoteFailedPath(coastPath, errno);
        ReportMapText(TEXT_NO_COAST_FILE, ErrorBox);
        return FailLoad(in);
    }
    const std::string countryPath = platform::NativePath(prefix + countryFileName + ".cty");
    std::ifstream countryFile(countryPath, std::ios::binary);
    if (!countryFile.is_open()) {
        NoteFailedPath(countryPath, errno);
        ReportMapText(TEXT_NO_COUNTRY_FILE, ErrorBox);
        return FailLoad(in);
    }
    const std::string icePath = platform::NativePath(prefix + iceFileName + ".ice");
    std::ifstream iceFile(icePath, std::ios::binary);
    if (!iceFile.is_open()) {
        NoteFailedPath(icePath, errno);
        ReportMapText(TEXT_NO_ICE_FILE, ErrorBox);
        return FailLoad(in);
    }

    if (idCount > 0) {
        tilelist.reset(new (std::nothrow) MapTile[idCount]);
        if (!tilelist) {
            ReportMapText(TEXT_NO_TILE_MEMORY, ErrorBox);
            return FailLoad(in);
        }
        tileCount = idCount;
        for (uint16_t i = 0; i < idCount; ++i) {
            // A tile that cannot be read would leave its outlines out of the
            // land and ice tests without a word, so the map is refused, naming
            // the file of the first layer whose read failed (its count is
            // negative; Init reads no layer after it).
            MapTile& tile = tilelist[i];
            if (!tile.Init(ids[i], coastFile, countryFile, iceFile, projection.get())) {
                const std::string& failedPath = tile.GetPolyCount(MAP_LAYER_COAST) < 0     ? coastPath
                                                : tile.GetPolyCount(MAP_LAYER_COUNTRY) < 0 ? countryPath
                                                                                           : icePath;
                const std::string text = "Map:Create_Map: tile (" + std::to_string(ids[i].x) + ", " +
                                         std::to_string(ids[i].y) + ") could not be read from the map file " +
                                         failedPath + ".\n";
                ErrorBox(text.c_str());
                BuildTileIndex();
                return FailLoad(in);
            }
        }
        BuildTileIndex();
        outlineGrid.Build(latLonBoundary, tilelist.get(), tileCount);
    }

    // The grid is the last field of the section: a grid cut short leaves the
    // stream failed, which refuses the map as an invalid grid does.
    if (!Create_AltDepthGrid(in, icepackID) || !in) {
        ReportMapText(TEXT_BAD_GRID, ErrorBox);
        return FailLoad(in);
    }
    BuildTileReferences();

    // Every land and ice test needs a non-zero reference cell near its tile's
    // corner: a grid without one (all zero, say) would end the program at the
    // first test.
    Point16 bare;
    if (tileCount > 0 && !Every_Tile_Has_Reference(bare)) {
        char text[112];
        std::snprintf(text, sizeof text,
                      "Map:Create_Map: tile (%d, %d) has no altitude or depth among its reference cells.\n",
                      bare.x, bare.y);
        ErrorBox(text);
        return FailLoad(in);
    }
    BuildOpenSea();

    // The map plane is converted back to positions for every view of it.
    Fit_XYRect_To_Tiles();
    if (!projection->Converts_XYRect(xyBoundary)) {
        ErrorBox("Map:Create_Map: the xy area reaches beyond what the projection can convert.\n");
        return FailLoad(in);
    }
    answerStamp = gAnswerStamps.fetch_add(1, std::memory_order_relaxed) + 1;
    sMapValid = true;
    return true;
}

bool Map::Every_Tile_Has_Reference(Point16& bare) const
{
    const Point16 northWest = TileIDOf(LatLonPoint(latLonBoundary.north, latLonBoundary.west));
    const Point16 southEast = TileIDOf(LatLonPoint(latLonBoundary.south, latLonBoundary.east));
    int32_t east = southEast.y;
    if (east < northWest.y)
        east += 360;   // across the 180-degree meridian
    for (int32_t north = southEast.x; north <= northWest.x; ++north) {
        for (int32_t west = northWest.y; west <= east; ++west) {
            const Point16 id{static_cast<int16_t>(north),
                             static_cast<int16_t>(west >= 180 ? west - 360 : west)};
            LatLonPoint reference;
            if (ReferenceCell(id, reference) == 0) {
                bare = id;
                return false;
            }
        }
    }
    return true;
}

int32_t Map::ReferenceCell(const Point16& id, LatLonPoint& reference) const
{
    // The first grid point with a non-zero cell among the nine from the
    // tile's north-west corner, northwards and eastwards by half degrees. The
    // grid keeps every probe inside itself.
    const int32_t cornerLat = int32_t{id.x} * ANGLE_PER_DEGREE;
    const int32_t cornerLon = int32_t{id.y} * ANGLE_PER_DEGREE;
    int32_t r = 0;
    for (int k = 0; k < 3 && r == 0; ++k) {
        for (int j = 0; j < 3 && r == 0; ++j) {
            reference = LatLonPoint(cornerLat + k * HALF_DEGREE, cornerLon + j * HALF_DEGREE);
            r = altdepthgrid->Get_Cell(reference);
        }
    }
    return r;
}

bool Map::Create_AltDepthGrid(std::istream& in, uint16_t icepackID)
{
    const LatLonPoint northWest(latLonBoundary.north, latLonBoundary.west);
    LatLonPoint southEast(latLonBoundary.south, latLonBoundary.east);
    // Across the 180-degree meridian the east edge is brought 360 degrees
    // east, so that the grid's width comes out right.
    southEast = projection->Align_Point(northWest, southEast);
    if (southEast.lon < northWest.lon)
        return false;   // an area across the meridian the projection cannot show
    altdepthgrid.reset(new (std::nothrow) AltDepthGrid(in, northWest, southEast, icepackID));
    return altdepthgrid && altdepthgrid->Is_Valid();
}

void Map::Fit_XYRect_To_Tiles()
{
    for (uint16_t i = 0; i < tileCount; ++i) {
        const XYRect& r = tilelist[i].GetXYRect();
        xyBoundary.left = std::min({xyBoundary.left, r.left, r.right});
        xyBoundary.right = std::max({xyBoundary.right, r.left, r.right});
        xyBoundary.top = std::max({xyBoundary.top, r.top, r.bottom});
        xyBoundary.bottom = std::min({xyBoundary.bottom, r.top, r.bottom});
    }
}

void Map::BuildTileIndex()
{
    tileIndex.clear();
    tilesInGridOrder = true;
    indexRows = indexColumns = 0;
    if (tileCount == 0)
        return;
    int16_t north = INT16_MIN, south = INT16_MAX, west = INT16_MAX, east = INT16_MIN;
    for (uint16_t i = 0; i < tileCount; ++i) {
        const Point16& id = tilelist[i].GetID();
        north = std::max(north, id.x);
        south = std::min(south, id.x);
        west = std::min(west, id.y);
        east = std::max(east, id.y);
    }
    indexNorth = north;
    indexWest = west;
    indexRows = int32_t{north} - south + 1;
    indexColumns = int32_t{east} - west + 1;
    tileIndex.assign(static_cast<size_t>(indexRows) * static_cast<size_t>(indexColumns), -1);
    for (uint16_t i = 0; i < tileCount; ++i) {
        const Point16& id = tilelist[i].GetID();
        int32_t& slot = tileIndex[static_cast<size_t>(indexNorth - id.x) * indexColumns + (id.y - indexWest)];
        if (slot < 0)
            slot = i;   // the first tile of an id wins, as a search in tile order would
        if (i > 0) {
            const Point16& before = tilelist[i - 1].GetID();
            if (before.x > id.x || (before.x == id.x && before.y >= id.y))
                tilesInGridOrder = false;
        }
    }
}

void Map::BuildTileReferences()
{
    tileReferences.assign(tileIndex.size(), TileReference{});
    for (int32_t row = 0; row < indexRows; ++row) {
        for (int32_t column = 0; column < indexColumns; ++column) {
            const Point16 id{static_cast<int16_t>(indexNorth - row), static_cast<int16_t>(indexWest + column)};
            TileReference& entry = tileReferences[static_cast<size_t>(row) * indexColumns + column];
            entry.cell = ReferenceCell(id, entry.point);
        }
    }
}

int32_t Map::CachedReferenceCell(const Point16& id, LatLonPoint& reference) const
{
    const int32_t row = int32_t{indexNorth} - id.x;
    const int32_t column = int32_t{id.y} - indexWest;
    if (tileReferences.empty() || row < 0 || row >= indexRows || column < 0 || column >= indexColumns)
        return ReferenceCell(id, reference);
    const TileReference& entry = tileReferences[static_cast<size_t>(row) * indexColumns + column];
    reference = entry.point;
    return entry.cell;
}

bool Map::TileWindowOf(const LatLonRect& box, TileWindow& window) const
{
    if (!tilesInGridOrder || indexRows == 0 || box.west <= -ANGLE_HALF || box.east >= ANGLE_HALF)
        return false;
    // A tile of id (x, y) covers latitudes x - 1 to x and longitudes y to
    // y + 1 degrees, edges included: it overlaps the box when x - 1 <= north,
    // x >= south, y + 1 >= west and y <= east (in degrees). Off the meridian
    // the projection's overlap test is that plain one for every tile of the
    // window (it moves a tile of negative west only for a box of positive
    // west, whose window holds none).
    auto floorDegree = [](int64_t angle) {
        const int64_t q = angle / ANGLE_PER_DEGREE;
        return (angle % ANGLE_PER_DEGREE != 0 && angle < 0) ? q - 1 : q;
    };
    auto ceilDegree = [&](int64_t angle) { return -floorDegree(-angle); };
    window.northmost = static_cast<int32_t>(std::min<int64_t>(floorDegree(box.north) + 1, indexNorth));
    window.southmost = static_cast<int32_t>(std::max<int64_t>(ceilDegree(box.south), int64_t{indexNorth} - indexRows + 1));
    window.westmost = static_cast<int32_t>(std::max<int64_t>(ceilDegree(box.west) - 1, indexWest));
    window.eastmost = static_cast<int32_t>(std::min<int64_t>(floorDegree(box.east), int64_t{indexWest} + indexColumns - 1));
    return true;
}

int32_t Map::FindTile(const Point16& id) const
{
    const int32_t row = int32_t{indexNorth} - id.x;
    const int32_t column = int32_t{id.y} - indexWest;
    if (row < 0 || row >= indexRows || column < 0 || column >= indexColumns)
        return -1;
    return tileIndex[static_cast<size_t>(row) * indexColumns + column];
}

bool Map::Save(std::ostream& out) const
{
    WriteFileName(out, coastFileName);
    WriteFileName(out, countryFileName);
    WriteFileName(out, iceFileName);
    latLonBoundary.Save(out);
    xyBoundary.Save(out);
    SaveField(out, projectionID);
    origin.Save(out);
    SaveField(out, altdepthgrid ? altdepthgrid->Get_IcepackID() : uint16_t{0});

    uint16_t kept = 0;
    for (uint16_t i = 0; i < tileCount; ++i) {
        if (!tilelist[i].IsEmpty())
            ++kept;
    }
    SaveField(out, kept);
    for (uint16_t i = 0; i < tileCount; ++i) {
        if (tilelist[i].IsEmpty())
            continue;
        const Point16& id = tilelist[i].GetID();
        SaveField(out, id.x);
        SaveField(out, id.y);
    }

    if (!altdepthgrid)
        return false;
    altdepthgrid->Save(out);
    return static_cast<bool>(out);
}

LatLonRect Map::Get_View_LatLonRect(XYRect view) const
{
    if (!projection)
        return latLonBoundary;
    return projection->XYRect_to_LatLonRect(view, latLonBoundary);
}

XYPoint Map::LatLon_to_XY(LatLonPoint p) const
{
    return projection ? projection->LatLon_to_XY(p) : XYPoint(0, 0);
}

LatLonPoint Map::XY_to_LatLon(XYPoint p) const
{
    return projection ? projection->XY_to_LatLon(p) : LatLonPoint(0, 0);
}

bool Map::Is_On_Map_Across_Meridian(LatLonPoint p) const
{
    return projection->Point_In_LatLonRect(latLonBoundary, p);
}

bool Map::Is_Land(LatLonPoint p) const
{
    return !Is_Open_Sea(p) && Is_Inside_Layer(p, MAP_LAYER_COAST);
}

bool Map::Is_Ice(LatLonPoint p) const
{
    return Is_Inside_Layer(p, MAP_LAYER_ICE);
}

void Map::BuildOpenSea()
{
    openSea.clear();
    if (outlineGrid.IsEmpty() || !tilelist || !altdepthgrid || !projection)
        return;
    openSea.assign(static_cast<size_t>(outlineGrid.Rows()) * static_cast<size_t>(outlineGrid.Columns()), 0);
    for (int32_t row = 0; row < outlineGrid.Rows(); ++row) {
        for (int32_t column = 0; column < outlineGrid.Columns(); ++column) {
            if (CellIsOpenSea(row, column))
                openSea[static_cast<size_t>(row) * static_cast<size_t>(outlineGrid.Columns()) + column] = 1;
        }
    }
}

bool Map::CellIsOpenSea(int64_t row, int64_t column) const
{
    const int64_t side = outlineGrid.CellSide();
    const int64_t south = outlineGrid.SouthEdge() + row * side;
    const int64_t west = outlineGrid.WestEdge() + column * side;
    const int64_t north = south + side - 1;
    const int64_t east = west + side - 1;
    // Every position of the cell on the map: its corners are (the area does
    // not cross the 180-degree meridian, or there would be no grid).
    if (south < latLonBoundary.south || north > latLonBoundary.north || west < latLonBoundary.west ||
        east > latLonBoundary.east)
        return false;
    const LatLonPoint southWest(static_cast<int32_t>(south), static_cast<int32_t>(west));
    const LatLonPoint northEast(static_cast<int32_t>(north), static_cast<int32_t>(east));
    if (!Is_On_Map(southWest) || !Is_On_Map(northEast))
        return false;
    // Tile ids grow with latitude and longitude: the cell's lie between its
    // corners'. Each tile's reference must lie at sea with no coast between
    // it and any position of the cell (that tile's part of it or more).
    const Point16 low = TileIDOf(southWest);
    const Point16 high = TileIDOf(northEast);
    for (int32_t x = low.x; x <= high.x; ++x) {
        for (int32_t y = low.y; y <= high.y; ++y) {
            LatLonPoint reference;
            const Point16 id{static_cast<int16_t>(x), static_cast<int16_t>(y)};
            if (CachedReferenceCell(id, reference) >= 0)
                return false;
            if (!outlineGrid.BoxMisses(std::min<int64_t>(south, reference.lat), std::min<int64_t>(west, reference.lon),
                                       std::max<int64_t>(north, reference.lat), std::max<int64_t>(east, reference.lon),
                                       MAP_LAYER_COAST))
                return false;
        }
    }
    return true;
}

bool Map::Is_Open_Sea(LatLonPoint p) const
{
    if (openSea.empty() || !OutlineShortcutsOn())
        return false;
    const int64_t row = outlineGrid.RowOfLat(p.lat);
    const int64_t column = outlineGrid.ColumnOfLon(p.lon);
    if (row < 0 || column < 0 || row >= outlineGrid.Rows() || column >= outlineGrid.Columns())
        return false;
    return openSea[static_cast<size_t>(row) * static_cast<size_t>(outlineGrid.Columns()) + static_cast<size_t>(column)] != 0;
}

int16_t Map::Get_Altitude(LatLonPoint p) const
{
    if (Is_Open_Sea(p)) {
        const int16_t depth = static_cast<int16_t>(altdepthgrid->Get_Altitude(p));
        return depth > 0 ? int16_t{-1} : depth;
    }
    if (!altdepthgrid || !Is_On_Map(p))
        return 0;
    // The grid's units / 8 fit 16 bits; the land and sea rules look at those.
    int16_t h = static_cast<int16_t>(altdepthgrid->Get_Altitude(p));
    // The land test of a position on the map, known not to be open sea.
    if (tilelist && Is_Inside_Layer_On_Map(p, MAP_LAYER_COAST)) {
        if (h < 0)
            h = 0;    // land never lies below sea level
    } else if (h > 0) {
        h = -1;       // nor the sea above it
    }
    return h;
}

bool Map::Is_Inside_Layer(LatLonPoint p, int16_t layer) const
{
    if (!tilelist || !altdepthgrid || !Is_On_Map(p))
        return false;
    return Is_Inside_Layer_On_Map(p, layer);
}

bool Map::Is_Inside_Layer_On_Map(LatLonPoint p, int16_t layer) const
{
    // The reference: a grid point of known kind near the tile's corner.
    const Point16 id = TileIDOf(p);
    LatLonPoint reference;
    int32_t r = OutlineShortcutsOn() ? CachedReferenceCell(id, reference) : ReferenceCell(id, reference);
    if (r == 0)
        ReportMapText(TEXT_NO_REFERENCE, FatalError);
    if (layer == MAP_LAYER_ICE)
        r = altdepthgrid->Is_Ice(reference);

    const int32_t tile = FindTile(id);
    const int32_t crossings = tile >= 0 ? tilelist[tile].CountCrossings(p, reference, layer) : 0;
    const bool odd = (static_cast<uint16_t>(crossings) & 1) != 0;
    // A reference at sea (or outside the ice) puts the point inside the layer
    // after an odd number of crossings, one on land (in the ice) after an even one.
    return r < 0 ? odd : !odd;
}

ElevationPoint Map::Get_Highest_Point_Between(LatLonPoint a, LatLonPoint b) const
{
    for (const HighestPointAnswer& answer : highestAnswers) {
        if (answer.known && answer.a == a && answer.b == b)
            return answer.point;
    }
    const ElevationPoint point = HighestPointOf(a, b);
    KeepHighestPoint(a, b, point);
    return point;
}

ElevationPoint Map::HighestPointOf(LatLonPoint a, LatLonPoint b) const
{
    if (answerStamp == 0 || !OutlineShortcutsOn())
        return WalkHighestPoint(a, b);
    return AnswersOfThread().highestPoint.AnswerOf(answerStamp, a, b, [&] { return WalkHighestPoint(a, b); });
}

void Map::KeepHighestPoint(LatLonPoint a, LatLonPoint b, const ElevationPoint& point) const
{
    HighestPointAnswer& answer = highestAnswers[highestNext];
    highestNext = static_cast<uint8_t>(highestNext ^ 1);
    answer.point = point;
    answer.a = a;
    answer.b = b;
    answer.known = true;
}

ElevationPoint Map::WalkHighestPoint(LatLonPoint a, LatLonPoint b) const
{
    const NavVector v = NavMath::Get_Vector(a, b);
    if (v.range < HIGHEST_POINT_STEP) {
        const LatLonPoint middle = NavMath::Get_LatLonPoint_From_Vector(a, v.range >> 1, v.bearing);
        return {Get_Altitude(middle), middle};
    }

    const LatLonPoint first = NavMath::Get_LatLonPoint_From_Vector(a, HIGHEST_POINT_STEP_TRIG, v.bearing);
    const int64_t stepLat = int64_t{first.lat} - a.lat;
    // The first step may itself have been wrapped at 180 degrees (a just
    // west of the meridian heading east): the step is the short way round.
    const int64_t stepLon = FoldLongitude(int64_t{first.lon} - a.lon);
    bool crossingPending = (stepLon < 0 && a.lon < 0 && b.lon > 0) ||
                           (stepLon >= 0 && a.lon > 0 && b.lon < 0);

    ElevationPoint best{0, LatLonPoint(0, 0)};
    int16_t bestWeight = -32767;
    int64_t lat = first.lat;
    int64_t lon = first.lon;
    int16_t k = 1;
    for (int32_t s = HIGHEST_POINT_STEP; s < v.range; s += HIGHEST_POINT_STEP) {
        const LatLonPoint p(ClampToInt32(lat), ClampToInt32(lon));
        const int16_t h = Get_Altitude(p);
        const int16_t w = static_cast<int16_t>(h / k);
        if (w > bestWeight) {
            best = {h, p};
            bestWeight = w;
        }
        lat += stepLat;
        lon += stepLon;
        if (crossingPending) {
            if (stepLon < 0 && lon < -ANGLE_HALF) {
                lon += ANGLE_FULL;
                crossingPending = false;
            } else if (stepLon >= 0 && lon > ANGLE_HALF) {
                lon -= ANGLE_FULL;
                crossingPending = false;
            }
        }
        // Far from the equator a step can span many degrees of longitude;
        // keep every sample a longitude of the globe.
        lon = FoldLongitude(lon);
        ++k;
    }
    return best;
}

LatLonPoint Map::Get_First_Crossing(LatLonPoint a, LatLonPoint b, int16_t mask) const
{
    return FirstCrossing(a, b, mask, false);
}

LatLonPoint Map::FirstCrossing(LatLonPoint a, LatLonPoint b, int16_t mask, bool bOnMap) const
{
    if (!tilelist || tileCount == 0 || !projection)
        return LatLonPoint::None();
    const uint8_t dateline = projection->Crosses_Dateline(a, b) ? 1 : 0;
    LatLonPoint result = LatLonPoint::None();
    // Open water all along the segment: no tile can find a crossing. Across
    // the meridian the tiles move the ends, so they are asked.
    const bool clear = dateline == 0 && OutlineShortcutsOn() && outlineGrid.Misses(a, b, mask);
    const LatLonRect box = clear ? LatLonRect() : projection->LatLonRect_From_Points(a, b);
    auto ask = [&](int32_t i) {
        LatLonPoint from = a;   // the tile may move both across the meridian
        LatLonPoint to = b;
        result = tilelist[i].FirstCrossing(&from, &to, mask, dateline);
    };
    // Off the meridian the tiles that overlap the segment's rectangle are
    // those of its window, met there in tile order.
    TileWindow window;
    if (clear) {
        // open water: no tile can find a crossing
    } else if (dateline == 0 && OutlineShortcutsOn() && TileWindowOf(box, window)) {
        for (int32_t x = window.southmost; x <= window.northmost && result.IsNone(); ++x) {
            const int32_t* row = tileIndex.data() + static_cast<size_t>(indexNorth - x) * indexColumns;
            for (int32_t y = window.westmost; y <= window.eastmost && result.IsNone(); ++y) {
                if (row[y - indexWest] >= 0)
                    ask(row[y - indexWest]);
            }
        }
    } else {
        for (uint16_t i = 0; i < tileCount && result.IsNone(); ++i) {
            if (projection->LatLonRects_Overlap(tilelist[i].GetCell(), box))
                ask(i);
        }
    }
    if (result.IsNone() && !(bOnMap || Is_On_Map(b)))
        result = Get_Map_Edge_Crossing(a, b);
    return result;
}

LatLonPoint Map::Get_Map_Edge_Crossing(LatLonPoint a, LatLonPoint b) const
{
    if (!projection)
        return a;
    LatLonPoint p = projection->Segment_Rect_Crossing_Point(latLonBoundary, a, b);
    if (p.IsNone()) {
        ReportMapText(TEXT_NO_EDGE_CROSSING, ErrorBox);
        p = a;
    }
    return p;
}

uint16_t Map::Count_Crossings(LatLonPoint a, LatLonPoint b, int16_t mask) const
{
    if (!tilelist || !projection)
        return 0;
    if (OutlineShortcutsOn() && outlineGrid.Misses(a, b, mask))
        return 0;
    const LatLonRect box = projection->LatLonRect_From_Points(a, b);
    uint16_t total = 0;
    auto count = [&](int32_t i) { total = static_cast<uint16_t>(total + tilelist[i].CountCrossings(a, b, mask)); };
    TileWindow window;
    if (OutlineShortcutsOn() && TileWindowOf(box, window)) {
        for (int32_t x = window.southmost; x <= window.northmost && total < 2; ++x) {
            const int32_t* row = tileIndex.data() + static_cast<size_t>(indexNorth - x) * indexColumns;
            for (int32_t y = window.westmost; y <= window.eastmost && total < 2; ++y) {
                if (row[y - indexWest] >= 0)
                    count(row[y - indexWest]);
            }
        }
    } else {
        for (uint16_t i = 0; i < tileCount && total < 2; ++i) {
            if (projection->LatLonRects_Overlap(tilelist[i].GetCell(), box))
                count(i);
        }
    }
    return total;
}

bool Map::Is_Path_Clear(LatLonPoint a, LatLonPoint b) const
{
    if (!Is_On_Map(a) || !Is_On_Map(b))
        return false;
    const auto clear = [&] { return FirstCrossing(a, b, MAP_LAYER_COAST | MAP_LAYER_ICE, true).IsNone(); };
    if (answerStamp == 0 || !OutlineShortcutsOn())
        return clear();
    return AnswersOfThread().pathClear.AnswerOf(answerStamp, a, b, clear);
}

bool Map::Crosses_Coast_At_Most_Once(LatLonPoint a, LatLonPoint b) const
{
    if (!Is_On_Map(a) || !Is_On_Map(b))
        return false;
    const auto once = [&] { return Count_Crossings(a, b, MAP_LAYER_COAST) < 2; };
    if (answerStamp == 0 || !OutlineShortcutsOn())
        return once();
    return AnswersOfThread().coastAtMostOnce.AnswerOf(answerStamp, a, b, once);
}

namespace {

// A map data file name as the map section holds it: length with the
// terminator, then the text and the terminator.
void SaveMapName(std::ostream& out, const char* name)
{
    const size_t length = std::strlen(name);
    SaveField(out, static_cast<uint8_t>(length + 1));
    out.write(name, static_cast<std::streamsize>(length + 1));
}

} // namespace

bool Map::Build(const MapPlan& plan, const char* directory)
{
    const size_t nameLength = std::strlen(plan.dataName);
    if (nameLength == 0 || nameLength >= NAME_FIELD_SIZE || plan.north <= plan.south || plan.east <= plan.west
        || plan.north > 90 || plan.south < -90 || plan.west < -180 || plan.east > 180) {
        Clear();
        ErrorBox("Map::Build: the map plan's name or area is not usable.\n");
        return false;
    }
    const int32_t degree = ANGLE_PER_DEGREE;
    std::ostringstream out(std::ios::binary);
    for (int i = 0; i < 3; ++i)
        SaveMapName(out, plan.dataName);
    LatLonRect(plan.north * degree, plan.west * degree, plan.south * degree, plan.east * degree).Save(out);
    XYRect().Save(out);
    SaveField(out, uint8_t{1});   // Miller cylindrical
    LatLonPoint(0, 0).Save(out);
    SaveField(out, plan.icepackMask);
    SaveField(out, static_cast<uint16_t>((plan.north - plan.south) * (plan.east - plan.west)));
    for (int16_t north = static_cast<int16_t>(plan.south + 1); north <= plan.north; ++north) {
        for (int16_t west = plan.west; west < plan.east; ++west) {
            SaveField(out, north);
            SaveField(out, west);
        }
    }
    static const std::vector<MapOutline> none;
    const std::vector<MapOutline>& land = plan.outlines != nullptr ? plan.outlines->layers[0] : none;
    const std::vector<MapOutline>& ice = plan.outlines != nullptr ? plan.outlines->layers[2] : none;
    for (int32_t lat = plan.north * degree; lat >= plan.south * degree; lat -= AltDepthGrid::STEP) {
        for (int32_t lon = plan.west * degree; lon <= plan.east * degree; lon += AltDepthGrid::STEP) {
            const LatLonPoint p(lat, lon);
            const int16_t cell = plan.rule != nullptr
                ? plan.rule(IsInsideOutlines(land, p), IsInsideOutlines(ice, p), lat, lon) : int16_t{0};
            SaveField(out, cell);
        }
    }
    std::istringstream in(out.str(), std::ios::binary);
    if (!Create_Map(in, directory) || !in)
        return false;
    // The section above carries an empty xy area, which the load widens to
    // the tiles from the plane's origin; a built map's area is its tiles'
    // alone, so that a view of the whole map shows the map and no more.
    if (tileCount > 0) {
        const XYRect& first = tilelist[0].GetXYRect();
        xyBoundary = XYRect(std::min(first.left, first.right), std::max(first.top, first.bottom),
                            std::max(first.left, first.right), std::min(first.top, first.bottom));
        Fit_XYRect_To_Tiles();
    }
    return true;
}
