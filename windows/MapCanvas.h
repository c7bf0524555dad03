// MapCanvas.h: MapCanvas, the map drawing code's side of the game display:
// rectangles filled in map colours, given with y counted upwards from the
// bottom edge of the screen as the map's own coordinates run.
#pragma once

#include <cstdint>

#include "widgets/EventColourTables.h"

class GameDisplay;

class MapCanvas {
public:
    explicit MapCanvas(GameDisplay& display) : display_(display) {}

    // Fills the rectangle with corners (x1, y1) and (x2, y2), both inclusive,
    // y counted up from the bottom (screen row = height - 1 - y), in the
    // colour of MapColourTable entry colourIndex, clipped to the display's
    // clip region. The entry is converted into a screen colour once and
    // converted again only when another entry is asked for or the entry's
    // values changed (a palette load, a map colour edit). An index outside
    // the table fills nothing.
    void FillRect(int32_t colourIndex, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

private:
    GameDisplay& display_;
    int32_t lastIndex_ = -1;      // the entry converted last, -1 before any
    UI_COLOUR_ENTRY lastEntry_{}; // its values then
    UI_COLOUR_ENTRY fill_{};      // solid, in the converted colour
};
