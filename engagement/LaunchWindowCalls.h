// LaunchWindowCalls.h: what the launch orders and the launch list need of
// the windows above them: the sector the player drew in a formation window,
// the unit a formation window shows, and the air operations window that
// takes a launch list, through members of EngagementCalls
// (EngagementCalls.h) that the windows fill at start-up; until then no
// sector is drawn, no window shows a unit and a launch list handed over is
// deleted. Also the globals the windows and these orders share.
#pragma once

#include <cstdint>

#include "core/Chain.h"
#include "core/Event.h"
#include "units/LaunchEntry.h"

// A sector drawn by the player around a group: the group's axis it is
// measured from, two bearings (angle units, true), two ranges (range
// units), and the events the station is to carry.
struct SectorPick {
    uint16_t axis = 0;
    int32_t firstBearing = 0;
    int32_t secondBearing = 0;
    int32_t firstRange = 0;
    int32_t secondRange = 0;
    Chain<Event> events;
};

namespace ui2game {
bool GetFormationPick(uint16_t windowID, SectorPick& out);
uint16_t GetFormationUnit(uint16_t windowID);
// Deletes the list without the call.
void OpenAirOperations(LaunchList* list, uint16_t mode);
}  // namespace ui2game

// The group a sector launch is pending for (its formation window's id); 0
// when none.
extern uint16_t gSectorLaunchGroup;
// The station kind a sector launch creates (a patrol by default).
extern uint8_t gSectorLaunchKind;
// The unit and flag the launch window opened by OpenLaunchListForWindow
// reads.
extern uint16_t gLaunchWindowUnit;
extern int16_t gLaunchWindowFlag;
