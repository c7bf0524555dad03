// Tests of MapTile against files made by MapFileWriter: reading and
// projecting the three layers, the wildcard record, damaged and truncated
// files, drawing by view and layer, and the crossing queries.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/MapFiles.h"
#include "support/RecordingPen.h"
#include "support/ReportCapture.h"
#include "world/MapTile.h"

namespace {

// Each pair is latitude then longitude in degrees, and all points take the same level. Nothing is
// closed here: a caller who wants a closed outline repeats the first point at the end, and a
// two-point list stays an open line, which several tests use as a border or ice edge.
MapOutline Outline(std::initializer_list<std::pair<double, double>> degrees, uint8_t level = 5)
{
    MapOutline outline;
    for (const auto& [lat, lon] : degrees)
        outline.push_back({level, Degrees(lat), Degrees(lon)});
    return outline;
}

// A closed square of side `size` degrees with its south-west corner at (lat, lon).
MapOutline Square(double lat, double lon, double size)
{
    // The corners run south-west, south-east, north-east, north-west and back. Tests lean on this
    // order: point 1 is the south-east corner, and the second edge is the east side, which the
    // first-crossing test expects to be found first.
    return Outline({{lat, lon}, {lat, lon + size}, {lat + size, lon + size}, {lat + size, lon}, {lat, lon}});
}

// Puts all the polygons into the one cell `id`, in the order given, so polygon 0 of a loaded layer
// is the first in the list. A polygon the writer refuses fails the test through EXPECT_TRUE, but
// the bytes are still returned, because a function with a return value cannot use ASSERT_TRUE.
std::string FileWith(const Point16& id, const std::vector<MapOutline>& polygons)
{
    MapFileWriter writer;
    std::string error;
    for (const MapOutline& polygon : polygons)
        EXPECT_TRUE(writer.AddCellPolygon(id, polygon, error)) << error;
    return MapFileBytes(writer);
}

// Reads a tile from three file images through the flat projection.
struct TileFromFiles {
    // Country and ice default to files without polygons, so a test of one layer only passes coast
    // bytes.
    TileFromFiles(const Point16& id, std::string coastBytes, std::string countryBytes = EmptyMapFileBytes(),
                  std::string iceBytes = EmptyMapFileBytes())
        : coast(std::move(coastBytes)), country(std::move(countryBytes)), ice(std::move(iceBytes))
    {
        // Init runs in the body, once all three streams hold their bytes. Its answer is kept and
        // not asserted, because many tests expect a refusal and then inspect the tile it leaves.
        initResult = tile.Init(id, coast, country, ice, &projection);
    }

    // Declared ahead of `tile`, so it is destroyed after it; the tile is handed its address in
    // Init.
    FlatProjection projection;
    std::istringstream coast, country, ice;
    MapTile tile;
    bool initResult = false;
};

constexpr Point16 TILE{11, 20};   // latitudes 10 to 11, longitudes 20 to 21

}  // namespace

// The index holds 360 entries of 4 bytes for each degree of latitude, so the offset is ((90 -
// north) * 360 + west + 180) * 4. Cell (11, 20) gives (79 * 360 + 200) * 4 = 114560, and the last
// cell, (-89, 179), ends exactly at the end of the index.
TEST(MapFileIndex, EntriesRunFromTheNorthPoleAndTheWestEdge)
{
    struct Row { int16_t north, west; uint32_t offset; };
    const Row rows[] = {
        {90, -180, 0},
        {90, 179, 359 * 4},
        {89, -180, 360 * 4},
        {11, 20, ((90 - 11) * 360 + 200) * 4},
        {-89, 179, MAP_FILE_INDEX_BYTES - 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.north << ", " << r.west);
        EXPECT_EQ(MapFileIndexOffset(Point16{r.north, r.west}), r.offset);
    }
}

// An id names the north and west edges of a one-degree cell. That is why 90 is a valid north but
// -90 is not, as its cell would lie below the pole, and why west stops at 179. The pair (200, 200)
// is accepted as a wildcard inside a record, but it is never a cell one can ask for.
TEST(MapTileId, ValidIdsCoverTheGlobeAndNoMore)
{
    struct Row { int16_t north, west; bool valid; };
    const Row rows[] = {
        {90, -180, true}, {-89, 179, true}, {0, 0, true},
        {91, 0, false}, {-90, 0, false}, {0, -181, false}, {0, 180, false},
        {200, 200, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.north << ", " << r.west);
        EXPECT_EQ(IsValidTileID(Point16{r.north, r.west}), r.valid);
    }
}

