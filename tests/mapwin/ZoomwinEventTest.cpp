// Tests of the zoom window's event handling: zoom and selection rectangles,
// the double click that ends plotting, a drag and a double click carried on
// in a second zoom window, the range line's release (grouping and the pick
// slot), Escape, recentring, the Shift press that toggles the selection, a
// minimized window's keys, the attack and replenishment picks (their keys
// and menu items, the clicks that pick, Enter and Esc, a selection
// rectangle), the panel buttons' point pick, and the waypoint helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <allegro.h>

#include "bridge/InterfaceState.h"
#include "bridge/WindowTypes.h"
#include "bridge/ui2game.h"
#include "core/Event.h"
#include "core/gam2arena.h"
#include "mapwin/MapDraw.h"
#include "mapwin/MenuCommands.h"
#include "simulation/AttackEvents.h"
#include "simulation/ReplenishEvent.h"
#include "support/MainWindowKeys.h"
#include "support/PositionChain.h"
#include "support/ZoomEventWorld.h"
#include "units/PositionNode.h"
#include "units/gam2grp.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_POPUP_MENU.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/UI_WIDGET.h"
#include "windows/AttackPick.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/MapWindowState.h"
#include "windows/PanelButton.h"
#include "windows/PanelPicks.h"
#include "windows/PendingPicks.h"
#include "windows/ToolBarWindow.h"
#include "world/Nav2Game.h"

