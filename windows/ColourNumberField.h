// ColourNumberField.h: ColourNumberField, the entry field of a colour
// number in the colour settings dialogs: an integer field that shows, just
// right of its text, a swatch of the colour its number stands for.
#pragma once

#include <cstdint>

#include "widgets/UI_INTEGER_FIELD.h"

// The widget flags of the field: border and cursor at the end.
constexpr uint16_t COLOUR_NUMBER_FIELD_FLAGS = 0x804;

class ColourNumberField : public UI_INTEGER_FIELD {
public:
    // A field at (left, top) in cells, width cells wide, holding a copy of
    // value, held to range ("0..255"; null admits every number).
    ColourNumberField(int32_t left, int32_t top, int32_t width, int32_t value, const char* range);
    ~ColourNumberField() override = default;

    // The integer field's handling; after each drawing code, a layout, a choosing (1002) and a release (1005) the swatch is painted
    // again, so that it follows the value.
    int32_t Event(UI_MESSAGE* event) override;

    // Paints the swatch: one character wide, from the field's right edge
    // plus 2, one pixel inside its top and bottom, in the palette colour of
    // the field's value. Nothing off the screen.
    void PaintSwatch();

private:
    UI_COLOUR_ENTRY swatch_{};   // the swatch's colours, kept for the display
};
