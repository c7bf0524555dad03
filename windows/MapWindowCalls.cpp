// MapWindowCalls.cpp: the installed map-window calls and their stand-ins.
#include "windows/MapWindowCalls.h"

#include "bridge/PlayerSide.h"
#include "simulation/TimeCompression.h"
#include "units/UnitDetectionCalls.h"
#include "windows/PictureMessageBox.h"
#include "windows/StandInMainWindow.h"

Seam<MapWindowCalls>& MapWindowCallsSeam()
{
    static Seam<MapWindowCalls> seam;
    return seam;
}

namespace MapWindowCall {

UI_WINDOW* MakeMainWindow()
{
    const MapWindowCalls& calls = MapWindowCallsSeam().Get();
    return calls.makeMainWindow != nullptr ? calls.makeMainWindow() : new StandInMainWindow;
}

void SaveScreenshot()
{
    if (MapWindowCallsSeam().Get().saveScreenshot != nullptr)
        MapWindowCallsSeam().Get().saveScreenshot();
}

void CancelMapTool()
{
    if (MapWindowCallsSeam().Get().cancelMapTool != nullptr)
        MapWindowCallsSeam().Get().cancelMapTool();
}

void TogglePause()
{
    if (MapWindowCallsSeam().Get().togglePause != nullptr) {
        MapWindowCallsSeam().Get().togglePause();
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
    if (MapWindowCallsSeam().Get().openLoadFileDialog != nullptr)
        MapWindowCallsSeam().Get().openLoadFileDialog();
}

void SetZoomWindowTitle(UI_WIDGET* zoomWindow, const char* title)
{
    if (MapWindowCallsSeam().Get().setZoomWindowTitle != nullptr)
        MapWindowCallsSeam().Get().setZoomWindowTitle(zoomWindow, title);
}

void RemoveWindowMenuItem(UI_WIDGET* mainWindow, uint16_t windowType)
{
    if (MapWindowCallsSeam().Get().removeWindowMenuItem != nullptr)
        MapWindowCallsSeam().Get().removeWindowMenuItem(mainWindow, windowType);
}

void AddWindowMenuItem(UI_WIDGET* mainWindow, UI_WIDGET* window)
{
    if (MapWindowCallsSeam().Get().addWindowMenuItem != nullptr)
        MapWindowCallsSeam().Get().addWindowMenuItem(mainWindow, window);
}

void SetPauseItemText(int32_t textNumber)
{
    if (MapWindowCallsSeam().Get().setPauseItemText != nullptr)
        MapWindowCallsSeam().Get().setPauseItemText(textNumber);
}

void OpenOverviewWindow()
{
    if (MapWindowCallsSeam().Get().openOverviewWindow != nullptr)
        MapWindowCallsSeam().Get().openOverviewWindow();
}

}  // namespace MapWindowCall
