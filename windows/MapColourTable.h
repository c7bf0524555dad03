// MapColourTable.h: MapColourTable, the 77 colour entries of the map, which
// the map drawing code indexes by number (the map colour settings windows
// change the foreground and background of an entry). The palette file that
// keeps them lives in PaletteFile.h.
#pragma once

#include <array>
#include <cstdint>

#include "widgets/EventColourTables.h"

constexpr int32_t MAP_COLOUR_ENTRIES = 77;

// The built-in entry at index (0 to 76): fill byte 32; entries 27 to 32 are
// the area colours (values 17, 0, 1, f, b, 0, 0, 0, 0), every other entry a
// line colour c (values 241, 112, 1, c, c, 1, 0, 3, 0). An index outside the
// table answers entry 0's defaults.
UI_COLOUR_ENTRY DefaultMapColour(int32_t index);

// The map's colours, the built-in ones from before the program's first line
// runs; the palette file and the palette commands replace them.
extern std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> MapColourTable;
