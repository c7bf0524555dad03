// Tests of the figures on the earth: circles, arcs and sectors round a map
// position drawn into a recording display, the ordering of a sector's
// corners, and the chords near the antimeridian.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/NavMath.h"
#include "mapwin/MapDraw.h"
#include "mapwin/Map_Window.h"
#include "support/LoadedScenarioMap.h"
#include "support/RecordingDisplay.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/MapColourTable.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"
#include "world/ui2map.h"

namespace {

constexpr int32_t NM = 4096;   // range units to the nautical mile
constexpr int32_t DEGREE = ANGLE_PER_DEGREE;

// A recording display that also keeps each line's drawing mode.
class LineDisplay : public RecordingDisplay {
public:
    void DrawLine(int32_t screenNumber, int32_t column1, int32_t line1, int32_t column2, int32_t line2,
                  const UI_COLOUR_ENTRY* colours, int32_t width, int32_t mode, const UI_RECT* clip) override
    {
        modes.push_back(mode);
        widths.push_back(width);
        RecordingDisplay::DrawLine(screenNumber, column1, line1, column2, line2, colours, width, mode, clip);
    }
    std::vector<int32_t> modes;
    std::vector<int32_t> widths;
};

// A 400 by 400 pixel map window at 1200 map units a pixel centred on a
// point of the loaded map (10 N, 21 E unless told), with a client region of
// its own (the recording display lays nothing out).
struct FigureWorld {
    explicit FigureWorld(LatLonPoint middle = maptest::At(10, 21))
    {
        centre = Nav2Game::LatLonToXY(middle);
        bounds = XYRect(centre.x - 200 * 1200, centre.y + 200 * 1200, centre.x + 200 * 1200, centre.y - 200 * 1200);
        window = std::make_unique<Map_Window>(0, 0, 400, 400, false, 0u, 0u, 0);
        window->clipList.InsertBefore(nullptr, new UI_CLIP_RECT(window->screenNumber, 0, 0, 400, 400));
        window->SetShownArea(bounds);
        window->drawingArea = XYRect(0, 0, 400, 400);
        window->ComputeScale();
    }
    std::vector<RecordingDisplay::Call> Lines() const { return display.Of("line"); }

    LineDisplay display;
    UI_INPUT_MANAGER manager{&display, 100};
    UI_DESKTOP desktop{&display, &manager};
    XYPoint centre;   // map units
    XYRect bounds;    // the shown area
    std::unique_ptr<Map_Window> window;
};

XYPoint Centre(const XYRect& r)
{
    return XYPoint(r.left + (r.right - r.left) / 2, r.bottom + (r.top - r.bottom) / 2);
}

}  // namespace

TEST(MapDrawArc, CountsItsChordsAndRadials)
{
    struct Row { const char* name; int32_t start, end; bool radials; size_t lines; };
    const Row rows[] = {
        {"no radials: a whole circle", 10 * DEGREE, 20 * DEGREE, false, 24},
        {"equal bearings: a whole circle", 40 * DEGREE, 40 * DEGREE, true, 24},
        {"10 to 20: one chord and two radials", 10 * DEGREE, 20 * DEGREE, true, 3},
        {"0 to 30: two chords, the loop stops short of the end", 0, 30 * DEGREE, true, 4},
        {"350 to 10: through north", 350 * DEGREE, 10 * DEGREE, true, 4},
        {"0 to 359", 0, 359 * DEGREE, true, 26},
    };
    LoadedScenarioMap map;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FigureWorld world;
        MapDraw::DrawArc(*world.window, Centre(world.bounds), r.start, r.end, 20 * NM, 12, r.radials);
        const auto lines = world.Lines();
        ASSERT_EQ(lines.size(), r.lines);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].colours, &MapColourTable[12]);
            EXPECT_EQ(world.display.modes[i], FG_MODE_SOLID);
            EXPECT_EQ(world.display.widths[i], 1);
            EXPECT_EQ(lines[i].clip.right, 400);
        }
    }
}

