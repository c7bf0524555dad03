// Game2UI2.h: the Game2UI2 bridge calls that tell the windows and the world
// model which side the player commands and which threat zones a side keeps.
//
// The sides live in a layer above the world: the bridge installs the player
// side's answer (the side manager's player side) at start-up
// (SetPlayerSideCalls); without it the player side id is a settable stand-in,
// through which the tests of the lower layers choose it. The zone lists are
// a registry: the side model registers each side's AreaPolygonList here at
// start-up and on loading (tests register their own); callers never include
// the sides.
#pragma once

#include <cstdint>

class AreaPolygonList;

namespace Game2UI2 {

// The installed answer of GetCurrentSideID.
struct PlayerSideCalls {
    uint16_t (*getCurrentSideID)() = nullptr;
};
// Installs the calls; returns the ones they replace.
PlayerSideCalls SetPlayerSideCalls(const PlayerSideCalls& calls);

// The id of the side the player commands (the installed answer; without it,
// the stand-in id); 0 when there is none.
uint16_t GetCurrentSideID();

// The threat zone list of side `sideID`; 0 stands for the player's side
// (GetCurrentSideID). Null when there is no such side.
AreaPolygonList* GetThreatZoneList(uint16_t sideID);

// Stand-in registry (see the file head).
// Makes `sideID` the player's side while no answer is installed.
void SetCurrentSideID(uint16_t sideID);
// Registers `zones` (not owned) as the zone list of side `sideID`, replacing
// any list registered for it; null removes the side. Side id 0 is not a side
// of its own and is ignored.
void SetThreatZoneList(uint16_t sideID, AreaPolygonList* zones);
// Forgets every registered list and sets the player's side back to 0.
void ClearThreatZoneLists();

} // namespace Game2UI2
