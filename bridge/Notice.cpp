// Notice.cpp: the delivery of notices to the desktop's windows.
#include "bridge/Notice.h"

#include <cstddef>
#include <vector>

#include "bridge/WindowTypes.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WIDGET.h"
#include "widgets/UI_WINDOW.h"

namespace notice {

// Whether window is still one of the desktop's windows that code reaches:
// one that took an earlier notice may have closed another (and a new window
// may stand at its address).
bool StillOnDesktop(const UI_WIDGET* window, NoticeCode code)
{
    return IsOnDesktop(window) && NoticeTakes(code, window->windowType);
}

// Gives the notice to the addressees, as PostNotice says.
void Deliver(NoticeCode code, int32_t value, const void* data)
{
    UI_WINDOW* const desktop = UI_WIDGET::desktop;
    if (desktop == nullptr)
        return;
    // The addressees as the desktop holds them now, so that a window that
    // opens or closes on the way changes nothing of the round. A notice has
    // one or two as a rule (the map windows post one a symbol as they draw):
    // the first few are kept without an allocation.
    constexpr size_t KEPT_INLINE = 8;
    UI_WIDGET* firstFew[KEPT_INLINE];
    std::vector<UI_WIDGET*> theRest;
    size_t count = 0;
    for (UI_WIDGET* w = desktop->First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next)) {
        if (!NoticeTakes(code, w->windowType))
            continue;
        if (count < KEPT_INLINE)
            firstFew[count] = w;
        else
            theRest.push_back(w);
        ++count;
    }
    for (size_t i = 0; i < count; ++i) {
        UI_WIDGET* const window = i < KEPT_INLINE ? firstFew[i] : theRest[i - KEPT_INLINE];
        // Nothing has run before the first: only a later one may be gone.
        if (i > 0 && (UI_WIDGET::desktop != desktop || !StillOnDesktop(window, code)))
            continue;
        UI_MESSAGE notice(EVENT_NOTICE);
        notice.code = static_cast<int32_t>(code);
        notice.data[0] = value;
        notice.pointer = const_cast<void*>(data);   // read only by the takers
        window->Event(&notice);
    }
}

}  // namespace notice

bool NoticeTakes(NoticeCode code, uint16_t windowType)
{
    switch (code) {
    // About a unit, or the map window being drawn: the map windows.
    case NoticeCode::UNIT_DELETED:
    case NoticeCode::POINT_OF_INTEREST:
    case NoticeCode::MAP_ARC:
    case NoticeCode::MAP_ICON:
        return IsMapWindowType(windowType);
    case NoticeCode::CLOCK_CHANGED:
        return windowType == WINDOW_GAME_CLOCK;
    case NoticeCode::ANIMATION_CUE:
        return windowType == WINDOW_ANIMATION;
    case NoticeCode::ZOOM_WINDOW_TITLE:
        return windowType == WINDOW_MAIN_ZOOM;
    // The main window's menus.
    case NoticeCode::TOGGLE_PAUSE:
    case NoticeCode::PAUSE_ITEM_TEXT:
    case NoticeCode::WINDOW_MENU_REMOVE:
    case NoticeCode::WINDOW_MENU_ADD:
    // The game as a whole, and the map tool and the screen, which the main
    // window takes for the map windows.
    case NoticeCode::UPDATE_WINDOWS:
    case NoticeCode::MOVIE_MAKER_TICK:
    case NoticeCode::LOADING:
    case NoticeCode::MESSAGE_LOG_LINE:
    case NoticeCode::CLOSE_GAME_WINDOWS:
    case NoticeCode::SET_UP_SCENARIO_START:
    case NoticeCode::SCENARIO_SELECTION:
    case NoticeCode::EVALUATION_TEXT:
    case NoticeCode::REFRESH_CHILD_WINDOWS:
    case NoticeCode::SAVE_SCREENSHOT:
    case NoticeCode::CANCEL_MAP_TOOL:
        return windowType == WINDOW_MAIN;
    }
    return false;
}

void PostNotice(NoticeCode code, int32_t value)
{
    notice::Deliver(code, value, nullptr);
}

void PostNotice(NoticeCode code, const void* data)
{
    notice::Deliver(code, 0, data);
}

bool IsNotice(const UI_MESSAGE& message, NoticeCode code)
{
    return message.type == EVENT_NOTICE && message.code == static_cast<int32_t>(code);
}