TEST(MapDrawArc, DrawsItsRadialsFromTheCentreFirst)
{
    LoadedScenarioMap map;
    FigureWorld world;
    const XYPoint centre = Centre(world.bounds);
    MapDraw::DrawArc(*world.window, centre, 10 * DEGREE, 20 * DEGREE, 20 * NM, 12, true);
    const auto lines = world.Lines();
    ASSERT_EQ(lines.size(), 3u);
    const XYPoint hub = world.window->MapToPixel(centre);
    const LatLonPoint middle = Nav2Game::XYToLatLon(centre);
    const XYPoint end = world.window->MapToPixel(
        Nav2Game::LatLonToXY(NavMath::Get_LatLonPoint_From_Vector(middle, 20 * NM, 20 * DEGREE)));
    EXPECT_EQ(lines[0].rect.left, hub.x);
    EXPECT_EQ(lines[0].rect.top, hub.y);
    EXPECT_EQ(lines[1].rect.left, hub.x);
    EXPECT_EQ(lines[1].rect.right, end.x);
    EXPECT_EQ(lines[1].rect.bottom, end.y);
    // The chord ends where the second radial does.
    EXPECT_EQ(lines[2].rect.right, end.x);
    EXPECT_EQ(lines[2].rect.bottom, end.y);
}

TEST(MapDrawArc, ColourMinusOneIsEntryOneInExclusiveOrAndABadColourDrawsNothing)
{
    LoadedScenarioMap map;
    {
        FigureWorld world;
        MapDraw::DrawArc(*world.window, Centre(world.bounds), 0, 0, 20 * NM, MapDraw::XOR_COLOUR, true);
        const auto lines = world.Lines();
        ASSERT_EQ(lines.size(), 24u);
        EXPECT_EQ(lines[0].colours, &MapColourTable[1]);
        EXPECT_EQ(world.display.modes[0], FG_MODE_XOR);
    }
    for (const int16_t colour : {int16_t{-2}, int16_t{77}, int16_t{1000}}) {
        SCOPED_TRACE(colour);
        FigureWorld world;
        MapDraw::DrawArc(*world.window, Centre(world.bounds), 0, 0, 20 * NM, colour, true);
        MapDraw::DrawSector(*world.window, Centre(world.bounds), NavVector(NM, 0), NavVector(2 * NM, DEGREE), colour);
        EXPECT_TRUE(world.Lines().empty());
    }
}

TEST(MapDrawArc, AWindowWithoutClientRegionDrawsNothing)
{
    LoadedScenarioMap map;
    FigureWorld world;
    world.window->clipList.DeleteAll();
    MapDraw::DrawArc(*world.window, Centre(world.bounds), 0, 0, 20 * NM, 12, true);
    EXPECT_TRUE(world.Lines().empty());
}

TEST(MapDrawSector, CountsItsRadialsAndBothArcs)
{
    struct Row { const char* name; NavVector first, second; size_t lines; };
    const Row rows[] = {
        // The second bearing one unit larger: a chord of one unit each arc.
        {"equal bearings", {10 * NM, 30 * DEGREE}, {20 * NM, 30 * DEGREE}, 4},
        // 70 degrees: four steps and a last chord, outside and inside.
        {"30 to 100", {10 * NM, 30 * DEGREE}, {20 * NM, 100 * DEGREE}, 12},
        {"350 to 20 through north", {10 * NM, 350 * DEGREE}, {20 * NM, 20 * DEGREE}, 6},
    };
    LoadedScenarioMap map;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FigureWorld world;
        MapDraw::DrawSector(*world.window, Centre(world.bounds), r.first, r.second, 12);
        EXPECT_EQ(world.Lines().size(), r.lines);
    }
}

TEST(MapDrawSector, DrawsEveryLineEvenOutsideTheMap)
{
    LoadedScenarioMap map;
    FigureWorld world;
    // 300 nautical miles: every point lies off the two-degree map.
    MapDraw::DrawSector(*world.window, Centre(world.bounds), NavVector(250 * NM, 0), NavVector(300 * NM, 30 * DEGREE),
                        12);
    EXPECT_EQ(world.Lines().size(), 6u);
    // The circle of the same size leaves every chord out.
    FigureWorld circle;
    MapDraw::DrawArc(*circle.window, Centre(circle.bounds), 0, 0, 300 * NM, 12, false);
    EXPECT_TRUE(circle.Lines().empty());
}

