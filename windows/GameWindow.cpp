// GameWindow.cpp: the close request of the game's windows, their one
// handling of the Esc key, and the end of a window's own text field and
// icon.
#include "windows/GameWindow.h"

#include "bridge/WindowTypes.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace game_window {

bool IsEscKey(const UI_MESSAGE& event)
{
    return event.type == UI_KEY_EVENT && event.code == ESC_KEY_CODE;
}

// Whether the control that has the focus in window, followed down through
// the windows that hold it, is a field the player types into: the minus and
// plus keys are its characters there.
bool TypesText(const UI_WINDOW& window)
{
    UI_WIDGET* focus = window.Current();
    while (focus != nullptr) {
        if ((focus->HasClass(UI_ID_STRING_FIELD) || focus->HasClass(UI_ID_TEXT_FIELD)) &&
            (focus->flags & UI_FLAG_VIEW_ONLY) == 0)
            return true;
        const auto* holder = dynamic_cast<const UI_WINDOW*>(focus);
        if (holder == nullptr || holder->Current() == focus)
            break;
        focus = holder->Current();
    }
    return false;
}

// The main window's keys that act whatever window has the focus: the pause
// (F12), the exit question (Alt-X) and the time compression's steps (the
// keypad's - and +, unless a field takes them as characters).
bool IsMainWindowKey(const UI_MESSAGE& event, const UI_WINDOW& window)
{
    if (event.type != UI_KEY_EVENT)
        return false;
    switch (event.code) {
    case F12_KEY_CODE:
        return (event.keyData.shifts & (UI_SHIFT_CTRL | UI_SHIFT_ALT)) == 0;
    case ALT_X_KEY_CODE:
        return (event.keyData.shifts & UI_SHIFT_ALT) != 0;
    case PAD_MINUS_KEY_CODE:
    case PAD_PLUS_KEY_CODE:
        return (event.keyData.shifts & (UI_SHIFT_CTRL | UI_SHIFT_ALT)) == 0 && !TypesText(window);
    default:
        return false;
    }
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
    if (!KeepsMainWindowKeys() && game_window::IsMainWindowKey(*event, *this)) {
        UI_WIDGET* mainWindow = nullptr;
        if (FindWindowByType(desktop, WINDOW_MAIN, mainWindow) && mainWindow != nullptr && mainWindow != this)
            return mainWindow->Event(event);
    }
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
