// AircraftCues.h: the take-off and landing cues of aircraft, which the
// screen side plays (gam2anim). The simulation calls them by these names; the
// screen side installs them at start-up (SetAircraftCueCalls). Until then
// they do nothing.
#pragma once

#include <cstdint>

class PlaneAnnex;

struct AircraftCueCalls {
    // The unit's type letter, the aircraft's plane.dat record and the light
    // at the place (1 day, 2 night, 4 twilight).
    void (*showPlaneLaunchAnimation)(char launcherLetter, const PlaneAnnex* plane, uint8_t light) = nullptr;
    void (*showPlaneLandAnimation)(char baseLetter, const PlaneAnnex* plane, uint8_t light) = nullptr;
};

// Installs the calls; returns the ones they replace.
AircraftCueCalls SetAircraftCueCalls(const AircraftCueCalls& calls);

namespace gam2anim {
void ShowPlaneLaunchAnimation(char launcherLetter, const PlaneAnnex* plane, uint8_t light);
void ShowPlaneLandAnimation(char baseLetter, const PlaneAnnex* plane, uint8_t light);
}  // namespace gam2anim
