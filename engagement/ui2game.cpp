// ui2game.cpp: the engagement model's calls to the game's window side,
// through EngagementCalls.
#include "engagement/ui2game.h"

#include "engagement/EngagementCalls.h"

namespace ui2game {

void PostContactReport(uint16_t sideID, uint32_t level, char typeLetter, const char* text)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    if (calls.postGameMessage != nullptr)
        calls.postGameMessage(sideID, level, typeLetter, text);
}

// False without the call, and out is then left untouched, so read it only after a true result.
bool GetFormationPick(uint16_t windowID, SectorPick& out)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.getFormationPick != nullptr && calls.getFormationPick(windowID, out);
}

// An ID of 0 stands for no unit, so test for it before looking the unit up.
uint16_t GetFormationUnit(uint16_t windowID)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.getFormationUnit != nullptr ? calls.getFormationUnit(windowID) : 0;
}

// The caller gives up the list on both paths and must not use or delete it afterwards. A null list
// is harmless on the delete path.
void OpenAirOperations(LaunchList* list, uint16_t mode)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    if (calls.openAirOperations != nullptr)
        calls.openAirOperations(list, mode);
    else
        delete list;
}

}  // namespace ui2game
