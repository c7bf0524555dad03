// MissionAircraftCalls.h: the forwarders through which the mission aircraft
// operations reach the bridge and the unit model: the role class of an
// aircraft type and loadout, the removal of a holder's queued events for one
// aircraft record, a plane's posture and a unit's capability bits. They call
// the installed MissionsCalls (MissionsCalls.h); until the owners install
// them the role class is 0, nothing is removed, no posture is set and a unit
// has no capability bits.
#pragma once

#include <cstdint>

class Unit;

namespace gam2anim {
// The role class of an aircraft type carrying a loadout; 0 without the call.
uint16_t GetRoleClass(uint16_t aircraftType, uint16_t loadout);
}  // namespace gam2anim

namespace unit2gam {
// Removes the holder's queued events for the aircraft record.
void RemoveMissionEvents(uint16_t holderID, uint16_t recordID);
}  // namespace unit2gam

// Unit::SetPosture and the unit's capability query, through the calls.
void SetPlanePosture(Unit& unit, uint32_t posture);
uint16_t GetUnitCapabilities(Unit& unit, uint16_t kind);
