// ui2game.h: what the victory bookkeeping shows the player through the game's
// window side above the missions: a message window with its answer, a modal
// window of a kind, and the end-of-game picture. Each is a wrapper of a
// MissionsCalls member (MissionsCalls.h) that the bridge fills at start-up;
// each does nothing without its call. Messages of the mission code go
// through units/ui2game.h's PostStaffReport.
#pragma once

#include <cstdint>

#include "missions/MissionsCalls.h"

namespace ui2game {
void ShowMessageWindow(const char* text, uint16_t key, VictoryAnswer answer);
void RunModalWindow(uint32_t kind);
void ShowEndOfGamePicture(uint8_t met);
}  // namespace ui2game
