// GameBookFields.h: the two objects a reference book page is made of:
// GB_TextLabel, one piece of a line of text, and GB_LinkField, a link word
// that turns the book to the page the keyword list names for it. Both draw in
// colours of the map colour table (entries 30 and 32) whose background they
// set to the windows' background, so that text and links sit on the page.
#pragma once

#include <cstdint>

#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_STRING_FIELD.h"

constexpr int32_t GB_LINK_COLOUR = 30;   // MapColourTable entries
constexpr int32_t GB_TEXT_COLOUR = 32;

class GB_LinkField : public UI_STRING_FIELD {
public:
    // A view-only field of width cells at (column, line) showing text.
    GB_LinkField(int32_t column, int32_t line, int32_t width, const char* text);

    // -203 and -202 draw the field; select (1002, 1003, and a press of the
    // left button, which the field's table maps to a mark) looks its text up in
    // the book's keyword list, case-blind: found, the book pushes its history
    // and turns to the word's page; not found, it shows page 7 with the
    // history untouched. The book then redisplays. Anything else is the
    // string field's.
    int32_t Event(UI_MESSAGE* event) override;
    int32_t Draw(UI_MESSAGE* event, int32_t code) override;

    const UI_COLOUR_ENTRY* colourRecord;
};

class GB_TextLabel : public UI_LABEL {
public:
    GB_TextLabel(int32_t column, int32_t line, const char* text);

    // -203 and -202 draw the label; anything else is the label's.
    int32_t Event(UI_MESSAGE* event) override;
    int32_t Draw(UI_MESSAGE* event, int32_t code) override;

    const UI_COLOUR_ENTRY* colourRecord;
};

// Points at map colour entry index after setting its background (value 5)
// to that of the windows' colour row (class 1007, any state).
const UI_COLOUR_ENTRY* GB_PageColours(int32_t index);

// A navigation button of the book ("Back", "Index", "PgDn", "PgUp"): its
// value is the book's button number; choosing it tells the book.
class GB_NavButton : public UI_BUTTON {
public:
    GB_NavButton(int32_t column, int32_t line, int32_t width, const char* text, int32_t button);
};
