// UnitCreation.h: the calls a unit built from its platform record makes into
// the sides and the side contact records above this layer: a facility of an
// air base opens its own side contact record and is handed to its side's
// missions, and a rebuilt unit joins its side again. The simulation installs
// them at start-up (UnitsCalls.h); without them nothing happens.
#pragma once

#include <cstdint>

class Unit;

namespace UnitCreation {
// The unit's own new side contact record (openSideRecord): its key is stored
// in the unit. Nothing without the call.
void OpenSideRecord(Unit& unit);
}  // namespace UnitCreation

namespace gam2side {
// Side::AddUnit and Side::ProcessUnitMission on the side of that number.
void AddUnit(uint16_t sideID, uint16_t unitID);
void ProcessUnitMission(uint16_t sideID, uint16_t unitID, int32_t kind);
}  // namespace gam2side
