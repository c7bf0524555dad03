// OrdersAtWaypointWindowTest.cpp: the orders at waypoint window over the
// bridge's selection on a real desktop: when the map's command opens it, its
// lines (events without a description count but show none), choosing and
// discarding orders, a waypoint without orders, the last order discarded,
// Esc and the keys passed to the main map, the closing step that hands the
// edited path to the unit (which takes it at sea), and the rows where the
// map has meanwhile
// replaced or freed the path or moved to another unit (the discard and the
// closing then leave everything alone).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "core/Event.h"
#include "support/ButtonByText.h"
#include "support/PathCheck.h"
#include "support/PathThrough.h"
#include "support/ReportCapture.h"
#include "support/WindowSession.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/MapWindowState.h"
#include "windows/OrdersAtWaypointWindow.h"
#include "windows/ToolBarWindow.h"
#include "windows/WindowSetup.h"
#include "world/MapTestSupport.h"

namespace {

using namespace mapworld;
using maptest::At;

constexpr uint16_t SHIP = 41;
constexpr uint16_t OTHER_SHIP = 42;
constexpr uint16_t RED_SHIP = 51;

// An order with a description of its own (none when the text is empty).
class Order : public Event {
public:
    explicit Order(std::string text) : text_(std::move(text)) {}
    bool HandleEvent() override { return false; }
    uint8_t TypeCode() const override { return 0x3D; }
    bool Load(std::istream&) override { return true; }
    void Save(std::ostream&) const override {}
    bool Describe(char* text, uint16_t size) const override
    {
        if (text_.empty())
            return Event::Describe(text, size);
        std::snprintf(text, size, "%s", text_.c_str());
        return true;
    }
    Event* Clone() const override { return new Order(text_); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

std::vector<std::string> OrdersOf(const PositionNode* node)
{
    std::vector<std::string> texts;
    for (const Event* e = node->GetEvents().First(); e != nullptr; e = e->GetNext())
        texts.push_back(static_cast<const Order*>(e)->Text());
    return texts;
}

// The unit's path: the descriptions of the orders each node carries.
std::vector<std::vector<std::string>> PathOrders(uint16_t unitID)
{
    std::vector<std::vector<std::string>> orders;
    for (const PositionNode* node = gam2arena::FindUnit(unitID)->GetPath(); node != nullptr; node = node->GetNext())
        orders.push_back(OrdersOf(node));
    return orders;
}
using NoOrders = std::vector<std::vector<std::string>>;

// A chain of three nodes at sea; the second carries the orders given.
PositionNode* Path(const std::vector<std::string>& orders)
{
    PositionNode* first = PathThrough({At(10.6, 20.6), At(10.8, 20.6), At(11.0, 20.6)});
    for (const std::string& text : orders)
        first->GetNext()->AddEvent(new Order(text));
    return first;
}

class StandInMap : public ToolBarWindow {
public:
    StandInMap() : ToolBarWindow(0, 0, 10, 10, 0, 0) { windowType = 1003; }
    void Redraw() override {}
    void RedrawForced() override {}
    uint32_t GetScale() override { return 1; }
    XYRect GetShownArea() override { return {}; }
    void SetShownArea(const XYRect&) override {}
};

// The main map window: writes down the keys it is given and answers 77.
class MainMap : public UI_WINDOW {
public:
    MainMap() : UI_WINDOW(0, 0, 80, 1) { windowType = 1; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == UI_KEY_EVENT) {
            keys.push_back(event->code);
            return 77;
        }
        return UI_WINDOW::Event(event);
    }
    std::vector<int32_t> keys;
};

// Blue's ships 41 and 42 at sea at 10.5N 20.5E, Red's 51; ship 41 selected
// with its edited path, whose second node is the current waypoint; a map
// window active; the bridge's path calls over the sea map.
class OrdersWindow : public MapWorld {
protected:
    OrdersWindow()
    {
        AddShip(SHIP, PLAYER, 0, 0, true).SetPosition(At(10.5, 20.5));
        AddShip(OTHER_SHIP, PLAYER, 0, 0, true).SetPosition(At(10.5, 20.5));
        AddShip(RED_SHIP, ENEMY, 0, 0, false);
        previousActive = gActiveMapWindow;
        gActiveMapWindow = &map;
        Select(SHIP, {"Speed 12 knots", "", "Radar active", "Sonar passive"});
    }
    ~OrdersWindow() override
    {
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        gActiveMapWindow = previousActive;
        ClearInterfaceSelection();
    }

