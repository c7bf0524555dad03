// Tests of the formation window's construction and opening: window types and
// titles, the window-menu entry, the tool bar of ten buttons, the current
// object, the display options taken from the opening window, the range
// rings from the area clipped to the map, the formations that open nothing,
// and the calls that reach the window from below.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/WindowCalls.h"
#include "bridge/gam2grp.h"
#include "core/NavMath.h"
#include "engagement/LaunchWindowCalls.h"
#include "mapwin/Form_Window.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/Zoomwin.h"
#include "support/FormationWorld.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/UI_TOOL_BAR.h"
#include "windows/PanelButton.h"
#include "windows/PatrolSetup.h"
#include "windows/ToolButton.h"
#include "windows/WindowsCalls.h"
#include "windows/WindowsFills.h"
#include "windows/ZoomButton.h"
#include "world/Nav2Game.h"

namespace {

using namespace formationworld;

// A map window that keeps the client region the test gives it.
class QuietParent : public Zoomwin {
public:
    QuietParent() : Zoomwin(0, 0, 600, 440, false, 0, 0, 0) {}
    // Every message goes straight to MapEvent under the widget id, so nothing that Zoomwin's own
    // Event would do with it takes place in these tests.
    int32_t Event(UI_MESSAGE* event) override { return MapEvent(event, UI_ID_WIDGET); }
};

// Walks the window's direct children and then the children of each tool bar among them, in list
// order. A bar child that is no UI_BUTTON gives a null entry instead of being skipped, so the
// count and the positions still match the bar and the caller has to check each pointer.
std::vector<UI_BUTTON*> ToolButtonsOf(Form_Window& window)
{
    std::vector<UI_BUTTON*> buttons;
    for (UI_WIDGET* child = window.First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next))
        if (auto* bar = dynamic_cast<UI_TOOL_BAR*>(child))
            for (UI_WIDGET* b = bar->First(); b != nullptr; b = static_cast<UI_WIDGET*>(b->next))
                buttons.push_back(dynamic_cast<UI_BUTTON*>(b));
    return buttons;
}

class FormWindowOpening : public FormationWorld {
protected:
    FormWindowOpening()
    {
        parent = new QuietParent;
        // The opening window shows the whole map, from edge to edge.
        parent->SetShownArea(XYRect(bounds.left, bounds.top, bounds.right, bounds.bottom));
        session.desktop.Add(parent);
        // The rectangle of the whole window leaves 4 pixels outside the client region at the left,
        // right and bottom, and 40 at the top.
        parent->screenRect = UI_RECT{6, 10, 654, 454};
        // The list is emptied first so that the one rectangle put in below is the whole client
        // region.
        parent->clipList.DeleteAll();
        parent->clipList.InsertBefore(nullptr, new UI_CLIP_RECT(0, UI_RECT{10, 50, 650, 450}));
    }

