// OrdersAtWaypointWindow.cpp: the orders at waypoint window's layout, its
// list of orders, the discard, its events and the closing step that hands
// the edited path back to the unit.
#include "windows/OrdersAtWaypointWindow.h"

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/UnitPaths.h"
#include "bridge/gam2side.h"
#include "core/ErrorReport.h"
#include "core/Event.h"
#include "units/PositionNode.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/Interface.h"
#include "windows/MapWindowState.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace orders_at_waypoint_window {

constexpr const char* WINDOW_TITLE = "Orders at Waypoint";
constexpr const char* DISCARD_TEXT = "Discard Order";
constexpr const char* NO_WAYPOINT_TEXT =
    "No waypoint chosen: select one of your units, then click a waypoint of its course.";
constexpr uint16_t TITLE_FLAGS = UI_FLAG_CENTRED | UI_FLAG_BORDER;   // 5

// Inside the window, pixels: the list and the button share a left edge and
// a width; the list stands half a line down and leaves room below for the
// button, which stands near the bottom.
constexpr int32_t CONTROL_LEFT = 3;
constexpr int32_t CONTROL_WIDTH = 284;
constexpr int32_t BUTTON_BASE = 222;

// A line of the list: width in characters and button flags (a flat entry).
constexpr int32_t ITEM_WIDTH = 32;
constexpr uint16_t ITEM_FLAGS = 0x40;

// Whether node is one of the nodes of the chain that starts at first.
bool InChain(const PositionNode* first, const PositionNode* node)
{
    for (const PositionNode* n = first; n != nullptr; n = n->GetNext())
        if (n == node)
            return true;
    return false;
}

}  // namespace orders_at_waypoint_window

OrdersAtWaypointWindow::OrdersAtWaypointWindow(UI_WIDGET* mapWindow)
    : GameWindow(0, 0, 0, 0), waypoint_(gCurrentWaypoint), mapWindow_(mapWindow), unitID_(gCurrentObjectID),
      path_(gCurrentPath), pathReplacements_(gCurrentPathReplacements)
{
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{ORDERS_WINDOW_LEFT, ORDERS_WINDOW_TOP, ORDERS_WINDOW_LEFT + ORDERS_WINDOW_WIDTH - 1,
                        ORDERS_WINDOW_TOP + ORDERS_WINDOW_HEIGHT - 1};
    screenRect = givenRect;

    const int32_t H = CellHeight();
    list_ = NewScrolledList(ListUnits::PIXELS, orders_at_waypoint_window::CONTROL_LEFT, H / 2, orders_at_waypoint_window::CONTROL_WIDTH,
                            ORDERS_WINDOW_HEIGHT - 4 * H, nullptr, 0, ListBorders::NONE);
    discard_ = new UI_BUTTON(0, 0, 0, orders_at_waypoint_window::DISCARD_TEXT, 0, 0, &Choose, ORDERS_VALUE_DISCARD);
    PlaceInPixels(discard_, UI_RECT{orders_at_waypoint_window::CONTROL_LEFT, orders_at_waypoint_window::BUTTON_BASE - 3 * H, orders_at_waypoint_window::CONTROL_LEFT + orders_at_waypoint_window::CONTROL_WIDTH - 1,
                                    orders_at_waypoint_window::BUTTON_BASE - 2 * H - 1});

    Add(new UI_BORDER);
    Add(new UI_MINIMIZE_BUTTON);
    Add(new UI_SYSTEM_BUTTON);
    Add(new UI_TITLE_BAR(orders_at_waypoint_window::WINDOW_TITLE, orders_at_waypoint_window::TITLE_FLAGS));
    Add(list_);
    Add(discard_);
    FinishWindowSetup(this);
    FillList();
}

OrdersAtWaypointWindow::~OrdersAtWaypointWindow()
{
    // The window is not modal: meanwhile the map may have freed or replaced
    // the path, or moved to another unit. Handing over a path then would
    // clear the unit's path or give it another unit's.
    if (StillOver()) {
        gam2side::ReturnToStandingMission(unitID_);
        Game2UI_calls::SetUnitPath(unitID_, gCurrentPath);
    }
}

