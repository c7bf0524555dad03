// Tests of the map window base: conversions, scale, fitting, re-layout,
// pick squares, construction and destruction, and the cases where a window
// has no room to show a map.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/InterfaceState.h"
#include "core/IDList.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/MapInteraction.h"
#include "mapwin/Map_Window.h"
#include "support/FramedMapWindow.h"
#include "support/LoadedScenarioMap.h"
#include "support/WidgetWorld.h"
#include "units/PositionNode.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "windows/MapWindowState.h"
#include "windows/SymbolSet.h"
#include "world/ui2map.h"

namespace {

// A plain map window: options 0x18887, no unit rings, no grid.
std::unique_ptr<Map_Window> MakeWindow(int16_t x, int16_t y, int16_t width, int16_t height, bool overview = false)
{
    return std::make_unique<Map_Window>(x, y, width, height, overview, 0x18887u, 0u, GRID_NONE);
}

// Shown area `shown` drawn into `drawing`, the scale computed from them.
void Place(Map_Window& window, const XYRect& shown, const XYRect& drawing)
{
    window.SetShownArea(shown);
    window.drawingArea = drawing;
    window.ComputeScale();
}

bool HasSystemButton(const Map_Window& window)
{
    for (UI_NODE* node = window.supportList.head; node != nullptr; node = node->next)
        if (dynamic_cast<UI_SYSTEM_BUTTON*>(node) != nullptr)
            return true;
    for (UI_NODE* node = window.head; node != nullptr; node = node->next)
        if (dynamic_cast<UI_SYSTEM_BUTTON*>(node) != nullptr)
            return true;
    return false;
}

}  // namespace

TEST(MapWindowConversions, FollowTheBottomEdgesOneWayAndTheTopEdgesTheOther)
{
    auto window = MakeWindow(0, 0, 100, 100);
    Place(*window, XYRect(0, 1000, 1000, 0), XYRect(0, 0, 100, 100));
    EXPECT_EQ(window->scale, XYPoint(10, 10));

    struct Row { XYPoint map, pixel; };
    const Row toPixel[] = {
        {{0, 0}, {0, 100}},          // the shown area's bottom-left: the drawing's (left, bottom)
        {{1000, 1000}, {100, 0}},
        {{505, 495}, {50, 51}},      // each division truncates
        {{-15, 1015}, {-1, -1}},     // towards zero, not downwards
    };
    for (const Row& r : toPixel) {
        SCOPED_TRACE(testing::Message() << r.map.x << ", " << r.map.y);
        EXPECT_EQ(window->MapToPixel(r.map), r.pixel);
    }
    const Row toMap[] = {
        {{0, 1000}, {0, 0}},         // the drawing's (left, top): the shown area's (left, top)
        {{1000, 0}, {100, 100}},
        {{-50, 1050}, {-5, -5}},
    };
    for (const Row& r : toMap) {
        SCOPED_TRACE(testing::Message() << r.pixel.x << ", " << r.pixel.y);
        EXPECT_EQ(window->PixelToMap(r.pixel), r.map);
        EXPECT_EQ(window->PixelToMap(r.pixel.x, r.pixel.y), r.map);
    }
}

TEST(MapWindowConversions, AreNotInversesWhenTheHeightsDisagree)
{
    auto window = MakeWindow(0, 0, 100, 95);
    // 1000 map units into 95 pixels: 10 a pixel, 950 of them shown.
    Place(*window, XYRect(0, 1000, 1000, 0), XYRect(0, 0, 100, 95));
    EXPECT_EQ(window->MapToPixel(XYPoint(0, 0)), XYPoint(0, 95));
    EXPECT_EQ(window->PixelToMap(XYPoint(0, 95)), XYPoint(0, 50));
}

TEST(MapWindowConversions, AZeroScaleLeavesItsCoordinateZero)
{
    auto window = MakeWindow(0, 0, 100, 100);
    Place(*window, XYRect(0, 1000, 50, 0), XYRect(20, 0, 120, 100));
    // A window whose scale was never computed.
    window->scale = XYPoint(0, 10);
    EXPECT_EQ(window->MapToPixel(XYPoint(25, 500)), XYPoint(0, 50));
}

