// Tests of what the map windows install below them: whether a map window is
// active, the overview's title change, the map cues (the point-of-interest
// mark by the main window's notice) and the map's ID list of marked
// reference points.
#include <gtest/gtest.h>

#include <cstring>

#include "bridge/InterfaceState.h"
#include "bridge/Notice.h"
#include "bridge/WindowTypes.h"
#include "bridge/WindowCalls.h"
#include "bridge/ui2game.h"
#include "mapwin/MapDraw.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapWindowAnswers.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MapwinFills.h"
#include "support/FramedMapWindow.h"
#include "support/LoadedScenarioMap.h"
#include "support/RecordingDisplay.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "windows/WindowsCalls.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/UI_WINDOW.h"
#include "windows/ActiveMapWindow.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/MapWindowState.h"

namespace {

// Installs the map windows' calls and puts the previous ones back.
class MapWindowSeams : public testing::Test {
protected:
    MapWindowSeams()
        : previousCalls_(WindowsCallsSeam().Get()),
          previousWindowCalls_(WindowCallsSeam().Get())
    {
        InstallMapWindowSeams();
    }
    ~MapWindowSeams() override
    {
        WindowsCallsSeam().Set(previousCalls_);
        WindowCallsSeam().Set(previousWindowCalls_);
        gActiveMapWindow = nullptr;
        gCurrentMapWindow = nullptr;
    }

private:
    WindowsCalls previousCalls_;
    WindowCalls previousWindowCalls_;
};

// Two map windows on a recording desktop over a loaded map, each showing
// (10 N, 21 E) in its middle at 1000 map units a pixel.
class MapCues : public MapWindowSeams {
protected:
    MapCues()
    {
        for (FramedMapWindow*& window : windows) {
            window = new FramedMapWindow(20, 20, 300, 200, false, 0u, 0u, 0);
            desktop.Add(window);
            ShowRound(*window, Nav2Game::LatLonToXY(maptest::At(10, 21)), 1000);
            window->Redraw();
            window->mapScale = 1000;
        }
        gCurrentMapWindow = nullptr;
        display.calls.clear();
    }
    ~MapCues() override
    {
        for (FramedMapWindow* window : windows) {
            desktop.Remove(window);
            delete window;
        }
    }
    // The lines drawn on a window's screen.
    size_t LinesOn(const Map_Window* window) const
    {
        size_t n = 0;
        for (const auto& call : display.Of("line"))
            n += call.screenNumber == window->screenNumber;
        return n;
    }

    LoadedScenarioMap map;
    RecordingDisplay display;
    UI_INPUT_MANAGER manager{&display, 100};
    UI_DESKTOP desktop{&display, &manager};
    FramedMapWindow* windows[2] = {nullptr, nullptr};
};

}  // namespace

TEST_F(MapWindowSeams, AMapWindowIsActiveWhileTheUserWorksInOne)
{
    EXPECT_FALSE(IsMapWindowActive());
    {
        Map_Window window(0, 0, 100, 100, false, 0u, 0u, 0);
        gActiveMapWindow = &window;
        EXPECT_TRUE(IsMapWindowActive());
    }
    // Its end leaves none active.
    EXPECT_FALSE(IsMapWindowActive());
}

TEST_F(MapWindowSeams, TheOverviewsTitleGoesToItsTitleBarAndIcon)
{
    Map_Window window(0, 22, 640, 458, true, 0u, 0u, 0);
    auto* bar = new UI_TITLE_BAR("Old Name");
    window.Add(bar);
    window.titleBar = bar;
    auto* icon = new UI_BUTTON(10, 40, 8, "Old Name");
    window.icon = icon;
    SetMapWindowTitle(&window, "Strait Patrol");
    EXPECT_STREQ(bar->text, "Strait Patrol");
    EXPECT_STREQ(icon->text, "Strait Patrol");
    window.icon = nullptr;
    delete icon;
}

TEST_F(MapWindowSeams, ATitleForAnyOtherWindowChangesNothing)
{
    UI_WINDOW plain(0, 0, 10, 5);
    auto* bar = new UI_TITLE_BAR("Plain");
    plain.Add(bar);
    SetMapWindowTitle(&plain, "Strait Patrol");
    SetMapWindowTitle(nullptr, "Strait Patrol");
    EXPECT_STREQ(bar->text, "Plain");

    Map_Window window(0, 22, 640, 458, true, 0u, 0u, 0);
    SetMapWindowTitle(&window, "No Bar Yet");
    SetMapWindowTitle(&window, nullptr);
}

