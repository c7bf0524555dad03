// ui2game.h: the unit model's calls to the game's window side, which lies
// above it: a staff report to the player, and a unit whose path or state
// changed or that is lost. Each is a wrapper of a UnitsCalls member
// (UnitsCalls.h); until it is filled nothing is shown.
#pragma once

#include <cstdint>

namespace ui2game {
// A staff report for the player about a unit of a side and side record
// (0: any): the text with its message class and the unit's type letter.
// Nothing for a null text.
void PostStaffReport(uint16_t sideID, uint16_t entryKey, const char* text, uint16_t messageClass, char letter);
// The interface side of a unit whose path or state changed or that is lost.
void UnitDestroyed(uint16_t unitID);
// The interface side of a unit whose planned path changed.
void PathChanged(uint16_t unitID);
}  // namespace ui2game
