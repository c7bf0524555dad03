// AircraftCues.cpp: the installed cue calls.
#include "simulation/AircraftCues.h"

namespace {
// Both Show functions read this one set, which is replaced only as a whole: a null member in the
// new set silences that cue.
AircraftCueCalls gAircraftCuesCalls;
}  // namespace

AircraftCueCalls SetAircraftCueCalls(const AircraftCueCalls& calls)
{
    // Copied before the overwrite, so a caller can pass the result back in to restore the earlier
    // calls.
    const AircraftCueCalls previous = gAircraftCuesCalls;
    gAircraftCuesCalls = calls;
    return previous;
}

namespace gam2anim {

void ShowPlaneLaunchAnimation(char launcherLetter, const PlaneAnnex* plane, uint8_t light)
{
    if (gAircraftCuesCalls.showPlaneLaunchAnimation != nullptr)
        gAircraftCuesCalls.showPlaneLaunchAnimation(launcherLetter, plane, light);
}

void ShowPlaneLandAnimation(char baseLetter, const PlaneAnnex* plane, uint8_t light)
{
    if (gAircraftCuesCalls.showPlaneLandAnimation != nullptr)
        gAircraftCuesCalls.showPlaneLandAnimation(baseLetter, plane, light);
}

}  // namespace gam2anim
