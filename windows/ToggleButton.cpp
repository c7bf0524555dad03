// ToggleButton.cpp: the toggle button's construction and the clearing of
// its group before the button's own choosing.
#include "windows/ToggleButton.h"

#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"

ToggleButton::ToggleButton(int32_t left, int32_t top, int32_t width, const char* label, int16_t group,
                           uint16_t objectFlags, UI_CALLBACK userFunction, int32_t buttonValue)
    : UI_BUTTON(left, top, width, label, TOGGLE_BUTTON_FLAGS, objectFlags, userFunction, buttonValue)
{
    windowType = static_cast<uint16_t>(group);
}

int32_t ToggleButton::Event(UI_MESSAGE* event)
{
    // Read with the widget's own rows of the event table, so that Enter, a
    // hot key and a left press all count, whatever the button's class makes
    // of them.
    const int32_t code = MapEvent(event, UI_ID_WIDGET);
    if (code == UI_CODE_SELECT || code == UI_CODE_PRESS)
        ClearGroup();
    return UI_BUTTON::Event(event);
}

// Clears every selected toggle button of this group among the parent's
// client objects, this one included: the button's own choosing then selects
// this one, in a window whose selection toggles as in one that only sets it.
// A plain button whose type word happens to hold the group number is no
// member: it lacks the radio flag.
void ToggleButton::ClearGroup()
{
    auto* window = dynamic_cast<UI_WINDOW*>(parent);
    if (window == nullptr)
        return;
    for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next)) {
        if (child->windowType != windowType || !(child->status & UI_STATUS_SELECTED))
            continue;
        const auto* childFlags = static_cast<const uint16_t*>(child->Query(UI_QUERY_GET_FLAGS, nullptr, UI_ID_BUTTON));
        if (childFlags == nullptr || !(*childFlags & UI_BUTTON_RADIO))
            continue;
        child->status &= ~UI_STATUS_SELECTED;
        SendMessage(child, UI_CODE_REDISPLAY);
    }
}
