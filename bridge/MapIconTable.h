// MapIconTable.h: game2ui::GetIconIndex, the map symbol of an object from its
// object group (type word bits 0xFE00) and the player's relation toward its
// side, and the table it reads.
#pragma once

#include <cstdint>

namespace game2ui {

// Icon indices: the drawer shows a symbol only below ICON_LIMIT; 72
// and 73 also serve as the reference point symbols.
constexpr uint8_t NO_ICON = 255;
constexpr uint8_t ICON_LIMIT = 77;
constexpr uint8_t REFERENCE_POINT_ICON = 72;
constexpr uint8_t SELECTED_REFERENCE_POINT_ICON = 73;

// One row of the symbol table: the icon per relation code 0 none, 1
// hostile, 2 friendly, 3 the third relation. A row that is `uniform` gives
// its first column for every code but 2 (above 3 included); every other
// row gives NO_ICON for a code above 3.
struct MapIconRow {
    uint16_t group;     // object group, type word & 0xFE00
    uint16_t subFlag;   // 0x100 for the rows of group 0x9000 that tell it apart, else 0
    uint8_t icon[4];
    bool uniform;
};

// The table, one row per known object group (two for 0x9000), ascending.
extern const MapIconRow MAP_ICON_TABLE[];
extern const int MAP_ICON_ROWS;

// The relation code: 0 for side 0, else the player side's relation toward
// the side (2 for its own id); a set forced-hostile flag makes it 1. A code
// above 3 posts "game2ui::GetIconIndex: UnknownType" and goes on. Then the
// row of the type word's group and the column of the code; group 0 posts
// "game2ui::GetIconIndex: UnknownType", a group not in the table "game2ui::
// GetIconIndex: unknown OG type", and both give NO_ICON.
uint8_t GetIconIndex(uint16_t typeWord, uint8_t sideID, bool forcedHostile);

// The lookup alone, for a known relation code.
uint8_t IconOf(uint16_t typeWord, uint8_t relation);

}  // namespace game2ui
