// MissionCalls.h: the forwarders of what the missions ask of the layers
// above them: the events they post that the unit model's makers do not cover
// (the mission event 0x54, a full set-sensors order 0x08, the planned-attack
// event 0x0D), the side list (gam2arena::GetSide) and the bridge calls of the
// mission code. They call the installed MissionsCalls (MissionsCalls.h),
// which the simulation and the bridge fill at start-up; until then no event
// is made, no side is found, and the bridge calls do nothing or answer their
// neutral value. Speed, altitude, launch and mission-unit events come from
// units/UnitEvents.h.
#pragma once

#include <cstdint>

#include "annex/TimedRecord.h"
#include "core/Event.h"

class PositionNode;
class Side;

// New events of the installed classes; null while none is installed.
Event* MakeMissionEvent(uint16_t sideID, uint16_t missionID, uint16_t code, uint32_t delay);
Event* MakeSetSensorsEvent(uint16_t unitID, uint32_t mode, uint32_t sensorType, uint16_t activePeriod,
                           uint8_t activeJitter, uint16_t passivePeriod, uint8_t passiveJitter);
Event* MakeAttackExecutionEvent(Chain<TimedRecord>& records);
Event* MakeShareContactsEvent(uint16_t unitID);

namespace gam2arena {
// The side of that id; null without the call or the side.
Side* GetSide(uint16_t sideID);
}  // namespace gam2arena

namespace Game2UI2 {
// A new copy of the unit's planned path (the caller frees it with
// DeletePositionNodes); null when the unit or its path is missing.
PositionNode* CopyUnitPath(uint16_t unitID);
}  // namespace Game2UI2

namespace gam2grp {
// Puts the second unit into the first unit's group, or forms a new group of
// the two (the bridge's gam2grp::JoinUnits without station information; the
// missions pass the value 0). Nothing without the call.
void JoinGroup(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t value);
}  // namespace gam2grp
