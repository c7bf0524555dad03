// UnitCreation.cpp: the installed calls of unit creation.
#include "units/UnitCreation.h"

#include "units/Unit.h"

namespace {

UnitCreationCalls gUnitCreationCalls;

}  // namespace

UnitCreationCalls SetUnitCreationCalls(const UnitCreationCalls& calls)
{
    const UnitCreationCalls previous = gUnitCreationCalls;
    gUnitCreationCalls = calls;
    return previous;
}

namespace UnitCreation {

void OpenSideRecord(Unit& unit)
{
    if (gUnitCreationCalls.openSideRecord == nullptr)
        return;
    unit.sideEntryID = gUnitCreationCalls.openSideRecord(unit);
}

}  // namespace UnitCreation

namespace gam2side {

void AddUnit(uint16_t sideID, uint16_t unitID)
{
    if (gUnitCreationCalls.addUnit != nullptr)
        gUnitCreationCalls.addUnit(sideID, unitID);
}

void ProcessUnitMission(uint16_t sideID, uint16_t unitID, int32_t kind)
{
    if (gUnitCreationCalls.processUnitMission != nullptr)
        gUnitCreationCalls.processUnitMission(sideID, unitID, kind);
}

}  // namespace gam2side
