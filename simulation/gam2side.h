// gam2side.h: the simulation's call to the sides when a unit is taken out of
// play, done within the layers below the bridge. The air orders' gam2side
// calls are AirOrders.h's.
#pragma once

#include <cstdint>

namespace gam2side {
// The unit leaves its group (a group holding members by its letter, A, G, g
// or B, only loses them and stays), its side's missions, its side record
// (which drops its contacts on it too) and the Arena's unit list, and is
// deleted. Nothing for id 0 or an unknown unit.
void DeleteUnit(uint16_t unitID);
}  // namespace gam2side
