// WindowCalls.cpp: the installed window calls and the closing of the game
// windows.
#include "bridge/WindowCalls.h"

#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WIDGET.h"

namespace {
WindowCalls gWindowCalls;
}  // namespace

WindowCalls SetWindowCalls(const WindowCalls& calls)
{
    const WindowCalls previous = gWindowCalls;
    gWindowCalls = calls;
    return previous;
}

const WindowCalls& GetWindowCalls()
{
    return gWindowCalls;
}

namespace Scen2ui {

void CloseGameWindows()
{
    if (gWindowCalls.closeGameWindows != nullptr)
        gWindowCalls.closeGameWindows();
    if (UI_WIDGET::inputManager != nullptr)
        UI_WIDGET::inputManager->SendToDevice(UI_MOUSE_EVENT, UI_POINTER_BUSY);
}

}  // namespace Scen2ui
