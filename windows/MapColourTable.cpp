// MapColourTable.cpp: the map's 77 colour entries and their built-in values.
#include "windows/MapColourTable.h"

namespace map_colour_table {

constexpr int32_t FILL_SPACE = 32;

// The line colours of entries 0 to 13; entries 14 to 26 all take 12.
constexpr std::array<int32_t, 14> FIRST_LINE_COLOURS = {1, 2, 7, 8, 15, 1, 1, 4, 14, 5, 6, 9, 10, 11};
constexpr int32_t LATER_LINE_COLOUR = 12;
// Entries 27 to 32 fill areas: their foreground and background.
constexpr int32_t FIRST_AREA_ENTRY = 27;
constexpr std::array<std::array<int32_t, 2>, 6> AREA_COLOURS = {
    {{245, 245}, {228, 228}, {17, 17}, {13, 15}, {5, 15}, {0, 15}}};
// Entries 33 to 35, then 5 for entries 36 to 76.
constexpr int32_t FIRST_SYMBOL_ENTRY = FIRST_AREA_ENTRY + static_cast<int32_t>(AREA_COLOURS.size());
constexpr std::array<int32_t, 3> SYMBOL_LINE_COLOURS = {1, 4, 14};
constexpr int32_t LAST_LINE_COLOUR = 5;

constexpr UI_COLOUR_ENTRY LineColour(int32_t colour)
{
    return UI_COLOUR_ENTRY{{FILL_SPACE, 241, 112}, 1, colour, colour, 1, 0, 3, 0};
}

constexpr UI_COLOUR_ENTRY AreaColour(int32_t foreground, int32_t background)
{
    return UI_COLOUR_ENTRY{{FILL_SPACE, 17, 0}, 1, foreground, background, 0, 0, 0, 0};
}

constexpr UI_COLOUR_ENTRY BuiltInMapColour(int32_t index)
{
    if (index < 0 || index >= MAP_COLOUR_ENTRIES)
        index = 0;
    if (index < static_cast<int32_t>(FIRST_LINE_COLOURS.size()))
        return LineColour(FIRST_LINE_COLOURS[index]);
    if (index < FIRST_AREA_ENTRY)
        return LineColour(LATER_LINE_COLOUR);
    if (index < FIRST_SYMBOL_ENTRY)
        return AreaColour(AREA_COLOURS[index - FIRST_AREA_ENTRY][0], AREA_COLOURS[index - FIRST_AREA_ENTRY][1]);
    if (index < FIRST_SYMBOL_ENTRY + static_cast<int32_t>(SYMBOL_LINE_COLOURS.size()))
        return LineColour(SYMBOL_LINE_COLOURS[index - FIRST_SYMBOL_ENTRY]);
    return LineColour(LAST_LINE_COLOUR);
}

constexpr std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> BuiltInMapTable()
{
    std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> table{};
    for (int32_t index = 0; index < MAP_COLOUR_ENTRIES; ++index)
        table[index] = BuiltInMapColour(index);
    return table;
}

}  // namespace map_colour_table

UI_COLOUR_ENTRY DefaultMapColour(int32_t index)
{
    return map_colour_table::BuiltInMapColour(index);
}

// Constant-initialised, so no code that runs before main sees it empty.
constinit std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> MapColourTable = map_colour_table::BuiltInMapTable();
