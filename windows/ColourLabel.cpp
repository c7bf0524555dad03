// ColourLabel.cpp: the colour label's construction and drawing.
#include "windows/ColourLabel.h"

#include "widgets/UI_SCREEN.h"
#include "windows/MapColourTable.h"

namespace colour_label {

// The entry of the table (the display may keep the pointer until it draws).
const UI_COLOUR_ENTRY* MapColour(uint8_t index)
{
    // Static, so the pointer handed out stays valid after the return; a local entry would be gone
    // before a later draw.
    static const UI_COLOUR_ENTRY beyond = DefaultMapColour(0);
    return index < MAP_COLOUR_ENTRIES ? &MapColourTable[index] : &beyond;
}

}  // namespace colour_label

ColourLabel::ColourLabel(int32_t left, int32_t top, const char* text, uint8_t textIndex, uint8_t backgroundIndex)
    : UI_LABEL(left, top, text), textColour(textIndex), backgroundColour(backgroundIndex)
{
}

int32_t ColourLabel::Draw(UI_MESSAGE*, int32_t code)
{
    if (screen == nullptr)
        return code;
    // DrawText gets the address of this copy, so screenRect itself cannot be changed through it.
    UI_RECT area = screenRect;
    if (backgroundColour != 0) {
        screen->DrawBox(screenNumber, area.left, area.top, area.right, area.bottom, colour_label::MapColour(backgroundColour), 0, 1,
                        0, &clipRect);
    }
    const UI_COLOUR_ENTRY* text = colour_label::MapColour(textColour);
    // Keeps just the justification bits that are set now. They are off while the text is drawn,
    // which puts it at the left, and the same bits are put back afterwards, so a centred label
    // stays flagged as centred.
    const uint16_t justification = flags & (UI_FLAG_CENTRED | UI_FLAG_RIGHT);
    flags &= ~justification;
    DrawText(screenNumber, &area, GetText(), text, 0, code);
    flags |= justification;
    return code;
}
