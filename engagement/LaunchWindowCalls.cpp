// LaunchWindowCalls.cpp: the callers of the installed window calls and
// their defaults.
#include "engagement/LaunchWindowCalls.h"

#include "engagement/EngagementCalls.h"

uint16_t gSectorLaunchGroup = 0;
uint8_t gSectorLaunchKind = 4;
uint16_t gLaunchWindowUnit = 0;
int16_t gLaunchWindowFlag = 0;

namespace ui2game {

bool GetFormationPick(uint16_t windowID, SectorPick& out)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.getFormationPick != nullptr && calls.getFormationPick(windowID, out);
}

uint16_t GetFormationUnit(uint16_t windowID)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.getFormationUnit != nullptr ? calls.getFormationUnit(windowID) : 0;
}

void OpenAirOperations(LaunchList* list, uint16_t mode)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    if (calls.openAirOperations != nullptr)
        calls.openAirOperations(list, mode);
    else
        delete list;
}

}  // namespace ui2game
