// UnitEvents.h: the simulation's event classes that the unit model makes or
// reads: the set-speed (0x3D), set-altitude (0x3E), station (0x3C, 0x3F,
// 0x40), launch-aircraft (0x0F), delete-unit (0x43), towed-array (0x16),
// set-sensors (0x08), join (0x05) and current-record (0x51) events it posts,
// the action of a multi-action event (0x0A), the setting value of a
// set-sensors event and the sensor types it switches. The classes live with the
// simulation, which installs their calls at start-up (UnitsCalls.h).
// Until then no event is made; a speed that must change at once is set on
// the unit directly (see SetSpeedNow).
#pragma once

#include <cstdint>

#include "core/Event.h"
#include "core/GameTime.h"

class Unit;

// New events of the installed classes; null while none is installed.
Event* MakeSetSpeedEvent(uint16_t unitID, uint16_t knots, GameTime due);
Event* MakeDeleteUnitEvent(uint16_t unitID, GameTime due);
// The queued attack executions' shots at the unit are given up, their
// reserved rounds released; nothing without the installed call.
void DropQueuedAttacksOn(uint16_t targetID);
Event* MakeTowedArrayEvent(uint16_t unitID);
Event* MakeSetSensorsEvent(uint16_t unitID, uint32_t state, uint32_t sensorType);
Event* MakeStationEvent(uint8_t typeCode, uint16_t unitID, GameTime due);
Event* MakeSetAltitudeEvent(uint16_t unitID, int32_t altitude, GameTime due);
Event* MakeLaunchAircraftEvent(uint16_t holderID, uint16_t planeRecID, uint32_t value);
// The queued launch event of a holder's aircraft record, or null.
Event* FindLaunchEvent(uint16_t holderID, uint16_t planeRecID);
// Moves a queued launch event to another holder and record.
void ReaddressLaunchEvent(Event& event, uint16_t holderID, uint16_t planeRecID);
uint32_t GetSensorSetting(const Event& event);
Event* MakeMergeUnitEntriesEvent(uint16_t fromKey, uint16_t intoKey);
Event* MakeSetCurrentEntryEvent(uint16_t sideNumber);
uint32_t GetMultiAction(const Event& event);
bool SwitchesSensorType(const Event& event, const Unit& unit, uint8_t sensorType);
Event* MakeLandEvent(uint16_t unitID, uint16_t baseID, GameTime due);
Event* MakeMissionUnitEvent(uint16_t unitID, GameTime due);
Event* MakeUnitReadyEvent(uint16_t planeRecID, uint16_t loadoutID, uint16_t unitID, uint16_t readyValue);
uint16_t GetReadyRecordID(const Event& event);
void SetReadyRecordID(Event& event, uint16_t planeRecID);
Event* MakeMultiActionEvent(uint16_t unitID, uint32_t action, uint16_t value);
Event* MakeMultiActionEvent(uint16_t unitID, uint32_t action, uint16_t firstAmount, uint16_t secondAmount);
Event* MakeDropSonobuoyEvent(uint16_t unitID, uint16_t lineID, uint8_t buoyKind);
Event* MakeLandOrRefuelEvent(uint16_t unitID, uint16_t destinationID, uint8_t interceptFlag, uint8_t landFlag);
// The first queued readiness event of the holder's record; null when none.
Event* FindUnitReadyEvent(uint16_t unitID, uint16_t planeRecID);

// Posts an event (gam2arena::PostEvent); an event that cannot be posted (no
// arena) is deleted. Null does nothing.
void PostOrDrop(Event* event);

// A set-speed event for the unit, handled at once and deleted, so that its
// speed is chosen again; without the event class the unit's SetSpeed runs
// with the speed at its own altitude instead.
void SetSpeedNow(Unit& unit, uint16_t knots);
