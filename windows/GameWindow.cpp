// GameWindow.cpp: the close request of the game's windows.
#include "windows/GameWindow.h"

#include "widgets/KeyTranslation.h"
#include "widgets/UI_INPUT_MANAGER.h"

void PostCloseRequest(UI_WIDGET* window, CloseOrder order, int32_t code)
{
    if (UI_WIDGET::inputManager == nullptr)
        return;
    UI_MESSAGE close(UI_CODE_CLOSE);
    close.code = code;
    close.pointer = window;
    UI_WIDGET::inputManager->Put(&close, static_cast<int32_t>(order));
}

bool IsEscKey(const UI_MESSAGE& event)
{
    return event.type == UI_KEY_EVENT && event.code == ESC_KEY_CODE;
}

void GameWindow::RequestClose(CloseOrder order, int32_t code)
{
    PostCloseRequest(this, order, code);
}

bool GameWindow::CloseOnEsc(const UI_MESSAGE& event, CloseOrder order)
{
    if (!IsEscKey(event))
        return false;
    RequestClose(order);
    return true;
}