TEST(MapTileInit, ReadsAndProjectsEveryLayer)
{
    const MapOutline island = Square(10.25, 20.25, 0.5);
    // The border starts half a degree west of the cell and the ice edge below ends 0.2 degrees
    // north of it, so the tile's rectangle at the end has to grow beyond the cell on two sides.
    const MapOutline border = Outline({{10.5, 19.5}, {10.5, 20.5}}, 2);
    const MapOutline iceEdge = Outline({{10.9, 20.1}, {11.2, 20.6}});
    TileFromFiles t(TILE, FileWith(TILE, {island, Square(10.1, 20.1, 0.1)}), FileWith(TILE, {border}),
                    FileWith(TILE, {iceEdge}));
    ASSERT_TRUE(t.initResult);
    const MapTile& tile = t.tile;

    EXPECT_EQ(tile.GetID(), TILE);
    EXPECT_EQ(tile.GetCell(), LatLonRect(Degrees(11), Degrees(20), Degrees(10), Degrees(21)));
    EXPECT_FALSE(tile.IsEmpty());
    EXPECT_EQ(tile.GetPolyCount(MAP_LAYER_COAST), 2);
    EXPECT_EQ(tile.GetPolyCount(MAP_LAYER_COUNTRY), 1);
    EXPECT_EQ(tile.GetPolyCount(MAP_LAYER_ICE), 1);
    // Neither 3 nor 8 is the value of a single layer, and the tile has outlines in all three, so
    // these two lines show that an unknown layer gives a zero count and a null list.
    EXPECT_EQ(tile.GetPolyCount(3), 0);
    EXPECT_EQ(tile.GetPolys(8), nullptr);

    const MapPoly& first = tile.GetPolys(MAP_LAYER_COAST)[0];
    ASSERT_EQ(first.GetCount(), 5);
    EXPECT_TRUE(first.IsClosed());
    EXPECT_EQ(first.GetPoints()[1], LatLonPoint(Degrees(10.25), Degrees(20.75)));
    EXPECT_EQ(first.GetMapPoints()[1].first, Degrees(20.75));   // x = longitude
    EXPECT_EQ(first.GetMapPoints()[1].second, Degrees(10.25));  // y = latitude
    // A LatLonRect is given as north, west, south, east, while an XYRect is left, top, right,
    // bottom with the top the larger y. The same box therefore appears with its numbers in a
    // different order in the next check.
    EXPECT_EQ(first.GetLatLonRect(), LatLonRect(Degrees(10.75), Degrees(20.25), Degrees(10.25), Degrees(20.75)));
    EXPECT_EQ(first.GetXYRect(), XYRect(Degrees(20.25), Degrees(10.75), Degrees(20.75), Degrees(10.25)));
    EXPECT_EQ(tile.GetPolys(MAP_LAYER_COUNTRY)[0].GetMapPoints()[0].level, 2);

    // The cell corners, widened west by the border and north by the ice edge.
    EXPECT_EQ(tile.GetXYRect(), XYRect(Degrees(19.5), Degrees(11.2), Degrees(21), Degrees(10)));
}

TEST(MapTileInit, WildcardRecordsGiveEmptyLayers)
{
    // Every cell of an empty file shares the (200, 200, 0) record.
    for (const Point16 id : {Point16{90, -180}, TILE, Point16{-89, 179}}) {
        SCOPED_TRACE(testing::Message() << id.x << ", " << id.y);
        ReportCapture reports;
        TileFromFiles t(id, EmptyMapFileBytes());
        EXPECT_TRUE(t.initResult);
        EXPECT_TRUE(t.tile.IsEmpty());
        // Zero means a layer that was read and holds nothing; a refused layer shows a negative
        // count instead. The two must stay distinct, since most of the globe may have no outlines
        // without that being an error.
        EXPECT_EQ(t.tile.GetPolyCount(MAP_LAYER_COAST), 0);
        // id.x is the north edge, so the south edge is one degree less: -90 degrees for the last
        // id, (-89, 179).
        EXPECT_EQ(t.tile.GetCell().south, (id.x - 1) * ANGLE_PER_DEGREE);
        EXPECT_TRUE(reports.errors.empty());
        EXPECT_TRUE(reports.fatals.empty());
    }
}

