// MapDraw.cpp: the map windows' shared drawing: figures on the earth, marks,
// the range line and the arrowhead.
#include "mapwin/MapDraw.h"

#include <algorithm>
#include <cstdlib>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "core/Geometry.h"
#include "core/IDList.h"
#include "core/NavMath.h"
#include "mapwin/MapInteraction.h"
#include "mapwin/Map_Window.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/UI_SCREEN.h"
#include "windows/ErrorServices.h"
#include "windows/MapColourTable.h"
#include "world/Nav2Game.h"

namespace map_draw {

// Fixed colour entries of the marks and the range line.
constexpr int32_t XOR_ENTRY = 1;               // "Coastlines"
constexpr int32_t RANGE_LINE_ENTRY = 3;        // "Lat Lon lines"
constexpr int32_t IMPACT_STAR_ENTRY = 8;       // the unknown unit's track colour
constexpr int32_t SELECTED_BOX_ENTRY = 22;     // "Midpoint"
constexpr int32_t CURRENT_BOX_ENTRY = 24;      // "Active Unit"

// The near square of the range line: half-side in pixels.
constexpr int32_t NEAR_PIXELS = 5;
// The arrowhead's barbs: the ground distance of this many pixels down the
// window, turned 135 degrees either side of the bearing back to the start.
constexpr int32_t BARB_PIXELS = 8;
constexpr int32_t BARB_TURN = 135 * ANGLE_PER_DEGREE;   // 33177600
// Mark sizes by map scale: the first bound the scale lies below.
struct MarkStep {
    uint32_t below;
    int32_t size;
};
constexpr MarkStep MARK_STEPS[] = {{2000, 6}, {4000, 4}, {7000, 3}, {9000, 2}};
constexpr int32_t SMALLEST_MARK = 1;
// The selection boxes and the impact star never draw smaller than this.
constexpr int32_t LEAST_BOX_SIZE = 4;
// The plot cross's arm grows with the screen's height in steps of this.
constexpr int32_t CROSS_SCREEN_STEP = 480;

constexpr const char* UNKNOWN_DIRECTIVE_TEXT = "MapDraw::DrawPointOfInterest: unknown directive";

// A colour index made ready for the display: its entry and drawing mode.
struct Pen {
    const UI_COLOUR_ENTRY* entry = nullptr;
    int32_t mode = FG_MODE_SOLID;
};

// The pen of a map colour index: -1 draws entry 1 in exclusive-or mode; an
// index outside the table gives no pen (false).
bool PenFor(int32_t colour, Pen& pen)
{
    if (colour == MapDraw::XOR_COLOUR) {
        pen = Pen{&MapColourTable[XOR_ENTRY], FG_MODE_XOR};
        return true;
    }
    if (colour < 0 || colour >= MAP_COLOUR_ENTRIES)
        return false;
    pen = Pen{&MapColourTable[colour], FG_MODE_SOLID};
    return true;
}

// One line between two pixels of the window, one pixel wide, clipped to its
// client region. Nothing without a display or a client region.
void Line(const Map_Window& window, const Pen& pen, XYPoint from, XYPoint to)
{
    const UI_RECT* clip = window.GetClientRegion();
    if (UI_WIDGET::screen == nullptr || clip == nullptr)
        return;
    UI_WIDGET::screen->DrawLine(window.screenNumber, from.x, from.y, to.x, to.y, pen.entry, 1, pen.mode, clip);
}

void Line(const Map_Window& window, const Pen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Line(window, pen, XYPoint(x1, y1), XYPoint(x2, y2));
}

// The point at range and bearing from centre; a bearing of any size (the
// sweeps run past 360 degrees) is folded into one turn first, which gives
// the same point.
LatLonPoint PointAt(const LatLonPoint& centre, int32_t range, int64_t bearing)
{
    return NavMath::Get_LatLonPoint_From_Vector(centre, range, static_cast<int32_t>(bearing % ANGLE_FULL));
}

XYPoint PixelOf(const Map_Window& window, const LatLonPoint& point)
{
    return window.MapToPixel(Nav2Game::LatLonToXY(point));
}

// The chord between two figure points; with aligned set, only when
// AlignChordEnds lets it be drawn, with its ends as it leaves them.
void Chord(const Map_Window& window, const Pen& pen, LatLonPoint from, LatLonPoint to, bool aligned)
{
    if (aligned && !MapDraw::AlignChordEnds(from, to))
        return;
    Line(window, pen, PixelOf(window, from), PixelOf(window, to));
}

// The chords of an arc of range round centre from start to end (angle
// units, start below end): one every 15 degrees while the next step stays
// below the end, then one last chord to the end.
void Chords(const Map_Window& window, const Pen& pen, const LatLonPoint& centre, int32_t range, int64_t start,
            int64_t end, bool aligned)
{
    int64_t bearing = start;
    LatLonPoint from = PointAt(centre, range, bearing);
    while (bearing + MapDraw::CHORD_STEP < end) {
        bearing += MapDraw::CHORD_STEP;
        const LatLonPoint to = PointAt(centre, range, bearing);
        Chord(window, pen, from, to, aligned);
        from = to;
    }
    Chord(window, pen, from, PointAt(centre, range, end), aligned);
}

// The end of a clockwise sweep from start: end itself, or a turn further
// when it lies below the start.
int64_t SweepEnd(int64_t start, int64_t end)
{
    return end < start ? end + ANGLE_FULL : end;
}

// The square box of half-side h round (x, y).
void Box(const Map_Window& window, const Pen& pen, XYPoint at, int32_t h)
{
    const int32_t x = at.x;
    const int32_t y = at.y;
    Line(window, pen, x - h, y - h, x - h, y + h);
    Line(window, pen, x + h, y + h, x - h, y + h);
    Line(window, pen, x + h, y + h, x + h, y - h);
    Line(window, pen, x - h, y - h, x + h, y - h);
}

// The octagon of the small (k 1, t 3) and large (k 2, t 6) marks.
void Octagon(const Map_Window& window, const Pen& pen, XYPoint at, int32_t k, int32_t t)
{
    const int32_t x = at.x;
    const int32_t y = at.y;
    Line(window, pen, x + t, y + k, x + k, y + t);
    Line(window, pen, x + k, y + t, x - k, y + t);
    Line(window, pen, x - k, y + t, x - t, y + k);
    Line(window, pen, x - t, y + k, x - t, y - k);
    Line(window, pen, x - t, y - k, x - k, y - t);
    Line(window, pen, x - k, y - t, x + k, y - t);
    Line(window, pen, x + k, y - t, x + t, y - k);
    Line(window, pen, x + t, y - k, x + t, y + k);
}

void PlotCross(const Map_Window& window, const Pen& pen, XYPoint at, int32_t size)
{
    const int32_t screenHeight = UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->height : 0;
    const int32_t arm = size == SMALLEST_MARK ? 0 : (screenHeight / CROSS_SCREEN_STEP) * size;
    const int32_t x = at.x;
    const int32_t y = at.y;
    if (arm == 0) {
        Line(window, pen, x, y, x + 1, y + 1);
        Line(window, pen, x, y + 1, x + 1, y);
        return;
    }
    Line(window, pen, x + arm, y, x - arm, y);
    Line(window, pen, x, y + arm, x, y - arm);
}

void Triangle(const Map_Window& window, const Pen& pen, XYPoint at)
{
    const int32_t x = at.x;
    const int32_t y = at.y;
    Line(window, pen, x + 2, y + 1, x - 2, y + 1);
    Line(window, pen, x - 2, y + 1, x, y - 2);
    Line(window, pen, x, y - 2, x + 2, y + 1);
}

void ImpactStar(const Map_Window& window, const Pen& pen, XYPoint at, int32_t size)
{
    const int32_t i = std::max(size, LEAST_BOX_SIZE);
    const int32_t o = i * 15 / 4;
    const int32_t x = at.x;
    const int32_t y = at.y;
    Line(window, pen, x - i, y - i, x, y - o);
    Line(window, pen, x, y - o, x + i, y - i);
    Line(window, pen, x + i, y - i, x + o, y);
    Line(window, pen, x + o, y, x + i, y + i);
    Line(window, pen, x + i, y + i, x, y + o);
    Line(window, pen, x, y + o, x - i, y + i);
    Line(window, pen, x - i, y + i, x - o, y);
    Line(window, pen, x - o, y, x - i, y - i);
}

// The boxes round the current object (entry 24) and each selected object
// (entry 22) that the bridge gives a position; the others are skipped.
void SelectionBoxes(const Map_Window& window, int32_t size)
{
    const int32_t half = std::max(size, LEAST_BOX_SIZE) * 10 / 4;
    XYPoint at;
    Pen pen;
    if (game2ui::GetObjectXY(gCurrentObjectID, at) && PenFor(CURRENT_BOX_ENTRY, pen))
        Box(window, pen, window.MapToPixel(at), half);
    if (!PenFor(SELECTED_BOX_ENTRY, pen))
        return;
    for (const IDNode* node = gSelectedObjects.First(); node != nullptr; node = node->GetNext())
        if (game2ui::GetObjectXY(node->GetKey(), at))
            Box(window, pen, window.MapToPixel(at), half);
}

}  // namespace map_draw

