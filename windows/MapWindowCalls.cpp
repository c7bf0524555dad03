// MapWindowCalls.cpp: the callers of the installed map-window calls and
// their stand-ins.
#include "windows/MapWindowCalls.h"

#include "bridge/PlayerSide.h"
#include "simulation/TimeCompression.h"
#include "units/UnitDetectionCalls.h"
#include "windows/PictureMessageBox.h"
#include "windows/StandInMainWindow.h"
#include "windows/WindowsCalls.h"

namespace MapWindowCall {

UI_WINDOW* MakeMainWindow()
{
    const WindowsCalls& calls = WindowsCallsSeam().Get();
    return calls.makeMainWindow != nullptr ? calls.makeMainWindow() : new StandInMainWindow;
}

void SaveScreenshot()
{
    if (WindowsCallsSeam().Get().saveScreenshot != nullptr)
        WindowsCallsSeam().Get().saveScreenshot();
}

void CancelMapTool()
{
    if (WindowsCallsSeam().Get().cancelMapTool != nullptr)
        WindowsCallsSeam().Get().cancelMapTool();
}

void TogglePause()
{
    if (WindowsCallsSeam().Get().togglePause != nullptr) {
        WindowsCallsSeam().Get().togglePause();
        return;
    }
    const bool pausing = !Game2UI2::IsTimeStopped();
    Game2UI2::SetTimeCompressionLock(pausing);
    // Under the real-time rule a pause is shown, and closing the box resumes.
    if (pausing && (DetectionOptions::GetRealismLevel() & REALISM_REAL_TIME) != 0)
        OpenGamePausedBox();
}

void OpenLoadFileDialog()
{
    if (WindowsCallsSeam().Get().openLoadFileDialog != nullptr)
        WindowsCallsSeam().Get().openLoadFileDialog();
}

void SetZoomWindowTitle(UI_WIDGET* zoomWindow, const char* title)
{
    if (WindowsCallsSeam().Get().setZoomWindowTitle != nullptr)
        WindowsCallsSeam().Get().setZoomWindowTitle(zoomWindow, title);
}

void RemoveWindowMenuItem(UI_WIDGET* mainWindow, uint16_t windowType)
{
    if (WindowsCallsSeam().Get().removeWindowMenuItem != nullptr)
        WindowsCallsSeam().Get().removeWindowMenuItem(mainWindow, windowType);
}

void AddWindowMenuItem(UI_WIDGET* mainWindow, UI_WIDGET* window)
{
    if (WindowsCallsSeam().Get().addWindowMenuItem != nullptr)
        WindowsCallsSeam().Get().addWindowMenuItem(mainWindow, window);
}

void SetPauseItemText(int32_t textNumber)
{
    if (WindowsCallsSeam().Get().setPauseItemText != nullptr)
        WindowsCallsSeam().Get().setPauseItemText(textNumber);
}

void OpenOverviewWindow()
{
    if (WindowsCallsSeam().Get().openOverviewWindow != nullptr)
        WindowsCallsSeam().Get().openOverviewWindow();
}

}  // namespace MapWindowCall