// Each half of a record's id is checked on its own: it must equal the tile's value or be 200. So
// (200, 20) and (11, 200) pass as well as (200, 200), while a neighbour such as (11, 21) or the
// mirrored latitude (-11, 20) is refused.
TEST(MapTileInit, RecordIdsMustMatchOrBeTheWildcard)
{
    const std::string good = FileWith(TILE, {Square(10.2, 20.2, 0.3)});
    // The record's position is looked up in the index, not assumed, so the patches below land on
    // the right bytes wherever the writer places the record.
    const uint32_t record = ReadU32At(good, MapFileIndexOffset(TILE));
    struct Row { int16_t north, west; bool accepted; };
    const Row rows[] = {
        {11, 20, true},
        {200, 20, true},
        {11, 200, true},
        {200, 200, true},
        {11, 21, false},
        {12, 20, false},
        {-11, 20, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.north << ", " << r.west);
        std::string bytes = good;
        // A record opens with two 16-bit numbers, north and then west; the polygon count follows
        // at byte 4.
        PatchI16At(bytes, record, r.north);
        PatchI16At(bytes, record + 2, r.west);
        ReportCapture reports;
        TileFromFiles t(TILE, bytes);
        EXPECT_EQ(t.initResult, r.accepted);
        if (r.accepted) {
            EXPECT_EQ(t.tile.GetPolyCount(MAP_LAYER_COAST), 1);
            EXPECT_TRUE(reports.fatals.empty());
        } else {
            EXPECT_EQ(t.tile.GetPolyCount(MAP_LAYER_COAST), -1);
            EXPECT_EQ(t.tile.GetPolys(MAP_LAYER_COAST), nullptr);
            EXPECT_TRUE(reports.fatals.empty());
            // Must be an ASSERT, since reports.errors[0] is read right after it.
            ASSERT_EQ(reports.errors.size(), 1u);
            const std::string expected = "MapTile::BuildMapPolyList:  Bad Tile ID.  Read (" +
                std::to_string(r.north) + ", " + std::to_string(r.west) + ").  should be (11, 20).\n";
            EXPECT_EQ(reports.errors[0], expected);
        }
    }
}

// Layers are read as coast, country, ice, and the first failure ends the work. Damaging the middle
// one shows both sides: the coast read before it stays, the ice after it is not touched.
TEST(MapTileInit, AFailedLayerStopsTheTileAndLeavesLaterLayersUntouched)
{
    std::string coast = FileWith(TILE, {Square(10.2, 20.2, 0.3)});
    std::string country = FileWith(TILE, {Square(10.2, 20.2, 0.3)});
    PatchI16At(country, ReadU32At(country, MapFileIndexOffset(TILE)) + 4, -3);   // polygon count
    ReportCapture reports;
    TileFromFiles t(TILE, coast, country, FileWith(TILE, {Square(10.2, 20.2, 0.3)}));
    EXPECT_FALSE(t.initResult);
    EXPECT_EQ(t.tile.GetPolyCount(MAP_LAYER_COAST), 1);
    // The negative count from the file is what remains in the tile, whereas a record with a wrong
    // id leaves -1. Callers can only rely on the sign.
    EXPECT_EQ(t.tile.GetPolyCount(MAP_LAYER_COUNTRY), -3);
    EXPECT_EQ(t.tile.GetPolys(MAP_LAYER_COUNTRY), nullptr);
    EXPECT_EQ(t.tile.GetPolyCount(MAP_LAYER_ICE), 0);       // never read
    EXPECT_EQ(t.tile.GetXYRect(), XYRect());                 // never projected
    EXPECT_EQ(reports.errors.size(), 1u);
}