TEST(MapDrawOrderSectorEdges, MakesTheClockwiseSweepAtMostHalfATurn)
{
    struct Row { int32_t first, second; bool exchanged; };
    const Row rows[] = {
        {30 * DEGREE, 300 * DEGREE, true},    // 300 to 30 is 90 degrees clockwise
        {30 * DEGREE, 100 * DEGREE, false},
        {300 * DEGREE, 30 * DEGREE, false},
        {100 * DEGREE, 30 * DEGREE, true},
        {0, 180 * DEGREE, true},              // exactly half a turn apart: always
        {180 * DEGREE, 0, true},
        {45 * DEGREE, 45 * DEGREE, true},     // equal: only the ranges trade
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.first / DEGREE << " " << r.second / DEGREE);
        NavVector first(1, r.first);
        NavVector second(2, r.second);
        MapDraw::OrderSectorEdges(first, second);
        if (r.exchanged) {
            EXPECT_EQ(first, NavVector(2, r.second));
            EXPECT_EQ(second, NavVector(1, r.first));
        } else {
            EXPECT_EQ(first, NavVector(1, r.first));
            EXPECT_EQ(second, NavVector(2, r.second));
        }
    }
}

namespace {

// A map of two degrees across the antimeridian: 9 to 11 north, 179 east to
// 179 west.
class AntimeridianMap {
public:
    AntimeridianMap()
    {
        maptest::SectionPlan plan;
        plan.area = LatLonRect(maptest::Deg(11), maptest::Deg(179), maptest::Deg(9), maptest::Deg(-179));
        plan.origin = LatLonPoint(maptest::Deg(10), maptest::Deg(180));
        plan.tiles = {{11, 179}};
        plan.FillCells(-800);
        EXPECT_TRUE(files_.Write(plan, {{{11, 179}, maptest::Square(10.25, 179.25, 10.75, 179.75)}}));
        map_ = maptest::LoadMap(maptest::SectionBytes(plan), files_.Directory());
        previous_ = gMap;
        gMap = map_.get();
    }
    ~AntimeridianMap() { gMap = previous_; }

private:
    maptest::MapFiles files_;
    std::unique_ptr<Map> map_;
    Map* previous_ = nullptr;
};

}  // namespace

TEST(MapDrawAlignChordEnds, MovesTheOutsideEndToTheInsideEndsSide)
{
    AntimeridianMap map;
    struct Row { const char* name; LatLonPoint first, second; bool drawn; LatLonPoint firstAfter, secondAfter; };
    const auto at = maptest::At;
    const Row rows[] = {
        {"both inside", at(10, 179.5), at(10, -179.5), true, at(10, 179.5), at(10, -179.5)},
        {"neither inside", at(12, 179.5), at(8, -179.5), false, at(12, 179.5), at(8, -179.5)},
        {"inside east, outside west", at(10, 179.5), at(10, -178.5), true, at(10, 179.5), at(10, 181.5)},
        {"outside west, inside east", at(10, -178.5), at(10, 179.5), true, at(10, 181.5), at(10, 179.5)},
        {"inside west, outside east", at(10, -179.5), at(10, 178.5), true, at(10, -179.5), at(10, -181.5)},
        {"outside north, same side", at(12, 179.5), at(10, 179.5), true, at(12, 179.5), at(10, 179.5)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LatLonPoint first = r.first;
        LatLonPoint second = r.second;
        EXPECT_EQ(MapDraw::AlignChordEnds(first, second), r.drawn);
        EXPECT_EQ(first, r.firstAfter);
        EXPECT_EQ(second, r.secondAfter);
    }
}

TEST(MapDrawAlignChordEnds, LeavesAnInsideEndWithinNinetyDegreesAlone)
{
    LoadedScenarioMap map;
    LatLonPoint inside = maptest::At(10, 21);
    LatLonPoint outside = maptest::At(10, -100);
    EXPECT_TRUE(MapDraw::AlignChordEnds(inside, outside));
    EXPECT_EQ(outside, maptest::At(10, -100));
}

TEST(MapDrawArc, ACircleOverTheAntimeridianSkipsOffMapChordsAndJoinsTheRest)
{
    AntimeridianMap map;
    FigureWorld world(maptest::At(10, 180));
    // 70 nautical miles round (10 N, 180): the chords round north and south
    // lie off the map, those across its edges have one end on it.
    MapDraw::DrawArc(*world.window, world.centre, 0, 0, 70 * NM, 12, false);
    const auto lines = world.Lines();
    EXPECT_GT(lines.size(), 0u);
    EXPECT_LT(lines.size(), 24u);
    // No chord jumps the width of the world: every one is short on the
    // window.
    for (const auto& line : lines) {
        EXPECT_LT(std::abs(line.rect.right - line.rect.left), 200);
        EXPECT_LT(std::abs(line.rect.bottom - line.rect.top), 200);
    }
}
