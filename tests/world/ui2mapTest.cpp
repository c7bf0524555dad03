// ui2mapTest.cpp: the map windows' access to the scenario map: whether there
// is a map area, its xy bounds, and drawing the map and its weather marks
// into a window.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Projection.h"
#include "support/RecordingPen.h"
#include "support/ReportCapture.h"
#include "world/Environment.h"
#include "world/Map.h"
#include "world/MapTestSupport.h"
#include "world/MapTile.h"
#include "world/ui2map.h"

using namespace maptest;

namespace {

// Runs the ui2map functions against a small map built in memory and on disk, and compares their
// results with the Map's own answers. SetUp writes the tile files, Load turns a plan into a Map,
// and a test then publishes that map through gMap and, where drawing is wanted, the environment
// through gEnvironment. Drawing is judged from the calls a recording pen keeps, by their number,
// order, colour and place. Both globals start out null in each test, which the tests for a missing
// map or environment rely on.
class Ui2Map : public testing::Test {
protected:
    void SetUp() override
    {
        // The order is north, west, south, east: two degrees each way, which the counts of grid
        // lines and weather cells below depend on.
        plan.area = LatLonRect(Deg(11), Deg(20), Deg(9), Deg(22));
        plan.tiles = {{11, 20}};
        plan.FillCells(-800);
        // The square lies wholly inside the one tile, so its coast is drawn as four lines. A
        // failed write ends the set-up here and the test body is not run.
        ASSERT_TRUE(files.Write(plan, {{{11, 20}, Square(10.25, 20.25, 10.75, 20.75)}}));
    }
    void TearDown() override
    {
        // The map was a local of the test body and is already gone by now, so the pointer is only
        // cleared, not followed.
        gMap = nullptr;
        gEnvironment = nullptr;
    }

    std::unique_ptr<Map> Load(const SectionPlan& s)
    {
        return LoadMap(SectionBytes(s), files.Directory());
    }

    SectionPlan plan;
    MapFiles files;
    Environment environment;   // without a grid unless a test gives it one
};

TEST_F(Ui2Map, HasMapBoundsOnlyForALoadedMap)
{
    EXPECT_FALSE(ui2map::HasMapBounds());
    // Filled with non-zero values, so the all-zero result shows that the call writes the rectangle
    // even without a map.
    XYRect bounds(1, 2, 3, 4);
    EXPECT_EQ(&ui2map::GetMapBounds(bounds), &bounds);
    EXPECT_EQ(bounds, XYRect());

    Map empty;
    gMap = &empty;
    // A map object alone is not enough: one that was never loaded has no area.
    EXPECT_FALSE(ui2map::HasMapBounds());

    auto map = Load(plan);
    gMap = map.get();
    EXPECT_TRUE(ui2map::HasMapBounds());
    EXPECT_EQ(ui2map::GetMapBounds(bounds), map->Get_XYRect());

    // A load that failed leaves both areas zero.
    SectionPlan bad = plan;
    bad.projectionID = 7;
    ReportCapture reports;
    auto failed = Load(bad);
    gMap = failed.get();
    EXPECT_FALSE(ui2map::HasMapBounds());
}

TEST_F(Ui2Map, DrawWithoutAMapIsFatal)
{
    ReportCapture reports;
    RecordingPenScope pen;
    ui2map::Draw_Map_In_Window(XYRect(0, 10, 10, 0), MAP_DRAW_COAST, 1);
    // Both globals are null here, yet only the map is reported: it is checked first, and the call
    // stops there.
    ASSERT_EQ(reports.fatals.size(), 1u);
    EXPECT_EQ(reports.fatals[0], "ui2map :: Draw_Map_In_Window : gMap == NULL");
    EXPECT_TRUE(pen.calls.empty());
}

TEST_F(Ui2Map, DrawWithoutAnEnvironmentIsFatal)
{
    auto map = Load(plan);
    gMap = map.get();
    ReportCapture reports;
    RecordingPenScope pen;
    ui2map::Draw_Map_In_Window(map->Get_XYRect(), MAP_DRAW_COAST, 1);
    ASSERT_EQ(reports.fatals.size(), 1u);
    EXPECT_EQ(reports.fatals[0], "ui2map :: Draw_Map_In_Window : gEnvironment == NULL");
    EXPECT_TRUE(pen.calls.empty());   // nothing drawn, not even the map
}

TEST_F(Ui2Map, DrawsGridThenShadingThenOutlines)
{
    auto map = Load(plan);
    gMap = map.get();
    gEnvironment = &environment;
    RecordingPenScope pen;
    ui2map::Draw_Map_In_Window(map->Get_XYRect(), MAP_DRAW_COAST | MAP_DRAW_DEPTHS, 1);

    ASSERT_FALSE(pen.calls.empty());
    // Ranks a pen call by drawing stage; -1 marks calls that say nothing about the order.
    auto stage = [](const PenCall& c) {
        if (c.kind == PenCall::Plot)
            return 1;                                                 // shading
        if (c.kind == PenCall::Line && c.colour == MAP_LAYER_COAST)
            return 2;                                                 // outlines
        return c.kind == PenCall::Line ? 0 : -1;                      // grid (moves belong to either)
    };
    int reached = 0;
    for (const PenCall& c : pen.calls) {
        const int s = stage(c);
        if (s < 0)
            continue;
        // The stage may repeat or rise but not fall back: 0, 1, 1, 2 passes, while a grid line
        // after shading gives 0 against 1 and fails.
        EXPECT_GE(s, reached);
        reached = std::max(reached, s);
    }
    // Spacing 1 over this area gives latitudes 9, 10 and 11 and longitudes 20, 21 and 22, six
    // lines in all.
    EXPECT_EQ(pen.Count(PenCall::Line, Projection::GRID_COLOUR), 6u);
    EXPECT_EQ(pen.Count(PenCall::Plot, 11), 25u);
    EXPECT_EQ(pen.Count(PenCall::Line, MAP_LAYER_COAST), 4u);
}

TEST_F(Ui2Map, GridSpacingZeroDrawsNoGrid)
{
    auto map = Load(plan);
    gMap = map.get();
    gEnvironment = &environment;
    RecordingPenScope pen;
    ui2map::Draw_Map_In_Window(map->Get_XYRect(), MAP_DRAW_COAST, 0);
    EXPECT_EQ(pen.Count(PenCall::Line, Projection::GRID_COLOUR), 0u);
    EXPECT_EQ(pen.Count(PenCall::Line, MAP_LAYER_COAST), 4u);
}

TEST_F(Ui2Map, WeatherMarksLieOverTheMap)
{
    auto map = Load(plan);
    gMap = map.get();
    gEnvironment = &environment;
    // The grid covers the map's own area, so its corner cells fall on the map's corners.
    Weather* grid = environment.SetUpWeather(map->Get_LatLonRect(), 0);
    grid->GetCell(0, 0)->SetWeatherCode(WeatherCode::FOG);
    grid->GetCell(4, 4)->SetCloudCover(CloudCover::SCATTERED);
    RecordingPenScope pen;

    // Without the weather bits only the map is drawn.
    ui2map::Draw_Map_In_Window(map->Get_XYRect(), MAP_DRAW_COAST, 1);
    EXPECT_EQ(pen.Count(PenCall::Plot), 0u);

    // Drops the first drawing's calls, so the counts and the last two calls belong to the second
    // drawing alone.
    pen.Clear();
    ui2map::Draw_Map_In_Window(map->Get_XYRect(),
                               MAP_DRAW_COAST | Environment::DRAW_CLOUDS | Environment::DRAW_WEATHER, 1);
    ASSERT_GE(pen.calls.size(), 2u);
    EXPECT_EQ(pen.Count(PenCall::Line, MAP_LAYER_COAST), 4u);
    // The two marks come last: clouds, then weather.
    const PenCall& cloud = pen.calls[pen.calls.size() - 2];
    const PenCall& fog = pen.calls.back();
    // Cell (4, 4) lies four half-degree steps south and east of cell (0, 0): 11 - 2 = 9 and 20 + 2
    // = 22.
    EXPECT_EQ(cloud, (PenCall{PenCall::Plot, map->LatLon_to_XY(At(9, 22)), 56}));
    EXPECT_EQ(fog, (PenCall{PenCall::Plot, map->LatLon_to_XY(At(11, 20)), 60}));
}

} // namespace

