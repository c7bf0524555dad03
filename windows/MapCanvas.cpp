// MapCanvas.cpp: filling map rectangles on the game display.
#include "windows/MapCanvas.h"

#include <algorithm>
#include <cstring>

#include "widgets/UI_SCREEN.h"
#include "windows/GameDisplay.h"
#include "windows/MapColourTable.h"

namespace map_canvas {

// Turns map colour indexes and bottom-up coordinates into display calls. FillRect and DrawLine
// both turn away an index outside the table, take a display-ready entry from Convert and flip y
// into screen rows. Each hands Convert its own slot, so alternating fills and lines do not push
// out each other's colour. SameEntry lets Convert notice a table entry edited under an unchanged
// index.
bool SameEntry(const UI_COLOUR_ENTRY& a, const UI_COLOUR_ENTRY& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;   // ten int32_t, no padding
}

}  // namespace map_canvas

const UI_COLOUR_ENTRY& MapCanvas::Convert(Converted& slot, int32_t colourIndex)
{
    const UI_COLOUR_ENTRY& entry = MapColourTable[static_cast<size_t>(colourIndex)];
    // A fresh slot's index of -1 matches no table entry, so its first use converts.
    if (colourIndex != slot.index || !map_canvas::SameEntry(entry, slot.entry)) {
        const int32_t colour = display_.ColourIndex(&entry, 1);
        slot.index = colourIndex;
        slot.entry = entry;
        // A solid fill draws in the background colour, a line in the
        // foreground; every colour of the entry handed down is the converted
        // one.
        slot.drawn = UI_COLOUR_ENTRY{};
        slot.drawn.fillPattern = 1;
        slot.drawn.foreground256 = slot.drawn.background256 = colour;
        slot.drawn.foreground16 = slot.drawn.background16 = colour;
        slot.drawn.foreground2 = slot.drawn.background2 = entry.foreground2;
    }
    return slot.drawn;
}

void MapCanvas::FillRect(int32_t colourIndex, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (colourIndex < 0 || colourIndex >= MAP_COLOUR_ENTRIES)
        return;
    const UI_COLOUR_ENTRY& fill = Convert(fill_, colourIndex);
    const int32_t row1 = display_.height - 1 - y1;
    const int32_t row2 = display_.height - 1 - y2;
    // Flipping y reverses the order: at height 480, y 10 and 20 become rows 469 and 459, so the
    // smaller row must be picked as the top.
    display_.DrawBox(UI_ALL_SCREENS, std::min(x1, x2), std::min(row1, row2), std::max(x1, x2),
                     std::max(row1, row2), &fill, 0, 1, 0, &display_.clipRect);
}

void MapCanvas::DrawLine(int32_t colourIndex, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t screenNumber, const UI_RECT* clip)
{
    if (colourIndex < 0 || colourIndex >= MAP_COLOUR_ENTRIES)
        return;
    UI_RECT limit = display_.clipRect;
    if (clip != nullptr) {
        limit.left = std::max(limit.left, clip->left);
        limit.top = std::max(limit.top, clip->top);
        limit.right = std::min(limit.right, clip->right);
        limit.bottom = std::min(limit.bottom, clip->bottom);
        // Equal edges still leave one column or row; only crossed ones, such as left 100 and right
        // 99, leave nothing to draw.
        if (limit.left > limit.right || limit.top > limit.bottom)
            return;
    }
    const UI_COLOUR_ENTRY& line = Convert(line_, colourIndex);
    const int32_t last = display_.height - 1;
    display_.DrawLine(screenNumber, x1, last - y1, x2, last - y2, &line, 1, 0, &limit);
}
