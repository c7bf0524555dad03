// MissionsCallsGroups.h: a MissionsCalls record with one of its sections
// emptied (the missions' events and sides, the mission aircraft, the record
// names, the side calls, the victory calls), for a test that starts that
// section from nothing while the other sections stay as installed.
#pragma once

#include "missions/MissionsCalls.h"

inline MissionsCalls WithoutMissionEventCalls(MissionsCalls calls)
{
    calls.makeMissionEvent = nullptr;
    calls.makeSetSensorsEvent = nullptr;
    calls.makeAttackExecutionEvent = nullptr;
    calls.getSide = nullptr;
    calls.notifyParentUnit = nullptr;
    calls.makeShareContactsEvent = nullptr;
    calls.joinGroup = nullptr;
    return calls;
}

inline MissionsCalls WithoutMissionAircraftCalls(MissionsCalls calls)
{
    calls.roleClass = nullptr;
    calls.removeMissionEvents = nullptr;
    calls.setPosture = nullptr;
    calls.getCapabilities = nullptr;
    return calls;
}

inline MissionsCalls WithoutRecordNameCalls(MissionsCalls calls)
{
    calls.copyRecordName = nullptr;
    calls.copyPlaneRecordName = nullptr;
    calls.copySubRecordName = nullptr;
    calls.copyShipRecordName = nullptr;
    calls.copyFacilityRecordName = nullptr;
    return calls;
}

inline MissionsCalls WithoutSideUnitCalls(MissionsCalls calls)
{
    calls.cancelAircraftLaunches = nullptr;
    return calls;
}

inline MissionsCalls WithoutVictoryCalls(MissionsCalls calls)
{
    calls.listSides = nullptr;
    calls.findSide = nullptr;
    calls.getSideText = nullptr;
    calls.showMessageWindow = nullptr;
    calls.runModalWindow = nullptr;
    calls.showEndOfGamePicture = nullptr;
    calls.showEvaluationText = nullptr;
    return calls;
}
