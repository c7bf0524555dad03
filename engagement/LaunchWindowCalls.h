// LaunchWindowCalls.h: what the launch orders and the launch windows share:
// the sector the player drew in a formation window (SectorPick), and the
// globals of a pending launch. The calls to the windows themselves (the
// sector drawn, the unit a formation window shows, the air operations
// window) are ui2game.h's.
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

// The group a sector launch is pending for (its formation window's id); 0
// when none.
extern uint16_t gSectorLaunchGroup;
// The station kind a sector launch creates (a patrol by default).
extern uint8_t gSectorLaunchKind;
// The unit and flag the launch window opened by OpenLaunchListForWindow
// reads.
extern uint16_t gLaunchWindowUnit;
extern int16_t gLaunchWindowFlag;