// The bridge's point-of-interest notice, as it posts it: the map windows
// take it, and the one being drawn, or each one shown, draws the mark.
class MarkCues : public MapCues {
protected:
    MarkCues()
    {
        windows[0]->windowType = WINDOW_MAIN_ZOOM;
        windows[1]->windowType = WINDOW_ZOOM_FIRST;
    }
    static void Mark(int16_t symbol, uint8_t colour, bool everyMapWindow)
    {
        const PointOfInterestNotice mark{maptest::At(10, 21), static_cast<uint8_t>(symbol), colour, everyMapWindow};
        PostNotice(NoticeCode::POINT_OF_INTEREST, &mark);
    }
};

TEST_F(MarkCues, APointOfInterestGoesToTheWindowBeingDrawn)
{
    Mark(MapDraw::MARK_LARGE_OCTAGON, 24, false);
    EXPECT_TRUE(display.Of("line").empty());   // none being drawn
    gCurrentMapWindow = windows[1];
    Mark(MapDraw::MARK_LARGE_OCTAGON, 24, false);
    EXPECT_EQ(LinesOn(windows[1]), 8u);
    EXPECT_EQ(LinesOn(windows[0]), 0u);
}

TEST_F(MarkCues, AWeaponImpactGoesToEveryShownMapWindow)
{
    Mark(MapDraw::MARK_IMPACT_STAR, 0, true);
    EXPECT_EQ(LinesOn(windows[0]), 8u);
    EXPECT_EQ(LinesOn(windows[1]), 8u);
    display.calls.clear();
    windows[0]->status |= UI_STATUS_MINIMIZED;
    Mark(MapDraw::MARK_IMPACT_STAR, 0, true);
    EXPECT_EQ(LinesOn(windows[0]), 0u);
    EXPECT_EQ(LinesOn(windows[1]), 8u);
    windows[0]->status &= static_cast<uint16_t>(~UI_STATUS_MINIMIZED);
}

// Only the map windows take the mark: windows of another type draw none.
TEST_F(MapCues, WindowsOfNoMapTypeTakeNoMark)
{
    gCurrentMapWindow = windows[1];
    const PointOfInterestNotice mark{maptest::At(10, 21), MapDraw::MARK_LARGE_OCTAGON, 24, true};
    PostNotice(NoticeCode::POINT_OF_INTEREST, &mark);
    EXPECT_TRUE(display.Of("line").empty());
}

// The bridge's range ring notice, taken by the map window being drawn.
TEST_F(MarkCues, ARangeRingIsAWholeCircleOnTheWindowBeingDrawn)
{
    const MapArcNotice none{maptest::At(10, 21), 0, 90 * ANGLE_PER_DEGREE, 20 * 4096, 41};
    PostNotice(NoticeCode::MAP_ARC, &none);
    EXPECT_TRUE(display.Of("line").empty());   // none being drawn
    gCurrentMapWindow = windows[0];
    const MapArcNotice arc{maptest::At(10, 21), 45 * ANGLE_PER_DEGREE, 135 * ANGLE_PER_DEGREE, 20 * 4096, 41};
    PostNotice(NoticeCode::MAP_ARC, &arc);
    EXPECT_EQ(LinesOn(windows[0]), 24u);
    EXPECT_EQ(LinesOn(windows[1]), 0u);
}

// The bridge draws a reference point with its marked icon when the map's ID
// list holds it: the marked points, while the main window is open. Nothing
// installed this answer before, so a marked point never changed its icon.
TEST_F(MapCues, AMarkedReferencePointIsInTheMapsIdListWhileTheMainWindowIsOpen)
{
    constexpr uint16_t MARKED = 12;
    constexpr uint16_t UNMARKED = 13;
    gMarkedObjects.Insert(new IDNode(MARKED));
    EXPECT_FALSE(ui2game::IsInMapIdList(MARKED));   // no main window yet

    UI_WINDOW main(0, 0, 640, 20, 0, 0);
    main.windowType = WINDOW_MAIN;
    desktop.Add(&main);
    EXPECT_TRUE(ui2game::IsInMapIdList(MARKED));
    EXPECT_FALSE(ui2game::IsInMapIdList(UNMARKED));

    desktop.Remove(&main);
    EXPECT_FALSE(ui2game::IsInMapIdList(MARKED));
    gMarkedObjects.DeleteAll();
}
