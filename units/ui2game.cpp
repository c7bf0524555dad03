// ui2game.cpp: the unit model's calls to the game's window side, through
// UnitsCalls.
#include "units/ui2game.h"

#include "units/UnitsCalls.h"

namespace ui2game {

// Hands notices about units to the window side through the shared UnitsCalls seam, dropping them
// while the matching pointer is unset.
void PostStaffReport(uint16_t sideID, uint16_t entryKey, const char* text, uint16_t messageClass, char letter)
{
    // Both tests come before the call, so an installed handler is not given a null text.
    if (UnitsCallsSeam().Get().postGameMessage != nullptr && text != nullptr)
        UnitsCallsSeam().Get().postGameMessage(sideID, entryKey, text, messageClass, letter);
}

void UnitDestroyed(uint16_t unitID)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.unitDestroyed != nullptr)
        calls.unitDestroyed(unitID);
}

void PathChanged(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().pathChanged != nullptr)
        UnitsCallsSeam().Get().pathChanged(unitID);
}

}  // namespace ui2game