    // The formation windows on the desktop, front first.
    std::vector<Form_Window*> Opened()
    {
        std::vector<Form_Window*> windows;
        for (UI_WIDGET* w = session.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            if (auto* form = dynamic_cast<Form_Window*>(w))
                windows.push_back(form);
        return windows;
    }
    Form_Window* OpenFor(uint16_t unit)
    {
        // Gives the front formation window, or null when none is open. It can't tell a new window
        // from an older one, so a test that opens several in turn closes each before the next.
        OpenFormationWindowFor(*parent, unit);
        const std::vector<Form_Window*> windows = Opened();
        return windows.empty() ? nullptr : windows.front();
    }
    void Close(Form_Window* window)
    {
        // Taken off the desktop before the delete, so that the desktop's list keeps no pointer to
        // a dead window.
        session.desktop.Remove(window);
        delete window;
    }
    // A quarter of the planar range between two map points.
    static int32_t QuarterRange(XYPoint from, XYPoint to)
    {
        // The division drops the remainder: a range of 4099 gives 1024, and the fourth ring, at
        // four times that, is 4096.
        return NavMath::Get_Vector_Planar(Nav2Game::XYToLatLon(from), Nav2Game::XYToLatLon(to)).range / 4;
    }

    QuietParent* parent = nullptr;
};

TEST_F(FormWindowOpening, WindowsAreNumberedOnAndKeepTheirMenuEntries)
{
    // The entries are read back from this window's menu, so it has to stand before the first
    // formation window opens.
    const UI_WINDOW* const main = AddMainWindow();
    Form_Window* first = OpenFor(CRUISE);
    ASSERT_NE(first, nullptr);
    // Types count up from 30000 and titles from 1, so type 30000 goes with "Formation 1" and 30001
    // with "Formation 2".
    EXPECT_EQ(first->windowType, 30000);
    EXPECT_STREQ(first->titleBar->GetText(), "Formation 1");
    EXPECT_EQ(MapWindowDesk::WindowMenu(main), std::vector<std::string>{"30000 Formation 1"});
    // The window was asked for by a member but follows the member's group.
    EXPECT_EQ(first->unitID, GROUP);
    EXPECT_NE(first->lockFlag, 0);
    EXPECT_EQ(first->mShowFlags, 0x3F);
    EXPECT_EQ(first->mCurrentAxis, 0);
    // A closed window's number is not given again; its entry goes with it.
    Close(first);
    EXPECT_TRUE(MapWindowDesk::WindowMenu(main).empty());
    Form_Window* second = OpenFor(SPRINT);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->windowType, 30001);
    EXPECT_STREQ(second->titleBar->GetText(), "Formation 2");
    EXPECT_EQ(MapWindowDesk::WindowMenu(main), std::vector<std::string>{"30001 Formation 2"});
    Close(second);
    EXPECT_TRUE(MapWindowDesk::WindowMenu(main).empty());
}

TEST_F(FormWindowOpening, WithoutItsIconPictureAnErrorBoxSaysSoAndTheWindowStands)
{
    reports.Clear();   // the opening window's own
    // Built by its constructor alone and never put on the desktop, so the end of the scope
    // destroys it.
    Form_Window window(0, 0, 250, 250, GROUP, 0, 0, 0);
    EXPECT_EQ(window.iconButton, nullptr);
    EXPECT_EQ(reports.errors, std::vector<std::string>{"No formation icon"});
    EXPECT_STREQ(window.titleBar->GetText(), "Formation 1");
}

TEST_F(FormWindowOpening, TheToolBarHoldsTenButtonsAndKeepsTheTwoStationButtons)
{
    // The value is compared with Kind() for a panel button and with the button's value field for
    // the other kinds.
    struct Row {
        const char* kind;
        int32_t hotKey;
        int32_t value;
    };
    const Row rows[] = {
        {"zoom", ZOOM_IN_KEY, ZOOM_IN},     {"zoom", ZOOM_OUT_KEY, ZOOM_OUT},
        {"tool", 0x4200, TOOL_FORMATION_PREFERENCES}, {"tool", 0x4300, TOOL_STATION_SENSORS},
        {"panel", 0x1976, PANEL_STATION_SECTOR},      {"panel", 0x3D00, PANEL_AIR_SECTOR},
        {"panel", 0x3D00, PANEL_STATION_PICK},        {"tool", 0x2064, TOOL_DETACH},
        {"tool", 0x1681, TOOL_CLICK_ONLY},            {"panel", 0, PANEL_AXIS_PICK},
    };
    Form_Window window(100, 100, 250, 250, GROUP, 0, 0, 0);
    const std::vector<UI_BUTTON*> buttons = ToolButtonsOf(window);
    // An assertion that stops the test, because the loop below indexes rows by the number of
    // buttons found.
    ASSERT_EQ(buttons.size(), std::size(rows));
    int32_t x = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        UI_BUTTON* const b = buttons[i];
        ASSERT_NE(b, nullptr);
        // A button of none of the three classes becomes "other", which matches no row and so fails
        // the comparison.
        const std::string kind = dynamic_cast<ZoomButton*>(b) != nullptr    ? "zoom"
                                 : dynamic_cast<ToolButton*>(b) != nullptr  ? "tool"
                                 : dynamic_cast<PanelButton*>(b) != nullptr ? "panel"
                                                                            : "other";
        EXPECT_EQ(kind, rows[i].kind);
        EXPECT_EQ(b->hotKey, rows[i].hotKey);
        if (kind == "panel")
            EXPECT_EQ(static_cast<PanelButton*>(b)->Kind(), rows[i].value);
        else
            EXPECT_EQ(b->value, rows[i].value);
        // The first at the bar's left edge, each a pixel after the one before.
        EXPECT_EQ(b->givenRect.left, x);
        // Positions count from the bar and not from the screen: the window stands at 100, yet the
        // first button is expected at 0. A button ending at 23 puts the next at 24.
        x = b->givenRect.right + 1;
    }
    EXPECT_EQ(static_cast<UI_BUTTON*>(window.mStationButton), buttons[4]);
    EXPECT_EQ(static_cast<UI_BUTTON*>(window.mAirStationButton), buttons[5]);
}

