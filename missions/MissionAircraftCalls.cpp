// MissionAircraftCalls.cpp: the forwarders of the mission aircraft
// operations to their installed calls.
#include "missions/MissionAircraftCalls.h"

#include "missions/MissionsCalls.h"

void SetPlanePosture(Unit& unit, uint32_t posture)
{
    if (MissionsCallsSeam().Get().setPosture)
        MissionsCallsSeam().Get().setPosture(unit, posture);
}

uint16_t GetUnitCapabilities(Unit& unit, uint16_t kind)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.getCapabilities ? calls.getCapabilities(unit, kind) : 0;
}
