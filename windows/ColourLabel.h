// ColourLabel.h: ColourLabel, a label drawn in colours of the map's colour
// table (MapColourTable.h): the colour settings dialogs show each setting's
// name in the colours it sets.
#pragma once

#include <cstdint>

#include "widgets/UI_LABEL.h"

class ColourLabel : public UI_LABEL {
public:
    // A label at (left, top) in cells showing text, drawn in the map colour
    // entry textColour over the entry backgroundColour (0: no background of
    // its own).
    ColourLabel(int32_t left, int32_t top, const char* text, uint8_t textColour, uint8_t backgroundColour);
    ~ColourLabel() override = default;

    // A background other than 0 fills the label's rectangle with that entry;
    // then the text, from the left, in the text entry. With background 0
    // only the text is drawn, over whatever lies behind it. An index beyond
    // the table draws with entry 0's built-in colours.
    int32_t Draw(UI_MESSAGE* event, int32_t code) override;

    uint8_t textColour;
    uint8_t backgroundColour;
};
