// Game2UI2.h: the unit model's calls to the interface side about what the
// map shows of a unit: its redraw, and the sonobuoy legs of its stations
// (the path flown to lay one and the buoy type it lays). Each is a wrapper
// of a UnitsCalls member (UnitsCalls.h); until it is filled nothing is
// redrawn, no leg is laid and no buoy type is found. The world's own
// Game2UI2 calls (the player's side, the threat zone lists) are
// world/Game2UI2.h's.
#pragma once

#include <cstdint>

class PositionNode;
class Unit;

// What laying a sonobuoy leg made: the new line's unit id (0: no line was
// made) and the spacing of its buoys (range units; 0: no leg was laid).
struct SonobuoyLegLaid {
    uint16_t lineID = 0;
    uint32_t spacing = 0;
};

namespace Game2UI2 {
// Has the unit redraw itself.
void RefreshUnit(uint16_t unitID);
// The path to fly for a sonobuoy leg along `path`, with the drops hung on
// it; the caller owns the answer. Without the bridge the path itself. When
// `laid` is given it receives the new line and the spacing (both 0 when no
// leg was laid).
PositionNode* CreateSonobuoyLeg(uint16_t unitID, PositionNode* path, uint16_t buoyClass,
                                SonobuoyLegLaid* laid = nullptr);
// The weapon record id of a loaded sonobuoy of the unit within the class;
// 0 when none (and without the bridge).
uint16_t FindSonobuoyType(const Unit& unit, uint16_t buoyClass);
}  // namespace Game2UI2
