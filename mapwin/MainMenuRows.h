// MainMenuRows.h: the main window's menus as rows, one item a row, in the
// order the menu bar shows them: each row's depth (0 a menu of the bar, 1 an
// item of its pull-down, 2 and 3 the items of a sub-menu), what the item is,
// its text, the command it sends MainMenuCommand (MenuCommands.h) and its
// flags. Main_Window's constructor walks them; nowhere else are the menus
// written.
#pragma once

#include <cstddef>
#include <cstdint>

// What a row makes.
enum class MenuRowKind : uint8_t {
    BAR,            // a menu of the bar; its items follow at depth 1
    WINDOW_MENU,    // the bar's window menu, which the open windows' entries join
    COMMAND,        // an ordinary item: MainMenuCommand with the row's command
    SUB_MENU,       // an item that only opens the sub-menu of the deeper rows after it
    SEPARATOR,
    PAUSE,          // the pause item, with its own callback (PauseItemCommand)
    CLOSE_WINDOW,   // the close-window item, with its own callback (CloseFrontWindowCommand)
};

// One item of the menus. Its text is a text resource (textNumber) or, when
// literal is set, that text as written.
struct MainMenuRow {
    uint8_t depth;
    MenuRowKind kind;
    int32_t textNumber;
    const char* literal;
    int32_t command;       // MenuCommand value of a COMMAND row; 0 for the others
    uint16_t flags;        // the item's flag word (MENU_ROW_* below)
    uint16_t windowType;   // the item's window-type field: the set a default palette item loads
};

// The flag words the rows use beyond 0: a sub-menu item and every separator
// carry OPENS_MENU; three items of the file menu carry SEND_VALUE, as the
// framework defines it.
constexpr uint16_t MENU_ROW_OPENS_MENU = 0x40;
constexpr uint16_t MENU_ROW_SEND_VALUE = 0x200;

// The rows, and how many there are.
const MainMenuRow* MainMenuRows();
size_t MainMenuRowCount();
