// MapCanvas.cpp: filling map rectangles on the game display.
#include "windows/MapCanvas.h"

#include <algorithm>
#include <cstring>

#include "widgets/UI_SCREEN.h"
#include "windows/GameDisplay.h"
#include "windows/MapColourTable.h"

namespace {

bool SameEntry(const UI_COLOUR_ENTRY& a, const UI_COLOUR_ENTRY& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;   // ten int32_t, no padding
}

} // namespace

void MapCanvas::FillRect(int32_t colourIndex, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (colourIndex < 0 || colourIndex >= MAP_COLOUR_ENTRIES)
        return;
    const UI_COLOUR_ENTRY& entry = MapColourTable[static_cast<size_t>(colourIndex)];
    if (colourIndex != lastIndex_ || !SameEntry(entry, lastEntry_)) {
        const int32_t colour = display_.ColourIndex(&entry, 1);
        lastIndex_ = colourIndex;
        lastEntry_ = entry;
        // A solid fill draws in the background colour; every colour of the
        // entry handed down is the converted one.
        fill_ = UI_COLOUR_ENTRY{};
        fill_.fillPattern = 1;
        fill_.foreground256 = fill_.background256 = colour;
        fill_.foreground16 = fill_.background16 = colour;
        fill_.foreground2 = fill_.background2 = entry.foreground2;
    }
    const int32_t row1 = display_.height - 1 - y1;
    const int32_t row2 = display_.height - 1 - y2;
    display_.DrawBox(UI_ALL_SCREENS, std::min(x1, x2), std::min(row1, row2), std::max(x1, x2),
                     std::max(row1, row2), &fill_, 0, 1, 0, &display_.clipRect);
}
