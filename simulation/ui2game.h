// ui2game.h: what the simulation asks of the game's window side above it:
// the clock window brought up to date, the game windows refreshed, a unit
// deleted, the pointer, and the "Reload Weapon Selection" and "ARM Target
// Selection" windows opened over their commands. Each is a wrapper of a
// SimulationCalls member (SimulationCalls.h) that the bridge fills at
// start-up; until then nothing is shown, and a window's command is disposed
// of as said below. The "Attack Dialog" is AttackEvents.h's.
#pragma once

#include <cstdint>

class CommandMessage;

namespace ui2game {

// Sets the clock window to the game's date, time and compression.
void UpdateClockWindow();
// Brings the game windows up to date (flag 1 from the Arena's pacing, 0 from
// the events).
void RefreshGameWindows(uint8_t flag);
// The interface side of a unit taken out of play.
void UnitDeleted(uint16_t unitID);
void SetBusyCursor();
void SetNormalCursor();
// Opens the "Reload Weapon Selection" window over the command, which it owns
// from then on; without the window the command is deleted unopened.
void OpenReloadWeaponSelection(CommandMessage* command);
// Opens the "ARM Target Selection" window over the command, which it owns
// from then on. Without it the preset choices stand: the command is
// accepted as it is and deleted. Nothing for a null command.
void OpenARMTargetSelection(CommandMessage* command);

}  // namespace ui2game