TEST_F(FormWindowOpening, TheCurrentObjectIsClearedOnlyWhenItIsTheFormation)
{
    const struct {
        uint16_t current;
        uint16_t after;
    } cases[] = {{GROUP, 0}, {CRUISE, CRUISE}, {STRANGER, STRANGER}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        // Set before the window is built, because it is the constructor that clears it.
        gCurrentObjectID = c.current;
        Form_Window window(0, 0, 250, 250, GROUP, 0, 0, 0);
        EXPECT_EQ(gCurrentObjectID, c.after);
    }
}

TEST_F(FormWindowOpening, TheWindowShowsNoPathsAndUnitsWithTheCurrentDataBlockOnly)
{
    // The opened value is the parent's with the bits 0x9FE cleared and 0x400 set. All ones
    // therefore become 0xFFFFF601, 0x9FE itself leaves just 0x400, and 0x80000001 keeps both its
    // bits and gains 0x400.
    const struct {
        uint32_t parent;
        uint32_t opened;
    } cases[] = {{0xFFFFFFFF, 0xFFFFF601}, {0, 0x400}, {0x1FE | 0x800, 0x400}, {0x80000001, 0x80000401}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        parent->SetDisplayOptions(c.parent);
        // This option and the grid step below are handed on unchanged, unlike the display options.
        parent->unitDrawingOption = 0x12345;
        parent->gridIncrement = GRID_5_DEGREES;
        Form_Window* window = OpenFor(CRUISE);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetDisplayOptions(), c.opened);
        EXPECT_EQ(window->unitDrawingOption, 0x12345u);
        EXPECT_EQ(window->gridIncrement, GRID_5_DEGREES);
        Close(window);
    }
}

