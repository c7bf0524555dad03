// MapObjectCalls.h: two of the bridge's map-object answers that the seams of
// the layers below take: the groups' game options (the executive officer's
// assistance word of the INI settings) and weapon fire's point test.
// InstallMapObjectCalls (BridgeFills.h) puts them behind the seams with the
// player side, the player view, the leg test and the player's contact test.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

// The answer behind UnitsCalls.getGameOptions (units/game2ui.h): the staff
// functions the executive officer handles for the player (the groups' game
// options word).
namespace game2ui_calls {
uint16_t GetGameOptions();
}  // namespace game2ui_calls

// The answer behind EngagementCalls.pointValidForType: whether the point
// suits a unit of the type (world/Nav2Game.h's PointValidForType); weapon
// fire asks with the point first.
namespace Nav2Game_calls {
bool PointValidForType(const LatLonPoint& point, int16_t type);
}  // namespace Nav2Game_calls
