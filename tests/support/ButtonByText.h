// ButtonByText.h: finding a window's button by the text it shows or by its
// value, for tests that press the buttons of a window they did not build.
#pragma once

#include <cstring>

#include "widgets/UI_BUTTON.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"

// The first child of window that is a button showing text; null when none is.
inline UI_BUTTON* ButtonByText(UI_WINDOW* window, const char* text)
{
    for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next)) {
        auto* button = dynamic_cast<UI_BUTTON*>(child);
        if (button != nullptr && button->text != nullptr && std::strcmp(button->text, text) == 0)
            return button;
    }
    return nullptr;
}

// The first child of window that is a button of that value; null when none is.
inline UI_BUTTON* ButtonOfValue(UI_WINDOW* window, int32_t value)
{
    for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next))
        if (auto* button = dynamic_cast<UI_BUTTON*>(child); button != nullptr && button->value == value)
            return button;
    return nullptr;
}