TEST_F(FormWindowOpening, RingsAreQuartersOfTheRangeToTheNearerEdgeOfTheClippedArea)
{
    // Rings from the area cut to the map, wherever the group stands: in the
    // tile, near the map's left edge, on it (range 0: four rings of 0).
    const XYPoint places[] = {centre, XYPoint(bounds.left + 2000, centre.y), XYPoint(bounds.left, centre.y)};
    for (const XYPoint at : places) {
        SCOPED_TRACE(at.x);
        MoveGroup(at);
        XYRect area;
        ASSERT_TRUE(gam2grp::GetGroupViewRect(GROUP, area));
        // Map y grows upwards, so the top edge is cut with min and the bottom edge with max.
        const XYRect clipped(std::max(area.left, bounds.left), std::min(area.top, bounds.top),
                             std::min(area.right, bounds.right), std::max(area.bottom, bounds.bottom));
        Form_Window* window = OpenFor(CRUISE);
        ASSERT_NE(window, nullptr);
        const int32_t dx = at.x - clipped.left;
        const int32_t dy = clipped.top - at.y;
        // The nearer edge is measured straight across: the point keeps the group's other
        // coordinate. With dx 2000 and dy 5000 the left edge is taken; equal distances take the
        // top. On the map's left edge dx is 0, the point is the group itself and the quarter is 0.
        const int32_t q = QuarterRange(at, dx < dy ? XYPoint(clipped.left, at.y) : XYPoint(at.x, clipped.top));
        EXPECT_EQ(std::vector<int32_t>(window->mRingRange, window->mRingRange + 4),
                  (std::vector<int32_t>{q, 2 * q, 3 * q, 4 * q}));
        // Its first draw on the desktop centres the clipped area's view on
        // the group it follows.
        const XYRect& shown = window->shownArea;
        // Summed in 64 bits so that two large coordinates can't overflow before the halving; the
        // tolerance of 1 covers the rounding.
        EXPECT_NEAR((int64_t{shown.left} + shown.right) / 2, at.x, 1);
        EXPECT_NEAR((int64_t{shown.top} + shown.bottom) / 2, at.y, 1);
        if (at.x == bounds.left) {
            // Shows that the cut mattered here: the uncut area reaches past the map, so its left
            // edge would have given a range above 0.
            EXPECT_LT(area.left, bounds.left);
            EXPECT_EQ(q, 0);
        } else {
            EXPECT_GT(q, 0);
        }
        Close(window);
    }
}

TEST_F(FormWindowOpening, AUnitOutsideAnyFormationOpensNothing)
{
    // The number is typed because the elements of a braced list in a range-for must share one
    // type.
    for (const uint16_t unit : {STRANGER, uint16_t{999}}) {
        SCOPED_TRACE(unit);
        OpenFormationWindowFor(*parent, unit);
        EXPECT_TRUE(Opened().empty());
    }
    // No type was used up.
    EXPECT_EQ(NextFormationWindowType(), 30000);
}

TEST_F(FormWindowOpening, TheToolButtonsAndTheSectorLaunchReachTheWindow)
{
    // Both sets of calls are kept before the installs below replace them, and put back at the end,
    // since other tests share them.
    const WindowsCalls previousTools = WindowsCallsSeam().Get();
    const WindowCalls previousWindows = WindowCallsSeam().Get();
    InstallMapWindowSeams();
    InstallPatrolSetup();
    ASSERT_NE(WindowsCallsSeam().Get().openFormationWindow, nullptr);
    WindowsCallsSeam().Get().openFormationWindow(parent, CRUISE);
    const std::vector<Form_Window*> windows = Opened();
    ASSERT_EQ(windows.size(), 1u);
    Form_Window* window = windows.front();
    EXPECT_EQ(WindowCallsSeam().Get().getFormationUnit(window->windowType), GROUP);
    // The drag's start becomes the pick's first corner and its current point the second. Checking
    // the range of one, 2 miles, and the bearing of the other, 40 degrees, would show the two
    // swapped.
    window->mDragStart = NavVector(2 * NM, 10 * DEGREE);
    window->mDragCurrent = NavVector(5 * NM, 40 * DEGREE);
    window->mCurrentAxis = 1;
    SectorPick pick;
    ASSERT_TRUE(WindowCallsSeam().Get().getFormationPick(window->windowType, pick));
    EXPECT_EQ(pick.axis, 1);
    EXPECT_EQ(pick.firstRange, 2 * NM);
    EXPECT_EQ(pick.secondBearing, 40 * DEGREE);
    // A window that is no map window opens nothing.
    UI_WINDOW plain(0, 0, 10, 10);
    WindowsCallsSeam().Get().openFormationWindow(&plain, CRUISE);
    // The count stays at the one window opened above.
    EXPECT_EQ(Opened().size(), 1u);
    WindowsCallsSeam().Set(previousTools);
    WindowCallsSeam().Set(previousWindows);
}

}  // namespace
