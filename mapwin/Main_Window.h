// Main_Window.h: the main window (window type 1), the strip across the top of
// the screen that carries the game's menu bar: five pull-down menus, built
// from their rows (MainMenuRows.h), whose items end in MainMenuCommand
// (MenuCommands.h), the pause item and the close-window item; the fifth menu
// ends with one entry per open window. Its keys, the pause switch and the
// notices it takes (its menus', the map windows' screenshot and tool cancel,
// and the game's as a whole) are in MainWindowKeys.cpp. At the end: the
// desktop's main window found, and the call the windows below make it
// through.
#pragma once

#include <cstdint>

#include "widgets/UI_WINDOW.h"

class UI_SCREEN;
class UI_MENU_BAR;
class UI_MENU_BAR_ITEM;
class UI_MENU_ITEM;

// A window-menu entry sends MenuCommand::WINDOW_ENTRY, which brings its
// window to the front.
// The longest title a window-menu entry shows, in characters.
constexpr int32_t WINDOW_ENTRY_TITLE_MAX = 254;

class Main_Window : public UI_WINDOW {
public:
    // The window across the top of the display (its width, one text line
    // less 3 pixels high, in pixels) with the whole menu tree, made from the
    // menu rows in their order, not yet on the desktop. The menu texts come
    // from the resource loader and are released once every item holds its
    // copy; a text that cannot be had shows its resource number instead, so
    // that its item can still be chosen.
    explicit Main_Window(UI_SCREEN* display);
    ~Main_Window() override;

    // The notices addressed to it (TakeNotice), the main window's keys, then
    // the framework's window handling.
    int32_t Event(UI_MESSAGE* event) override;
    // The notices addressed to the main window (bridge/Notice.h): its menus'
    // own (the pause switch and the pause item's text, the window menu's
    // entries of a change naming this window), the screenshot and the map
    // tool's cancel it takes for the map windows, and the game's as a whole
    // (TakeMainWindowNotice). True when event was one of them.
    bool TakeNotice(const UI_MESSAGE& event);

    // Appends window's entry to the window menu: its title as it is now (at
    // most 254 characters; "Untitled" for a window without one), with the
    // window's type, choosing it brings that window to the front. Then the
    // main window comes to the front. Nothing for a null window.
    void AddWindowMenuItem(UI_WIDGET* window);
    // Removes and deletes the first window entry of that window type (compared
    // as 16-bit unsigned values), then brings the main window to the front;
    // the menu's fixed items are never taken. No entry: only the bringing.
    void RemoveWindowMenuItem(uint16_t type);
    // The first window entry of that window type takes text; none: nothing.
    void SetWindowMenuItemText(uint16_t type, const char* text);
    // The pause switch on pauseItem.
    void TogglePause();
    // The pause item shows text resource textNumber (fetched and released
    // around the change). Nothing without the item or without that text.
    void SetPauseItemText(int32_t textNumber);

    // The first window entry of that window type, null when there is none.
    UI_MENU_ITEM* FindWindowMenuItem(uint16_t type) const;

    UI_MENU_ITEM* pauseItem = nullptr;      // the game menu's pause / resume item
    UI_MENU_ITEM* trackItem = nullptr;      // the game menu's pointer-tracking item
    UI_MENU_BAR* menuBar = nullptr;         // the menu bar, the only direct child
    UI_MENU_BAR_ITEM* windowMenu = nullptr; // the fifth pull-down, one entry per open window
};

// The desktop's main window: the first window of type WINDOW_MAIN on the
// desktop when it is a Main_Window. Null without a desktop, without a main
// window, or when that first window is another kind (a stand-in), which keeps
// no menus.
Main_Window* DesktopMainWindow();

// The call the map windows install for the windows below them.
// A new main window on the display of the framework, not yet on the desktop.
UI_WINDOW* MakeMainWindow();