// Every number the file gives is checked before it moves the read position or
// sizes anything; each damage is refused with a report that says what is wrong.
TEST(MapTileInit, RefusesDamagedFilesWithAClearReport)
{
    const std::string good = FileWith(TILE, {Square(10.2, 20.2, 0.3), Square(10.6, 20.6, 0.2)});
    const size_t entry = MapFileIndexOffset(TILE);
    const uint32_t record = ReadU32At(good, entry);
    // The polygons start after the six-byte record head: two bytes each for north, west and
    // polygon count.
    const size_t firstPointCount = record + 6;
    // Skips the two-byte point count and the one-byte level of the first point to reach its
    // latitude.
    const size_t firstLatitude = firstPointCount + 2 + 1;

    struct Row { const char* name; std::string bytes; const char* report; };
    // Both helpers patch a copy of `good`, so each row carries exactly one damage.
    auto patched32 = [&](size_t at, uint32_t v) { std::string b = good; PatchU32At(b, at, v); return b; };
    auto patched16 = [&](size_t at, int16_t v) { std::string b = good; PatchI16At(b, at, v); return b; };
    // The offsets probe both ends: 12 points into the index itself, 0xFFFFFFF0 must be treated as
    // the unsigned 4294967280, and size - 5 leaves five bytes where the record head needs six. The
    // counts do the same: negative ones, and positive ones the remaining bytes cannot hold.
    // ANGLE_RIGHT + 1 is a single unit beyond the pole.
    const Row rows[] = {
        {"record offset inside the index", patched32(entry, 12), "record offset 12 lies outside the file"},
        {"record offset past the end", patched32(entry, 0xFFFFFFF0u), "record offset 4294967280 lies outside the file"},
        {"record head cut by the end", patched32(entry, static_cast<uint32_t>(good.size() - 5)), "lies outside the file"},
        {"negative polygon count", patched16(record + 4, -1), "negative polygon count -1"},
        {"polygon count beyond the file", patched16(record + 4, 32767), "the file ends before its 32767 polygons"},
        {"negative point count", patched16(firstPointCount, -2), "bad point count -2"},
        {"point count beyond the file", patched16(firstPointCount, 30000), "the file ends before a polygon's 30000 points"},
        {"latitude past the pole", patched32(firstLatitude, static_cast<uint32_t>(ANGLE_RIGHT + 1)), "polygon 0 holds a point off the globe"},
        {"no room for the index", good.substr(0, 1000), "too short for a tile index (1000 bytes)"},
        {"empty file", "", "too short for a tile index (0 bytes)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ReportCapture reports;
        TileFromFiles t(TILE, r.bytes);
        EXPECT_FALSE(t.initResult);
        // Only the sign is checked, as the value differs with the damage. Even a count that is
        // positive in the file, such as 32767, has to end up negative in the tile once the layer
        // is refused.
        EXPECT_LT(t.tile.GetPolyCount(MAP_LAYER_COAST), 0);
        EXPECT_EQ(t.tile.GetPolys(MAP_LAYER_COAST), nullptr);
        ASSERT_EQ(reports.errors.size(), 1u);
        EXPECT_NE(reports.errors[0].find("MapTile::BuildMapPolyList: tile (11, 20): "), std::string::npos)
            << reports.errors[0];
        EXPECT_NE(reports.errors[0].find(r.report), std::string::npos) << reports.errors[0];
    }
}

// The files are well formed, so only the id can cause the refusal. By the index formula (91, 0)
// would lie at (-1 * 360 + 180) * 4 = -720, before the file, but (0, 180) would land on the entry
// of (-1, -180) and quietly load another cell. Hence the check has to come before the offset is
// used.
TEST(MapTileInit, RefusesIdsOffTheGlobeBeforeSeeking)
{
    for (const Point16 id : {Point16{91, 0}, Point16{-90, 0}, Point16{0, 180}, Point16{0, -181},
                             Point16{-32768, -32768}}) {
        SCOPED_TRACE(testing::Message() << id.x << ", " << id.y);
        ReportCapture reports;
        TileFromFiles t(id, EmptyMapFileBytes());
        EXPECT_FALSE(t.initResult);
        EXPECT_EQ(t.tile.GetPolyCount(MAP_LAYER_COAST), -1);
        ASSERT_EQ(reports.errors.size(), 1u);
        EXPECT_NE(reports.errors[0].find("no such cell on the globe"), std::string::npos);
    }
}

TEST(MapTileInit, TruncatedFilesAreRefusedAtEveryCut)
{
    // The second outline has a single point, which is accepted, so the cuts also fall within a
    // very short polygon.
    const std::string whole = FileWith(TILE, {Square(10.2, 20.2, 0.3), Outline({{10.1, 20.1}})});
    std::vector<size_t> cuts = {0, 4, MAP_FILE_INDEX_BYTES - 1};
    // Tries each length from the bare index up to one byte short of the whole file. This only
    // works while the tile's record is the last thing in the file; if other data followed it, a
    // cut in that data would rightly load.
    for (size_t n = MAP_FILE_INDEX_BYTES; n < whole.size(); ++n)
        cuts.push_back(n);
    const std::string empty = EmptyMapFileBytes();   // made once: writing it is most of a cut's cost
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        ReportCapture reports;
        TileFromFiles t(TILE, whole.substr(0, cut), empty, empty);
        EXPECT_FALSE(t.initResult);
        // Errors and fatals are added together because a cut may be reported as either kind; what
        // matters is that there is exactly one report.
        EXPECT_EQ(reports.errors.size() + reports.fatals.size(), 1u);
    }
    // The control case: the same bytes uncut load with both outlines, so the refusals above come
    // from the cuts alone.
    TileFromFiles t(TILE, whole);
    EXPECT_TRUE(t.initResult);
    EXPECT_EQ(t.tile.GetPolyCount(MAP_LAYER_COAST), 2);
}

