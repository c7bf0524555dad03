// Tests of the point-of-interest marks, the range line and the arrowhead
// drawn into a recording display, over a small world of the bridge whose
// units stand at map points placed by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "core/IDList.h"
#include "core/NavMath.h"
#include "mapwin/MapDraw.h"
#include "mapwin/MapInteraction.h"
#include "mapwin/Map_Window.h"
#include "support/LoadedScenarioMap.h"
#include "support/RecordingDisplay.h"
#include "support/ReportCapture.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/MapColourTable.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"

namespace {

// A recording display that also keeps each line's drawing mode.
class ModeDisplay : public RecordingDisplay {
public:
    // The mode is stored before the call is passed on, one per line drawn, so modes[i] belongs to
    // the i-th line as long as the recorded calls have not been cleared.
    void DrawLine(int32_t screenNumber, int32_t column1, int32_t line1, int32_t column2, int32_t line2,
                  const UI_COLOUR_ENTRY* colours, int32_t width, int32_t mode, const UI_RECT* clip) override
    {
        modes.push_back(mode);
        RecordingDisplay::DrawLine(screenNumber, column1, line1, column2, line2, colours, width, mode, clip);
    }
    // Clearing display.calls does not empty this list. After such a clear the indices no longer
    // match those of Lines(), and only the last element is sure to belong to the last line.
    std::vector<int32_t> modes;
};

// The rectangle is used as two end points in drawing order, so the right may be smaller than the
// left and the bottom smaller than the top.
UI_RECT Ends(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return UI_RECT{x1, y1, x2, y2};
}

// The comparison is ordered: the same line drawn from its other end does not match, so the tests
// also pin the drawing direction.
bool Same(const UI_RECT& a, const UI_RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The bridge's small world with a 200 by 200 pixel map window showing map
// units 0 to 200000 each way at 1000 a pixel. The player's ship 41 stands at
// map (50000, 50000), pixel (50, 150); ship 42 at pixel (120, 80); 43 is not
// the player's and has no contact.
class Marks : public mapworld::MapWorld {
protected:
    Marks()
    {
        AddShip(41, mapworld::PLAYER, 50000, 50000, true);
        AddShip(42, mapworld::PLAYER, 120000, 120000, true);
        AddShip(43, mapworld::ENEMY, 10000, 10000, false);
        window = std::make_unique<Map_Window>(0, 0, 200, 200, false, 0u, 0u, 0);
        // The region is put in by hand because drawing is clipped to the window's client regions,
        // and without one no line would be recorded.
        window->clipList.InsertBefore(nullptr, new UI_CLIP_RECT(window->screenNumber, 0, 0, 200, 200));
        window->SetShownArea(XYRect(0, 200000, 200000, 0));
        window->drawingArea = XYRect(0, 0, 200, 200);
        window->ComputeScale();
        // The marks take their size from mapScale, while points are placed by the computed scale.
        // Tests can therefore overwrite mapScale to choose a mark size without moving any pixel
        // position.
        window->mapScale = window->GetScale();
    }
    // The current object, the selection and the map mode are globals that outlive the fixture.
    // Left as they are, the next test would start with boxes to draw or a mode already set.
    ~Marks() override
    {
        gCurrentObjectID = 0;
        gSelectedObjects.DeleteAll();
        gMapMode = 0;
    }
    // The result is a snapshot by value. It must be fetched again after more drawing, and it holds
    // all lines since the last clear, not just the new ones.
    std::vector<RecordingDisplay::Call> Lines() const { return display.Of("line"); }

    // The declaration order matters: the manager and the desktop take the display's address, and
    // the window, declared last, is destroyed first while all three still exist.
    ModeDisplay display;
    UI_INPUT_MANAGER manager{&display, 100};
    UI_DESKTOP desktop{&display, &manager};
    std::unique_ptr<Map_Window> window;
};

}  // namespace

TEST(MapDrawMarkSize, StepsDownAsTheScaleGrows)
{
    struct Row { uint32_t scale; int32_t size; };
    // The rows sit on both sides of each limit, and the limit itself belongs to the smaller size:
    // 1999 gives 6, 2000 gives 4. Even the largest scale keeps size 1, never 0.
    const Row rows[] = {{0, 6},    {1999, 6}, {2000, 4}, {3999, 4}, {4000, 3},
                        {6999, 3}, {7000, 2}, {8999, 2}, {9000, 1}, {0xFFFFFFFFu, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scale);
        EXPECT_EQ(MapDraw::MarkSize(r.scale), r.size);
    }
}

TEST_F(Marks, SelectionBoxesGoRoundTheCurrentAndEachSelectedObjectWithAPosition)
{
    struct Row { uint32_t scale; int32_t half; };
    // Half the side is 15 pixels at mark size 6 and 10 at size 4. Scale 9000 has mark size 1 but
    // still expects 10, so the box stops shrinking there.
    const Row rows[] = {{1999, 15}, {2000, 10}, {9000, 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scale);
        display.calls.clear();
        gCurrentObjectID = 41;
        // The list is emptied for each row, otherwise the nodes inserted for the row before would
        // stay and be added to.
        gSelectedObjects.DeleteAll();
        gSelectedObjects.Insert(new IDNode(42));
        gSelectedObjects.Insert(new IDNode(43));   // no position: skipped
        window->mapScale = r.scale;
        // The point and colour 3 are passed but must have no effect: the boxes stand at the
        // objects' positions and use their own two colour entries.
        MapDraw::DrawPointOfInterest(*window, XYPoint(), MapDraw::MARK_SELECTION_BOXES, 3);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 8u);
        const int32_t h = r.half;
        // With a half of 15 the left side runs from (35, 135) down to (35, 165). The next lines
        // take the bottom, the right side and the top.
        EXPECT_TRUE(Same(lines[0].rect, Ends(50 - h, 150 - h, 50 - h, 150 + h)));
        EXPECT_TRUE(Same(lines[1].rect, Ends(50 + h, 150 + h, 50 - h, 150 + h)));
        EXPECT_TRUE(Same(lines[2].rect, Ends(50 + h, 150 + h, 50 + h, 150 - h)));
        EXPECT_TRUE(Same(lines[3].rect, Ends(50 - h, 150 - h, 50 + h, 150 - h)));
        EXPECT_TRUE(Same(lines[4].rect, Ends(120 - h, 80 - h, 120 - h, 80 + h)));
        // The current object's box comes first, in entry 24; those of the selected objects follow
        // in entry 22.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(lines[i].colours, &MapColourTable[24]);
        for (size_t i = 4; i < 8; ++i)
            EXPECT_EQ(lines[i].colours, &MapColourTable[22]);
    }
}