namespace MapDraw {

void DrawArc(Map_Window& window, XYPoint centre, int32_t startBearing, int32_t endBearing, int32_t range,
             int16_t colour, bool withRadials)
{
    map_draw::Pen pen;
    if (!map_draw::PenFor(colour, pen))
        return;
    const LatLonPoint middle = Nav2Game::XYToLatLon(centre);
    if (startBearing == endBearing || !withRadials) {
        map_draw::Chords(window, pen, middle, range, 0, ANGLE_FULL, true);
        return;
    }
    const int64_t end = map_draw::SweepEnd(startBearing, endBearing);
    const XYPoint hub = window.MapToPixel(centre);
    map_draw::Line(window, pen, hub, map_draw::PixelOf(window, map_draw::PointAt(middle, range, startBearing)));
    map_draw::Line(window, pen, hub, map_draw::PixelOf(window, map_draw::PointAt(middle, range, end)));
    map_draw::Chords(window, pen, middle, range, startBearing, end, true);
}

void DrawSector(Map_Window& window, XYPoint centre, NavVector first, NavVector second, int16_t colour)
{
    map_draw::Pen pen;
    if (!map_draw::PenFor(colour, pen))
        return;
    const LatLonPoint middle = Nav2Game::XYToLatLon(centre);
    const int64_t start = first.bearing;
    int64_t last = second.bearing;
    if (last == start)
        ++last;
    const int64_t end = map_draw::SweepEnd(start, last);
    map_draw::Line(window, pen, map_draw::PixelOf(window, map_draw::PointAt(middle, second.range, start)),
                   map_draw::PixelOf(window, map_draw::PointAt(middle, first.range, start)));
    map_draw::Line(window, pen, map_draw::PixelOf(window, map_draw::PointAt(middle, second.range, last)),
                   map_draw::PixelOf(window, map_draw::PointAt(middle, first.range, last)));
    map_draw::Chords(window, pen, middle, second.range, start, end, false);
    map_draw::Chords(window, pen, middle, first.range, start, end, false);
}

void DrawUnitArc(Map_Window& window, uint16_t unitID, int32_t startBearing, int32_t endBearing, int32_t range,
                 int16_t colour)
{
    XYPoint at;
    if (game2ui::GetObjectXY(unitID, at))
        DrawArc(window, at, startBearing, endBearing, range, colour, true);
}

void DrawUnitSector(Map_Window& window, uint16_t unitID, NavVector first, NavVector second, int16_t colour)
{
    XYPoint at;
    if (game2ui::GetObjectXY(unitID, at))
        DrawSector(window, at, first, second, colour);
}

void OrderSectorEdges(NavVector& first, NavVector& second)
{
    const int64_t apart = std::llabs(int64_t{first.bearing} - second.bearing);
    const bool exchange = first.bearing < second.bearing ? apart >= ANGLE_HALF : apart <= ANGLE_HALF;
    if (exchange)
        std::swap(first, second);
}

bool AlignChordEnds(LatLonPoint& first, LatLonPoint& second)
{
    const bool firstIn = Nav2Game::IsInMap(first);
    const bool secondIn = Nav2Game::IsInMap(second);
    if (!firstIn && !secondIn)
        return false;
    if (firstIn && secondIn)
        return true;
    const LatLonPoint& inside = firstIn ? first : second;
    LatLonPoint& outside = firstIn ? second : first;
    if (inside.lon > ANGLE_RIGHT) {
        if (outside.lon < -ANGLE_RIGHT)
            outside.lon += ANGLE_FULL;
    } else if (inside.lon < -ANGLE_RIGHT && outside.lon > ANGLE_RIGHT) {
        outside.lon -= ANGLE_FULL;
    }
    return true;
}

int32_t MarkSize(uint32_t mapScale)
{
    for (const map_draw::MarkStep& step : map_draw::MARK_STEPS)
        if (mapScale < step.below)
            return step.size;
    return map_draw::SMALLEST_MARK;
}

void DrawPointOfInterest(Map_Window& window, XYPoint position, int16_t directive, int16_t colour)
{
    const int32_t size = MarkSize(window.mapScale);
    map_draw::Pen pen;
    switch (directive) {
    case MARK_SELECTION_BOXES:
        map_draw::SelectionBoxes(window, size);
        return;
    case MARK_PLOT_CROSS:
        if (map_draw::PenFor(colour, pen))
            map_draw::PlotCross(window, pen, window.MapToPixel(position), size);
        return;
    case MARK_SMALL_OCTAGON:
        if (map_draw::PenFor(colour, pen))
            map_draw::Octagon(window, pen, window.MapToPixel(position), 1, 3);
        return;
    case MARK_TRIANGLE:
        if (map_draw::PenFor(colour, pen))
            map_draw::Triangle(window, pen, window.MapToPixel(position));
        return;
    case MARK_LARGE_OCTAGON:
        if (map_draw::PenFor(colour, pen))
            map_draw::Octagon(window, pen, window.MapToPixel(position), 2, 6);
        return;
    case MARK_IMPACT_STAR:
        if (Geometry::Point_In_XYRect(window.shownArea, position) && map_draw::PenFor(map_draw::IMPACT_STAR_ENTRY, pen))
            map_draw::ImpactStar(window, pen, window.MapToPixel(position), size);
        return;
    default:
        PostToMessageLog(map_draw::UNKNOWN_DIRECTIVE_TEXT);
        return;
    }
}

bool IsNearPixel(const Map_Window& window, XYPoint p, XYPoint q)
{
    const XYPoint topLeft = window.PixelToMap(p.x - map_draw::NEAR_PIXELS, p.y - map_draw::NEAR_PIXELS);
    const XYPoint bottomRight = window.PixelToMap(p.x + map_draw::NEAR_PIXELS, p.y + map_draw::NEAR_PIXELS);
    const XYRect square(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    return Geometry::Point_In_XYRect(square, window.PixelToMap(q));
}

void StartRangeLine(Map_Window& window, uint16_t objectID, int32_t x, int32_t y)
{
    XYPoint at;
    if (!game2ui::GetObjectXY(objectID, at)) {
        gMapMode = MAP_MODE_NORMAL;
        return;
    }
    gMapMode = MAP_MODE_RANGE_LINE;
    gMapInteraction.rangeAnchor = at;
    gMapInteraction.dragPoint = XYPoint(x, y);
    if (!IsNearPixel(window, window.MapToPixel(gMapInteraction.rangeAnchor), gMapInteraction.dragPoint))
        DrawRangeLine(window, gMapInteraction.rangeAnchor, false);
}

void MoveRangeLine(Map_Window& window, int32_t x, int32_t y)
{
    if (!IsNearPixel(window, window.MapToPixel(gMapInteraction.rangeAnchor), gMapInteraction.dragPoint))
        DrawRangeLine(window, gMapInteraction.rangeAnchor, true);
    gMapInteraction.dragPoint = XYPoint(x, y);
    if (!IsNearPixel(window, window.MapToPixel(gMapInteraction.rangeAnchor), gMapInteraction.dragPoint))
        DrawRangeLine(window, gMapInteraction.rangeAnchor, false);
}

void EndRangeLine(Map_Window& window)
{
    gMapMode = MAP_MODE_NORMAL;
    if (!IsNearPixel(window, window.MapToPixel(gMapInteraction.rangeAnchor), gMapInteraction.dragPoint))
        DrawRangeLine(window, gMapInteraction.rangeAnchor, true);
}

void DrawRangeLine(Map_Window& window, XYPoint anchorPoint, bool reuse)
{
    if (!reuse)
        gMapInteraction.rangeLineStart = window.MapToPixel(anchorPoint);
    const map_draw::Pen pen{&MapColourTable[map_draw::RANGE_LINE_ENTRY], FG_MODE_XOR};
    map_draw::Line(window, pen, gMapInteraction.rangeLineStart, gMapInteraction.dragPoint);
}

void DrawArrowHead(Map_Window& window, XYPoint start, NavVector vector, int16_t colour)
{
    map_draw::Pen pen;
    if (!map_draw::PenFor(colour, pen))
        return;
    const LatLonPoint from = Nav2Game::XYToLatLon(start);
    const LatLonPoint end = NavMath::Get_LatLonPoint_From_Vector(from, vector.range, vector.bearing);
    const int32_t barb = NavMath::Get_Vector(Nav2Game::XYToLatLon(window.PixelToMap(0, 0)),
                                             Nav2Game::XYToLatLon(window.PixelToMap(0, map_draw::BARB_PIXELS)))
                             .range;
    const NavVector back = NavMath::Get_Vector(end, from);
    int64_t firstBearing = int64_t{back.bearing} + map_draw::BARB_TURN;
    if (firstBearing > ANGLE_FULL)
        firstBearing -= ANGLE_FULL;
    int64_t secondBearing = firstBearing - ANGLE_THREE_QUARTERS;   // the back bearing less 135 degrees
    if (secondBearing < 0)
        secondBearing += ANGLE_FULL;
    const XYPoint first = map_draw::PixelOf(window, map_draw::PointAt(end, barb, firstBearing));
    const XYPoint second = map_draw::PixelOf(window, map_draw::PointAt(end, barb, secondBearing));
    map_draw::Line(window, pen, first, second);
    map_draw::Line(window, pen, first, gMapInteraction.dragPoint);
    map_draw::Line(window, pen, second, gMapInteraction.dragPoint);
}

}  // namespace MapDraw