// Both tiles read from the same three streams, the damaged one first. Whatever the failed read
// leaves behind in the coast stream, such as its position or error flags, must not keep the second
// tile from loading.
TEST(MapTileInit, OneDamagedRecordDoesNotFailLaterTilesOfTheSameFile)
{
    MapFileWriter writer;
    std::string error;
    const Point16 other{11, 21};
    ASSERT_TRUE(writer.AddCellPolygon(TILE, Square(10.2, 20.2, 0.3), error));
    ASSERT_TRUE(writer.AddCellPolygon(other, Square(10.2, 21.2, 0.3), error));
    std::string bytes = MapFileBytes(writer);
    // Only the index entry of the first tile is spoilt, with an offset far past the end; the other
    // tile's entry and record stay intact.
    PatchU32At(bytes, MapFileIndexOffset(TILE), 0xFFFFFF00u);

    ReportCapture reports;
    FlatProjection projection;
    std::istringstream coast(bytes), country(EmptyMapFileBytes()), ice(EmptyMapFileBytes());
    MapTile bad, good;
    EXPECT_FALSE(bad.Init(TILE, coast, country, ice, &projection));
    EXPECT_TRUE(good.Init(other, coast, country, ice, &projection));
    EXPECT_EQ(good.GetPolyCount(MAP_LAYER_COAST), 1);
}

// The coast file does hold a square for this tile, so IsEmpty at the end shows that the missing
// projection was noticed before any layer was read.
TEST(MapTileInit, WithoutAProjectionIsFatalAndReadsNothing)
{
    ReportCapture reports;
    std::istringstream coast(FileWith(TILE, {Square(10.2, 20.2, 0.3)}));
    std::istringstream country(EmptyMapFileBytes()), ice(EmptyMapFileBytes());
    MapTile tile;
    EXPECT_FALSE(tile.Init(TILE, coast, country, ice, nullptr));
    EXPECT_EQ(reports.fatals.size(), 1u);
    EXPECT_TRUE(tile.IsEmpty());
}

