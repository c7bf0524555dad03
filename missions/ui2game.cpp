// ui2game.cpp: the victory bookkeeping's windows, through MissionsCalls.
#include "missions/ui2game.h"

namespace ui2game {

// Without the call or a text no window opens, and `answer` is not called from here, so a caller
// cannot count on a reply.
void ShowMessageWindow(const char* text, uint16_t key, VictoryAnswer answer)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    if (calls.showMessageWindow != nullptr && text != nullptr)
        calls.showMessageWindow(text, key, answer);
}

void RunModalWindow(uint32_t kind)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    if (calls.runModalWindow != nullptr)
        calls.runModalWindow(kind);
}

// WriteReport passes 1 when some condition is met, otherwise 0.
void ShowEndOfGamePicture(uint8_t met)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    if (calls.showEndOfGamePicture != nullptr)
        calls.showEndOfGamePicture(met);
}

}  // namespace ui2game
