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

namespace gam2side {

void AddUnit(uint16_t sideID, uint16_t unitID)
{
    if (UnitsCallsSeam().Get().addUnitToSide != nullptr)
        UnitsCallsSeam().Get().addUnitToSide(sideID, unitID);
}

void ProcessUnitMission(uint16_t sideID, uint16_t unitID, int32_t kind)
{
    if (UnitsCallsSeam().Get().processUnitMission != nullptr)
        UnitsCallsSeam().Get().processUnitMission(sideID, unitID, kind);
}

}  // namespace gam2side