    void Select(uint16_t unit, const std::vector<std::string>& orders)
    {
        gCurrentObjectID = unit;
        ReplaceCurrentPath(Path(orders));
        gCurrentWaypoint = gCurrentPath->GetNext();
    }
    OrdersAtWaypointWindow* Open()
    {
        OrdersAtWaypointWindow* window = OpenOrdersAtWaypointWindow(&map);
        EXPECT_NE(window, nullptr);
        return window;
    }
    // The lines shown: text and the position each carries.
    std::vector<std::pair<std::string, intptr_t>> Lines(OrdersAtWaypointWindow* window)
    {
        std::vector<std::pair<std::string, intptr_t>> lines;
        for (UI_WIDGET* item = window->List()->First(); item != nullptr; item = AsWidget(item->next)) {
            auto* line = dynamic_cast<DataButton*>(item);
            if (line != nullptr)
                lines.emplace_back(line->text, line->Data());
        }
        return lines;
    }
    UI_WIDGET* Line(OrdersAtWaypointWindow* window, size_t index)
    {
        UI_WIDGET* item = window->List()->First();
        for (size_t i = 0; i < index && item != nullptr; ++i)
            item = AsWidget(item->next);
        return item;
    }
    // A click on the object, as the mouse gives it.
    void Click(UI_WIDGET* object)
    {
        const UI_RECT r = object->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Pump();
    }
    static void Choose(UI_WIDGET* object)
    {
        UI_MESSAGE select(UI_CODE_SELECT);
        object->Event(&select);
    }
    // Closes the window as the desktop does.
    void Close(OrdersAtWaypointWindow* window)
    {
        session.desktop.Remove(window);
        delete window;
    }

    StandInMap map;
    ToolBarWindow* previousActive = nullptr;
    PathCheck paths{true};
    WindowSession session;
};

TEST_F(OrdersWindow, OpensOnlyOverTheEditedPathOfOneOfThePlayersUnits)
{
    struct Row {
        const char* name;
        bool active;
        uint16_t unit;
        uint16_t zone;
        bool path;
        bool waypoint;
    };
    const Row rows[] = {
        {"no map window active", false, SHIP, 0, true, true},
        {"no unit", true, 0, 0, true, true},
        {"a contact", true, RED_SHIP, 0, true, true},
        {"a zone selected", true, SHIP, 3, true, true},
        {"no edited path", true, SHIP, 0, false, false},
        {"no current waypoint", true, SHIP, 0, true, false},
    };
    ReportCapture reports;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Select(r.unit, {"Speed 12 knots"});
        gActiveMapWindow = r.active ? &map : nullptr;
        gCurrentZoneID = r.zone;
        if (!r.path)
            ReplaceCurrentPath(nullptr);
        if (!r.waypoint)
            gCurrentWaypoint = nullptr;
        reports.Clear();
        EXPECT_EQ(OpenOrdersAtWaypointWindow(&map), nullptr);
        EXPECT_EQ(session.desktop.First(), nullptr);
        // The menu command says what it needs; without a map window there
        // is no game on the screen to say it in.
        if (r.active) {
            EXPECT_EQ(reports.posts, std::vector<std::string>{"No waypoint chosen: select one of your units, then "
                                                              "click a waypoint of its course."});
        } else {
            EXPECT_TRUE(reports.posts.empty());
        }
    }
    gActiveMapWindow = &map;
    gCurrentZoneID = 0;
    Select(SHIP, {});
    reports.Clear();
    EXPECT_NE(OpenOrdersAtWaypointWindow(&map), nullptr);
    EXPECT_TRUE(reports.posts.empty());
}

TEST_F(OrdersWindow, ListsTheDescribedOrdersOfTheWaypointFirstSelected)
{
    OrdersAtWaypointWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->givenRect.left, ORDERS_WINDOW_LEFT);
    EXPECT_EQ(window->givenRect.top, ORDERS_WINDOW_TOP);
    EXPECT_EQ(window->givenRect.right - window->givenRect.left + 1, ORDERS_WINDOW_WIDTH);
    EXPECT_EQ(window->givenRect.bottom - window->givenRect.top + 1, ORDERS_WINDOW_HEIGHT);
    EXPECT_EQ(window->Waypoint(), gCurrentPath->GetNext());
    EXPECT_EQ(window->MapWindow(), &map);
    // The order without a description counts: the radar order is third.
    using Lines = std::vector<std::pair<std::string, intptr_t>>;
    EXPECT_EQ(this->Lines(window), (Lines{{"Speed 12 knots", 0}, {"Radar active", 2}, {"Sonar passive", 3}}));
    EXPECT_TRUE(Line(window, 0)->status & UI_STATUS_SELECTED);
    EXPECT_EQ(window->SelectedIndex(), 0);
    ASSERT_NE(window->DiscardButton(), nullptr);
    EXPECT_STREQ(window->DiscardButton()->text, "Discard Order");
    EXPECT_EQ(window->DiscardButton()->value, ORDERS_VALUE_DISCARD);
    // Only a press acts; other codes come back unchanged.
    EXPECT_EQ(OrdersAtWaypointWindow::Choose(Line(window, 1), nullptr, UI_CODE_RELEASE), UI_CODE_RELEASE);
    EXPECT_EQ(window->SelectedIndex(), 0);
}

