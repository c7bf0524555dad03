// MapIconTable.cpp: the symbol table of the map and its lookup.
#include "bridge/MapIconTable.h"

#include "core/ErrorReport.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "bridge/ArenaAccessors.h"

namespace game2ui {

// The icon columns are indexed by relation code. FindRow compares both group and subFlag exactly,
// so row order does not affect the result, and a nonzero subFlag outside group 0x9000 would never
// match.
const MapIconRow MAP_ICON_TABLE[] = {
    {0x0200, 0, {62, 11, 31, 62}, false},
    {0x0400, 0, {61, 10, 30, 61}, false},
    {0x0800, 0, {49, 8, 28, 59}, false},
    {0x0A00, 0, {44, 13, 33, 64}, false},
    {0x0C00, 0, {45, 14, 34, 65}, false},
    {0x0E00, 0, {50, 19, 39, 70}, false},
    {0x1000, 0, {41, 0, 21, 52}, false},
    {0x1200, 0, {47, 16, 36, 67}, false},
    {0x1600, 0, {51, 20, 40, 71}, false},
    {0x2000, 0, {41, 3, 24, 55}, false},
    {0x3000, 0, {42, 1, 22, 53}, false},
    {0x4000, 0, {6, 6, 27, 6}, false},
    {0x5000, 0, {43, 2, 23, 54}, false},
    {0x6000, 0, {43, 4, 25, 56}, false},
    {0x7000, 0, {5, 5, 26, 5}, true},
    {0x8000, 0, {49, 9, 29, 60}, false},
    {0x9000, 0x100, {7, 7, 75, 7}, true},
    {0x9000, 0, {NO_ICON, NO_ICON, 76, NO_ICON}, true},
    {0xA000, 0, {72, 72, 72, 72}, true},
};
const int MAP_ICON_ROWS = static_cast<int>(sizeof MAP_ICON_TABLE / sizeof MAP_ICON_TABLE[0]);

namespace map_icon_table {

constexpr uint16_t GROUP_MASK = 0xFE00;
constexpr uint16_t SUB_FLAG = 0x100;
constexpr uint16_t SUB_FLAG_GROUP = 0x9000;

const MapIconRow* FindRow(uint16_t typeWord)
{
    const uint16_t group = typeWord & GROUP_MASK;
    // Bit 0x100 lies outside the group mask and counts only in group 0x9000: 0x9100 gives group
    // 0x9000 with sub 0x100, while 0x4100 gives group 0x4000 with sub 0 and still finds its row.
    const uint16_t sub = group == SUB_FLAG_GROUP ? typeWord & SUB_FLAG : 0;
    for (const MapIconRow& row : MAP_ICON_TABLE) {
        if (row.group == group && row.subFlag == sub)
            return &row;
    }
    return nullptr;
}

}  // namespace map_icon_table

uint8_t IconOf(uint16_t typeWord, uint8_t relation)
{
    // Tested ahead of the lookup so that group 0 gets its own message; the table has no row for it
    // either.
    if ((typeWord & map_icon_table::GROUP_MASK) == 0) {
        PostToMessageLog("game2ui::GetIconIndex: UnknownType");
        return NO_ICON;
    }
    const MapIconRow* const row = map_icon_table::FindRow(typeWord);
    if (row == nullptr) {
        PostToMessageLog("game2ui::GetIconIndex: unknown OG type");
        return NO_ICON;
    }
    // This must precede the range test below, since a uniform row also answers codes above 3:
    // 0x7000 gives 26 for code 2 and 5 for any other.
    if (row->uniform && relation != 2)
        return row->icon[0];
    return relation <= 3 ? row->icon[relation] : NO_ICON;
}

uint8_t GetIconIndex(uint16_t typeWord, uint8_t sideID, bool forcedHostile)
{
    // Stays 0 when there is no side, side manager or player side.
    uint8_t relation = 0;
    if (sideID != 0) {
        const SideManager* const sides = gam2arena::GetSideManager();
        const Side* const player = sides != nullptr ? sides->GetPlayerSide() : nullptr;
        relation = player != nullptr ? player->GetRelation(sideID) : 0;
    }
    // Applied last, so it overrides even the player's own side and replaces a code above 3 before
    // the check below.
    if (forcedHostile)
        relation = 1;
    // Only reports; IconOf still settles the icon for such a code.
    if (relation > 3)
        PostToMessageLog("game2ui::GetIconIndex: UnknownType");
    return IconOf(typeWord, relation);
}

}  // namespace game2ui
