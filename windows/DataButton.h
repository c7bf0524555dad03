// DataButton.h: DataButton, the button of the game's choice lists that
// carries a data word beside its text (an id, a value or a pointer the
// list's owner keys its rows by). Choosing one makes it the one selected
// child of its parent, unless it is a radio button or a check box.
#pragma once

#include <cstdint>

#include "widgets/UI_BUTTON.h"

// The button flags of the entries of the item-table windows' lists: a flat
// entry whose choosing confirms the window, and one whose choosing reports
// at once.
constexpr uint16_t DATA_BUTTON_CONFIRMS = 0x50;
constexpr uint16_t DATA_BUTTON_REPORTS = 0x40;

class DataButton : public UI_BUTTON {
public:
    // A button at (left, top) in cells, width cells wide, showing text, with
    // the button flags, widget flags and user function given, carrying data.
    DataButton(int32_t left, int32_t top, int32_t width, const char* text, intptr_t data,
               uint16_t buttonFlags = 0, uint16_t objectFlags = 0, UI_CALLBACK userFunction = nullptr);
    ~DataButton() override = default;

    // A choosing (select, or the release that ends a press on it) or the
    // activation (-204) first clears the selected bit of every other child of
    // the parent window, sending each one that had it UI_CODE_REDISPLAY, and
    // the button ends selected; a radio button (0x100) or check box (0x80)
    // leaves its siblings alone. Then the button's own handling runs.
    int32_t Event(UI_MESSAGE* event) override;

    intptr_t Data() const { return data_; }

private:
    void ClearSiblings();

    intptr_t data_;
};
