// gam2side.h: the simulation's call to the sides above it when a unit is
// taken out of play. A wrapper of a SimulationCalls member
// (SimulationCalls.h) that the bridge fills at start-up. The air orders'
// gam2side calls are AirOrders.h's.
#pragma once

#include <cstdint>

namespace gam2side {
// The installed deleteUnit; without it the unit (when it exists) is removed
// from the Arena's unit list and deleted.
void DeleteUnit(uint16_t unitID);
}  // namespace gam2side
