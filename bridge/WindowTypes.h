// WindowTypes.h: the window types, the 16-bit word every window carries in
// UI_WIDGET::windowType and by which the windows, and the bridge through its
// window calls, find one another on the desktop. Every type is named here
// and nowhere else.
#pragma once

#include <cstdint>

constexpr uint16_t WINDOW_MAIN = 1;                 // the main map window across the top
constexpr uint16_t WINDOW_MESSAGE_LOG = 2;
constexpr uint16_t WINDOW_MEMORY_STATISTICS = 3;
constexpr uint16_t WINDOW_GAME_CLOCK = 4;
constexpr uint16_t WINDOW_ITEM_TABLE = 5;           // every item-table window
constexpr uint16_t WINDOW_SCENARIO_INFO = 6;        // the scenario information windows but Orders
constexpr uint16_t WINDOW_DATABASE_VIEWER = 7;
constexpr uint16_t WINDOW_SIDE_SETUP = 8;
constexpr uint16_t WINDOW_MAIN_ZOOM = 10;           // the overview
constexpr uint16_t WINDOW_ANIMATION = 11;           // the animation window of the game's cues
// 12 is shared by the speed dialog and the reload dialog. Both close with
// the game windows, so that what they edit never reaches the next
// scenario's unit of the same id, and the layout saves neither. A search by
// type alone cannot tell the two apart: ask for the class as well.
constexpr uint16_t WINDOW_SPEED_DIALOG = 12;
constexpr uint16_t WINDOW_RELOAD_DIALOG = WINDOW_SPEED_DIALOG;
constexpr uint16_t WINDOW_UNIT_STATUS = 13;
constexpr uint16_t WINDOW_ABOUT = 14;
constexpr uint16_t WINDOW_SYMBOL_LEGEND = 15;
constexpr uint16_t WINDOW_ORDERS = 16;
constexpr uint16_t WINDOW_AIR_OPERATIONS = 17;      // at most one is open
constexpr uint16_t WINDOW_EDIT_MISSIONS = 18;       // at most one is open
constexpr uint16_t WINDOW_STATUS_REPORT = 19;       // any number may be open
constexpr uint16_t WINDOW_INTERCEPT = 20;           // at most one is open
constexpr uint16_t WINDOW_GAME_MESSAGE = 21;
constexpr uint16_t WINDOW_ORDER_OF_BATTLE = 22;
// The numbered zoom windows and the formation windows, each type dealt from
// its range as the window is made.
constexpr uint16_t WINDOW_ZOOM_FIRST = 1000;
constexpr uint16_t WINDOW_ZOOM_LAST = 9999;
constexpr uint16_t WINDOW_FORMATION_FIRST = 30000;
constexpr uint16_t WINDOW_FORMATION_LAST = 65000;

// Whether type is a map window's: the main zoom window, a zoom window or a
// formation window.
constexpr bool IsMapWindowType(uint16_t type)
{
    return type == WINDOW_MAIN_ZOOM || (type >= WINDOW_ZOOM_FIRST && type <= WINDOW_ZOOM_LAST) ||
           (type >= WINDOW_FORMATION_FIRST && type <= WINDOW_FORMATION_LAST);
}
