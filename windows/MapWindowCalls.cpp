// MapWindowCalls.cpp: the installed map-window calls and their stand-ins.
#include "windows/MapWindowCalls.h"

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
    return gCalls.makeMainWindow != nullptr ? gCalls.makeMainWindow() : nullptr;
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
    if (gCalls.togglePause != nullptr)
        gCalls.togglePause();
}

void OpenLoadFileDialog()
{
    if (gCalls.openLoadFileDialog != nullptr)
        gCalls.openLoadFileDialog();
}

}  // namespace MapWindowCall