TEST_F(Marks, SelectionBoxesWithoutAnyPositionDrawNothing)
{
    // Two ways of lacking a position are covered: ship 43 exists without a contact, and 99 was
    // never added to this world.
    gCurrentObjectID = 43;
    gSelectedObjects.Insert(new IDNode(99));
    MapDraw::DrawPointOfInterest(*window, XYPoint(), MapDraw::MARK_SELECTION_BOXES, 3);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Marks, ThePlotCrossGrowsWithScaleAndScreenHeight)
{
    // An arm of 0 does not stand for a cross of no length but for the short form, two one-pixel
    // diagonals. The other rows fit the mark size times the whole multiples of 480 lines: 4 times
    // 960 / 480 gives 8.
    struct Row { const char* name; uint32_t scale; int32_t screenHeight; int32_t arm; };
    const Row rows[] = {
        {"size 6 on 480 lines", 1999, 480, 6},
        {"size 4 on 960 lines", 2000, 960, 8},
        {"size 1", 9000, 480, 0},
        {"a screen under 480 lines", 1999, 479, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        display.calls.clear();
        // The height stays set on the display from row to row, so each row has to state its own.
        display.height = r.screenHeight;
        window->mapScale = r.scale;
        MapDraw::DrawPointOfInterest(*window, XYPoint(50000, 50000), MapDraw::MARK_PLOT_CROSS, 20);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].colours, &MapColourTable[20]);
        if (r.arm == 0) {
            EXPECT_TRUE(Same(lines[0].rect, Ends(50, 150, 51, 151)));
            EXPECT_TRUE(Same(lines[1].rect, Ends(50, 151, 51, 150)));
        } else {
            EXPECT_TRUE(Same(lines[0].rect, Ends(50 + r.arm, 150, 50 - r.arm, 150)));
            EXPECT_TRUE(Same(lines[1].rect, Ends(50, 150 + r.arm, 50, 150 - r.arm)));
        }
    }
}

