// gam2arena.h: what the missions ask of the Arena's side manager above them:
// a side by its id and a side's name. Each is a wrapper of a MissionsCalls
// member (MissionsCalls.h) that the simulation fills at start-up; until then
// no side is found. The scenario's flag and mode words are SideUnitCalls.h's,
// the Arena's own accessors core/gam2arena.h's.
#pragma once

#include <cstdint>
#include <string>

class Side;

namespace gam2arena {
// The side of that id; null without the call or the side.
Side* GetSide(uint16_t sideID);
// The side's base name; false when there is no such side (or no call).
bool GetSideText(uint16_t sideID, std::string& name);
}  // namespace gam2arena
