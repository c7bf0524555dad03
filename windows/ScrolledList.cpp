// ScrolledList.cpp: the dialogs' list box with its scroll bar.
#include "windows/ScrolledList.h"

#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SCROLL_BAR.h"
#include "windows/WindowSetup.h"

namespace scrolled_list {

// The bar stands beside the list, not over its items, and scrolls it.
constexpr uint16_t BAR_FLAGS = UI_FLAG_TAKES_ROOM | UI_FLAG_SUPPORT;

}  // namespace scrolled_list

UI_LIST_BOX* NewScrolledList(ListUnits units, int32_t left, int32_t top, int32_t width, int32_t height,
                             UI_NODE_ORDER order, uint16_t listFlags, ListBorders borders)
{
    const uint16_t listObjectFlags = borders == ListBorders::NONE ? 0 : UI_FLAG_BORDER;
    const uint16_t barFlags = borders == ListBorders::LIST_AND_BAR ? scrolled_list::BAR_FLAGS | UI_FLAG_BORDER
                                                                   : scrolled_list::BAR_FLAGS;
    UI_LIST_BOX* list = nullptr;
    if (units == ListUnits::CELLS)
        list = new UI_LIST_BOX(left, top, width, height, order, listFlags, listObjectFlags);
    else
        list = Placed(new UI_LIST_BOX(0, 0, 0, 0, order, listFlags, listObjectFlags), left, top, left + width - 1,
                      top + height - 1);
    list->Add(new UI_SCROLL_BAR(0, 0, 0, 0, UI_SCROLL_VERTICAL, barFlags));
    return list;
}
