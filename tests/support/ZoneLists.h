// ZoneLists.h: the threat zone lists of the sides for tests below the
// bridge, which have no sides: lists the test owns, handed out by side id
// through the zone-list answer of world/Game2UI2.h (a member of WorldCalls),
// which Set installs.
#pragma once

#include <cstdint>
#include <map>

#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"
#include "world/WorldCalls.h"

namespace zonelists {

inline std::map<uint16_t, AreaPolygonList*>& Lists()
{
    static std::map<uint16_t, AreaPolygonList*> lists;   // side id -> list, not owned
    return lists;
}

inline AreaPolygonList* Find(uint16_t sideID)
{
    const auto found = Lists().find(sideID);
    return found != Lists().end() ? found->second : nullptr;
}

// `zones` (not owned) becomes side `sideID`'s list, replacing any other;
// null takes the side's list away. Side id 0 is no side of its own.
inline void Set(uint16_t sideID, AreaPolygonList* zones)
{
    WorldCalls calls = WorldCallsSeam().Get();
    calls.getThreatZoneList = &Find;
    WorldCallsSeam().Set(calls);
    if (sideID == 0)
        return;
    if (zones == nullptr)
        Lists().erase(sideID);
    else
        Lists()[sideID] = zones;
}

// Forgets every list, takes the answer out and sets the player's side (the
// stand-in) back to 0.
inline void Clear()
{
    Lists().clear();
    WorldCalls calls = WorldCallsSeam().Get();
    calls.getThreatZoneList = nullptr;
    WorldCallsSeam().Set(calls);
    Game2UI2::SetCurrentSideID(0);
}

}  // namespace zonelists
