// AirGroupBridge.cpp: the air group's calls upward, through UnitsCalls.
#include "units/AirGroupBridge.h"

#include "units/UnitsCalls.h"

namespace gam2side {
// The null test stands before the call, so with nothing installed the answer is false, the same as
// when a mission declines the members.
bool MissionUnitEvent(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID, int32_t lost)
{
    return UnitsCallsSeam().Get().missionUnitEvent != nullptr && UnitsCallsSeam().Get().missionUnitEvent(groupID, annexID, loadoutID, homeBaseID, lost);
}
}  // namespace gam2side

// On 0, LandAll falls back on each member's own home base.
uint16_t GetLandDestination(const Event& landEvent)
{
    return UnitsCallsSeam().Get().getLandDestination != nullptr ? UnitsCallsSeam().Get().getLandDestination(landEvent) : 0;
}
