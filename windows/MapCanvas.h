// MapCanvas.h: MapCanvas, the map drawing code's side of the game display:
// rectangles filled and lines drawn in map colours, given with y counted
// upwards from the bottom edge of the screen as the map's own coordinates
// run.
#pragma once

#include <cstdint>

#include "widgets/EventColourTables.h"
#include "widgets/UI_SCREEN.h"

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

    // A one-pixel line from (x1, y1) to (x2, y2), y counted up from the
    // bottom as for FillRect, in the colour of MapColourTable entry
    // colourIndex, drawn into the areas of screenNumber (UI_ALL_SCREENS: the
    // whole screen) and clipped to the display's clip region and, when given,
    // to clip (screen rows from the top). The entry's colour is converted as
    // FillRect's is, kept apart from it. An index outside the table draws
    // nothing.
    void DrawLine(int32_t colourIndex, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t screenNumber = UI_ALL_SCREENS, const UI_RECT* clip = nullptr);

private:
    // One converted entry: which it is, its values when converted, and the
    // entry handed to the display.
    struct Converted {
        int32_t index = -1;            // -1 before any
        UI_COLOUR_ENTRY entry{};
        UI_COLOUR_ENTRY drawn{};
    };
    // The converted form of entry colourIndex (in the table), made again when
    // another entry is asked for or the entry's values changed.
    const UI_COLOUR_ENTRY& Convert(Converted& slot, int32_t colourIndex);

    GameDisplay& display_;
    Converted fill_;
    Converted line_;
};
