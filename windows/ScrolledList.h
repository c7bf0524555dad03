// ScrolledList.h: NewScrolledList, the one maker of the list boxes that the
// game's dialogs show their choices in: bordered (or not, or with a bordered
// bar too), with a vertical scroll bar that takes room at the list's side;
// and NewScrolledPane, the same for the text fields the windows show their
// texts in.
#pragma once

#include <cstdint>

#include "widgets/UI_NODE.h"

class UI_LIST_BOX;
class UI_TEXT_FIELD;

// The unit a list's rectangle is given in: the window's character cells (as
// the list box's constructor takes them, laid out with the window) or pixels
// inside the parent's client area (PlaceInPixels).
enum class ListUnits : uint8_t { CELLS, PIXELS };

// Which of a list (or text pane) and its scroll bar draw a border: the list
// alone (the usual look), both (the bar framed on its own as well), the bar
// alone, or neither.
enum class ListBorders : uint8_t { LIST, LIST_AND_BAR, BAR, NONE };

// A new list box at left, top of width by height in units, with its vertical
// scroll bar; order sorts its items as they are added (null: in the order
// added), listFlags are the list box's own (UI_LIST_NO_WRAP ...), borders
// says which of the two are bordered. The caller adds it to its window,
// which then owns it.
UI_LIST_BOX* NewScrolledList(ListUnits units, int32_t left, int32_t top, int32_t width, int32_t height,
                             UI_NODE_ORDER order = nullptr, uint16_t listFlags = 0,
                             ListBorders borders = ListBorders::LIST);

// The same for a list box the caller made itself (a class of its own, with
// its order and list flags, at no bounds): places it at left, top of width
// by height pixels inside the parent's client area, borders it as borders
// says and gives it its vertical scroll bar. The bar stays with the list
// when its items are emptied (DeleteAll) and goes when the list is deleted.
// Answers the list.
UI_LIST_BOX* NewScrolledList(UI_LIST_BOX* list, int32_t left, int32_t top, int32_t width, int32_t height,
                             ListBorders borders = ListBorders::LIST);

// The same, answering the list as the caller's own class.
template <class List>
List* NewScrolledList(List* list, int32_t left, int32_t top, int32_t width, int32_t height,
                      ListBorders borders = ListBorders::LIST)
{
    NewScrolledList(static_cast<UI_LIST_BOX*>(list), left, top, width, height, borders);
    return list;
}

// A text pane: gives field, a text field the caller made (a class of its
// own, with its text and flags), its vertical scroll bar at its side and
// borders the two as borders says (LIST: the field alone), as a list's. The
// field keeps the bounds it was made with (in cells) or is placed later.
// The bar goes when the field is deleted. Answers the field.
UI_TEXT_FIELD* NewScrolledPane(UI_TEXT_FIELD* field, ListBorders borders = ListBorders::LIST);

// The same, placing the field at left, top of width by height pixels inside
// the parent's client area.
UI_TEXT_FIELD* NewScrolledPane(UI_TEXT_FIELD* field, int32_t left, int32_t top, int32_t width, int32_t height,
                               ListBorders borders = ListBorders::LIST);

// Both, answering the field as the caller's own class.
template <class Field>
Field* NewScrolledPane(Field* field, ListBorders borders = ListBorders::LIST)
{
    NewScrolledPane(static_cast<UI_TEXT_FIELD*>(field), borders);
    return field;
}

template <class Field>
Field* NewScrolledPane(Field* field, int32_t left, int32_t top, int32_t width, int32_t height,
                       ListBorders borders = ListBorders::LIST)
{
    NewScrolledPane(static_cast<UI_TEXT_FIELD*>(field), left, top, width, height, borders);
    return field;
}
