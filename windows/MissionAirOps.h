// MissionAirOps.h: the air operations window over a mission's aircraft, as
// the Edit Missions window opens it: assigning aircraft to the mission from
// the side's first standing mission, or removing them from it.
#pragma once

#include <cstdint>

// Opens the air operations window for missionID: with assign, over the
// aircraft of standing mission 1 (mode 2, "~Add AC"); without, over the
// mission's own aircraft (mode 4, "~Remove AC"). Nothing opens without a
// current side, with no aircraft to list, or while an air operations window
// is open.
void OpenMissionAirOps(uint16_t missionID, bool assign);