TEST(MapTileDraw, WholeTileInViewDrawsEverySelectedOutline)
{
    // Tile rectangle: x 20..21 degrees, y 10..11 degrees.
    TileFromFiles t(TILE, FileWith(TILE, {Square(10.1, 20.1, 0.1), Square(10.8, 20.8, 0.1)}),
                    FileWith(TILE, {Outline({{10.5, 20.1}, {10.5, 20.9}})}),
                    FileWith(TILE, {Outline({{10.9, 20.1}, {10.9, 20.9}})}));
    ASSERT_TRUE(t.initResult);
    const XYRect everything(Degrees(19), Degrees(12), Degrees(22), Degrees(9));
    const XYRect exact(Degrees(20), Degrees(11), Degrees(21), Degrees(10));   // edges count as inside

    for (const XYRect& view : {everything, exact}) {
        RecordingPenScope pen;
        // The extra bit 0x40 belongs to no layer and must have no effect. Each outline costs one
        // move and one line per further point: four outlines give 4 moves, and the two five-point
        // coast squares give 2 * 4 = 8 lines.
        t.tile.Draw(1, MAP_LAYER_COAST | MAP_LAYER_COUNTRY | MAP_LAYER_ICE | 0x40, view);
        EXPECT_EQ(pen.Count(PenCall::Move), 4u);
        EXPECT_EQ(pen.Count(PenCall::Line, MAP_LAYER_COAST), 8u);
        EXPECT_EQ(pen.Count(PenCall::Line, MAP_LAYER_COUNTRY), 1u);
        EXPECT_EQ(pen.Count(PenCall::Line, MAP_LAYER_ICE), 1u);
        // Coast, then country, then ice.
        EXPECT_EQ(pen.calls.back().colour, MAP_LAYER_ICE);
        // Call 0 is the move that opens the first outline, so call 1 is the first line drawn.
        EXPECT_EQ(pen.calls[1].colour, MAP_LAYER_COAST);
    }

    RecordingPenScope pen;
    t.tile.Draw(1, MAP_LAYER_COUNTRY, everything);
    // One move and one line for the two-point border, and nothing from the layers that were not
    // selected.
    EXPECT_EQ(pen.calls.size(), 2u);
    EXPECT_EQ(pen.Count(PenCall::Line, MAP_LAYER_COUNTRY), 1u);
}

// When the view does not hold the whole tile, each outline's own rectangle is tested against it,
// and counting moves counts the outlines drawn. The third view lies inside the tile but in the gap
// between the squares (0.2 to 0.8 degrees from the corner), so the tile overlaps and still nothing
// is drawn. Touching at a single corner counts as overlap.
TEST(MapTileDraw, PartlyVisibleTileDrawsOnlyOutlinesTheViewOverlaps)
{
    TileFromFiles t(TILE, FileWith(TILE, {Square(10.1, 20.1, 0.1), Square(10.8, 20.8, 0.1)}));
    ASSERT_TRUE(t.initResult);
    struct Row { const char* name; XYRect view; size_t moves; };
    const Row rows[] = {
        {"south-west corner", XYRect(Degrees(19), Degrees(10.5), Degrees(20.5), Degrees(9)), 1},
        {"touching the first square's corner", XYRect(Degrees(19), Degrees(10.1), Degrees(20.1), Degrees(9)), 1},
        {"between the squares", XYRect(Degrees(20.4), Degrees(10.6), Degrees(20.6), Degrees(10.4)), 0},
        {"beside the tile", XYRect(Degrees(22), Degrees(11), Degrees(23), Degrees(10)), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RecordingPenScope pen;
        t.tile.Draw(1, MAP_LAYER_COAST, r.view);
        EXPECT_EQ(pen.Count(PenCall::Move), r.moves);
    }
}

TEST(MapTileCrossings, CoastAndIceCountAndBordersAreIgnored)
{
    // Each layer holds one square around the tile's middle; a segment from the
    // middle outwards crosses each once.
    const MapOutline square = Square(10.25, 20.25, 0.5);
    TileFromFiles t(TILE, FileWith(TILE, {square}), FileWith(TILE, {square}), FileWith(TILE, {square}));
    ASSERT_TRUE(t.initResult);
    const LatLonPoint middle(Degrees(10.5), Degrees(20.5));
    const LatLonPoint outside(Degrees(10.5), Degrees(20.9));
    struct Row { int16_t mask; int32_t crossings; };
    // The segment runs east along 10.5 degrees and meets each square once, at its side on 20.75.
    // Bits 1 and 4 add one crossing each and bit 2 adds none, so mask 7 gives 2 and not 3.
    const Row rows[] = {{0, 0}, {1, 1}, {2, 0}, {4, 1}, {5, 2}, {7, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mask);
        EXPECT_EQ(t.tile.CountCrossings(middle, outside, r.mask), r.crossings);
    }
    // An outline whose box the segment misses is not examined.
    EXPECT_EQ(t.tile.CountCrossings({Degrees(10.1), Degrees(20.1)}, {Degrees(10.2), Degrees(20.1)}, 5), 0);
}

TEST(MapTileFirstCrossing, CoastBeforeIceAndOnlyLayersOneAndFour)
{
    // The ice square lies nearer to a than the coast square.
    TileFromFiles t(TILE, FileWith(TILE, {Square(10.4, 20.7, 0.2)}), FileWith(TILE, {Square(10.4, 20.1, 0.8)}),
                    FileWith(TILE, {Square(10.4, 20.3, 0.2)}));
    ASSERT_TRUE(t.initResult);
    // From here to b0 the segment passes through the ice square (sides at 20.3 and 20.5) and then
    // the coast square (20.7 and 20.9), crossing each twice. It also leaves the country square at
    // 20.9, so the empty result for mask 2 comes from the layer being ignored, not from a miss.
    const LatLonPoint a0(Degrees(10.5), Degrees(20.2));
    const LatLonPoint b0(Degrees(10.5), Degrees(20.95));
    struct Row { int16_t mask; LatLonPoint expected; };
    const Row rows[] = {
        {2, LatLonPoint::None()},
        // Each square's second edge (its east side) comes first in edge
        // order, though the segment meets the west side nearer to a.
        {1, {Degrees(10.5), Degrees(20.9)}},
        {4, {Degrees(10.5), Degrees(20.5)}},
        {5, {Degrees(10.5), Degrees(20.9)}},   // coast wins although the ice is nearer
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mask);
        // Fresh copies for every row, because FirstCrossing takes pointers and can move the
        // points.
        LatLonPoint a = a0, b = b0;
        const LatLonPoint found = t.tile.FirstCrossing(&a, &b, r.mask, 0);
        if (r.expected.IsNone()) {
            EXPECT_TRUE(found.IsNone());
        } else {
            EXPECT_EQ(found, r.expected);
        }
        // With the last argument 0 the caller's point must come back as it was.
        EXPECT_EQ(a, a0);
    }
    // A segment that misses the cell finds nothing.
    LatLonPoint a(Degrees(12.5), Degrees(20.2)), b(Degrees(12.5), Degrees(20.9));
    EXPECT_TRUE(t.tile.FirstCrossing(&a, &b, 5, 0).IsNone());
}

