// gam2grp.cpp: the formation a unit counts as part of, and its detachment
// from its group through UnitsCalls.
#include "units/gam2grp.h"

#include "core/gam2arena.h"
#include "units/Unit.h"
#include "units/UnitsCalls.h"

namespace gam2grp {

uint16_t GetGroupID(uint16_t unitID)
{
    const Unit* const unit = unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
    if (!unit)
        return 0;
    return unit->IsGroup() ? unitID : unit->GetParentID();
}

void DetachFromGroup(uint16_t groupID, uint16_t unitID)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.detachFromGroup != nullptr)
        calls.detachFromGroup(groupID, unitID);
}

}  // namespace gam2grp