TEST(MapWindowConversions, KeepDistancesBeyondThirtyTwoBits)
{
    auto window = MakeWindow(0, 0, 100, 100);
    window->SetShownArea(XYRect(-2000000000, 2000000000, 2000000000, -2000000000));
    window->drawingArea = XYRect(0, 0, 100, 100);
    window->scale = XYPoint(1000, 1000);
    // 4,000,000,000 map units from the left and bottom edges.
    EXPECT_EQ(window->MapToPixel(XYPoint(2000000000, 2000000000)), XYPoint(4000000, 100 - 4000000));
    // A negative scale (a shown area turned inside out) divides as it stands.
    window->scale = XYPoint(-10, -10);
    EXPECT_EQ(window->MapToPixel(XYPoint(-1999999900, -1999999900)), XYPoint(-10, 110));
}

TEST(MapWindowScale, ComesFromTheShownAndDrawingWidths)
{
    auto window = MakeWindow(0, 0, 100, 100);
    Place(*window, XYRect(-3000, 500, 3000, -1500), XYRect(10, 10, 410, 210));
    EXPECT_EQ(window->GetScale(), 15u);
    EXPECT_EQ(window->scale, XYPoint(15, 10));
}

TEST(MapWindowScale, IsNeverBelowOneMapUnitAPixel)
{
    struct Row { const char* name; XYRect shown; XYPoint scale; uint32_t across; };
    const Row rows[] = {
        // 50 map units across 100 pixels used to give scale x 0, which put
        // the whole width on one map point.
        {"narrower than its picture", {0, 1000, 50, 0}, {1, 10}, 1},
        // 100 map units down 100 pixels and one less.
        {"one unit a pixel down", {0, 100, 1000, 0}, {10, 1}, 10},
        {"lower than its picture", {0, 99, 1000, 0}, {10, 1}, 10},
        {"neither way", {0, 3, 3, 0}, {1, 1}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto window = MakeWindow(0, 0, 100, 100);
        Place(*window, r.shown, XYRect(20, 0, 120, 100));
        EXPECT_EQ(window->scale, r.scale);
        EXPECT_EQ(window->GetScale(), r.across);
    }
}

TEST(MapWindowScale, ADrawingAreaWithoutWidthOrHeightChangesNoScale)
{
    struct Row { const char* name; XYRect drawing; };
    const Row rows[] = {
        {"no width", {50, 0, 50, 100}},
        {"no height", {0, 40, 100, 40}},
        {"inverted", {100, 100, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto window = MakeWindow(0, 0, 100, 100);
        Place(*window, XYRect(0, 1000, 1000, 0), XYRect(0, 0, 100, 100));
        // Used to divide by zero (or give a negative scale) here.
        window->drawingArea = r.drawing;
        window->ComputeScale();
        EXPECT_EQ(window->scale, XYPoint(10, 10));
        EXPECT_EQ(window->GetScale(), 10u);
    }
}

TEST(MapWindowPickRect, IsTwentyPixelsBelowScaleOneHundredAndTenFromIt)
{
    struct Row { uint32_t mapScale; int32_t half; };
    const Row rows[] = {{0, 10}, {99, 10}, {100, 5}, {5000, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mapScale);
        auto window = MakeWindow(0, 0, 100, 100);
        Place(*window, XYRect(0, 1000, 1000, 0), XYRect(0, 0, 100, 100));
        window->mapScale = r.mapScale;
        UI_MESSAGE click(UI_MOUSE_EVENT);
        click.point = UI_POINT{50, 30};
        const XYRect pick = window->GetPickRect(click);
        EXPECT_EQ(pick, XYRect(10 * (50 - r.half), 1000 - 10 * (30 - r.half), 10 * (50 + r.half),
                               1000 - 10 * (30 + r.half)));
    }
}

TEST(MapWindowFit, ATwoToOneAreaInASquareTakesTheFullWidthAndHalfTheHeight)
{
    auto window = MakeWindow(0, 0, 200, 200);
    window->SetShownArea(XYRect(0, 1000, 2000, 0));
    window->givenRect = UI_RECT{0, 0, 200, 200};
    window->FitDrawingArea();
    EXPECT_EQ(window->drawingArea, XYRect(0, 0, 200, 100));
    // The window shrinks to the fitted picture.
    EXPECT_EQ(window->givenRect.bottom, 100);
    EXPECT_EQ(window->givenRect.right, 200);
}

TEST(MapWindowFit, ATallAreaTakesTheFullHeight)
{
    auto window = MakeWindow(0, 0, 200, 200);
    window->SetShownArea(XYRect(0, 3000, 1000, 0));
    window->givenRect = UI_RECT{10, 20, 310, 320};
    window->FitDrawingArea();
    // 3000 / 300 = 10 a pixel: 1000 map units are 100 pixels.
    EXPECT_EQ(window->drawingArea, XYRect(10, 20, 110, 320));
}

TEST(MapWindowFit, AFrameWithoutRoomOrAWholeScaleOfZeroEndsNoProgram)
{
    struct Row { const char* name; UI_RECT frame; XYRect shown; XYRect expected; };
    const Row rows[] = {
        // Used to divide by a zero frame height.
        {"one pixel high", {0, 10, 200, 10}, {0, 1000, 2000, 0}, {7, 7, 9, 9}},
        {"inverted", {0, 10, 200, 5}, {0, 1000, 2000, 0}, {7, 7, 9, 9}},
        {"no width", {30, 0, 30, 100}, {0, 1000, 2000, 0}, {7, 7, 9, 9}},
        // 300 map units into 1024 pixels: 0 whole map units a pixel, which
        // used to be divided by; it counts as 1.
        {"deep zoom", {0, 0, 1024, 1024}, {0, 300, 300, 0}, {0, 0, 300, 1024}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto window = MakeWindow(0, 0, 100, 100);
        window->SetShownArea(r.shown);
        window->drawingArea = XYRect(7, 7, 9, 9);
        window->givenRect = r.frame;
        window->FitDrawingArea();
        EXPECT_EQ(window->drawingArea, r.expected);
    }
}

TEST(MapWindowConstruction, StartsFromItsArgumentsAndResetsTheInteractionState)
{
    gCurrentRefPoint = 4;
    gMapMode = 18;
    gMapInteraction.bandKind = 3;
    FreeSymbolSet();
    const Map_Window window(10, 20, 300, 200, false, 0x18880u, 0x41u, GRID_5_DEGREES);
    // The window makes sure a symbol set is loaded.
    EXPECT_NE(CurrentSymbolSet(), 0);
    EXPECT_EQ(gCurrentRefPoint, 0);
    EXPECT_EQ(gMapMode, 0);
    EXPECT_EQ(gMapInteraction.bandKind, 0);
    EXPECT_EQ(window.drawingArea, XYRect(10, 20, 310, 220));
    EXPECT_EQ(window.shownArea, XYRect(10, 20, 0, 0));
    EXPECT_EQ(window.scale, XYPoint());
    EXPECT_EQ(window.GetDisplayOptions(), 0x18880u);
    EXPECT_EQ(window.GetUnitDrawingOption(), 0x41u);
    EXPECT_EQ(window.GetGridIncrement(), GRID_5_DEGREES);
    EXPECT_EQ(window.overview, 0);
    EXPECT_EQ(window.unitID, 0);
    EXPECT_EQ(window.lockFlag, 0);
    EXPECT_EQ(window.mapScale, 0u);
    EXPECT_EQ(window.lastRedrawTime, 0u);
    EXPECT_EQ(window.titleBar, nullptr);
}

TEST(MapWindowConstruction, OnlyTheOverviewHasNoSystemButton)
{
    EXPECT_TRUE(HasSystemButton(*MakeWindow(0, 0, 100, 100, false)));
    EXPECT_FALSE(HasSystemButton(*MakeWindow(0, 0, 100, 100, true)));
}

TEST(MapWindowGrid, TakesAnyIncrementButZeroOneFiveAndTenAsZero)
{
    struct Row { uint8_t given, kept; };
    // 3 and 255 used to be kept, and the Map Preferences window then ended
    // the program on them.
    const Row rows[] = {{0, 0}, {1, 1}, {5, 5}, {10, 10}, {3, 0}, {255, 0}, {2, 0}, {11, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.given));
        EXPECT_EQ(ValidGridIncrement(r.given), r.kept);
        const Map_Window window(0, 0, 100, 100, false, 0u, 0u, r.given);
        EXPECT_EQ(window.GetGridIncrement(), r.kept);
        Map_Window changed(0, 0, 100, 100, false, 0u, 0u, GRID_10_DEGREES);
        changed.SetGridIncrement(r.given);
        EXPECT_EQ(changed.GetGridIncrement(), r.kept);
    }
}

TEST(MapWindowDestruction, EmptiesBothWindowPointers)
{
    auto window = MakeWindow(0, 0, 100, 100);
    gCurrentMapWindow = window.get();
    gActiveMapWindow = window.get();
    gCurrentZoneID = 9;
    gMarkedObjects.Insert(new IDNode(12));
    LoadSymbolSet(1);
    window.reset();
    EXPECT_EQ(gCurrentMapWindow, nullptr);
    EXPECT_EQ(gActiveMapWindow, nullptr);
    // Another map window's end leaves the selection, marks and glyphs.
    EXPECT_EQ(gCurrentZoneID, 9);
    EXPECT_NE(gMarkedObjects.First(), nullptr);
    EXPECT_EQ(CurrentSymbolSet(), 1);
    gMarkedObjects.DeleteAll();
    gCurrentZoneID = 0;
    FreeSymbolSet();
}

TEST(MapWindowDestruction, TheOverviewsAlsoClearsSelectionMarksAndGlyphs)
{
    auto window = MakeWindow(0, 0, 100, 100, true);
    gCurrentMapWindow = window.get();
    gActiveMapWindow = window.get();
    gCurrentZoneID = 9;
    ReplaceCurrentPath(new PositionNode(LatLonPoint()));
    gMarkedObjects.Insert(new IDNode(12));
    gMarkedObjects.Insert(new IDNode(14));
    LoadSymbolSet(1);
    window.reset();
    EXPECT_EQ(gCurrentMapWindow, nullptr);
    EXPECT_EQ(gActiveMapWindow, nullptr);
    EXPECT_EQ(gCurrentZoneID, 0);
    EXPECT_EQ(gCurrentPath, nullptr);
    EXPECT_EQ(gMarkedObjects.First(), nullptr);
    EXPECT_EQ(CurrentSymbolSet(), 0);
}

TEST(MapWindowEvent, OnlyMapsTheEvent)
{
    auto window = MakeWindow(0, 0, 100, 100);
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    EXPECT_EQ(window->Event(&redisplay), UI_CODE_REDISPLAY);
    UI_MESSAGE own(UI_FIRST_PROGRAM_EVENT + 7);
    EXPECT_EQ(window->Event(&own), UI_FIRST_PROGRAM_EVENT + 7);
}

TEST(MapWindowToggleUnitsGroups, SwitchesTheGroupsBitAndEmptiesTheSelection)
{
    auto window = MakeWindow(0, 0, 100, 100);
    gSelectedObjects.Insert(new IDNode(3));
    gCurrentZoneID = 5;
    window->ToggleUnitsGroups();
    EXPECT_EQ(window->GetDisplayOptions(), 0x18887u | MapOption::GROUPS);
    EXPECT_EQ(gSelectedObjects.First(), nullptr);
    EXPECT_EQ(gCurrentZoneID, 0);
    window->ToggleUnitsGroups();
    EXPECT_EQ(window->GetDisplayOptions(), 0x18887u);
}

// A map window on the desktop over a scenario map, showing a part of the
// map well inside its bounds at 100 map units a pixel.
class MapWindowOnDesktop : public testing::Test {
protected:
    static constexpr int32_t SCALE = 100;

    MapWindowOnDesktop()
    {
        ui2map::GetMapBounds(bounds);
        window = new FramedMapWindow(100, 100, 200, 150, false, 0x18887u, 0u, GRID_NONE);
        world.desktop.Add(window);
        ShowInsideMap(*window, SCALE);
        window->Layout(&window->screenRect);
        shownAtStart = window->shownArea;
    }
    ~MapWindowOnDesktop() override
    {
        world.desktop.Remove(window);
        delete window;
    }

    // What the framework does with a requested region: the window takes it
    // and lays its children out again.
    void Apply(const UI_RECT& region)
    {
        window->screenRect = region;
        window->givenRect = region;
        UI_MESSAGE relayout(UI_CODE_LAYOUT);
        window->UI_WINDOW::Event(&relayout);
    }

    LoadedScenarioMap map;
    WidgetWorld world;
    XYRect bounds;
    Map_Window* window = nullptr;
    XYRect shownAtStart;
};

TEST_F(MapWindowOnDesktop, StartsAtItsScaleOverItsClientRegion)
{
    ASSERT_NE(bounds, XYRect());
    const UI_RECT& q = *window->GetClientRegion();
    EXPECT_EQ(window->drawingArea, XYRect(q.left, q.top, q.right, q.bottom));
    EXPECT_EQ(window->scale, XYPoint(SCALE, SCALE));
    EXPECT_EQ(window->lastLayoutRegion.left, window->screenRect.left);
}

TEST_F(MapWindowOnDesktop, AMoveKeepsTheShownArea)
{
    const UI_RECT w = window->screenRect;
    const UI_RECT moved{w.left + 30, w.top + 20, w.right + 30, w.bottom + 20};
    window->Layout(&moved);
    Apply(moved);
    window->Redraw();
    EXPECT_EQ(window->shownArea, shownAtStart);
    EXPECT_EQ(window->scale, XYPoint(SCALE, SCALE));
}

TEST_F(MapWindowOnDesktop, ARightEdgeDragShowsMoreAtTheSameScale)
{
    const UI_RECT w = window->screenRect;
    const UI_RECT wider{w.left, w.top, w.right + 40, w.bottom};
    window->Layout(&wider);
    EXPECT_EQ(window->shownArea,
              XYRect(shownAtStart.left, shownAtStart.top, shownAtStart.right + 40 * SCALE, shownAtStart.bottom));
    Apply(wider);
    window->Redraw();
    EXPECT_EQ(window->scale, XYPoint(SCALE, SCALE));
    EXPECT_EQ(gCurrentMapWindow, window);
}

TEST_F(MapWindowOnDesktop, ABottomEdgeDragShowsMoreToTheSouth)
{
    const UI_RECT w = window->screenRect;
    const UI_RECT taller{w.left, w.top, w.right, w.bottom + 25};
    window->Layout(&taller);
    EXPECT_EQ(window->shownArea,
              XYRect(shownAtStart.left, shownAtStart.top, shownAtStart.right, shownAtStart.bottom - 25 * SCALE));
}

TEST_F(MapWindowOnDesktop, ADragPastTheEasternBoundStopsAtItAndShrinksTheWindow)
{
    const UI_RECT w = window->screenRect;
    const UI_RECT q = *window->GetClientRegion();
    // Far past the east edge of the map.
    const int32_t beyond = (bounds.right - shownAtStart.right) / SCALE + 500;
    const UI_RECT wider{w.left, w.top, w.right + beyond, w.bottom};
    window->Layout(&wider);
    EXPECT_EQ(window->shownArea.right, bounds.right);
    EXPECT_EQ(window->shownArea.left, shownAtStart.left);
    // The window's right edge follows the bound's pixel, the frame keeping
    // its thickness.
    const int32_t boundPixel = (bounds.right - shownAtStart.left) / SCALE + q.left;
    EXPECT_EQ(window->screenRect.right, boundPixel - q.right + w.right);
    EXPECT_EQ(window->givenRect.right, window->screenRect.right);
    EXPECT_EQ(window->GetClientRegion()->right, boundPixel);
    EXPECT_EQ(window->scale.x, SCALE);
}

TEST_F(MapWindowOnDesktop, ADragPastAnyBoundStopsAtItAndTheWindowEdgeFollows)
{
    const UI_RECT w = window->screenRect;
    const UI_RECT q = *window->GetClientRegion();
    // The pixel of each bound before the drag: the window's edge is set back
    // to it.
    const XYPoint boundTopLeft = window->MapToPixel(XYPoint(bounds.left, bounds.top));
    const XYPoint boundBottomRight = window->MapToPixel(XYPoint(bounds.right, bounds.bottom));
    enum Edge { TOP, BOTTOM, LEFT, RIGHT };
    struct Row { const char* name; Edge edge; };
    const Row rows[] = {{"north", TOP}, {"south", BOTTOM}, {"west", LEFT}, {"east", RIGHT}};
    // Far past every bound of the map.
    const int32_t far = (bounds.right - bounds.left + bounds.top - bounds.bottom) / SCALE;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        window->SetShownArea(shownAtStart);
        Apply(w);
        window->Layout(nullptr);
        window->Layout(&w);
        UI_RECT dragged = w;
        XYRect expected = shownAtStart;
        int32_t clientEdge = 0;
        const UI_RECT* client = nullptr;
        switch (r.edge) {
        case TOP:
            dragged.top -= far;
            expected.top = bounds.top;
            window->Layout(&dragged);
            client = window->GetClientRegion();
            clientEdge = client->top;
            EXPECT_EQ(clientEdge, boundTopLeft.y);
            EXPECT_EQ(window->screenRect.top, boundTopLeft.y - q.top + w.top);
            break;
        case BOTTOM:
            dragged.bottom += far;
            expected.bottom = bounds.bottom;
            window->Layout(&dragged);
            client = window->GetClientRegion();
            clientEdge = client->bottom;
            EXPECT_EQ(clientEdge, boundBottomRight.y);
            EXPECT_EQ(window->screenRect.bottom, boundBottomRight.y - q.bottom + w.bottom);
            break;
        case LEFT:
            dragged.left -= far;
            expected.left = bounds.left;
            window->Layout(&dragged);
            client = window->GetClientRegion();
            clientEdge = client->left;
            EXPECT_EQ(clientEdge, boundTopLeft.x);
            EXPECT_EQ(window->screenRect.left, boundTopLeft.x - q.left + w.left);
            break;
        case RIGHT:
            dragged.right += far;
            expected.right = bounds.right;
            window->Layout(&dragged);
            client = window->GetClientRegion();
            clientEdge = client->right;
            EXPECT_EQ(clientEdge, boundBottomRight.x);
            EXPECT_EQ(window->screenRect.right, boundBottomRight.x - q.right + w.right);
            break;
        }
        // Only the dragged edge moves, and only as far as the bound.
        EXPECT_EQ(window->shownArea, expected);
        EXPECT_EQ(window->givenRect.top, window->screenRect.top);
        EXPECT_EQ(window->givenRect.left, window->screenRect.left);
    }
}

TEST_F(MapWindowOnDesktop, ARefitPendingSkipsTheEdgesAndIsCleared)
{
    const UI_RECT w = window->screenRect;
    const UI_RECT wider{w.left, w.top, w.right + 40, w.bottom};
    window->refitPending = 1;
    window->Layout(&wider);
    EXPECT_EQ(window->shownArea, shownAtStart);
    EXPECT_EQ(window->refitPending, 0);
}

TEST_F(MapWindowOnDesktop, AClientRegionWithoutRoomChangesNoAreaOrScale)
{
    struct Row { const char* name; UI_RECT client; };
    const Row rows[] = {
        // A window sized to one text row and its frame, below its bars.
        {"one pixel high", {110, 120, 290, 120}},
        {"inverted", {110, 120, 290, 115}},
        {"no width", {110, 120, 110, 200}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const XYRect drawing = window->drawingArea;
        const XYPoint scale = window->scale;
        UI_RECT& client = window->clipList.First()->region;
        const UI_RECT kept = client;
        client = r.client;
        const UI_RECT w = window->screenRect;
        const UI_RECT wider{w.left, w.top, w.right + 40, w.bottom};
        // Used to give a zero scale and then divide by the zero height.
        window->Layout(&wider);
        window->Redraw();
        window->MapUpdate_Window(nullptr, true);
        EXPECT_EQ(window->shownArea, shownAtStart);
        EXPECT_EQ(window->drawingArea, drawing);
        EXPECT_EQ(window->scale, scale);
        EXPECT_EQ(window->GetScale(), static_cast<uint32_t>(SCALE));
        client = kept;
    }
}

TEST_F(MapWindowOnDesktop, ARequestTooSmallForAMapChangesNoArea)
{
    const UI_RECT w = window->screenRect;
    const UI_RECT q = *window->GetClientRegion();
    // The bottom edge dragged up until the client region is one pixel high.
    const UI_RECT flat{w.left, w.top, w.right, q.top + (w.bottom - q.bottom)};
    window->Layout(&flat);
    EXPECT_EQ(window->shownArea, shownAtStart);
    EXPECT_EQ(window->scale, XYPoint(SCALE, SCALE));
}

// The framework keeps a window at its least size (a text row and its frame
// high, ten cells wide); a drag below it must not squeeze the map into the
// region the window keeps.
TEST_F(MapWindowOnDesktop, ADragBelowTheLeastSizeKeepsTheScale)
{
    const UI_RECT w = window->screenRect;
    struct Row { const char* name; UI_RECT wanted; };
    const Row rows[] = {
        {"bottom edge up to the top", {w.left, w.top, w.right, w.top + 3}},
        {"right edge in to the left", {w.left, w.top, w.left + 3, w.bottom}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        window->Layout(&r.wanted);
        Apply(r.wanted);
        window->Redraw();
        window->MapUpdate_Window(nullptr, true);
        EXPECT_EQ(window->scale, XYPoint(SCALE, SCALE));
        const UI_RECT* q = window->GetClientRegion();
        if (q != nullptr && q->right > q->left && q->bottom > q->top) {
            EXPECT_EQ(window->shownArea.right - window->shownArea.left, SCALE * (q->right - q->left));
            EXPECT_EQ(window->shownArea.top - window->shownArea.bottom, SCALE * (q->bottom - q->top));
        }
        EXPECT_EQ(window->shownArea.left, shownAtStart.left);
        EXPECT_EQ(window->shownArea.top, shownAtStart.top);
        // Back to the first size: the first picture again.
        window->Layout(&w);
        Apply(w);
        window->MapUpdate_Window(nullptr, true);
        EXPECT_EQ(window->shownArea, shownAtStart);
        EXPECT_EQ(window->scale, XYPoint(SCALE, SCALE));
    }
}

TEST(MapWindowWithoutClientRegion, ChangesNothingOnLayoutOrRedraw)
{
    auto window = MakeWindow(0, 0, 100, 100);
    ASSERT_EQ(window->GetClientRegion(), nullptr);
    Place(*window, XYRect(0, 1000, 1000, 0), XYRect(0, 0, 100, 100));
    const UI_RECT requested{0, 0, 300, 300};
    window->Layout(&requested);
    window->Redraw();
    EXPECT_EQ(window->shownArea, XYRect(0, 1000, 1000, 0));
    EXPECT_EQ(window->drawingArea, XYRect(0, 0, 100, 100));
    EXPECT_EQ(window->scale, XYPoint(10, 10));
}

TEST(MapWindowWithoutMap, ADraggedEdgeIsNotStoppedByAnEmptyBound)
{
    // No map loaded: its bounds are all 0, which would pull the shown area
    // to the point (0, 0) and the window down to nothing.
    WidgetWorld world;
    auto* window = new FramedMapWindow(100, 100, 200, 150, false, 0u, 0u, GRID_NONE);
    world.desktop.Add(window);
    const UI_RECT q = *window->GetClientRegion();
    const XYRect shown(1000, 100 * (q.bottom - q.top) + 500, 100 * (q.right - q.left) + 1000, 500);
    window->SetShownArea(shown);
    window->Layout(nullptr);
    window->Layout(&window->screenRect);
    const UI_RECT w = window->screenRect;
    const UI_RECT wider{w.left, w.top, w.right + 40, w.bottom};
    window->Layout(&wider);
    EXPECT_EQ(window->shownArea, XYRect(shown.left, shown.top, shown.right + 4000, shown.bottom));
    EXPECT_EQ(window->screenRect.right, w.right);
    world.desktop.Remove(window);
    delete window;
}
