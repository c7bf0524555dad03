// gam2side.cpp: a unit's deletion handed to the sides, through
// SimulationCalls, or done here without them.
#include "simulation/gam2side.h"

#include "core/gam2arena.h"
#include "simulation/SimulationCalls.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace gam2side {

void DeleteUnit(uint16_t unitID)
{
    if (SimulationCallsSeam().Get().deleteUnit != nullptr) {
        SimulationCallsSeam().Get().deleteUnit(unitID);
        return;
    }
    UnitList* const units = UnitList::GetArenaList();
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (units != nullptr && unit != nullptr && units->Find(unitID) == unit) {
        units->Remove(unit);
        delete unit;
    }
}

}  // namespace gam2side
