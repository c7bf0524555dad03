// MissionCalls.h: the forwarders of what the missions ask of the layers
// above them: the events they post that the unit model's makers do not cover
// (the mission event 0x54, a full set-sensors order 0x08, the planned-attack
// event 0x0D), through the installed MissionsCalls (MissionsCalls.h), which
// the simulation fills at start-up; until then no event is made. The side
// list and the bridge calls of the mission code are in the files named after
// their modules (gam2arena.h, gam2side.h, gam2grp.h, Game2UI2.h ...). Speed, altitude, launch and mission-unit events come from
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
