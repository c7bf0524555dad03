// game2ui.h: the unit model's questions about the player's view: the
// player's current side, which is the world's (Game2UI2::GetCurrentSideID,
// world/Game2UI2.h), and the game options, a wrapper of a UnitsCalls member
// (UnitsCalls.h) that answers 0 until it is filled. What the player may see
// of a unit is world/game2ui.h's.
#pragma once

#include <cstdint>

namespace game2ui {
// The player's side: Game2UI2::GetCurrentSideID (world/Game2UI2.h).
uint16_t GetCurrentSideID();
uint16_t GetGameOptions();
}  // namespace game2ui
