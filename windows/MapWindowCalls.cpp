// MapWindowCalls.cpp: the installed map-window calls and their stand-ins.
#include "windows/MapWindowCalls.h"

#include "bridge/PlayerSide.h"
#include "simulation/TimeCompression.h"
#include "units/UnitDetectionCalls.h"
#include "windows/PictureMessageBox.h"
#include "windows/StandInMainWindow.h"

namespace {

MapWindowCalls gCalls;

}  // namespace

MapWindowCalls SetMapWindowCalls(const MapWindowCalls& calls)
{
    const MapWindowCalls previous = gCalls;
    gCalls = calls;
    return previous;
}

const MapWindowCalls& GetMapWindowCalls()
{
    return gCalls;
}

namespace MapWindowCall {

UI_WINDOW* MakeMainWindow()
{
    return gCalls.makeMainWindow != nullptr ? gCalls.makeMainWindow() : new StandInMainWindow;
}

void SaveScreenshot()
{
    if (gCalls.saveScreenshot != nullptr)
        gCalls.saveScreenshot();
}

void CancelMapTool()
{
    if (gCalls.cancelMapTool != nullptr)
        gCalls.cancelMapTool();
}

void TogglePause()
{
    if (gCalls.togglePause != nullptr) {
        gCalls.togglePause();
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
    if (gCalls.openLoadFileDialog != nullptr)
        gCalls.openLoadFileDialog();
}

void SetZoomWindowTitle(UI_WIDGET* zoomWindow, const char* title)
{
    if (gCalls.setZoomWindowTitle != nullptr)
        gCalls.setZoomWindowTitle(zoomWindow, title);
}

void RemoveWindowMenuItem(UI_WIDGET* mainWindow, uint16_t windowType)
{
    if (gCalls.removeWindowMenuItem != nullptr)
        gCalls.removeWindowMenuItem(mainWindow, windowType);
}

void AddWindowMenuItem(UI_WIDGET* mainWindow, UI_WIDGET* window)
{
    if (gCalls.addWindowMenuItem != nullptr)
        gCalls.addWindowMenuItem(mainWindow, window);
}

void SetPauseItemText(int32_t textNumber)
{
    if (gCalls.setPauseItemText != nullptr)
        gCalls.setPauseItemText(textNumber);
}

void OpenOverviewWindow()
{
    if (gCalls.openOverviewWindow != nullptr)
        gCalls.openOverviewWindow();
}

}  // namespace MapWindowCall
