// GameWindow.cpp: the close request of the game's windows, their one
// handling of the Esc key, and the end of a window's own text field and
// icon.
#include "windows/GameWindow.h"

#include "widgets/KeyTranslation.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "windows/WindowSetup.h"

namespace game_window {

bool IsEscKey(const UI_MESSAGE& event)
{
    return event.type == UI_KEY_EVENT && event.code == ESC_KEY_CODE;
}

}  // namespace game_window

void PostCloseRequest(UI_WIDGET* window, CloseOrder order, int32_t code)
{
    if (UI_WIDGET::inputManager == nullptr)
        return;
    UI_MESSAGE close(UI_CODE_CLOSE);
    close.code = code;
    close.pointer = window;
    UI_WIDGET::inputManager->Put(&close, static_cast<int32_t>(order));
}

bool CloseTopLevelOnEsc(UI_WIDGET& field, const UI_MESSAGE& event)
{
    if (!game_window::IsEscKey(event))
        return false;
    // The request names the field's window: the desktop closes the front
    // window only for a request that names it (or names nothing), and one
    // naming the field itself would be dropped there.
    PostCloseRequest(field.TopLevel(), CloseOrder::NEXT);
    return true;
}

int32_t GameWindow::Event(UI_MESSAGE* event)
{
    if (game_window::IsEscKey(*event) && OnEsc(*event) == EscKey::KEPT)
        return UI_KEY_EVENT;
    return WindowEvent(event);
}

void GameWindow::RequestClose(CloseOrder order, int32_t code)
{
    PostCloseRequest(this, order, code);
}

EscKey GameWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    RequestClose(CloseOrder::NEXT);
    return EscKey::PASS_ON;
}

EscKey GameWindow::CloseUnlessMinimised()
{
    if (!Minimised())
        RequestClose(CloseOrder::NEXT);
    return EscKey::PASS_ON;
}

void GameWindow::DeleteFieldAndIcon(UI_TEXT_FIELD*& field, UI_WIDGET* iconButton)
{
    Remove(field);
    delete field;
    field = nullptr;
    DeleteMinimisedIcon(this, iconButton);
}
