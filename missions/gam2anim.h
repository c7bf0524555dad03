// gam2anim.h: the role class of an aircraft type carrying a loadout, which
// the bridge answers from the platform database. A wrapper of a
// MissionsCalls member (MissionsCalls.h); 0 until it is filled.
#pragma once

#include <cstdint>

namespace gam2anim {
// The role class of an aircraft type carrying a loadout; 0 without the call.
uint16_t GetRoleClass(uint16_t aircraftType, uint16_t loadout);
}  // namespace gam2anim
