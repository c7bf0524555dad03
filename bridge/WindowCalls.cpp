// WindowCalls.cpp: the installed window calls and the closing of the game
// windows.
#include "bridge/WindowCalls.h"

#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WIDGET.h"

Seam<WindowCalls>& WindowCallsSeam()
{
    static Seam<WindowCalls> seam;
    return seam;
}

namespace Scen2ui {

void CloseGameWindows()
{
    if (WindowCallsSeam().Get().closeGameWindows != nullptr)
        WindowCallsSeam().Get().closeGameWindows();
    if (UI_WIDGET::inputManager != nullptr)
        UI_WIDGET::inputManager->SendToDevice(UI_MOUSE_EVENT, UI_POINTER_BUSY);
}

}  // namespace Scen2ui
