// unit2gam.h: the unit model's calls to the sides' victory conditions, which
// lie above it. Each is a wrapper of a UnitsCalls member (UnitsCalls.h);
// until it is filled no loss is tallied.
#pragma once

#include <cstdint>

namespace unit2gam {
// The victory conditions tested with the lost unit.
void CheckVictoryConditions(uint16_t unitID);
// Aircraft of a type lost by a side: code 0x50 for aircraft on the ground.
void CheckVictoryConditions2(uint16_t sideID, uint16_t planeAnnexID, uint8_t code, uint16_t count);
}  // namespace unit2gam