TEST_F(Marks, OctagonsAndTriangleTakeTheColourGiven)
{
    struct Row { int16_t directive; size_t lines; UI_RECT first; };
    // Around pixel (50, 150) the small octagon starts at offset (3, 1) and goes to (1, 3), the
    // large one at (6, 2) and goes to (2, 6), twice as far out.
    const Row rows[] = {
        {MapDraw::MARK_SMALL_OCTAGON, 8, Ends(53, 151, 51, 153)},
        {MapDraw::MARK_TRIANGLE, 3, Ends(52, 151, 48, 151)},
        {MapDraw::MARK_LARGE_OCTAGON, 8, Ends(56, 152, 52, 156)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.directive);
        display.calls.clear();
        MapDraw::DrawPointOfInterest(*window, XYPoint(50000, 50000), r.directive, 24);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), r.lines);
        EXPECT_TRUE(Same(lines[0].rect, r.first));
        EXPECT_EQ(lines[0].colours, &MapColourTable[24]);
        // The last mode is read instead of the first because the list of modes still holds those
        // of earlier rows.
        EXPECT_EQ(display.modes.back(), FG_MODE_SOLID);
    }
}

TEST_F(Marks, TheImpactStarIsDrawnOnlyInsideTheShownArea)
{
    window->mapScale = 1999;
    MapDraw::DrawPointOfInterest(*window, XYPoint(50000, 50000), MapDraw::MARK_IMPACT_STAR, 3);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(Same(lines[0].rect, Ends(44, 144, 50, 128)));   // i 6, o 22 at size 6
    // Colour 3 was passed, but the star keeps to its own entry 8.
    EXPECT_EQ(lines[0].colours, &MapColourTable[8]);
    display.calls.clear();
    window->mapScale = 9000;
    MapDraw::DrawPointOfInterest(*window, XYPoint(50000, 50000), MapDraw::MARK_IMPACT_STAR, 3);
    lines = Lines();
    ASSERT_EQ(lines.size(), 8u);
    // Scale 9000 alone would mean mark size 1. The expected ends are 50 - 4 and 150 - 4 for the
    // inner corner and 150 - 15 for the tip.
    EXPECT_TRUE(Same(lines[0].rect, Ends(46, 146, 50, 135)));   // never below size 4: i 4, o 15
    // Just outside the shown area, its arms would reach into the window.
    display.calls.clear();
    // Map x -1000 is pixel column -1, so a star drawn there with arms of 15 would reach column 14.
    // The next call does the same above the top edge, at pixel line -1.
    MapDraw::DrawPointOfInterest(*window, XYPoint(-1000, 50000), MapDraw::MARK_IMPACT_STAR, 3);
    MapDraw::DrawPointOfInterest(*window, XYPoint(50000, 201000), MapDraw::MARK_IMPACT_STAR, 3);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Marks, AnUnknownDirectiveDrawsNothingAndSaysSo)
{
    for (const int16_t directive : {int16_t{1}, int16_t{7}, int16_t{-1}}) {
        SCOPED_TRACE(directive);
        // A new capture for each directive keeps the reports apart, so the count of one below
        // applies to this call alone.
        ReportCapture reports;
        MapDraw::DrawPointOfInterest(*window, XYPoint(50000, 50000), directive, 3);
        EXPECT_TRUE(Lines().empty());
        // This has to be an ASSERT, because the next line reads element 0, which an empty list
        // does not have.
        ASSERT_EQ(reports.posts.size(), 1u);
        EXPECT_EQ(reports.posts[0], "MapDraw::DrawPointOfInterest: unknown directive");
    }
}