TEST_F(OrdersWindow, TheTitleListAndButtonStandWhereTheWindowPutsThem)
{
    OrdersAtWaypointWindow* window = Open();
    ASSERT_NE(window, nullptr);
    std::string title;
    for (UI_NODE* n = window->supportList.head; n != nullptr; n = n->next)
        if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
            title = bar->GetText();
    EXPECT_EQ(title, "Orders at Waypoint");
    // H is the display's line height: the list half a line down, 4 H short
    // of the window's height; the button one line high, 3 H above 222.
    const int32_t H = CellHeight();
    auto edges = [](const UI_RECT& r) { return std::vector<int32_t>{r.left, r.top, r.right, r.bottom}; };
    EXPECT_EQ(edges(window->List()->givenRect), (std::vector<int32_t>{3, H / 2, 286, H / 2 + 220 - 4 * H - 1}));
    EXPECT_EQ(edges(window->DiscardButton()->givenRect), (std::vector<int32_t>{3, 222 - 3 * H, 286, 222 - 2 * H - 1}));
    EXPECT_EQ(window->List()->parent, window);
    EXPECT_EQ(window->DiscardButton()->parent, window);
}

TEST_F(OrdersWindow, DiscardingTheChosenOrderAndClosingHandsThePathOn)
{
    OrdersAtWaypointWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Click(Line(window, 1));
    EXPECT_EQ(window->SelectedIndex(), 2);
    EXPECT_FALSE(Line(window, 0)->status & UI_STATUS_SELECTED);
    Choose(window->DiscardButton());
    using Lines = std::vector<std::pair<std::string, intptr_t>>;
    EXPECT_EQ(this->Lines(window), (Lines{{"Speed 12 knots", 0}, {"Sonar passive", 2}}));
    EXPECT_EQ(OrdersOf(gCurrentWaypoint), (std::vector<std::string>{"Speed 12 knots", "", "Sonar passive"}));
    Close(window);
    EXPECT_EQ(PathOrders(SHIP), (NoOrders{{}, {"Speed 12 knots", "", "Sonar passive"}, {}}));
    EXPECT_EQ(PathCheck::Queued(SHIP, EventCode::MISSION_UNIT), 1);
}

TEST_F(OrdersWindow, AfterADiscardByTheMouseTheListIsCurrentAgain)
{
    OrdersAtWaypointWindow* window = Open();
    ASSERT_NE(window, nullptr);
    session.Pump();
    EXPECT_EQ(window->Current(), window->List());
    Click(window->DiscardButton());
    EXPECT_EQ(Lines(window).size(), 2u);
    EXPECT_EQ(window->Current(), window->List());
}

TEST_F(OrdersWindow, AWaypointWithoutOrdersShowsNoneAndDiscardIsInert)
{
    Select(SHIP, {});
    OrdersAtWaypointWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Lines(window).empty());
    Choose(window->DiscardButton());
    EXPECT_TRUE(Lines(window).empty());
    Close(window);
    EXPECT_EQ(PathOrders(SHIP), (NoOrders{{}, {}, {}}));
}

