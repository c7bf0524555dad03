// MissionCalls.cpp: the missions' event makers through their installed
// calls, and their neutral answers.
#include "missions/MissionCalls.h"

#include "missions/MissionsCalls.h"

// The installed table is read on every call, so a maker installed later takes effect at the next
// call. An entry that is unset gives a null event here and in the makers below, and callers must
// be ready for that.
Event* MakeMissionEvent(uint16_t sideID, uint16_t missionID, uint16_t code, uint32_t delay)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.makeMissionEvent ? calls.makeMissionEvent(sideID, missionID, code, delay) : nullptr;
}

Event* MakeSetSensorsEvent(uint16_t unitID, uint32_t mode, uint32_t sensorType, uint16_t activePeriod,
                           uint8_t activeJitter, uint16_t passivePeriod, uint8_t passiveJitter)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    if (!calls.makeSetSensorsEvent)
        return nullptr;
    return calls.makeSetSensorsEvent(unitID, mode, sensorType, activePeriod, activeJitter, passivePeriod,
                                     passiveJitter);
}

// The chain goes on by mutable reference, so the installed maker works on the caller's own
// records, not on a copy made here.
Event* MakeAttackExecutionEvent(Chain<TimedRecord>& records)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.makeAttackExecutionEvent ? calls.makeAttackExecutionEvent(records) : nullptr;
}

Event* MakeShareContactsEvent(uint16_t unitID)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.makeShareContactsEvent ? calls.makeShareContactsEvent(unitID) : nullptr;
}
