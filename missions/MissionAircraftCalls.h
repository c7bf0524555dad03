// MissionAircraftCalls.h: the forwarders through which the mission aircraft
// operations reach the bridge: a plane's posture and a unit's capability
// bits, through the installed MissionsCalls (MissionsCalls.h); until the
// owners install them no posture is set and a unit has no capability bits.
// The role class of a loadout is gam2anim.h's, the removal of a holder's
// queued events unit2gam.h's.
#pragma once

#include <cstdint>

class Unit;

// Unit::SetPosture and the unit's capability query, through the calls.
void SetPlanePosture(Unit& unit, uint32_t posture);
uint16_t GetUnitCapabilities(Unit& unit, uint16_t kind);