TEST_F(Marks, TheNearSquareIsFivePixelsEachWay)
{
    struct Row { XYPoint q; bool near; };
    // Columns and lines are tested separately, and 5 still counts as near. (55, 155) is near
    // although it is about 7 pixels away in a straight line, while (56, 150) fails on its column
    // alone.
    const Row rows[] = {
        {{50, 150}, true}, {{55, 155}, true}, {{45, 145}, true}, {{56, 150}, false},
        {{50, 144}, false}, {{44, 156}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.q.x << ", " << r.q.y);
        EXPECT_EQ(MapDraw::IsNearPixel(*window, XYPoint(50, 150), r.q), r.near);
    }
}

TEST_F(Marks, TheRangeLineShowsOnlyOutsideTheNearSquare)
{
    // 5 pixels off: no line.
    MapDraw::StartRangeLine(*window, 41, 55, 145);
    // The mode is entered even though nothing is drawn yet, so later moves can bring the line up.
    EXPECT_EQ(gMapMode, MAP_MODE_RANGE_LINE);
    EXPECT_TRUE(Lines().empty());
    // 6 pixels off: the line, in entry 3, exclusive-or.
    MapDraw::MoveRangeLine(*window, 56, 150);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Same(lines[0].rect, Ends(50, 150, 56, 150)));
    EXPECT_EQ(lines[0].colours, &MapColourTable[3]);
    // Exclusive-or lets the same line drawn a second time restore the pixels beneath it, which is
    // how the erasing below works.
    EXPECT_EQ(display.modes[0], FG_MODE_XOR);
    // Further out: the old line again (erased), then the new one.
    MapDraw::MoveRangeLine(*window, 90, 120);
    lines = Lines();
    // The calls are not cleared in this test, so the counts add up: 1 line, then 2 more for erase
    // and redraw, then 1 for the erase alone.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Same(lines[1].rect, lines[0].rect));
    EXPECT_TRUE(Same(lines[2].rect, Ends(50, 150, 90, 120)));
    // Back into the square: erased, nothing new.
    MapDraw::MoveRangeLine(*window, 52, 148);
    lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(Same(lines[3].rect, lines[2].rect));
    MapDraw::EndRangeLine(*window);
    EXPECT_EQ(gMapMode, 0);
    // No line was showing when the range line ended, so the count must stay at 4. One more drawing
    // would leave a stray line in exclusive-or.
    EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(Marks, EveryDrawnRangeLineIsErasedByTheEnd)
{
    // Ship 42 stands at pixel (120, 80), and neither the start point nor any of the moves comes
    // within 5 pixels of it both ways, so a line is showing throughout.
    MapDraw::StartRangeLine(*window, 42, 10, 10);
    for (int32_t step = 0; step < 20; ++step)
        MapDraw::MoveRangeLine(*window, 10 + step * 9, 10 + step * 7);
    // The end has to erase the line of the last move, to (181, 143); without that the number of
    // lines would be odd.
    MapDraw::EndRangeLine(*window);
    const auto lines = Lines();
    // The even count must hold before the loop, which reads lines in pairs and would otherwise run
    // past the end.
    ASSERT_EQ(lines.size() % 2, 0u);
    // Each line is drawn twice, once to show it and once to erase it.
    for (size_t i = 0; i < lines.size(); i += 2)
        EXPECT_TRUE(Same(lines[i].rect, lines[i + 1].rect));
    EXPECT_EQ(gMapMode, 0);
}

TEST_F(Marks, ARangeLineFromAnObjectWithoutPositionDoesNotStart)
{
    // The mode starts at a value other than 0, so the check below proves that the failed start
    // resets it and does not merely leave it alone.
    gMapMode = 9;
    MapDraw::StartRangeLine(*window, 43, 150, 20);
    EXPECT_EQ(gMapMode, 0);
    EXPECT_TRUE(Lines().empty());
}

