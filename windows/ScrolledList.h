// ScrolledList.h: NewScrolledList, the one maker of the list boxes that the
// game's dialogs show their choices in: bordered, with a vertical scroll bar
// that takes room at the list's side. Lists of other looks (the item tables',
// the selection windows') are made where they are used.
#pragma once

#include <cstdint>

#include "widgets/UI_NODE.h"

class UI_LIST_BOX;

// The unit a list's rectangle is given in: the window's character cells (as
// the list box's constructor takes them, laid out with the window) or pixels
// inside the parent's client area (PlaceInPixels).
enum class ListUnits : uint8_t { CELLS, PIXELS };

// A new bordered list box at left, top of width by height in units, with its
// vertical scroll bar; order sorts its items as they are added (null: in the
// order added), listFlags are the list box's own (UI_LIST_NO_WRAP ...). The
// caller adds it to its window, which then owns it.
UI_LIST_BOX* NewScrolledList(ListUnits units, int32_t left, int32_t top, int32_t width, int32_t height,
                             UI_NODE_ORDER order = nullptr, uint16_t listFlags = 0);
