// MissionAircraftCalls.cpp: the forwarders of the mission aircraft
// operations to their installed calls.
#include "missions/MissionAircraftCalls.h"

#include "missions/MissionsCalls.h"

uint16_t gam2anim::GetRoleClass(uint16_t aircraftType, uint16_t loadout)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.roleClass ? calls.roleClass(aircraftType, loadout) : 0;
}

void unit2gam::RemoveMissionEvents(uint16_t holderID, uint16_t recordID)
{
    if (MissionsCallsSeam().Get().removeMissionEvents)
        MissionsCallsSeam().Get().removeMissionEvents(holderID, recordID);
}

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
