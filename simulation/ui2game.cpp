// ui2game.cpp: the simulation's calls to the game's window side, through
// SimulationCalls.
#include "simulation/ui2game.h"

#include "core/CommandMessage.h"
#include "simulation/EmitterSelection.h"
#include "simulation/SimulationCalls.h"

namespace ui2game {

void UpdateClockWindow()
{
    if (SimulationCallsSeam().Get().updateClockWindow != nullptr)
        SimulationCallsSeam().Get().updateClockWindow();
}

void RefreshGameWindows(uint8_t flag)
{
    const SimulationCalls calls = SimulationCallsSeam().Get();
    if (calls.refreshGameWindows != nullptr)
        calls.refreshGameWindows(flag);
}

void UnitDeleted(uint16_t unitID)
{
    if (SimulationCallsSeam().Get().unitDeleted != nullptr)
        SimulationCallsSeam().Get().unitDeleted(unitID);
}

void SetBusyCursor()
{
    if (SimulationCallsSeam().Get().setBusyCursor != nullptr)
        SimulationCallsSeam().Get().setBusyCursor();
}

void SetNormalCursor()
{
    if (SimulationCallsSeam().Get().setNormalCursor != nullptr)
        SimulationCallsSeam().Get().setNormalCursor();
}

void OpenReloadWeaponSelection(CommandMessage* command)
{
    if (SimulationCallsSeam().Get().openReloadWeaponSelection != nullptr)
        SimulationCallsSeam().Get().openReloadWeaponSelection(command);
    else
        delete command;
}

void OpenARMTargetSelection(CommandMessage* command)
{
    if (command == nullptr)
        return;
    if (SimulationCallsSeam().Get().openArmTargetWindow != nullptr) {
        SimulationCallsSeam().Get().openArmTargetWindow(command);
        return;
    }
    // No window to ask in (a run without a screen): the preset choices
    // stand, as if the player had confirmed them.
    ArmSelectionAccepted(command);
    delete command;
}

}  // namespace ui2game