TEST(MapTileFirstCrossing, DatelineFlagMovesBothPointsToTheTilesSide)
{
    const Point16 west{11, -180};
    const Point16 east{11, 179};
    TileFromFiles westTile(west, FileWith(west, {Outline({{10.2, -179.8}, {10.8, -179.8}})}));
    TileFromFiles eastTile(east, FileWith(east, {Outline({{10.2, 179.8}, {10.8, 179.8}})}));
    ASSERT_TRUE(westTile.initResult);
    ASSERT_TRUE(eastTile.initResult);

    // These points are one degree apart across the 180-degree meridian, yet their longitudes
    // differ by 359. For the west tile a becomes 179.5 - 360 = -180.5, so the segment runs from
    // -180.5 to -179.5 and meets the line at -179.8.
    LatLonPoint a(Degrees(10.5), Degrees(179.5)), b(Degrees(10.5), Degrees(-179.5));
    EXPECT_EQ(westTile.tile.FirstCrossing(&a, &b, 1, 1), LatLonPoint(Degrees(10.5), Degrees(-179.8)));
    EXPECT_EQ(a.lon, Degrees(179.5) - ANGLE_FULL);   // moved, and the caller sees it
    EXPECT_EQ(b.lon, Degrees(-179.5));

    // The call above has changed a, so both points are set again. For the east tile it is b that
    // moves, to -179.5 + 360 = 180.5, and the segment meets the line at 179.8.
    a = LatLonPoint(Degrees(10.5), Degrees(179.5));
    b = LatLonPoint(Degrees(10.5), Degrees(-179.5));
    EXPECT_EQ(eastTile.tile.FirstCrossing(&a, &b, 1, 1), LatLonPoint(Degrees(10.5), Degrees(179.8)));
    EXPECT_EQ(a.lon, Degrees(179.5));
    EXPECT_EQ(b.lon, Degrees(-179.5) + ANGLE_FULL);

    // Without the flag the points stay, and the long way round misses nothing here.
    a = LatLonPoint(Degrees(10.5), Degrees(179.5));
    b = LatLonPoint(Degrees(10.5), Degrees(-179.5));
    // Only the effect on the caller's point is checked here; the crossing returned is not used.
    westTile.tile.FirstCrossing(&a, &b, 1, 0);
    EXPECT_EQ(a.lon, Degrees(179.5));
}
