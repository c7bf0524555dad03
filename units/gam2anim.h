// gam2anim.h: the unit model's questions about loadouts, which the bridge
// answers from the platform database and the holders' stores: the loadout a
// holder chooses for an aircraft type and role, how many of it the holder
// can supply, and an aircraft record's capability for a mission
// (PlaneRec::GetCapability, defined here). Each is a wrapper of a UnitsCalls
// member (UnitsCalls.h); until it is filled every question answers 0 and a
// record's capability is its own table's.
#pragma once

#include <cstdint>

namespace gam2anim {
// The loadout the holder chooses for the aircraft type and role bits; 0 when
// none.
uint16_t CanUnitEngage(uint32_t roleBits, uint16_t aircraftType, uint16_t holderID);
// How many of the loadout the holder can supply for the type (-1: supply not
// counted); 0 when none.
int32_t FindEngagingMount(uint16_t loadout, uint16_t aircraftType, uint16_t holderID);
}  // namespace gam2anim
