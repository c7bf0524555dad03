// RadioItem.h: RadioItem, one choice of a numbered group in the dialogs
// built from item tables: a toggle button (ToggleButton.h) whose selected
// status bit (0x8) tells whether it is the group's chosen one.
#pragma once

#include <cstdint>

#include "windows/ToggleButton.h"

class RadioItem : public ToggleButton {
public:
    // A choice at (left, top) in cells, width cells wide, showing text (null
    // for none), in group. style is kept for the owner (the item tables make
    // every radio item with style 1).
    RadioItem(int32_t left, int32_t top, int32_t width, const char* text, int16_t group, uint16_t style = 1);
    ~RadioItem() override = default;

    bool Checked() const { return (status & UI_STATUS_SELECTED) != 0; }
    // Marks or clears the choice without choosing: the group's other
    // choices are left as they are, and nothing is drawn.
    void SetChecked(bool checked);

    uint16_t style;
};
