// gam2anim.cpp: the unit model's loadout questions and an aircraft record's
// capability, through UnitsCalls.
#include "units/gam2anim.h"

#include "units/PlaneRec.h"
#include "units/UnitsCalls.h"

namespace gam2anim {

// Answers loadout and capability questions by calling function pointers held in the shared
// UnitsCalls seam, looked up afresh on each call, so a pointer installed later takes effect at the
// next question.
uint16_t CanUnitEngage(uint32_t roleBits, uint16_t aircraftType, uint16_t holderID)
{
    return UnitsCallsSeam().Get().canUnitEngage != nullptr ? UnitsCallsSeam().Get().canUnitEngage(roleBits, aircraftType, holderID) : 0;
}

int32_t FindEngagingMount(uint16_t loadout, uint16_t aircraftType, uint16_t holderID)
{
    return UnitsCallsSeam().Get().findEngagingMount != nullptr ? UnitsCallsSeam().Get().findEngagingMount(loadout, aircraftType, holderID) : 0;
}

}  // namespace gam2anim

uint32_t PlaneRec::GetCapability(uint16_t mission) const
{
    // The record's own table is a fallback for a missing call only: an installed call's answer
    // stands, even when it is 0.
    return UnitsCallsSeam().Get().planeCapability != nullptr ? UnitsCallsSeam().Get().planeCapability(*this, mission) : GetCapabilities(mission);
}
