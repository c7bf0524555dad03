// PlaneBridge.h: what an aircraft in flight needs of the layers above the
// unit model: messages to the player, side relations and the side's name,
// its mission and the victory conditions. Their owners install them at
// start-up (UnitsCalls.h); until then no message is shown, a relation
// question is a fatal error answering false (the side manager is missing)
// and no mission holds the plane.
#pragma once

#include <cstdint>

namespace ui2game {
// A line for the player from a unit of a side and side record (0: any).
void PostGameMessage(uint16_t sideID, uint16_t entryKey, const char* text, uint16_t messageClass, char letter);
}  // namespace ui2game

namespace gam2side {
// True when side A is friendly toward side B; a side is friendly to itself.
// Without the side manager's call: the fatal error
// "gam2side::AreFriendly: SideMan is NULL" and false.
bool AreFriendly(uint16_t sideA, uint16_t sideB);
// The side's base name, which the status shows as its doctrine line; empty
// without the call.
const char* GetBaseName(uint16_t sideID);
// The information text of the unit's mission, or null.
const char* GetUnitMissionInfo(uint16_t unitID);
// The mission that holds the unit releases it.
void MissionReleaseUnit(uint16_t unitID);
}  // namespace gam2side

namespace unit2gam {
// The victory conditions tested with the lost unit.
void CheckVictoryConditions(uint16_t unitID);
}  // namespace unit2gam
