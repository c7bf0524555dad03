// UnitCreation.cpp: the calls of unit creation, through UnitsCalls.
#include "units/UnitCreation.h"

#include "units/Unit.h"
#include "units/UnitsCalls.h"

namespace UnitCreation {

void OpenSideRecord(Unit& unit)
{
    if (UnitsCallsSeam().Get().openSideRecord == nullptr)
        return;
    unit.sideEntryID = UnitsCallsSeam().Get().openSideRecord(unit);
}

}  // namespace UnitCreation
