// Tests of what the map windows install below them: whether a map window is
// active, and the overview's title change.
#include <gtest/gtest.h>

#include <cstring>

#include "mapwin/MapWindowSeams.h"
#include "mapwin/Map_Window.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/UI_WINDOW.h"
#include "windows/ActiveMapWindow.h"
#include "windows/MapWindowCalls.h"
#include "windows/MapWindowState.h"

namespace {

// Installs the map windows' calls and puts the previous ones back.
class MapWindowSeams : public testing::Test {
protected:
    MapWindowSeams()
        : previousActive_(SetMapWindowActiveCall(nullptr)), previousCalls_(GetMapWindowCalls())
    {
        InstallMapWindowSeams();
    }
    ~MapWindowSeams() override
    {
        SetMapWindowActiveCall(previousActive_);
        SetMapWindowCalls(previousCalls_);
        gActiveMapWindow = nullptr;
    }

private:
    MapWindowActiveCall previousActive_;
    MapWindowCalls previousCalls_;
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
    MapWindowCall::SetZoomWindowTitle(&window, "Strait Patrol");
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
    MapWindowCall::SetZoomWindowTitle(&plain, "Strait Patrol");
    MapWindowCall::SetZoomWindowTitle(nullptr, "Strait Patrol");
    EXPECT_STREQ(bar->text, "Plain");

    Map_Window window(0, 22, 640, 458, true, 0u, 0u, 0);
    MapWindowCall::SetZoomWindowTitle(&window, "No Bar Yet");
    MapWindowCall::SetZoomWindowTitle(&window, nullptr);
}
