// SideUnitCalls.cpp: the scenario's words a side reads, and the forwarder of
// the sides' unit reset to its installed call.
#include "missions/SideUnitCalls.h"

#include "missions/MissionsCalls.h"

ScenarioWords& TheScenarioWords()
{
    static ScenarioWords words;
    return words;
}

uint16_t gam2arena::GetScenarioFlags()
{
    return TheScenarioWords().flags;
}

uint16_t gam2arena::GetScenarioMode()
{
    return TheScenarioWords().mode;
}