bool OrdersAtWaypointWindow::StillOver() const
{
    return unitID_ != 0 && unitID_ == gCurrentObjectID && path_ != nullptr && gCurrentPath == path_ &&
           gCurrentPathReplacements == pathReplacements_ && orders_at_waypoint_window::InChain(path_, waypoint_);
}

void OrdersAtWaypointWindow::FillList()
{
    // Only the items go: the scroll bar is a support object of the list.
    while (UI_WIDGET* item = list_->First()) {
        list_->Remove(item);
        delete item;
    }
    bool first = true;
    int32_t position = 0;
    const ::Event* event = waypoint_ != nullptr ? waypoint_->GetEvents().First() : nullptr;
    for (; event != nullptr; event = event->GetNext(), ++position) {
        char text[ORDERS_DESCRIPTION_SIZE] = {};
        if (!event->Describe(text, ORDERS_DESCRIPTION_SIZE))
            continue;
        auto* item = new DataButton(0, 0, orders_at_waypoint_window::ITEM_WIDTH, text, position, orders_at_waypoint_window::ITEM_FLAGS, 0, &Choose);
        item->value = ORDERS_VALUE_ITEM;
        if (first) {
            item->status |= UI_STATUS_SELECTED;
            selected_ = position;
            first = false;
        }
        list_->Add(item);
    }
    // The list becomes the window's current object again (after a discard
    // the button was), and is drawn anew.
    if (list_->parent == this)
        Add(list_);
    if (list_->screenNumber != 0)
        SendMessage(list_, UI_CODE_REDISPLAY);
}

void OrdersAtWaypointWindow::Discard()
{
    if (!StillOver())
        return;
    DataButton* line = nullptr;
    for (UI_WIDGET* item = list_->First(); item != nullptr; item = AsWidget(item->next))
        if (item->status & UI_STATUS_SELECTED) {
            line = dynamic_cast<DataButton*>(item);
            break;
        }
    if (line == nullptr)
        return;
    const auto position = static_cast<uint32_t>(line->Data());
    list_->Remove(line);
    delete line;
    waypoint_->DeleteEventAt(position);
    FillList();
}

int32_t OrdersAtWaypointWindow::Choose(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return code;
    OrdersAtWaypointWindow* const window = EnclosingWindow<OrdersAtWaypointWindow>(object);
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    if (window == nullptr || button == nullptr)
        return UI_CODE_SELECT;
    if (button->value == ORDERS_VALUE_ITEM) {
        if (auto* item = dynamic_cast<DataButton*>(object)) {
            window->selected_ = static_cast<int32_t>(item->Data());
            item->status |= UI_STATUS_SELECTED;
        }
    } else if (button->value == ORDERS_VALUE_DISCARD) {
        window->Discard();
    }
    return UI_CODE_SELECT;
}

int32_t OrdersAtWaypointWindow::WindowEvent(UI_MESSAGE* event)
{
    if (Minimised()) {
        const int32_t answer = UI_WINDOW::Event(event);
        return Minimised() ? PassOnToMainWindow(this, event, answer) : answer;
    }
    if (event->type != UI_KEY_EVENT)
        return UI_WINDOW::Event(event);
    // The window takes no keys of its own: each acts as in the main map.
    UI_WIDGET* mainWindow = nullptr;
    if (!FindWindowByType(desktop, WINDOW_MAIN, mainWindow) || mainWindow == nullptr || mainWindow == this)
        return UI_KEY_EVENT;
    return mainWindow->Event(event);
}

OrdersAtWaypointWindow* OpenOrdersAtWaypointWindow(UI_WIDGET* mapWindow)
{
    if (UI_WIDGET::desktop == nullptr || gActiveMapWindow == nullptr)
        return nullptr;
    // Without a waypoint of one of the player's units the command says what
    // it needs, rather than doing nothing.
    if (!game2ui_calls::IsContactOfPlayer(gCurrentObjectID) || gCurrentZoneID != 0 || gCurrentPath == nullptr ||
        gCurrentWaypoint == nullptr) {
        PostToMessageLog(orders_at_waypoint_window::NO_WAYPOINT_TEXT);
        return nullptr;
    }
    auto* window = new OrdersAtWaypointWindow(mapWindow);
    UI_WIDGET::desktop->Add(window);
    return window;
}
