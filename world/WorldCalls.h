// WorldCalls.h: WorldCalls, the one record of calls through which the world
// model reaches the layers above it: the player's side and the sides' threat
// zone lists (Game2UI2.h), what the player may see (game2ui.h), and what a
// route the Navigator answers does to its unit (PathReturnEvent.h). The
// callers that null-check them, and their stand-ins, live beside those
// headers; an installer fills its own members and keeps the others.
#pragma once

#include <cstdint>

#include "core/Seam.h"

class AreaPolygonList;
class PathReturnEvent;

struct WorldCalls {
    // The player's side and the zone lists of the sides (Game2UI2), which the
    // bridge installs at start-up from the side manager (bridge/BridgeFills.cpp:
    // InstallMapObjectCalls the side, InstallUnitPathCalls the zone lists).
    // The installed answer of GetCurrentSideID; without it the player side id
    // is the settable stand-in.
    uint16_t (*getCurrentSideID)() = nullptr;
    // The installed answer of GetThreatZoneList: the zone list of a side, asked
    // with a side id that is never 0; null when there is no such side.
    AreaPolygonList* (*getThreatZoneList)(uint16_t sideID) = nullptr;

    // What the player may see (game2ui), which the bridge installs at start-up
    // (InstallMapObjectCalls, bridge/BridgeFills.cpp) from the player's
    // current record: the installed answers of
    // IsVisibleToPlayer and IsContactOfPlayer (show-all and unit 0 are
    // handled before they are asked); without them the registries answer.
    bool (*isVisibleToPlayer)(uint16_t unitID) = nullptr;
    bool (*isContactOfPlayer)(uint16_t unitID) = nullptr;

    // What handling a PathReturnEvent does with its route and unit; its
    // answer is the event's (false: the queue deletes the event with the
    // path it still holds). The simulation fills it (InstallPathReturnHandling,
    // simulation/SimulationFills.cpp); while it is null the event does
    // nothing and answers false.
    bool (*handlePathReturn)(PathReturnEvent& event) = nullptr;
};

// The installed world calls.
Seam<WorldCalls>& WorldCallsSeam();
