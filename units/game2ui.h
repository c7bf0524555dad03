// game2ui.h: the unit model's questions about the player's view: the
// player's current side and the game options. Each is a wrapper of a
// UnitsCalls member (UnitsCalls.h); until it is filled both answer 0.
// What the player may see of a unit is world/game2ui.h's.
#pragma once

#include <cstdint>

namespace game2ui {
uint16_t GetCurrentSideID();
uint16_t GetGameOptions();
}  // namespace game2ui
