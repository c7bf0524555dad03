// MainMenuRows.cpp: the main window's menus, one item a line, in bar order.
// A number is a text resource of file 0x7B; a text in quotes is shown as
// written ('~' or '&' marks its hot key).
#include "mapwin/MainMenuRows.h"

#include <iterator>

#include "mapwin/MenuCommands.h"

namespace main_menu_rows {

using K = MenuRowKind;

// Shorthands that keep each row one item a line.
constexpr MainMenuRow Bar(int32_t text) { return {0, K::BAR, text, nullptr, 0, 0, 0}; }
constexpr MainMenuRow Bar(const char* text) { return {0, K::BAR, 0, text, 0, 0, 0}; }
constexpr MainMenuRow Item(uint8_t depth, int32_t text, int32_t command, uint16_t flags = 0)
{
    return {depth, K::COMMAND, text, nullptr, command, flags, 0};
}
constexpr MainMenuRow Item(uint8_t depth, const char* text, int32_t command)
{
    return {depth, K::COMMAND, 0, text, command, 0, 0};
}
constexpr MainMenuRow SubMenu(uint8_t depth, int32_t text) { return {depth, K::SUB_MENU, text, nullptr, 0, MENU_ROW_OPENS_MENU, 0}; }
constexpr MainMenuRow SubMenu(uint8_t depth, const char* text) { return {depth, K::SUB_MENU, 0, text, 0, MENU_ROW_OPENS_MENU, 0}; }
constexpr MainMenuRow Separator(uint8_t depth) { return {depth, K::SEPARATOR, 0, nullptr, 0, MENU_ROW_OPENS_MENU, 0}; }
constexpr MainMenuRow DefaultPalette(int32_t text, uint16_t set)
{
    return {3, K::COMMAND, text, nullptr, MenuCommand::DEFAULT_PALETTE, 0, set};
}

using namespace MenuCommand;

constexpr MainMenuRow ROWS[] = {
    Bar(0x7B0022),
    Item(1, "About Tessarn3", ABOUT),
    Item(1, "Original TessarnII Credits", CREDITS),
    Item(1, "Original TessarnII Tutorial", TUTORIAL),
    Separator(1),
    Item(1, 0x7B0023, SCREENSHOT),

    Bar(0x7B0026),   // the file menu
    Item(1, 0x7B0027, OPEN_GAME),
    Separator(1),
    Item(1, 0x7B0028, SAVE),
    Item(1, 0x7B0029, SAVE_AS, MENU_ROW_SEND_VALUE),
    Separator(1),
    Item(1, 0x7B0006, LOAD_NEW_GAME, MENU_ROW_SEND_VALUE),
    Separator(1),
    Item(1, "&Resign", RESIGN),
    Separator(1),
    Item(1, 0x7B002A, EXIT, MENU_ROW_SEND_VALUE),

    Bar(0x7B000E),   // the game menu
    {1, K::PAUSE, PAUSE_TEXT_STOPPED, nullptr, 0, 0, 0},
    Item(1, 0x7B0016, TIME_COMPRESSION),
    Separator(1),
    Item(1, TRACK_TEXT_OFF, POINTER_TRACKING),
    Item(1, 0x7B0019, FOCUS_UNIT),
    Item(1, 0x7B0007, WAYPOINT_ORDERS),
    Item(1, "~Attack Targets", ATTACK_TARGETS),
    Item(1, "R~eplenish From Unit", REPLENISH),
    Separator(1),
    SubMenu(1, 0x7B002E),   // colours
    Item(2, 0x7B002F, SAVE_PALETTE),
    Item(2, 0x7B0030, LOAD_PALETTE),
    SubMenu(2, 0x7B0031),   // the default palettes, each loading its set
    DefaultPalette(0x7B000F, 0),
    DefaultPalette(0x7B0010, 1),
    DefaultPalette(0x7B0011, 2),
    DefaultPalette(0x7B0012, 3),
    DefaultPalette(0x7B0013, 4),
    SubMenu(2, 0x7B0032),   // window and text colours
    Item(3, 0x7B0033, WINDOW_COLOURS),
    Item(3, 0x7B0034, TEXT_COLOURS),
    Item(2, 0x7B0035, MAP_COLOURS),
    Item(2, 0x7B0009, WEATHER_COLOURS),
    Item(2, 0x7B0036, TACTICAL_COLOURS),
    SubMenu(1, 0x7B0038),   // symbol sets
    Item(2, 0x7B0039, SYMBOL_SET_2),
    Item(2, 0x7B003A, SYMBOL_SET_1),
    Separator(1),
    Item(1, 0x7B000B, GAME_OPTIONS),

    Bar("~Mission"),
    Item(1, "~Create Mission", CREATE_MISSION),
    Item(1, "~Edit Mission", EDIT_MISSIONS),
    Separator(1),
    Item(1, "~Add Reference Point", ADD_REFERENCE_POINT),
    Item(1, "~Move Reference Point", MOVE_REFERENCE_POINT),
    Item(1, "~Delete Reference Point  ", DELETE_REFERENCE_POINT),   // the two blanks are part of the text

    // The window menu: the game's own windows, then one entry per open window.
    {0, K::WINDOW_MENU, 0x7B000D, nullptr, 0, 0, 0},
    Item(1, 0x7B001A, CLOCK),
    Item(1, 0x7B001B, UNIT_STATUS),
    Item(1, 0x7B002D, DATABASE),
    Item(1, "Order of ~Battle", ORDER_OF_BATTLE),
    Separator(1),
    SubMenu(1, "~Legend"),
    Item(2, 0x7B001C, SYMBOL_LEGEND),
    Item(2, 0x7B001D, MAP_COLOUR_LEGEND),
    Item(2, 0x7B001E, TACTICAL_COLOUR_LEGEND),
    Item(2, 0x7B001F, WEATHER_COLOUR_LEGEND),
    Separator(1),
    Item(1, 0x7B0020, MESSAGE_LOG),
    Item(1, 0x7B0003, SIDE_ORDERS),
    Item(1, 0x7B002C, SCENARIO_DESCRIPTION),
    Separator(1),
    {1, K::CLOSE_WINDOW, 0x7B0002, nullptr, 0, 0, 0},
    Separator(1),
};

}  // namespace main_menu_rows

const MainMenuRow* MainMenuRows()
{
    return main_menu_rows::ROWS;
}

size_t MainMenuRowCount()
{
    return std::size(main_menu_rows::ROWS);
}
