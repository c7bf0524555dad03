// ScrolledList.cpp: the dialogs' list box and the windows' text pane, each
// with its vertical scroll bar.
#include "windows/ScrolledList.h"

#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SCROLL_BAR.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "windows/WindowSetup.h"

namespace scrolled_list {

// The bar stands beside the list (or pane), not over its items, and
// scrolls it.
constexpr uint16_t BAR_FLAGS = UI_FLAG_TAKES_ROOM | UI_FLAG_SUPPORT;

// The list's (or pane's) own object flags: its border, when it has one.
uint16_t ListObjectFlags(ListBorders borders)
{
    return borders == ListBorders::LIST || borders == ListBorders::LIST_AND_BAR ? UI_FLAG_BORDER : 0;
}

// Adds the list's (or pane's) vertical scroll bar, framed when borders says
// so.
void AddBar(UI_WINDOW* list, ListBorders borders)
{
    const bool framed = borders == ListBorders::LIST_AND_BAR || borders == ListBorders::BAR;
    const uint16_t barFlags = framed ? BAR_FLAGS | UI_FLAG_BORDER : BAR_FLAGS;
    list->Add(new UI_SCROLL_BAR(0, 0, 0, 0, UI_SCROLL_VERTICAL, barFlags));
}

// Borders a list or pane the caller made as borders says and gives it its
// bar.
void FrameWithBar(UI_WINDOW* list, ListBorders borders)
{
    list->flags = static_cast<uint16_t>((list->flags & ~UI_FLAG_BORDER) | ListObjectFlags(borders));
    AddBar(list, borders);
}

}  // namespace scrolled_list

UI_LIST_BOX* NewScrolledList(ListUnits units, int32_t left, int32_t top, int32_t width, int32_t height,
                             UI_NODE_ORDER order, uint16_t listFlags, ListBorders borders)
{
    const uint16_t listObjectFlags = scrolled_list::ListObjectFlags(borders);
    UI_LIST_BOX* list = nullptr;
    if (units == ListUnits::CELLS)
        list = new UI_LIST_BOX(left, top, width, height, order, listFlags, listObjectFlags);
    else
        list = Placed(new UI_LIST_BOX(0, 0, 0, 0, order, listFlags, listObjectFlags), left, top, left + width - 1,
                      top + height - 1);
    scrolled_list::AddBar(list, borders);
    return list;
}

UI_LIST_BOX* NewScrolledList(UI_LIST_BOX* list, int32_t left, int32_t top, int32_t width, int32_t height,
                             ListBorders borders)
{
    Placed(list, left, top, left + width - 1, top + height - 1);
    scrolled_list::FrameWithBar(list, borders);
    return list;
}

UI_TEXT_FIELD* NewScrolledPane(UI_TEXT_FIELD* field, ListBorders borders)
{
    scrolled_list::FrameWithBar(field, borders);
    return field;
}

UI_TEXT_FIELD* NewScrolledPane(UI_TEXT_FIELD* field, int32_t left, int32_t top, int32_t width, int32_t height,
                               ListBorders borders)
{
    Placed(field, left, top, left + width - 1, top + height - 1);
    return NewScrolledPane(field, borders);
}
