// gam2side.h: the missions' call to the bridge's side forwarders: a unit's
// parent told about it. A wrapper of a MissionsCalls member
// (MissionsCalls.h) that the bridge fills at start-up; nothing until then.
#pragma once

#include <cstdint>

namespace gam2side {
// Tells the unit's parent unit about it; nothing without the call.
void NotifyParentUnit(uint16_t unitID, uint8_t value);
}  // namespace gam2side
