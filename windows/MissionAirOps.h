// MissionAirOps.h: the air operations window over a mission's aircraft, as
// the Edit Missions window opens it: assigning aircraft to the mission from
// the side's first standing mission, or removing them from it. Both work on
// the missions' edit copies: what the player orders takes effect when the
// edit is committed, and is dropped with it.
#pragma once

#include <cstdint>

#include "units/LaunchEntry.h"

// Opens the air operations window for missionID: with assign, over the
// aircraft of standing mission 1 (mode 2, "~Add AC"); without, over the
// mission's own aircraft (mode 4, "~Remove AC"). The mission (and the
// references the window opened over) are recorded for the commit. Nothing
// opens without a desktop or a current side, for a mission id below 2, with
// no aircraft to list, or while an air operations window is open.
void OpenMissionAirOps(uint16_t missionID, bool assign);

// The commit of modes 2 and 4, which takes the list over. With assign, the
// ordered aircraft join the recorded mission's edit copy (the player is told
// when none did) and the standing mission's copy keeps the rest; without,
// the ordered aircraft leave the recorded mission for the standing
// mission's copy. Each entry goes back as an aircraft reference of the same
// holder, record, count and loadout. Then the recorded mission is forgotten.
// Nothing happens without a recorded mission or a current side.
void CommitMissionAssignment(LaunchList* list, bool assign);

// The mission the last OpenMissionAirOps recorded; 0 when none is.
uint16_t RecordedAirOpsMission();
