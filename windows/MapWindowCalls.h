// MapWindowCalls.h: the calls from the windows into the map windows, which
// sit above them: the main window across the top of the screen, the screenshot
// of Alt-F1, the cancel of the map tools, the pause switch, the Load File
// road, the main zoom window's title, the main window's window menu and its
// pause item's text. The map windows install them. Until they do, a small
// main window stands in (StandInMainWindow): one text line at the top of the
// screen, Alt-X asks to quit, F12 switches the pause.
#pragma once

#include <cstdint>

#include "core/Seam.h"

class UI_WIDGET;
class UI_WINDOW;

struct MapWindowCalls {
    // The window across the top of the screen (window type 1), not yet on
    // the desktop; null when none can be made.
    UI_WINDOW* (*makeMainWindow)() = nullptr;
    // Writes the screen to the next free screenshot file.
    void (*saveScreenshot)() = nullptr;
    // The cancel of the one map tool object.
    void (*cancelMapTool)() = nullptr;
    // Pauses or resumes the game.
    void (*togglePause)() = nullptr;
    // The file dialog over the saved games; a chosen file starts.
    void (*openLoadFileDialog)() = nullptr;
    // Gives the main zoom window (type 10) a new title: its title bar's text
    // and its icon's title.
    void (*setZoomWindowTitle)(UI_WIDGET* zoomWindow, const char* title) = nullptr;
    // The main window's window menu, one entry per open window: removes the
    // first entry of the window type (none: nothing); adds window's entry,
    // which shows the window's title as it is now.
    void (*removeWindowMenuItem)(UI_WIDGET* mainWindow, uint16_t windowType) = nullptr;
    void (*addWindowMenuItem)(UI_WIDGET* mainWindow, UI_WIDGET* window) = nullptr;
    // The pause item of the main window's menus shows the text resource
    // textNumber (the scenario start's choice between paused and running).
    void (*setPauseItemText)(int32_t textNumber) = nullptr;
    // A loaded game whose window layout made no main zoom window (type 10)
    // gets one over the whole map, while a map is loaded and a desktop is
    // there.
    void (*openOverviewWindow)() = nullptr;
};

// The installed calls; Set answers the ones it replaces.
Seam<MapWindowCalls>& MapWindowCallsSeam();

namespace MapWindowCall {
// Each installed call, or the stand-in's behaviour: the stand-in main
// window; nothing for the screenshot, the tool cancel, the Load File road,
// the zoom window's title, the window menu, the pause item's text and the
// overview;
// TogglePause switches the time-compression lock (on while the clock runs,
// off while it stands) and, pausing while the realism level holds
// REALISM_REAL_TIME, opens the Game Paused box (OpenGamePausedBox).
UI_WINDOW* MakeMainWindow();
void SaveScreenshot();
void CancelMapTool();
void TogglePause();
void OpenLoadFileDialog();
void SetZoomWindowTitle(UI_WIDGET* zoomWindow, const char* title);
void RemoveWindowMenuItem(UI_WIDGET* mainWindow, uint16_t windowType);
void AddWindowMenuItem(UI_WIDGET* mainWindow, UI_WIDGET* window);
void SetPauseItemText(int32_t textNumber);

void OpenOverviewWindow();
}  // namespace MapWindowCall
