// WindowCalls.cpp: the installed window calls and the closing of the game
// windows.
#include "bridge/WindowCalls.h"

#include "bridge/Notice.h"
#include "bridge/WindowTypes.h"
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
    PostNotice(NoticeCode::CLOSE_GAME_WINDOWS, 0);
    if (UI_WIDGET::inputManager != nullptr)
        UI_WIDGET::inputManager->SendToDevice(UI_MOUSE_EVENT, UI_POINTER_BUSY);
}

void StartScenarioSelection()
{
    PostNotice(NoticeCode::SCENARIO_SELECTION, 0);
}

}  // namespace Scen2ui
