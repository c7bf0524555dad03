// MissionAircraftCalls.cpp: the installed calls of the mission aircraft
// operations and their forwarders.
#include "missions/MissionAircraftCalls.h"

namespace {
MissionAircraftCalls gMissionAircraftCallsCalls;
}  // namespace

MissionAircraftCalls SetMissionAircraftCalls(const MissionAircraftCalls& calls)
{
    const MissionAircraftCalls previous = gMissionAircraftCallsCalls;
    gMissionAircraftCallsCalls = calls;
    return previous;
}

uint16_t gam2anim::GetRoleClass(uint16_t aircraftType, uint16_t loadout)
{
    return gMissionAircraftCallsCalls.roleClass ? gMissionAircraftCallsCalls.roleClass(aircraftType, loadout) : 0;
}

void unit2gam::RemoveMissionEvents(uint16_t holderID, uint16_t recordID)
{
    if (gMissionAircraftCallsCalls.removeMissionEvents)
        gMissionAircraftCallsCalls.removeMissionEvents(holderID, recordID);
}

void SetPlanePosture(Unit& unit, uint32_t posture)
{
    if (gMissionAircraftCallsCalls.setPosture)
        gMissionAircraftCallsCalls.setPosture(unit, posture);
}

uint16_t GetUnitCapabilities(Unit& unit, uint16_t kind)
{
    return gMissionAircraftCallsCalls.getCapabilities ? gMissionAircraftCallsCalls.getCapabilities(unit, kind) : 0;
}
