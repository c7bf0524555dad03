// UnitCreation.h: the calls a unit built from its platform record makes into
// the sides and the side contact records above this layer: a facility of an
// air base opens its own side contact record and is handed to its side's
// missions (a rebuilt unit joins its side again through gam2side::AddUnit,
// gam2side.h). The simulation installs them at start-up (UnitsCalls.h);
// without them nothing happens.
#pragma once

#include <cstdint>

class Unit;

namespace UnitCreation {
// The unit's own new side contact record (openSideRecord): its key is stored
// in the unit. Nothing without the call.
void OpenSideRecord(Unit& unit);
}  // namespace UnitCreation
