// SideUnitCalls.cpp: the forwarders of the sides to their installed calls,
// and their neutral answers.
#include "missions/SideUnitCalls.h"

#include "missions/MissionsCalls.h"

uint16_t gam2arena::GetScenarioFlags()
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.getScenarioFlags ? calls.getScenarioFlags() : 0;
}

uint16_t gam2arena::GetScenarioMode()
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.getScenarioMode ? calls.getScenarioMode() : 0;
}
