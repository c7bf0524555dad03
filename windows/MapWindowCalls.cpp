// MapWindowCalls.cpp: the installed map-window calls and their stand-ins.
#include "windows/MapWindowCalls.h"

#include "bridge/PlayerSide.h"
#include "simulation/TimeCompression.h"
#include "units/UnitDetectionCalls.h"
#include "windows/PictureMessageBox.h"
#include "windows/StandInMainWindow.h"

namespace {

MapWindowCalls gMapWindowCallsCalls;

}  // namespace

MapWindowCalls SetMapWindowCalls(const MapWindowCalls& calls)
{
    const MapWindowCalls previous = gMapWindowCallsCalls;
    gMapWindowCallsCalls = calls;
    return previous;
}

const MapWindowCalls& GetMapWindowCalls()
{
    return gMapWindowCallsCalls;
}

namespace MapWindowCall {

UI_WINDOW* MakeMainWindow()
{
    return gMapWindowCallsCalls.makeMainWindow != nullptr ? gMapWindowCallsCalls.makeMainWindow() : new StandInMainWindow;
}

void SaveScreenshot()
{
    if (gMapWindowCallsCalls.saveScreenshot != nullptr)
        gMapWindowCallsCalls.saveScreenshot();
}

void CancelMapTool()
{
    if (gMapWindowCallsCalls.cancelMapTool != nullptr)
        gMapWindowCallsCalls.cancelMapTool();
}

void TogglePause()
{
    if (gMapWindowCallsCalls.togglePause != nullptr) {
        gMapWindowCallsCalls.togglePause();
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
    if (gMapWindowCallsCalls.openLoadFileDialog != nullptr)
        gMapWindowCallsCalls.openLoadFileDialog();
}

void SetZoomWindowTitle(UI_WIDGET* zoomWindow, const char* title)
{
    if (gMapWindowCallsCalls.setZoomWindowTitle != nullptr)
        gMapWindowCallsCalls.setZoomWindowTitle(zoomWindow, title);
}

void RemoveWindowMenuItem(UI_WIDGET* mainWindow, uint16_t windowType)
{
    if (gMapWindowCallsCalls.removeWindowMenuItem != nullptr)
        gMapWindowCallsCalls.removeWindowMenuItem(mainWindow, windowType);
}

void AddWindowMenuItem(UI_WIDGET* mainWindow, UI_WIDGET* window)
{
    if (gMapWindowCallsCalls.addWindowMenuItem != nullptr)
        gMapWindowCallsCalls.addWindowMenuItem(mainWindow, window);
}

void SetPauseItemText(int32_t textNumber)
{
    if (gMapWindowCallsCalls.setPauseItemText != nullptr)
        gMapWindowCallsCalls.setPauseItemText(textNumber);
}

void OpenOverviewWindow()
{
    if (gMapWindowCallsCalls.openOverviewWindow != nullptr)
        gMapWindowCallsCalls.openOverviewWindow();
}

}  // namespace MapWindowCall
