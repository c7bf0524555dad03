// gam2anim.h: the take-off and landing cues of aircraft, which the
// screen side plays (gam2anim). The simulation calls them by these names; the
// screen side installs them at start-up (SimulationCalls.h). Until then
// they do nothing.
#pragma once

#include <cstdint>

class PlaneAnnex;

namespace gam2anim {
// The unit's type letter, the aircraft's plane.dat record and the light at
// the place (1 day, 2 night, 4 twilight).
void ShowPlaneLaunchAnimation(char launcherLetter, const PlaneAnnex* plane, uint8_t light);
void ShowPlaneLandAnimation(char baseLetter, const PlaneAnnex* plane, uint8_t light);
}  // namespace gam2anim
