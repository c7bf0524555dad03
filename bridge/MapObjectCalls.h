// MapObjectCalls.h: two of the bridge's map-object answers that the seams of
// the layers below take: the groups' game options (the executive officer's
// assistance word of the INI settings) and weapon fire's point test.
// InstallMapObjectCalls (BridgeFills.h) puts them behind the seams with the
// player side, the player view, the leg test and the player's contact test.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

// The answers behind UnitsCalls.getGameOptions and
// EngagementCalls.pointValidForType.
namespace map_object_calls {

// The staff functions the executive officer handles for the player (the
// groups' game options word).
uint16_t StaffHandles();

// Whether the point suits a unit of the type (Nav2Game::PointValidForType);
// weapon fire asks with the point first.
bool PointValidForType(const LatLonPoint& point, int16_t type);

}  // namespace map_object_calls
