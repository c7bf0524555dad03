// MapWindowCalls.cpp: the callers of the installed map-window calls and
// their stand-ins, and the notices to the main window and the main zoom
// window.
#include "windows/MapWindowCalls.h"

#include "bridge/Notice.h"
#include "bridge/WindowTypes.h"
#include "windows/StandInMainWindow.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"

namespace MapWindowCall {

UI_WINDOW* MakeMainWindow()
{
    const WindowsCalls& calls = WindowsCallsSeam().Get();
    return calls.makeMainWindow != nullptr ? calls.makeMainWindow() : new StandInMainWindow;
}

void SaveScreenshot()
{
    PostNotice(NoticeCode::SAVE_SCREENSHOT, 0);
}

void CancelMapTool()
{
    PostNotice(NoticeCode::CANCEL_MAP_TOOL, 0);
}

void TogglePause()
{
    // The game pauses whether or not a main window is there to show it.
    if (HasWindowOfType(UI_WIDGET::desktop, WINDOW_MAIN))
        PostNotice(NoticeCode::TOGGLE_PAUSE, 0);
    else
        SwitchGamePause();
}

void OpenLoadFileDialog()
{
    if (WindowsCallsSeam().Get().openLoadFileDialog != nullptr)
        WindowsCallsSeam().Get().openLoadFileDialog();
}

void SetZoomWindowTitle(const char* title)
{
    PostNotice(NoticeCode::ZOOM_WINDOW_TITLE, title);
}

void RemoveWindowMenuItem(UI_WIDGET* mainWindow, uint16_t windowType)
{
    WindowMenuNotice change;
    change.mainWindow = mainWindow;
    change.windowType = windowType;
    PostNotice(NoticeCode::WINDOW_MENU_REMOVE, &change);
}

void AddWindowMenuItem(UI_WIDGET* mainWindow, UI_WIDGET* window)
{
    WindowMenuNotice change;
    change.mainWindow = mainWindow;
    change.window = window;
    PostNotice(NoticeCode::WINDOW_MENU_ADD, &change);
}

void SetPauseItemText(int32_t textNumber)
{
    PostNotice(NoticeCode::PAUSE_ITEM_TEXT, textNumber);
}

void OpenOverviewWindow()
{
    if (WindowsCallsSeam().Get().openOverviewWindow != nullptr)
        WindowsCallsSeam().Get().openOverviewWindow();
}

}  // namespace MapWindowCall
