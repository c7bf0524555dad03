// NavigationBridge.h: the Nav2Game calls that need the unit model: a unit's
// travel medium, the leg test of a unit (installed as the units' leg test,
// units/Nav2Game.h) and the default threat-zone mask of a unit by its id.
// The map queries, point validity by type and the type-letter mask are
// world/Nav2Game.h's; the map pen's lines core/MapPen.h's.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

namespace Nav2Game {

// The travel medium of an object group (type word & 0xFE00) for a leg
// test: 1 air, 2 surface, 4 subsurface (sonobuoy lines, 0x9000,
// included); 0 for a group without one.
int16_t TravelMediumOf(uint16_t typeWord);

// The default threat-zone mask of the unit's type letter (GetDefaultThreats
// of the letter, with its error boxes); 0 for an unknown unit.
uint32_t GetDefaultThreats(uint16_t unitID);

}  // namespace Nav2Game

namespace Nav2Game_calls {
// The Navigator's leg test for the unit: its travel medium, its side and
// its threat-zone mask. False for an unknown unit or without a Navigator.
bool LegValidForUnit(uint16_t unitID, const LatLonPoint& from, const LatLonPoint& to);
}  // namespace Nav2Game_calls
