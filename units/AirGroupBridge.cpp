// AirGroupBridge.cpp: the installed calls of the air group.
#include "units/AirGroupBridge.h"

namespace {
AirGroupBridgeCalls gAirGroupBridgeCalls;
}  // namespace

AirGroupBridgeCalls SetAirGroupBridgeCalls(const AirGroupBridgeCalls& calls)
{
    const AirGroupBridgeCalls previous = gAirGroupBridgeCalls;
    gAirGroupBridgeCalls = calls;
    return previous;
}

namespace gam2side {
bool MissionUnitEvent(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID, int32_t lost)
{
    return gAirGroupBridgeCalls.missionUnitEvent != nullptr && gAirGroupBridgeCalls.missionUnitEvent(groupID, annexID, loadoutID, homeBaseID, lost);
}
}  // namespace gam2side

uint16_t GetLandDestination(const Event& landEvent)
{
    return gAirGroupBridgeCalls.getLandDestination != nullptr ? gAirGroupBridgeCalls.getLandDestination(landEvent) : 0;
}
