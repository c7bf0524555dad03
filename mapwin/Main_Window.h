// Main_Window.h: the main window (window type 1), the strip across the top of
// the screen that carries the game's menu bar: five pull-down menus whose
// items end in MainMenuCommand (MenuCommands.h), the pause item and the
// close-window item; the fifth menu ends with one entry per open window.
// Its keys and the pause switch are in MainWindowKeys.cpp.
#pragma once

#include <cstdint>

#include "widgets/UI_WINDOW.h"

class UI_SCREEN;
class UI_MENU_BAR;
class UI_MENU_BAR_ITEM;
class UI_MENU_ITEM;

class Main_Window : public UI_WINDOW {
public:
    // The window across the top of the display with the whole menu tree, not
    // yet on the desktop.
    explicit Main_Window(UI_SCREEN* display);
    ~Main_Window() override;

    // The main window's keys, then the framework's window handling.
    int32_t Event(UI_MESSAGE* event) override;

    // Appends window's entry to the window menu (its title as it is now)
    // and brings the main window to the front.
    void AddWindowMenuItem(UI_WIDGET* window);
    // Removes the first entry of that window type; none: nothing.
    void RemoveWindowMenuItem(uint16_t type);
    // The first entry of that window type takes text; none: nothing.
    void SetWindowMenuItemText(uint16_t type, const char* text);
    // The pause switch on pauseItem.
    void TogglePause();

    UI_MENU_ITEM* pauseItem = nullptr;      // the game menu's pause / resume item
    UI_MENU_ITEM* trackItem = nullptr;      // the game menu's pointer-tracking item
    UI_MENU_BAR* menuBar = nullptr;         // the menu bar, the only direct child
    UI_MENU_BAR_ITEM* windowMenu = nullptr; // the fifth pull-down, one entry per open window
};
