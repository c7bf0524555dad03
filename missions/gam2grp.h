// gam2grp.h: the missions' join of two units into a group, which the
// bridge's group code does. A wrapper of a MissionsCalls member
// (MissionsCalls.h) that the bridge fills at start-up; nothing until then.
// A unit's group id is units/gam2grp.h's.
#pragma once

#include <cstdint>

namespace gam2grp {
// Puts the second unit into the first unit's group, or forms a new group of
// the two (the bridge's gam2grp::JoinUnits without station information; the
// missions pass the value 0). Nothing without the call.
void JoinGroup(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t value);
}  // namespace gam2grp