namespace {

TEST_F(Ui2Map, CentreAndLatLonRectComeFromTheMapsProjection)
{
    LatLonPoint centre(5, 6);
    // The result is the caller's own object, filled in and returned by reference.
    EXPECT_EQ(&ui2map::GetMapCentre(centre), &centre);
    EXPECT_EQ(centre, LatLonPoint());
    LatLonRect area(1, 2, 3, 4);
    EXPECT_EQ(&ui2map::XYRectToLatLonRect(area, XYRect(0, 10, 10, 0)), &area);
    EXPECT_EQ(area, LatLonRect());   // no map: all zero

    auto map = Load(plan);
    ASSERT_NE(map, nullptr);
    gMap = map.get();
    EXPECT_EQ(ui2map::GetMapCentre(centre), map->GetOrigin());

    // The whole map plane gives the scenario area; a view inside it a
    // lat/lon rectangle that holds the corners it was made from (the
    // projection widens it outwards), inside the scenario area.
    EXPECT_EQ(ui2map::XYRectToLatLonRect(area, map->Get_XYRect()), map->Get_View_LatLonRect(map->Get_XYRect()));
    const LatLonPoint nw(Deg(10.8), Deg(20.4));
    const LatLonPoint se(Deg(10.2), Deg(21.5));
    const XYPoint a = map->LatLon_to_XY(nw);
    const XYPoint b = map->LatLon_to_XY(se);
    // Built as left, top, right, bottom with y growing upwards; min and max keep the sides in
    // order wherever the projection puts the two corners.
    const XYRect view(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
    ui2map::XYRectToLatLonRect(area, view);
    EXPECT_EQ(area, map->Get_View_LatLonRect(view));
    // Together with the checks against the whole area, this bounds each side: north must lie
    // between 10.8 and 11 degrees, west between 20 and 20.4, south between 9 and 10.2, east
    // between 21.5 and 22.
    EXPECT_GE(area.north, nw.lat);
    EXPECT_LE(area.west, nw.lon);
    EXPECT_LE(area.south, se.lat);
    EXPECT_GE(area.east, se.lon);
    const LatLonRect whole = map->Get_LatLonRect();
    EXPECT_LE(area.north, whole.north);
    EXPECT_GE(area.west, whole.west);
    EXPECT_GE(area.south, whole.south);
    EXPECT_LE(area.east, whole.east);
}

}  // namespace
