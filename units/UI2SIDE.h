// UI2SIDE.h: the unit model's order to the current side's missions, which lie
// above it: the sensors of a mission's units set as one. A wrapper of a
// UnitsCalls member (UnitsCalls.h); until it is filled nothing is set.
#pragma once

#include <cstdint>

namespace UI2SIDE {
// Sets the sensors of the units of the unit's mission on the current side.
void UserSetMissionUnitSensors(uint16_t unitID);
}  // namespace UI2SIDE
