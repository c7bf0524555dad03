// Game2UI2.h: the Game2UI2 bridge calls that tell the windows and the world
// model which side the player commands and which threat zones a side keeps.
//
// The sides live in a layer above the world: the bridge installs the player
// side's answer (the side manager's player side) at start-up
// (WorldCalls::getCurrentSideID, world/WorldCalls.h); without it the player
// side id is a settable stand-in, through which the tests of the lower layers
// choose it. A side's zone list is looked up anew on every call through the
// bridge's installed answer (WorldCalls::getThreatZoneList: the side's own
// list, whatever scenario is open); without it no side has one. Callers never
// include the sides.
#pragma once

#include <cstdint>

class AreaPolygonList;

namespace Game2UI2 {

// The id of the side the player commands (the installed answer; without it,
// the stand-in id); 0 when there is none.
uint16_t GetCurrentSideID();

// The threat zone list of side `sideID`; 0 stands for the player's side
// (GetCurrentSideID). Null when there is no such side (0 with no player
// side) or no answer is installed.
AreaPolygonList* GetThreatZoneList(uint16_t sideID);

// Makes `sideID` the player's side while no answer is installed (see the
// file head).
void SetCurrentSideID(uint16_t sideID);

} // namespace Game2UI2
