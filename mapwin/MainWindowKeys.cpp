// MainWindowKeys.cpp: the main window's keys, the pause switch, the
// close-window item and the notices addressed to the main window.
#include "mapwin/Main_Window.h"
#include "mapwin/MenuCommands.h"

#include "bridge/Notice.h"
#include "bridge/UI2SIDE.h"
#include "bridge/ui2game.h"
#include "core/ErrorReport.h"
#include "mapwin/MapToolCancel.h"
#include "mapwin/Map_Window.h"
#include "mapwin/Screenshot.h"
#include "simulation/TimeCompression.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_CLIP_LIST.h"
#include "widgets/UI_POPUP_MENU.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/StandInMainWindow.h"

namespace main_window_keys {

constexpr const char* WEAPONS_FREE_TEXT = "ALERT:  weapons free, repeat, weapons free.";
constexpr uint16_t ALERT_CLASS = 0x20;
constexpr uint8_t WEAPONS_FREE = 1;
constexpr const char* ANIMATIONS_ON = "Animations now ON";
constexpr const char* ANIMATIONS_OFF = "Animations now OFF";
constexpr int32_t BOOK_TEXT = 0x40003;   // the book's topic while the main window is current

// The framework's window flag of a window that must stay open.
constexpr uint16_t WINDOW_MUST_STAY = 0x200;
// The position from the front of the window the close item closes: the
// main window and the menu's pop-up stand before it.
constexpr int FRONT_WINDOW_TO_CLOSE = 3;

UI_RECT Shrunk(const UI_RECT& r)
{
    return UI_RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

void FlipAnimations()
{
    uint8_t* const animations =
        gAnimations != nullptr ? gAnimations : gInterface != nullptr ? &gInterface->animations : nullptr;
    if (animations == nullptr)
        return;
    *animations = *animations != 0 ? 0 : 1;
    PostToMessageLog(*animations != 0 ? ANIMATIONS_ON : ANIMATIONS_OFF);
}

}  // namespace main_window_keys

uint8_t* gAnimations = nullptr;

bool Main_Window::TakeNotice(const UI_MESSAGE& event)
{
    if (event.type != EVENT_NOTICE)
        return false;
    // Its menus' own: the pause switch and the pause item's text, and its
    // window menu's entries.
    if (IsNotice(event, NoticeCode::TOGGLE_PAUSE)) {
        TogglePause();
        return true;
    }
    if (IsNotice(event, NoticeCode::PAUSE_ITEM_TEXT)) {
        SetPauseItemText(event.data[0]);
        return true;
    }
    if (IsNotice(event, NoticeCode::WINDOW_MENU_REMOVE) || IsNotice(event, NoticeCode::WINDOW_MENU_ADD)) {
        const auto* change = static_cast<const WindowMenuNotice*>(event.pointer);
        if (change != nullptr && change->mainWindow == this) {
            if (IsNotice(event, NoticeCode::WINDOW_MENU_ADD))
                AddWindowMenuItem(change->window);
            else
                RemoveWindowMenuItem(change->windowType);
        }
        return true;
    }
    // For the map windows as a whole: the screenshot and the map tool's
    // cancel.
    if (IsNotice(event, NoticeCode::SAVE_SCREENSHOT)) {
        TakeScreenShot();
        return true;
    }
    if (IsNotice(event, NoticeCode::CANCEL_MAP_TOOL)) {
        CancelActiveMapTool();
        return true;
    }
    // The game's as a whole, which every main window takes alike.
    return TakeMainWindowNotice(event);
}

int32_t Main_Window::Event(UI_MESSAGE* event)
{
    if (TakeNotice(*event))
        return event->code;
    const int32_t code = MapEvent(event, UI_ID_WINDOW);
    if (event->type == UI_KEY_EVENT) {
        switch (event->code) {
        case BACKQUOTE_KEY_CODE:
            UI2SIDE::SetMissionSetting(main_window_keys::WEAPONS_FREE, 0);
            ui2game::PostGameMessage(0, 0, main_window_keys::WEAPONS_FREE_TEXT, 0, main_window_keys::ALERT_CLASS, static_cast<char>(main_window_keys::ALERT_CLASS),
                                     nullptr, 0);
            break;
        case ALT_X_KEY_CODE:
            AskConfirmation(EXIT_CONFIRMATION_TITLE, &ConfirmExit);
            break;
        case V_KEY_CODE:
            main_window_keys::FlipAnimations();
            break;
        case PAD_MINUS_KEY_CODE:
            StepTimeCompression(-1);
            break;
        case PAD_5_KEY_CODE:
            SwitchPointerTracking(trackItem);
            break;
        case PAD_PLUS_KEY_CODE:
            StepTimeCompression(1);
            break;
        case ALT_F1_KEY_CODE:
            // The Interface's step has written this one already when it
            // handed the key on.
            if (!Interface::ScreenshotTaken())
                TakeScreenShot();
            break;
        case F12_KEY_CODE:
            TogglePause();
            break;
        case PAD_ENTER_KEY_CODE:
            PushRealTime();
            EndRealTimeLock();
            break;
        default:
            break;
        }
    }

    if (code == UI_CODE_DRAW_CURRENT) {
        SetGameBookTopicFromText(main_window_keys::BOOK_TEXT);
        return UI_WINDOW::Event(event);
    }
    if (code != UI_CODE_CHANGED && code != UI_CODE_LAYOUT)
        return UI_WINDOW::Event(event);

    // The region list again: the window's rectangle less what its support
    // and client children take.
    const bool topLevel = IsTopLevel();
    clipList.DeleteAll();
    UI_WIDGET::Event(event);
    if ((status & UI_STATUS_MAXIMIZED) && !topLevel && (windowFlags & UI_WINDOW_IN_WINDOW))
        screenRect = clipRect;
    const bool shrink = ((flags & UI_FLAG_BORDER) && topLevel) || (windowFlags & UI_WINDOW_MODAL);
    clipList.InsertBefore(nullptr, new UI_CLIP_RECT(screenNumber, shrink ? main_window_keys::Shrunk(screenRect) : screenRect));
    for (UI_NODE* node = supportList.head; node != nullptr; node = node->next) {
        auto* object = static_cast<UI_WIDGET*>(node);
        object->Event(event);
        if (object->windowFlags & UI_WINDOW_FILL_PARENT) {
            clipList.DeleteAll();
            clipList.InsertBefore(nullptr, new UI_CLIP_RECT(screenNumber, object->screenRect));
        } else if (object->flags & UI_FLAG_TAKES_ROOM) {
            clipList.Cut(screenNumber, object->screenRect, topLevel ? 1 : 0);
        }
    }
    for (UI_NODE* node = head; node != nullptr; node = node->next) {
        auto* object = static_cast<UI_WIDGET*>(node);
        object->Event(event);
        if (object->flags & UI_FLAG_TAKES_ROOM)
            clipList.Cut(screenNumber, object->screenRect, topLevel ? 1 : 0);
    }
    return code;
}

void Main_Window::TogglePause()
{
    ApplyPauseSwitch(pauseItem);
}

int32_t PauseItemCommand(UI_WIDGET* item, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code == UI_CODE_SELECT)
        ApplyPauseSwitch(item);
    return code;
}

int32_t CloseFrontWindowCommand(UI_WIDGET* /*item*/, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT || UI_WIDGET::desktop == nullptr)
        return code;
    UI_WIDGET* window = UI_WIDGET::desktop->First();
    for (int position = 1; window != nullptr && position < main_window_keys::FRONT_WINDOW_TO_CLOSE; ++position)
        window = static_cast<UI_WIDGET*>(window->next);
    if (window == nullptr || (window->windowFlags & main_window_keys::WINDOW_MUST_STAY) != 0)
        return code;
    UI_WIDGET::desktop->Remove(window);
    delete window;
    return code;
}
