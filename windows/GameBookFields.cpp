// GameBookFields.cpp: the text labels and link fields of a book page.
#include "windows/GameBookFields.h"

#include "widgets/UI_SCREEN.h"
#include "widgets/UI_WINDOW.h"
#include "windows/GameBook.h"
#include "windows/GameBookList.h"
#include "windows/MapColourTable.h"

const UI_COLOUR_ENTRY* GB_PageColours(int32_t index)
{
    UI_COLOUR_ENTRY& entry = MapColourTable[static_cast<size_t>(index)];
    const UI_COLOUR_ENTRY* window = LookUpColours(UI_DEFAULT_COLOUR_TABLE, 0, UI_ID_WINDOW, 0, 0, 0, 0);
    if (window != nullptr)
        entry.background256 = window->background256;
    return &entry;
}

namespace game_book_fields {

// Fills the object's region with its colours and writes its text at the left.
int32_t DrawPagePiece(UI_WIDGET* object, const char* text, const UI_COLOUR_ENTRY* colours, int32_t code)
{
    UI_SCREEN* const display = UI_WIDGET::screen;
    if (display == nullptr)
        return code;
    UI_RECT area = object->screenRect;
    if (object->flags & UI_FLAG_BORDER)
        object->DrawBorder(object->screenNumber, &area, 0, code);
    display->DrawBox(object->screenNumber, area.left, area.top, area.right, area.bottom, colours, 0, 1, 0,
                     &object->clipRect);
    object->DrawText(object->screenNumber, &area, text != nullptr ? text : "", colours, 0, code);
    return code;
}

bool IsDrawCode(int32_t code)
{
    return code == UI_CODE_DRAW_INACTIVE || code == UI_CODE_DRAW_NORMAL;
}

}  // namespace game_book_fields

GB_LinkField::GB_LinkField(int32_t column, int32_t line, int32_t width, const char* newText)
    : UI_STRING_FIELD(column, line, width, newText, -1, 0, UI_FLAG_VIEW_ONLY, nullptr),
      colourRecord(GB_PageColours(GB_LINK_COLOUR))
{
}

int32_t GB_LinkField::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event);
    if (game_book_fields::IsDrawCode(code))
        return Draw(event, code);
    // The string field's table maps a press of the left button to the start
    // of a mark: on a link word it is the press that selects.
    const bool pressed = event->type == UI_MOUSE_EVENT && code == UI_CODE_MARK_BEGIN;
    if (code != UI_CODE_SELECT && code != UI_CODE_PRESS && !pressed)
        return UI_STRING_FIELD::Event(event);
    auto* book = dynamic_cast<GameBook*>(TopLevel());
    if (book == nullptr)
        return code;
    book->FollowLink(text);
    return code;
}

int32_t GB_LinkField::Draw(UI_MESSAGE*, int32_t code)
{
    return game_book_fields::DrawPagePiece(this, text, colourRecord, code);
}

GB_TextLabel::GB_TextLabel(int32_t column, int32_t line, const char* newText)
    : UI_LABEL(column, line, newText, 0), colourRecord(GB_PageColours(GB_TEXT_COLOUR))
{
}

int32_t GB_TextLabel::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event);
    if (game_book_fields::IsDrawCode(code))
        return Draw(event, code);
    return UI_LABEL::Event(event);
}

int32_t GB_TextLabel::Draw(UI_MESSAGE*, int32_t code)
{
    return game_book_fields::DrawPagePiece(this, text, colourRecord, code);
}

namespace game_book_fields {

// The user function of the navigation buttons: on choosing, the book of the
// button acts on its value.
int32_t NavigationChosen(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT && code != UI_CODE_PRESS)
        return 0;
    auto* button = static_cast<GB_NavButton*>(object);
    if (auto* book = dynamic_cast<GameBook*>(object->TopLevel()))
        book->Navigate(button->value);
    return 0;
}

}  // namespace game_book_fields

GB_NavButton::GB_NavButton(int32_t column, int32_t line, int32_t width, const char* newText, int32_t button)
    : UI_BUTTON(column, line, width, newText, UI_BUTTON_NO_TOGGLE | UI_BUTTON_AUTO_HEIGHT, UI_FLAG_CENTRED,
                game_book_fields::NavigationChosen, button)
{
}
