// Notice.cpp: the delivery of notices to the desktop's windows.
#include "bridge/Notice.h"

#include <cstddef>
#include <vector>

#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WIDGET.h"
#include "widgets/UI_WINDOW.h"

namespace notice {

// Whether window is still one of the desktop's windows of windowType: one
// that took an earlier notice may have closed another (and a new window
// may stand at its address).
bool StillOnDesktop(const UI_WIDGET* window, uint16_t windowType)
{
    return IsOnDesktop(window) && window->windowType == windowType;
}

// Gives the notice to the addressees, as PostNotice says.
void Deliver(uint16_t windowType, NoticeCode code, int32_t value, const void* data)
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
        if (w->windowType != windowType)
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
        if (i > 0 && (UI_WIDGET::desktop != desktop || !StillOnDesktop(window, windowType)))
            continue;
        UI_MESSAGE notice(EVENT_NOTICE);
        notice.code = static_cast<int32_t>(code);
        notice.data[0] = value;
        notice.pointer = const_cast<void*>(data);   // read only by the takers
        window->Event(&notice);
    }
}

}  // namespace notice

void PostNotice(uint16_t windowType, NoticeCode code, int32_t value)
{
    notice::Deliver(windowType, code, value, nullptr);
}

void PostNotice(uint16_t windowType, NoticeCode code, const void* data)
{
    notice::Deliver(windowType, code, 0, data);
}

bool IsNotice(const UI_MESSAGE& message, NoticeCode code)
{
    return message.type == EVENT_NOTICE && message.code == static_cast<int32_t>(code);
}
