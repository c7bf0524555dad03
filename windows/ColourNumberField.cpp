// ColourNumberField.cpp: the colour number field and its swatch.
#include "windows/ColourNumberField.h"

#include "widgets/UI_SCREEN.h"

// An integer field that paints a colour swatch beside itself. Event passes each message to the
// base field first and then, for the codes that draw, lay out, select or release the field, calls
// PaintSwatch, which reads the value the base has left. The swatch lies outside the field's
// rectangle, so it needs this painting of its own.
ColourNumberField::ColourNumberField(int32_t left, int32_t top, int32_t width, int32_t value, const char* range)
    : UI_INTEGER_FIELD(left, top, width, &value, range, 0, COLOUR_NUMBER_FIELD_FLAGS, nullptr)
{
}

int32_t ColourNumberField::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event);
    const int32_t answer = UI_INTEGER_FIELD::Event(event);
    switch (code) {
    case UI_CODE_DRAW_CURRENT:   // the window's redraw of its current field paints over the swatch too
    case UI_CODE_DRAW_INACTIVE:
    case UI_CODE_DRAW_NORMAL:
    case UI_CODE_REDISPLAY:
    case UI_CODE_LAYOUT:
    case UI_CODE_SELECT:
    case UI_CODE_RELEASE:
        PaintSwatch();
        break;
    default:
        break;
    }
    return answer;
}

void ColourNumberField::PaintSwatch()
{
    if (screen == nullptr || screenNumber == 0 || value == nullptr)
        return;
    const int32_t colour = *value;
    swatch_ = UI_COLOUR_ENTRY{};
    swatch_.fillPattern = 1;
    swatch_.foreground256 = colour;
    swatch_.background256 = colour;
    // Foreground and background carry the same number, so the box has one colour whichever of them
    // is used.
    swatch_.foreground16 = colour;
    swatch_.background16 = colour;
    swatch_.foreground2 = colour;
    swatch_.background2 = colour;
    // With a right edge of 200 and characters 8 wide, the swatch runs from 202 to 210.
    const int32_t left = screenRect.right + 2;
    screen->HoldScreen(screenNumber, left, screenRect.top, left + screen->columnWidth, screenRect.bottom);
    screen->DrawBox(screenNumber, left, screenRect.top + 1, left + screen->columnWidth, screenRect.bottom - 1, &swatch_, 0,
                    1, 0, &clipRect);
    screen->ReleaseScreen(screenNumber);
}