namespace {

using namespace zoomworld;
using mapworld::KindUnit;

constexpr uint16_t SHIP = 41;
constexpr uint16_t SECOND_SHIP = 42;
constexpr uint16_t THIRD_SHIP = 43;
constexpr uint16_t BOAT = 50;   // Red's, held as a contact
constexpr int32_t KEY_ESCAPE = 0x011B;
constexpr int32_t KEY_ENTER = 0x1C0D;
constexpr int32_t KEY_PAD_ENTER = 0xE00D;
constexpr int32_t POINTER_PICK = 0x53D;

using ZoomEvents = ZoomEventWorld;

TEST_F(ZoomEvents, ARectangleOpensFromElevenPixelsEachWayWhicheverWayItIsDragged)
{
    struct Row {
        const char* name;
        int32_t fromX, fromY, toX, toY;
        bool opens;
    };
    const Row rows[] = {
        {"10 by 10", 100, 100, 110, 110, false},
        {"10 across, 11 down", 100, 100, 110, 111, false},
        {"11 across, 10 down", 100, 100, 111, 110, false},
        {"11 by 11", 100, 100, 111, 111, true},
        {"11 by 11 dragged up and left", 111, 111, 100, 100, true},
        {"11 by 11 dragged up and right", 100, 111, 111, 100, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpenedRectangles().clear();
        gMapMode = MAP_MODE_ZOOM_WAIT;
        Press(Column(row.fromX), Line(row.fromY));
        EXPECT_EQ(gMapMode, MAP_MODE_ZOOM_RECTANGLE);
        Drag(Column(row.fromX + 3), Line(row.fromY + 4));
        Drag(Column(row.toX), Line(row.toY));
        Release(Column(row.toX), Line(row.toY));
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        ASSERT_EQ(OpenedRectangles().size(), row.opens ? 1u : 0u);
        if (!row.opens)
            continue;
        // The same map rectangle, top left first, whatever the drag.
        EXPECT_EQ(OpenedRectangles()[0].topLeft, MapAt(Column(100), Line(100)));
        EXPECT_EQ(OpenedRectangles()[0].bottomRight, MapAt(Column(111), Line(111)));
    }
}

TEST_F(ZoomEvents, ASelectionRectangleSelectsWhatItHoldsAndEndsTheModeEvenForThePickSlot)
{
    ShipAt(SHIP, Column(120), Line(120));
    ShipAt(SECOND_SHIP, Column(150), Line(140));
    ShipAt(THIRD_SHIP, Column(300), Line(250));   // outside
    const uint16_t point = PointAt(Column(130), Line(150));
    struct Row {
        const char* name;
        PickUnitRoutine hook;
        int32_t toX, toY;
        std::vector<uint16_t> selected;
        size_t pickCalls;
    };
    const Row rows[] = {
        {"no pick armed", nullptr, 200, 200, {SHIP, SECOND_SHIP}, 0},
        {"a pick armed", RecordPick, 200, 200, {SHIP, SECOND_SHIP}, 1},
        {"too small: nothing", RecordPick, 105, 200, {THIRD_SHIP}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PickCalls().clear();
        gMarkedObjects.DeleteAll();
        gSelectedObjects.DeleteAll();
        gSelectedObjects.Insert(new IDNode(THIRD_SHIP));
        gCurrentObjectID = THIRD_SHIP;
        PickUnitHook = row.hook;
        Press(Column(100), Line(100));   // nothing there
        EXPECT_EQ(gMapMode, MAP_MODE_SELECTION_RECTANGLE);
        Drag(Column(row.toX), Line(row.toY));
        Release(Column(row.toX), Line(row.toY));
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        std::vector<uint16_t> selected = IdsOf(gSelectedObjects);
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, row.selected);
        // Without a pick the current object is one the rectangle took, the
        // one Unit Status then describes.
        if (row.hook == nullptr) {
            EXPECT_NE(std::find(selected.begin(), selected.end(), gCurrentObjectID), selected.end());
        }
        ASSERT_EQ(PickCalls().size(), row.pickCalls);
        if (row.pickCalls != 0) {
            EXPECT_EQ(gCurrentObjectID, 0);
            EXPECT_EQ(PickCalls()[0].unitID, 0);
            EXPECT_EQ(PickCalls()[0].selection.size(), 2u);
        }
        // The reference point inside is marked with the objects.
        EXPECT_EQ(gMarkedObjects.Find(point) != nullptr, row.selected.size() == 2);
    }

    // The allocation windows' own pick ends with the rectangle too: the
    // rectangle's mode gives way to the busy one of the attack ordered, the
    // slot is empty and the set-aside selection back.
    IDList aside;
    aside.Insert(new IDNode(THIRD_SHIP));
    SaveSelection(aside, SECOND_SHIP);
    ArmPick(*window, TARGET_PICK_ATTACK, PickAnswer::TARGETS, window, window);
    Press(Column(100), Line(100));
    Drag(Column(200), Line(200));
    Release(Column(200), Line(200));
    EXPECT_EQ(gMapMode, MAP_MODE_BUSY);
    EXPECT_EQ(gam2arena::CountEvents(EventCode::ATTACK), 1u);
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_EQ(gCurrentObjectID, SECOND_SHIP);
    EXPECT_EQ(IdsOf(gSelectedObjects), std::vector<uint16_t>{THIRD_SHIP});
}

TEST_F(ZoomEvents, AQuickSecondClickOnTheSameSpotEndsPlotting)
{
    struct Row {
        const char* name;
        uint16_t mode;
        int32_t apart;      // pixels between the two clicks
        int32_t interval;   // hundredths between the releases
        bool ends;
    };
    const Row rows[] = {
        {"path, one spot, 0.6 s", MAP_MODE_PLOT_PATH, 0, 60, true},
        {"path, 4 pixels, 0.6 s", MAP_MODE_PLOT_PATH, 4, 60, true},
        {"path, 6 pixels, 0.6 s", MAP_MODE_PLOT_PATH, 6, 60, false},
        {"path, one spot, 1 s", MAP_MODE_PLOT_PATH, 0, 100, false},
        {"zone, one spot, 0.99 s", MAP_MODE_PLOT_ZONE, 0, 99, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearInterfaceSelection();
        gMapMode = row.mode;
        Click(Column(200), Line(150));
        EXPECT_EQ(gMapMode, row.mode);   // the first point never ends it
        session.time.Advance(row.interval);
        Click(Column(200 + row.apart), Line(150));
        EXPECT_EQ(gMapMode, row.ends ? uint16_t{MAP_MODE_NORMAL} : row.mode);
        EXPECT_EQ(Count(gCurrentPath), 2);
        session.time.Advance(500);
    }
}

TEST_F(ZoomEvents, WhatAPressBeganGoesOnInTheZoomWindowThePointerMovesTo)
{
    // The desktop gives each step of the pointer to the window under it: a
    // second window over the first takes the drag and the release, and a
    // click in each makes a double click.
    auto* const other = new RecordingZoom(0, 20, 400, 300);
    session.desktop.Add(other);
    other->SetShownArea(XYRect(shown.left + 2000, shown.top, shown.right + 2000, shown.bottom));
    const auto sendToOther = [&](int32_t code, int32_t column, int32_t line) {
        UI_MESSAGE message(code);
        message.code = 0;
        message.point = UI_POINT{column, line};
        other->Event(&message);
    };

    // A zoom rectangle from the first window's press to the other's
    // release: the other's map under both corners.
    gMapMode = MAP_MODE_ZOOM_WAIT;
    Press(Column(100), Line(100));
    sendToOther(UI_CODE_DRAG, Column(150), Line(140));
    sendToOther(UI_CODE_RELEASE, Column(150), Line(140));
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(OpenedRectangles().size(), 1u);
    if (OpenedRectangles().size() == 1) {
        EXPECT_EQ(OpenedRectangles()[0].topLeft, other->PixelToMap(Column(100), Line(100)));
        EXPECT_EQ(OpenedRectangles()[0].bottomRight, other->PixelToMap(Column(150), Line(140)));
    }

    // Plotting, the other window over the same area: a quick second click
    // there on the first one's point ends it.
    other->SetShownArea(shown);
    ClearInterfaceSelection();
    gMapMode = MAP_MODE_PLOT_PATH;
    Click(Column(200), Line(150));
    session.time.Advance(60);
    sendToOther(UI_CODE_PRESS, Column(200), Line(150));
    sendToOther(UI_CODE_RELEASE, Column(200), Line(150));
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(Count(gCurrentPath), 2);

    session.desktop.Remove(other);
    delete other;
}

TEST_F(ZoomEvents, TheRangeLineReleasedOnAnotherUnitPastTenPixelsGroupsThem)
{
    ShipAt(SHIP, Column(100), Line(100));
    struct Row {
        const char* name;
        int32_t otherX;   // where the second ship lies and the line is released
        bool releaseOnSelf;
        bool groups;
    };
    const Row rows[] = {
        {"30 pixels away", 130, false, true},
        {"8 pixels away", 108, false, false},
        {"back on the unit itself", 160, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KindUnit& other = ShipAt(SECOND_SHIP, Column(row.otherX), Line(100));
        gCurrentObjectID = 0;
        Press(Column(100), Line(100));
        EXPECT_EQ(gCurrentObjectID, SHIP);
        EXPECT_EQ(gMapMode, MAP_MODE_RANGE_LINE);
        const int32_t releaseX = row.releaseOnSelf ? 100 : row.otherX;
        Drag(Column(releaseX), Line(100));
        Release(Column(releaseX), Line(100));
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_EQ(gam2grp::GetGroupID(SECOND_SHIP) != 0, row.groups);
        if (row.groups) {
            EXPECT_EQ(gam2grp::GetGroupID(SECOND_SHIP), gam2grp::GetGroupID(SHIP));
        }
        arena->GetUnitList().Remove(&other);
        delete &other;
    }
}

TEST_F(ZoomEvents, TheRangeLineReleasedOnTheCurrentUnitFeedsThePickSlotWithinOneAndAHalfSeconds)
{
    ShipAt(SHIP, Column(100), Line(100));
    PickUnitHook = RecordPick;
    session.time.Set(3 * 360000);
    const auto clickShip = [&] {
        Press(Column(100), Line(100));
        Release(Column(100), Line(100));
    };
    clickShip();
    EXPECT_TRUE(PickCalls().empty());   // starts the timer
    session.time.Advance(149);
    clickShip();
    ASSERT_EQ(PickCalls().size(), 1u);
    EXPECT_EQ(PickCalls()[0].unitID, SHIP);
    session.time.Advance(400);
    clickShip();
    session.time.Advance(150);
    clickShip();
    EXPECT_EQ(PickCalls().size(), 1u);   // too slow: only the timer again
}

TEST_F(ZoomEvents, EscapeEndsTheModeAndEmptiesThePickSlotGivingTheSetAsideSelectionBack)
{
    struct Row {
        const char* name;
        bool attack;   // the window's attack pick, or a routine put in the slot
        uint16_t current;
        std::vector<uint16_t> selected;
    };
    const Row rows[] = {
        {"a pick of the allocation windows", true, SHIP, {SECOND_SHIP}},
        {"another pick", false, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IDList aside;
        aside.Insert(new IDNode(SECOND_SHIP));
        SaveSelection(aside, SHIP);
        ClearInterfaceSelection();
        gMapMode = MAP_MODE_PLOT_PATH;
        if (row.attack)
            ArmPick(*window, TARGET_PICK_ATTACK, PickAnswer::TARGETS, window, window);
        else
            PickUnitHook = RecordPick;
        UI_MESSAGE escape(UI_KEY_EVENT);
        escape.code = KEY_ESCAPE;
        window->Event(&escape);
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_TRUE(PickCalls().empty());
        EXPECT_EQ(gCurrentObjectID, row.current);
        EXPECT_EQ(IdsOf(gSelectedObjects), row.selected);
        ASSERT_FALSE(window->redraws.empty());
        EXPECT_TRUE(window->redraws.back());
    }
}

// Esc with nothing under way closes a numbered zoom window, as Window, Close
// Window does (it used to leave it open); the overview stays, and Esc in a
// mode only ends the mode.
TEST_F(ZoomEvents, EscapeWithNothingUnderWayClosesTheWindowButTheOverview)
{
    struct Row {
        const char* name;
        bool overview;
        uint16_t mode;
        bool closed;
    };
    const Row rows[] = {
        {"a zoom window", false, MAP_MODE_NORMAL, true},
        {"the overview", true, MAP_MODE_NORMAL, false},
        {"a zoom window plotting a path", false, MAP_MODE_PLOT_PATH, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* const front = new Zoomwin(20, 40, 300, 200, row.overview, MapOption::ALWAYS_AT_START, 0, 0);
        session.desktop.Add(front);
        gMapMode = row.mode;
        session.Dispatch(WindowSession::Key(KEY_ESCAPE));
        session.Pump();
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_EQ(session.desktop.First() != front, row.closed);
        if (session.desktop.First() == front) {
            session.desktop.Remove(front);
            delete front;
        }
    }
    EXPECT_EQ(session.desktop.First(), window);
}

TEST_F(ZoomEvents, ARightPressRecentresNoFurtherThanTheMapBounds)
{
    const UI_RECT& c = Client();
    const int32_t width = shown.right - shown.left;
    const int32_t height = shown.top - shown.bottom;
    // An edge expected at a map bound; the others only keep the size.
    constexpr int32_t ANY = INT32_MIN;
    struct Row {
        const char* name;
        XYRect start;
        int32_t column, line;
        bool overview;
        int32_t left, top, right, bottom;   // ANY: not at a bound
        bool unchanged;
    };
    const XYRect west(bounds.left + 1000, shown.top, bounds.left + 1000 + width, shown.bottom);
    const XYRect north(shown.left, bounds.top - 500, shown.right, bounds.top - 500 - height);
    const XYRect southEast(bounds.right - width - 300, bounds.bottom + height + 300, bounds.right - 300,
                           bounds.bottom + 300);
    const Row rows[] = {
        {"west edge", west, c.left, (c.top + c.bottom) / 2, false, bounds.left, ANY, ANY, ANY, false},
        {"north edge", north, (c.left + c.right) / 2, c.top, false, ANY, bounds.top, ANY, ANY, false},
        {"south-east corner", southEast, c.right, c.bottom, false, ANY, ANY, bounds.right, bounds.bottom, false},
        {"overview", west, c.left, c.top, true, ANY, ANY, ANY, ANY, true},
        {"outside the map", west, c.left - 2, c.top, false, ANY, ANY, ANY, ANY, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window->overview = row.overview ? 1 : 0;
        window->shownArea = row.start;
        Send(UI_CODE_RIGHT_PRESS, row.column, row.line);
        const XYRect after = window->shownArea;
        if (row.unchanged) {
            EXPECT_EQ(after, row.start);
        }
        EXPECT_EQ(after.right - after.left, width);
        EXPECT_EQ(after.top - after.bottom, height);
        const int32_t edges[4] = {after.left, after.top, after.right, after.bottom};
        const int32_t wanted[4] = {row.left, row.top, row.right, row.bottom};
        for (int i = 0; i < 4; ++i) {
            if (wanted[i] != ANY) {
                EXPECT_EQ(edges[i], wanted[i]) << "edge " << i;
            }
        }
    }
    window->overview = 0;

    // Away from the edges the pixel pressed becomes the middle.
    window->shownArea = shown;
    const XYPoint target = MapAt(Column(300), Line(200));
    Send(UI_CODE_RIGHT_PRESS, Column(300), Line(200));
    const XYRect moved = window->shownArea;
    EXPECT_EQ(moved.right - moved.left, width);
    EXPECT_NEAR(moved.left + width / 2, target.x, 1);
    EXPECT_NEAR(moved.top - height / 2, target.y, 1);
}

TEST_F(ZoomEvents, AShiftPressTogglesTheObjectUnderThePointerInTheSelection)
{
    ShipAt(SHIP, Column(100), Line(100));
    ShipAt(SECOND_SHIP, Column(200), Line(100));
    gCurrentObjectID = SHIP;
    // As the mouse makes it: a left press with Shift, which the event map
    // leaves a raw mouse event.
    const auto shiftPress = [&](int32_t column) {
        UI_MESSAGE press(UI_MOUSE_EVENT);
        press.code = 0x1103;
        press.point = UI_POINT{Column(column), Line(100)};
        return window->Event(&press);
    };
    EXPECT_EQ(shiftPress(200), UI_MOUSE_EVENT);
    EXPECT_EQ(IdsOf(gSelectedObjects), std::vector<uint16_t>{SECOND_SHIP});
    shiftPress(100);   // the current object stays out of the list
    EXPECT_EQ(IdsOf(gSelectedObjects), std::vector<uint16_t>{SECOND_SHIP});
    shiftPress(200);
    EXPECT_EQ(gSelectedObjects.First(), nullptr);
    EXPECT_EQ(gCurrentObjectID, SHIP);
}

TEST_F(ZoomEvents, AMoveOrSizeAsksForARefitThatComingToTheFrontClearsAndMakesTheWindowActive)
{
    gActiveMapWindow = nullptr;
    window->refitPending = 0;
    UI_MESSAGE restored(UI_CODE_RESTORE);
    window->Event(&restored);
    EXPECT_EQ(window->refitPending, 1);
    window->redraws.clear();
    UI_MESSAGE front(UI_CODE_DRAW_CURRENT);
    front.rect = window->screenRect;
    window->Event(&front);
    EXPECT_EQ(window->refitPending, 0);
    EXPECT_EQ(gActiveMapWindow, window);
    ASSERT_FALSE(window->redraws.empty());
    EXPECT_TRUE(window->redraws.back());
    // Laid out where it stands: the picture does not move.
    EXPECT_EQ(window->GetShownArea().left, shown.left);
    EXPECT_EQ(window->GetShownArea().top, shown.top);
}

TEST_F(ZoomEvents, AMinimizedWindowPassesItsKeysToTheMainWindowAndDoesNothingElse)
{
    auto* main = new KeyTakingMain;
    session.desktop.Add(main);
    window->status |= UI_STATUS_MINIMIZED;
    gMapMode = MAP_MODE_PLOT_PATH;
    UI_MESSAGE escape(UI_KEY_EVENT);
    escape.code = KEY_ESCAPE;
    EXPECT_EQ(window->Event(&escape), 777);
    EXPECT_EQ(main->keys, std::vector<int32_t>{KEY_ESCAPE});
    EXPECT_EQ(gMapMode, MAP_MODE_PLOT_PATH);   // not the window's Escape
    window->status &= ~UI_STATUS_MINIMIZED;
    session.desktop.Remove(main);
    delete main;
}

// The scenario's new name, by notice to the main zoom window: shown in the
// title bar and on the icon, minimised or not, and never passed on.
TEST_F(ZoomEvents, TheMainZoomWindowTakesItsTitleAlsoMinimized)
{
    auto* main = new KeyTakingMain;
    session.desktop.Add(main);
    const uint16_t type = window->windowType;
    window->windowType = WINDOW_MAIN_ZOOM;
    UI_TITLE_BAR* const keptBar = window->titleBar;
    UI_WIDGET* const keptIcon = window->icon;
    auto* bar = new UI_TITLE_BAR("Old Name");
    window->Add(bar);
    window->titleBar = bar;
    UI_BUTTON icon(10, 40, 8, "Old Name");
    window->icon = &icon;
    for (const bool minimized : {false, true}) {
        SCOPED_TRACE(minimized);
        if (minimized)
            window->status |= UI_STATUS_MINIMIZED;
        const char* const title = minimized ? "Cold Front" : "Strait Patrol";
        MapWindowCall::SetZoomWindowTitle(title);
        EXPECT_STREQ(bar->text, title);
        EXPECT_STREQ(icon.text, title);
    }
    EXPECT_TRUE(main->keys.empty());
    window->status &= ~UI_STATUS_MINIMIZED;
    window->icon = keptIcon;
    window->titleBar = keptBar;   // the bar goes with the window
    window->windowType = type;
    session.desktop.Remove(main);
    delete main;
}

TEST(ZoomWaypoints, WaypointAtAndWaypointIndexAgreeAcrossAFreshCopy)
{
    PositionNode* path = ChainAtLatitudes({100, 200, 300});
    PositionNode* second = path->GetNext();
    PositionNode* third = second->GetNext();
    PositionNode* elsewhere = ChainAtLatitudes({999});
    struct AtRow {
        int16_t index;
        PositionNode* head;
        PositionNode* expected;
    };
    const AtRow atRows[] = {
        {0, path, nullptr}, {-1, path, path},  {-7, path, path},    {1, path, second},
        {2, path, third},   {3, path, nullptr}, {1, nullptr, nullptr},
    };
    for (const AtRow& row : atRows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(Zoomwin::WaypointAt(row.head, row.index), row.expected);
    }
    struct IndexRow {
        const char* name;
        PositionNode* target;
        PositionNode* head;
        int16_t expected;
    };
    const IndexRow indexRows[] = {
        {"the head", path, path, -1},       {"the second", second, path, 1}, {"the last", third, path, 2},
        {"not in it", elsewhere, path, 0},  {"no target", nullptr, path, 0}, {"no head", second, nullptr, 0},
    };
    for (const IndexRow& row : indexRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Zoomwin::WaypointIndex(row.target, row.head), row.expected);
    }
    // The index in the old copy finds the same place in a new one.
    PositionNode* copy = PositionNode::CopyChain(path);
    for (PositionNode* node : {path, second, third}) {
        PositionNode* const found = Zoomwin::WaypointAt(copy, Zoomwin::WaypointIndex(node, path));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetPosition(), node->GetPosition());
    }
    DeletePositionNodes(&copy);
    DeletePositionNodes(&path);
    DeletePositionNodes(&elsewhere);
}

// The ship that orders at (100, 100), the second ship at (200, 100) with a
// Red boat held as a contact under her, as a contact lies under the ship
// that found it.
class TargetPicks : public ZoomEventWorld {
protected:
    TargetPicks()
    {
        ShipAt(SHIP, Column(100), Line(100));
        ShipAt(SECOND_SHIP, Column(200), Line(100));
        const XYPoint under = MapAt(Column(200), Line(100));
        // The boat's and the contact's positions too: the map brings the
        // contact up to date from them.
        const LatLonPoint at = Nav2Game::XYToLatLon(under);
        AddShip(BOAT, mapworld::ENEMY, under.x, under.y, false).SetPosition(at);
        AddContact(BOAT, under.x, under.y).SetPosition(at);
        gCurrentObjectID = SHIP;
        SetReplenishPartner(0);
    }
    ~TargetPicks() override
    {
        SetReplenishPartner(0);
        DisarmPick();
    }

    int32_t Key(const UI_MESSAGE& key)
    {
        UI_MESSAGE sent = key;
        return window->Event(&sent);
    }
    static UI_MESSAGE RawKey(int32_t code)
    {
        UI_MESSAGE key(UI_KEY_EVENT);
        key.code = code;
        return key;
    }
    // The window's panel button of the kind, in its tool bar; null if none.
    PanelButton* PanelOf(int16_t kind) const
    {
        for (UI_WIDGET* child = window->First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next)) {
            auto* const bar = dynamic_cast<UI_WINDOW*>(child);
            for (UI_WIDGET* b = bar != nullptr ? bar->First() : nullptr; b != nullptr;
                 b = static_cast<UI_WIDGET*>(b->next))
                if (auto* const button = dynamic_cast<PanelButton*>(b); button != nullptr && button->Kind() == kind)
                    return button;
        }
        return nullptr;
    }
};

// While an attack or replenishment pick is armed the unit that orders stays
// current, and a click puts the object under the pointer that the pick
// takes into the selection, a second click takes it out. (A click used to
// make the contact the current object and empty the selection, so that the
// attack went without its attacker.)
TEST_F(TargetPicks, AClickPicksWhatThePickTakesAndTheOrderingUnitStaysCurrent)
{
    struct Row {
        const char* name;
        int16_t kind;
        int32_t column;
        std::vector<uint16_t> picked;
    };
    const Row rows[] = {
        {"attack: the contact, not the ship over it", TARGET_PICK_ATTACK, 200, {BOAT}},
        {"replenishment: the ship, not the contact under her", TARGET_PICK_REPLENISH, 200, {SECOND_SHIP}},
        {"attack: the ordering ship itself", TARGET_PICK_ATTACK, 100, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gSelectedObjects.DeleteAll();
        ArmPick(*window, r.kind, PickAnswer::TARGETS, window, window);
        window->redraws.clear();
        Click(Column(r.column), Line(100));
        // Shown at once, also while the game stands.
        EXPECT_EQ(window->redraws, std::vector<bool>{true});
        EXPECT_EQ(gCurrentObjectID, SHIP);
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);   // no range line, no rectangle
        EXPECT_EQ(IdsOf(gSelectedObjects), r.picked);
        EXPECT_EQ(ArmedPickKind(), r.kind);
        Click(Column(r.column), Line(100));
        EXPECT_TRUE(IdsOf(gSelectedObjects).empty());
    }
    // Without such a pick the click selects as ever.
    DisarmPick();
    Press(Column(200), Line(100));
    EXPECT_NE(gCurrentObjectID, SHIP);
}

// Ctrl+F2 and Ctrl+F3 arm the attack and the replenishment pick with the
// window as both window words and the pick pointer; the pick ends with the
// key pressed again or with Enter, which the window takes before its tool
// bar (the button in focus used to take it as a press), or gives the
// selection back with Esc.
TEST_F(TargetPicks, TheKeysArmThePicksAndTheSecondPressEnterOrEscEndsThem)
{
    const UI_MESSAGE attackKey = LibraryKey(KEY_F2, 0, KB_CTRL_FLAG);
    const UI_MESSAGE replenishKey = LibraryKey(KEY_F3, 0, KB_CTRL_FLAG);
    struct Row {
        const char* name;
        const UI_MESSAGE& key;
        int16_t kind;
        const char* text;
        uint16_t picked;
        int32_t end;   // the raw key that ends it; 0: the command's key again
    };
    const Row rows[] = {
        {"attack, ended by Ctrl+F2", attackKey, TARGET_PICK_ATTACK, ATTACK_PICK_TEXT, BOAT, 0},
        {"attack, ended by Enter", attackKey, TARGET_PICK_ATTACK, ATTACK_PICK_TEXT, BOAT, KEY_ENTER},
        {"attack, ended by the keypad's Enter", attackKey, TARGET_PICK_ATTACK, ATTACK_PICK_TEXT, BOAT, KEY_PAD_ENTER},
        {"attack, given up by Esc", attackKey, TARGET_PICK_ATTACK, ATTACK_PICK_TEXT, BOAT, KEY_ESCAPE},
        {"replenishment, ended by Ctrl+F3", replenishKey, TARGET_PICK_REPLENISH, REPLENISH_PICK_TEXT, SECOND_SHIP, 0},
        {"replenishment, ended by Enter", replenishKey, TARGET_PICK_REPLENISH, REPLENISH_PICK_TEXT, SECOND_SHIP,
         KEY_ENTER},
        {"replenishment, ended by the keypad's Enter", replenishKey, TARGET_PICK_REPLENISH, REPLENISH_PICK_TEXT,
         SECOND_SHIP, KEY_PAD_ENTER},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gam2arena::RemoveUnitEvents(0, EventCode::ATTACK);
        gam2arena::RemoveUnitEvents(SHIP, EventCode::REPLENISH);
        EndPickMode();
        gCurrentObjectID = SHIP;
        gSelectedObjects.DeleteAll();
        gSelectedObjects.Insert(new IDNode(THIRD_SHIP));
        reports.Clear();
        session.mouse->received.clear();

        Key(r.key);
        EXPECT_EQ(ArmedPickKind(), r.kind);
        EXPECT_TRUE(IsPickArmedFor(*window));
        EXPECT_EQ(gPickWindow, window);
        EXPECT_EQ(gPickControl, window);
        EXPECT_EQ(IdsOf(gPendingPicks.savedSelection), std::vector<uint16_t>{THIRD_SHIP});
        EXPECT_TRUE(IdsOf(gSelectedObjects).empty());
        EXPECT_EQ(reports.posts, std::vector<std::string>{r.text});
        ASSERT_FALSE(session.mouse->received.empty());
        EXPECT_EQ(session.mouse->received.back(), POINTER_PICK);

        Click(Column(200), Line(100));
        session.mouse->received.clear();
        Key(r.end == 0 ? r.key : RawKey(r.end));
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_EQ(gPickWindow, nullptr);
        EXPECT_EQ(gCurrentObjectID, SHIP);
        // The attack ordered puts the busy pointer up until it is carried
        // out; Esc orders nothing, and the replenishment from the unit
        // picked goes without it.
        const bool ordered = r.end != KEY_ESCAPE;
        const bool busy = ordered && r.kind == TARGET_PICK_ATTACK;
        EXPECT_EQ(gMapMode, busy ? MAP_MODE_BUSY : MAP_MODE_NORMAL);
        if (busy) {
            ASSERT_FALSE(session.mouse->received.empty());
            EXPECT_EQ(session.mouse->received.back(), UI_POINTER_BUSY);
        } else {
            EXPECT_EQ(std::count(session.mouse->received.begin(), session.mouse->received.end(), UI_POINTER_BUSY), 0);
        }
        if (r.kind == TARGET_PICK_ATTACK) {
            // The attack, and Esc, give the selection set aside back.
            EXPECT_EQ(IdsOf(gSelectedObjects), std::vector<uint16_t>{THIRD_SHIP});
            const auto* attack = static_cast<const AttackEvent*>(gam2arena::FindEvent(nullptr, EventCode::ATTACK));
            ASSERT_EQ(attack != nullptr, ordered);
            if (attack != nullptr) {
                EXPECT_EQ(IdsOf(attack->GetTargets()), std::vector<uint16_t>{BOAT});
            }
        } else {
            const auto* order =
                static_cast<const ReplenishEvent*>(gam2arena::FindEvent(nullptr, EventCode::REPLENISH));
            ASSERT_NE(order, nullptr);
            EXPECT_EQ(order->GetSubject(), SHIP);
            EXPECT_EQ(order->GetSupplierID(), r.picked);
        }
        // The order, left queued here, gives the normal pointer back when it runs.
        ui2game_calls::SetNormalCursor();
    }
}

// A panel button's attack pick takes the contact pressed on, as the attack
// pick does, and elsewhere the point pressed: the press neither selects nor
// makes current, the attack goes there and the pick ends; an earlier pick's
// point is not taken.
TEST_F(TargetPicks, APanelAttackPickTakesTheContactPressedOnOrElseThePoint)
{
    struct Row {
        const char* name;
        int32_t column, line;
        std::vector<uint16_t> targets;   // none: the point
    };
    const Row rows[] = {
        {"pressed on the contact", 200, 100, {BOAT}},
        {"pressed on open sea", 300, 200, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gCurrentObjectID = SHIP;
        gSelectedObjects.DeleteAll();
        gPendingPicks.pickPoint = LatLonPoint(1, 1);   // an earlier pick's
        PanelButton* const button = PanelOf(PANEL_ATTACK_POINT);
        ASSERT_NE(button, nullptr);
        UI_MESSAGE release(UI_MOUSE_EVENT);   // a click on the button arms it
        release.code = 0x1000;
        release.point = UI_POINT{button->screenRect.left + 2, button->screenRect.top + 2};
        button->Event(&release);
        ASSERT_EQ(ArmedPickKind(), PANEL_ATTACK_POINT);
        EXPECT_TRUE(IsPickArmedFor(*window));

        session.mouse->received.clear();
        Click(Column(r.column), Line(r.line));
        EXPECT_EQ(PickUnitHook, nullptr);
        // The attack's busy mode stays until it is carried out; its busy
        // pointer went up after the pick's (the release then shows the
        // normal one).
        EXPECT_EQ(gMapMode, MAP_MODE_BUSY);
        EXPECT_EQ(std::count(session.mouse->received.begin(), session.mouse->received.end(), UI_POINTER_BUSY), 1);
        EXPECT_FALSE(button->IsDown());
        EXPECT_EQ(gCurrentObjectID, SHIP);
        EXPECT_EQ(gSelectedObjects.First(), nullptr);
        Event* const order = gam2arena::FindEvent(nullptr, EventCode::ATTACK);
        ASSERT_NE(order, nullptr);
        const auto* const attack = static_cast<const AttackEvent*>(order);
        if (r.targets.empty()) {
            EXPECT_EQ(attack->GetAttackPoint(), Nav2Game::XYToLatLon(MapAt(Column(r.column), Line(r.line))));
            EXPECT_TRUE(IdsOf(attack->GetTargets()).empty());
        } else {
            EXPECT_EQ(IdsOf(attack->GetTargets()), r.targets);
        }
        gam2arena::RemoveUnitEvents(order->GetSubject(), EventCode::ATTACK);
        ui2game_calls::SetNormalCursor();   // as the attack does when it runs
    }
}

// The Game menu's attack and replenishment items arm the pick on the map
// window the player last worked in with the pick pointer, as the keys do.
TEST_F(TargetPicks, TheMenuItemsSetThePickPointerAsTheKeysDo)
{
    ToolBarWindow* const previousActive = gActiveMapWindow;
    gActiveMapWindow = window;
    for (const int32_t item : {MenuCommand::ATTACK_TARGETS, MenuCommand::REPLENISH}) {
        SCOPED_TRACE(item);
        EndPickMode();
        gCurrentObjectID = SHIP;
        session.mouse->received.clear();
        UI_MENU_ITEM menuItem("item", 0, 0, 0, &MainMenuCommand, item);
        UI_MESSAGE event(UI_MOUSE_EVENT);
        MainMenuCommand(&menuItem, &event, UI_CODE_SELECT);
        EXPECT_TRUE(IsTargetPick());
        EXPECT_EQ(gPickWindow, window);
        ASSERT_FALSE(session.mouse->received.empty());
        EXPECT_EQ(session.mouse->received.back(), POINTER_PICK);
    }
    GiveUpPick();
    gActiveMapWindow = previousActive;
}

// A selection rectangle hands the replenishment pick no unit: with no
// supplier in it the pick ends without an order (it used to post one for
// unit 0) and the selection set aside comes back.
TEST_F(TargetPicks, ARectangleWithNoSupplierEndsTheReplenishmentPickWithoutAnOrder)
{
    gam2arena::RemoveUnitEvents(0, EventCode::REPLENISH);
    gam2arena::RemoveUnitEvents(SHIP, EventCode::REPLENISH);
    gSelectedObjects.DeleteAll();
    gSelectedObjects.Insert(new IDNode(THIRD_SHIP));
    Key(LibraryKey(KEY_F3, 0, KB_CTRL_FLAG));
    ASSERT_EQ(ArmedPickKind(), TARGET_PICK_REPLENISH);
    // Round the ordering ship only.
    Press(Column(60), Line(60));
    Drag(Column(140), Line(140));
    Release(Column(140), Line(140));
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_EQ(gPickWindow, nullptr);
    EXPECT_EQ(gam2arena::FindEvent(nullptr, EventCode::REPLENISH), nullptr);
    EXPECT_EQ(gCurrentObjectID, SHIP);
    EXPECT_EQ(IdsOf(gSelectedObjects), std::vector<uint16_t>{THIRD_SHIP});
}

TEST_F(ZoomEvents, IsNearPointIsASquareOfHalfSideFiveTimesTheScalePerTenTenths)
{
    const int32_t scale = static_cast<int32_t>(window->GetScale());
    ASSERT_GT(scale, 1);
    const XYPoint centre(50000, 50000);
    struct Row {
        int16_t tenths;
        int32_t dx, dy;
        bool near;
    };
    const Row rows[] = {
        {10, 5 * scale, -5 * scale, true},  {10, 5 * scale + 1, 0, false}, {10, 0, -5 * scale - 1, false},
        {20, 10 * scale, 10 * scale, true}, {20, 10 * scale + 1, 0, false}, {5, (5 * 5 * scale) / 10, 0, true},
        {5, (5 * 5 * scale) / 10 + 1, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.tenths << " " << row.dx << " " << row.dy);
        EXPECT_EQ(window->IsNearPoint(centre, XYPoint(centre.x + row.dx, centre.y + row.dy), row.tenths), row.near);
    }
}

}  // namespace
