// ToggleButton.h: ToggleButton, the radio button of the game's dialogs: a
// push button that belongs to a numbered group among the children of its
// window, so that choosing it clears the choice of the group's other toggle
// buttons. The item-table windows build their radio items on it.
#pragma once

#include <cstdint>

#include "widgets/UI_BUTTON.h"

// The button flags every toggle button carries: a radio button (0x100) that
// acts on the press (0x2).
constexpr uint16_t TOGGLE_BUTTON_FLAGS = UI_BUTTON_RADIO | UI_BUTTON_ON_PRESS;

class ToggleButton : public UI_BUTTON {
public:
    // A button at (left, top) in cells, width cells wide, showing label, with
    // the widget flags objectFlags, the user function and buttonValue, and the
    // button flags TOGGLE_BUTTON_FLAGS. group is kept in windowType (as its
    // 16 bits), the word the group's other members are found by.
    ToggleButton(int32_t left, int32_t top, int32_t width, const char* label, int16_t group,
                 uint16_t objectFlags = 0, UI_CALLBACK userFunction = nullptr, int32_t buttonValue = 0);
    ~ToggleButton() override = default;

    // A select (1002) or press (1003), read as any widget reads them, first
    // clears the selected bit of every toggle button of the same group in the
    // parent window, this one included, and redraws each; then the button's
    // own handling chooses this one. Other events go straight to the button.
    int32_t Event(UI_MESSAGE* event) override;

    // The group number kept in windowType.
    int16_t Group() const { return static_cast<int16_t>(windowType); }

private:
    void ClearGroup();
};
