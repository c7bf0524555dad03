// ui2game.h: what the engagement model asks of the game's window side above
// it: a contact report to the player, the sector the player drew in a
// formation window, the unit a formation window shows, and the air
// operations window that takes a launch list. Each is a wrapper of an
// EngagementCalls member (EngagementCalls.h) that the bridge fills at
// start-up; until then no report is shown, no sector is drawn, no window
// shows a unit and a launch list handed over is deleted.
#pragma once

#include <cstdint>

#include "units/LaunchEntry.h"

struct SectorPick;

namespace ui2game {
// A contact report for the player from a side: its report level (the
// message class), the type letter of the contact and the text.
void PostContactReport(uint16_t sideID, uint32_t level, char typeLetter, const char* text);
bool GetFormationPick(uint16_t windowID, SectorPick& out);
uint16_t GetFormationUnit(uint16_t windowID);
// Deletes the list without the call.
void OpenAirOperations(LaunchList* list, uint16_t mode);
}  // namespace ui2game
