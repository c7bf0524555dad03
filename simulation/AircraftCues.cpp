// AircraftCues.cpp: the installed cue calls.
#include "simulation/AircraftCues.h"

namespace {
AircraftCueCalls gCalls;
}  // namespace

AircraftCueCalls SetAircraftCueCalls(const AircraftCueCalls& calls)
{
    const AircraftCueCalls previous = gCalls;
    gCalls = calls;
    return previous;
}

namespace gam2anim {

void ShowPlaneLaunchAnimation(char launcherLetter, const PlaneAnnex* plane, uint8_t light)
{
    if (gCalls.showPlaneLaunchAnimation != nullptr)
        gCalls.showPlaneLaunchAnimation(launcherLetter, plane, light);
}

void ShowPlaneLandAnimation(char baseLetter, const PlaneAnnex* plane, uint8_t light)
{
    if (gCalls.showPlaneLandAnimation != nullptr)
        gCalls.showPlaneLandAnimation(baseLetter, plane, light);
}

}  // namespace gam2anim
