// OrdersAtWaypointWindow.h: the "Orders at Waypoint" window, which lists the
// orders attached to the current waypoint of the path edited on the map (the
// events its node posts when the unit reaches it: sensor, speed, altitude
// changes and the like) and discards them one at a time. Closing it gives
// the edited path, with the orders it keeps, to the unit. The map's
// selection (gCurrentObjectID, gCurrentPath, gCurrentWaypoint) is the
// bridge's, bridge/InterfaceState.h.
#pragma once

#include <cstdint>

#include "windows/GameWindow.h"

class PositionNode;
class UI_BUTTON;
class UI_LIST_BOX;

// The values of the window's list items and of its button.
constexpr int32_t ORDERS_VALUE_ITEM = 10;
constexpr int32_t ORDERS_VALUE_DISCARD = 8;
// The longest order description, characters with the terminating zero.
constexpr uint16_t ORDERS_DESCRIPTION_SIZE = 30;
// Where the window opens and its size, pixels.
constexpr int32_t ORDERS_WINDOW_LEFT = 60;
constexpr int32_t ORDERS_WINDOW_TOP = 40;
constexpr int32_t ORDERS_WINDOW_WIDTH = 300;
constexpr int32_t ORDERS_WINDOW_HEIGHT = 220;

class OrdersAtWaypointWindow : public GameWindow {
public:
    // Builds the window over the map's current waypoint (gCurrentWaypoint)
    // and fills its list; remembers the map's current unit, the edited path
    // and its replacement count (gCurrentPathReplacements), which the
    // discard and the closing step check. mapWindow: the window that asked.
    explicit OrdersAtWaypointWindow(UI_WIDGET* mapWindow);
    // While the unit and the path still hold (StillOver), the unit returns
    // to its side's standing missions and is given the edited path with the
    // orders it keeps. Otherwise the path is another one (or freed) or
    // another unit is current, and the closing leaves both alone.
    ~OrdersAtWaypointWindow() override;
    OrdersAtWaypointWindow(const OrdersAtWaypointWindow&) = delete;
    OrdersAtWaypointWindow& operator=(const OrdersAtWaypointWindow&) = delete;

    // Minimised, the framework's leftovers go to the main map window. Every
    // key goes to the main map window, whose answer is returned (10 without
    // one). Other events are the framework window's.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc first asks for the window's closing (at the head of the queue),
    // unless the window is minimised; the key goes on.
    EscKey OnEsc(UI_MESSAGE& /*event*/) override { return CloseUnlessMinimised(); }

    // Rebuilds the list from the waypoint's events: a line for each event
    // that describes itself, carrying its position in the chain (0 first);
    // the first line is selected and its position becomes the selected
    // index. Events without a description count but show no line.
    void FillList();

    // The user function of the list items and the button: on 1002 an item
    // becomes the selected one; "Discard Order" removes the selected line
    // and deletes its order from the waypoint (nothing without a selected
    // line, or once the unit or the path no longer hold). 1002 comes back;
    // any other code comes back unchanged.
    static int32_t Choose(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);

    // True while the map's current unit is the one the window opened for
    // and the edited path is still the one it opened over (same copy, not
    // replaced or freed since, the waypoint still in it).
    bool StillOver() const;

    UI_LIST_BOX* List() const { return list_; }
    UI_BUTTON* DiscardButton() const { return discard_; }
    PositionNode* Waypoint() const { return waypoint_; }
    uint16_t UnitID() const { return unitID_; }
    int32_t SelectedIndex() const { return selected_; }
    UI_WIDGET* MapWindow() const { return mapWindow_; }

private:
    void Discard();

    UI_LIST_BOX* list_ = nullptr;
    UI_BUTTON* discard_ = nullptr;
    PositionNode* waypoint_ = nullptr;   // a node of path_; not owned
    int32_t selected_ = 0;
    UI_WIDGET* mapWindow_ = nullptr;
    uint16_t unitID_ = 0;
    PositionNode* path_ = nullptr;       // the edited path at opening; not owned
    uint32_t pathReplacements_ = 0;
};

// The map window's orders command: opens the window on the desktop when a
// map window is active (gActiveMapWindow), the current unit is one of the
// player's own, no zone is selected (so the edited path is the unit's), and
// there are an edited path and a current waypoint. Answers the window; null
// when one of these fails or there is no desktop.
OrdersAtWaypointWindow* OpenOrdersAtWaypointWindow(UI_WIDGET* mapWindow);
