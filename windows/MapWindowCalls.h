// MapWindowCalls.h: the callers through which the windows reach the map
// windows, which sit above them: the main window across the top of the
// screen, the screenshot of Alt-F1, the cancel of the map tools, the pause
// switch, the Load File road, the main zoom window's title, the main window's
// window menu and its pause item's text. The map windows install the calls
// in WindowsCalls (WindowsCalls.h). Until they do, a small main window stands
// in (StandInMainWindow): one text line at the top of the screen, Alt-X asks
// to quit, F12 switches the pause.
#pragma once

#include <cstdint>

class UI_WIDGET;
class UI_WINDOW;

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
