// DataButton.cpp: the data button's construction and its choosing, which
// clears the choice of its siblings.
#include "windows/DataButton.h"

#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"

DataButton::DataButton(int32_t left, int32_t top, int32_t width, const char* text, intptr_t data,
                       uint16_t buttonFlags, uint16_t objectFlags, UI_CALLBACK userFunction)
    : UI_BUTTON(left, top, width, text, buttonFlags, objectFlags, userFunction), data_(data)
{
}

int32_t DataButton::Event(UI_MESSAGE* event)
{
    if (buttonFlags & (UI_BUTTON_RADIO | UI_BUTTON_CHECK_BOX))
        return UI_BUTTON::Event(event);
    const int32_t code = MapEvent(event);
    const bool chooses = code == UI_CODE_SELECT || (code == UI_CODE_RELEASE && (buttonState & UI_BUTTON_PRESSED));
    if (chooses) {
        ClearSiblings();
        // The button's own choosing selects it: it sets the bit in a parent
        // that keeps one choice and toggles it in one that keeps several, so
        // it starts clear for the toggle to end set.
        status &= ~UI_STATUS_SELECTED;
        const int32_t answer = UI_BUTTON::Event(event);
        // A button that keeps its bit on choosing (0x1) still ends chosen.
        status |= UI_STATUS_SELECTED;
        return answer;
    }
    if (code == UI_CODE_DRAW_CURRENT && !(status & UI_STATUS_SELECTED)) {
        ClearSiblings();
        status |= UI_STATUS_SELECTED;
    }
    return UI_BUTTON::Event(event);
}

void DataButton::ClearSiblings()
{
    auto* window = dynamic_cast<UI_WINDOW*>(parent);
    if (window == nullptr)
        return;
    for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next)) {
        if (child == this || !(child->status & UI_STATUS_SELECTED))
            continue;
        child->status &= ~UI_STATUS_SELECTED;
        SendMessage(child, UI_CODE_REDISPLAY);
    }
}
