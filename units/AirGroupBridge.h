// AirGroupBridge.h: what an air group needs of the layers above the unit
// model: the report to its mission when its aircraft have landed or it has
// lost them all, and the destination a landing event names. The owners
// install these calls at start-up (UnitsCalls.h); until then the
// mission never takes the members and a landing event names no destination.
#pragma once

#include <cstdint>

class Event;

namespace gam2side {
bool MissionUnitEvent(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID, int32_t lost);
}  // namespace gam2side

// The destination unit of a landing event; 0 without the call.
uint16_t GetLandDestination(const Event& landEvent);