TEST(MapDrawArrowHead, ItsCornersLieEightPixelsOfGroundFromTheEndEitherSideOfTheBackBearing)
{
    // The map is declared first and so outlives the window. The conversions between map units and
    // latitude and longitude in this test need it loaded.
    LoadedScenarioMap map;
    ModeDisplay display;
    UI_INPUT_MANAGER manager{&display, 100};
    UI_DESKTOP desktop{&display, &manager};
    Map_Window window(0, 0, 400, 400, false, 0u, 0u, 0);
    window.clipList.InsertBefore(nullptr, new UI_CLIP_RECT(window.screenNumber, 0, 0, 400, 400));
    const XYPoint centre = Nav2Game::LatLonToXY(maptest::At(10, 21));
    // 200 pixels of 500 map units on each side of the centre make the 400 pixel window show 500
    // units a pixel.
    window.SetShownArea(XYRect(centre.x - 200 * 500, centre.y + 200 * 500, centre.x + 200 * 500, centre.y - 200 * 500));
    window.drawingArea = XYRect(0, 0, 400, 400);
    window.ComputeScale();

    const NavVector vector(20 * 4096, 60 * ANGLE_PER_DEGREE);
    const LatLonPoint from = Nav2Game::XYToLatLon(centre);
    const LatLonPoint end = NavMath::Get_LatLonPoint_From_Vector(from, vector.range, vector.bearing);
    // The tip is taken from this global and not from an argument, so it must be set before the
    // call. It is the pixel of the vector's far end.
    gMapInteraction.dragPoint = window.MapToPixel(Nav2Game::LatLonToXY(end));
    MapDraw::DrawArrowHead(window, centre, vector, 28);
    const auto lines = display.Of("line");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].colours, &MapColourTable[28]);
    EXPECT_EQ(display.modes[0], FG_MODE_SOLID);

    // The ground distance of 8 pixels down the window.
    const int32_t barb =
        NavMath::Get_Vector(Nav2Game::XYToLatLon(window.PixelToMap(0, 0)), Nav2Game::XYToLatLon(window.PixelToMap(0, 8)))
            .range;
    // This bearing is worked out at the far end again, not by turning the original one by 180
    // degrees, because the bearing along a line on the globe changes on the way.
    const int32_t back = NavMath::Get_Vector(end, from).bearing;
    struct Corner { int32_t x, y; };
    // The first line joins the two corners, so its two ends give both of them, in the order of the
    // turns below.
    const Corner corners[] = {{lines[0].rect.left, lines[0].rect.top}, {lines[0].rect.right, lines[0].rect.bottom}};
    // The full turn added to the second keeps it from going negative, as % keeps the sign in C++.
    // A bearing of 100 degrees gives 100 - 135 + 360 = 325, and one of 250 gives 385 for the
    // first, which becomes 25.
    const int32_t turns[] = {back + 135 * ANGLE_PER_DEGREE, back - 135 * ANGLE_PER_DEGREE + ANGLE_FULL};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const XYPoint expected = window.MapToPixel(
            Nav2Game::LatLonToXY(NavMath::Get_LatLonPoint_From_Vector(end, barb, turns[i] % ANGLE_FULL)));
        // One pixel of tolerance allows for rounding on the way from bearing and range to whole
        // pixels.
        EXPECT_NEAR(corners[i].x, expected.x, 1);
        EXPECT_NEAR(corners[i].y, expected.y, 1);
        // About 8 pixels from the tip.
        const double dx = corners[i].x - gMapInteraction.dragPoint.x;
        const double dy = corners[i].y - gMapInteraction.dragPoint.y;
        // Squared distances avoid a root: 64 is 8 squared, and the tolerance of 20 accepts about
        // 6.6 to 9.2 pixels.
        EXPECT_NEAR(dx * dx + dy * dy, 64.0, 20.0);
    }
    // Both other lines run from a corner to the tip.
    EXPECT_EQ(lines[1].rect.right, gMapInteraction.dragPoint.x);
    EXPECT_EQ(lines[2].rect.bottom, gMapInteraction.dragPoint.y);
    // The far ends are set to 0 on both sides so that Same compares the starting points only.
    EXPECT_TRUE(Same(UI_RECT{lines[1].rect.left, lines[1].rect.top, 0, 0},
                     UI_RECT{corners[0].x, corners[0].y, 0, 0}));
}