TEST_F(OrdersWindow, DiscardingTheLastOrderLeavesTheWaypointWithoutOrders)
{
    Select(SHIP, {"Speed 12 knots"});
    OrdersAtWaypointWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Choose(window->DiscardButton());
    EXPECT_TRUE(Lines(window).empty());
    Choose(window->DiscardButton());   // nothing left to discard
    Close(window);
    EXPECT_EQ(PathOrders(SHIP), (NoOrders{{}, {}, {}}));
}

TEST_F(OrdersWindow, OnceThePathOrTheUnitChangedDiscardAndClosingLeaveThemAlone)
{
    // The window is not modal: the map's path buttons replace or free the
    // edited path, and a click selects another unit. The discard wrote into
    // freed nodes, and the closing cleared the unit's path or gave the
    // other unit the path.
    enum class Change { REPLACED, FREED, OTHER_UNIT, REPLACED_BACK };
    struct Row {
        const char* name;
        Change change;
    };
    const Row rows[] = {
        {"path replaced", Change::REPLACED},
        {"path freed", Change::FREED},
        {"another unit selected", Change::OTHER_UNIT},
        {"replaced, then the same unit again", Change::REPLACED_BACK},
    };
    const std::vector<LatLonPoint> own = {At(10.4, 20.7), At(10.3, 20.9)};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gam2arena::FindUnit(SHIP)->SetPath(PathThrough(own));
        gam2arena::FindUnit(OTHER_SHIP)->ClearPath();
        Select(SHIP, {"Speed 12 knots", "Radar active"});
        OrdersAtWaypointWindow* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->StillOver());
        switch (r.change) {
        case Change::REPLACED:
            Select(SHIP, {"Speed 20 knots"});
            break;
        case Change::FREED:
            ReplaceCurrentPath(nullptr);
            break;
        case Change::OTHER_UNIT:
            gCurrentObjectID = OTHER_SHIP;
            break;
        case Change::REPLACED_BACK:
            Select(OTHER_SHIP, {"Speed 20 knots"});
            Select(SHIP, {"Speed 30 knots"});
            break;
        }
        EXPECT_FALSE(window->StillOver());
        Choose(window->DiscardButton());
        EXPECT_EQ(Lines(window).size(), 2u);
        if (r.change == Change::OTHER_UNIT) {
            EXPECT_EQ(OrdersOf(gCurrentWaypoint), (std::vector<std::string>{"Speed 12 knots", "Radar active"}));
        }
        Close(window);
        // Neither ship was handed a path: the selected one keeps its own.
        std::vector<LatLonPoint> kept;
        for (const PositionNode* node = gam2arena::FindUnit(SHIP)->GetPath(); node != nullptr; node = node->GetNext())
            kept.push_back(node->GetPosition());
        EXPECT_EQ(kept, own);
        EXPECT_EQ(gam2arena::FindUnit(OTHER_SHIP)->GetPath(), nullptr);
        for (const uint16_t ship : {SHIP, OTHER_SHIP})
            EXPECT_EQ(PathCheck::Queued(ship, EventCode::MISSION_UNIT), 0) << ship;
    }
}

TEST_F(OrdersWindow, EscAsksForTheCloseAndKeysGoToTheMainMap)
{
    OrdersAtWaypointWindow* window = Open();
    ASSERT_NE(window, nullptr);
    UI_MESSAGE key = WindowSession::Key('a');
    EXPECT_EQ(window->Event(&key), UI_KEY_EVENT);   // no main map window yet

    auto* main = new MainMap;
    session.desktop.Add(main);
    session.desktop.Add(window);   // to the front again
    key = WindowSession::Key('a');
    EXPECT_EQ(window->Event(&key), 77);
    UI_MESSAGE esc = WindowSession::Key(0x011B);
    EXPECT_EQ(window->Event(&esc), 77);
    EXPECT_EQ(main->keys, (std::vector<int32_t>{'a', 0x011B}));
    UI_MESSAGE queued;
    ASSERT_EQ(session.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    EXPECT_EQ(queued.type, UI_CODE_CLOSE);
    EXPECT_EQ(queued.pointer, window);
    EXPECT_NE(session.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
}

}  // namespace
