// MapWindowCalls.h: the callers through which the windows reach the map
// windows, which sit above them. Through calls the map windows install in
// WindowsCalls (WindowsCalls.h): the main window across the top of the
// screen, the Load File road and the overview. What only tells the main
// window goes to it as a notice (bridge/Notice.h, WINDOW_MAIN): the
// screenshot of Alt-F1, the cancel of the map tools, the pause switch, the
// main window's window menu and its pause item's text; the main zoom
// window's title goes to it (WINDOW_MAIN_ZOOM) the same way. Until the map windows
// install theirs, a small main window stands in (StandInMainWindow): one
// text line at the top of the screen, Alt-X asks to quit, F12 switches the
// pause.
#pragma once

#include <cstdint>

class UI_WIDGET;
class UI_WINDOW;

namespace MapWindowCall {
// Each installed call, or the stand-in's behaviour: the stand-in main
// window; nothing for the Load File road and the overview.
UI_WINDOW* MakeMainWindow();
void OpenLoadFileDialog();
void OpenOverviewWindow();

// The notice to the main zoom window (ZOOM_WINDOW_TITLE): its title bar and
// its icon show title; nothing without a main zoom window on the desktop.
void SetZoomWindowTitle(const char* title);

// The notices to the main window (SAVE_SCREENSHOT, CANCEL_MAP_TOOL,
// TOGGLE_PAUSE, WINDOW_MENU_REMOVE, WINDOW_MENU_ADD, PAUSE_ITEM_TEXT); the
// stand-in main window takes only the pause. Without a main window on the
// desktop nothing happens, but for TogglePause, which then switches the pause
// itself (SwitchGamePause, StandInMainWindow.h). The window menu's notices
// name the main window given, which alone takes them.
void SaveScreenshot();
void CancelMapTool();
void TogglePause();
void RemoveWindowMenuItem(UI_WIDGET* mainWindow, uint16_t windowType);
void AddWindowMenuItem(UI_WIDGET* mainWindow, UI_WIDGET* window);
void SetPauseItemText(int32_t textNumber);
}  // namespace MapWindowCall
