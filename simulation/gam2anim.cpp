// gam2anim.cpp: the take-off and landing cues, through SimulationCalls.
#include "simulation/gam2anim.h"

#include "simulation/SimulationCalls.h"

namespace gam2anim {

// The installed calls are looked up again at each cue, so a member filled in later takes effect
// from the next one. A null member drops the cue silently, so callers need not check for a screen.
void ShowPlaneLaunchAnimation(char launcherLetter, const PlaneAnnex* plane, uint8_t light)
{
    if (SimulationCallsSeam().Get().showPlaneLaunchAnimation != nullptr)
        SimulationCallsSeam().Get().showPlaneLaunchAnimation(launcherLetter, plane, light);
}

void ShowPlaneLandAnimation(char baseLetter, const PlaneAnnex* plane, uint8_t light)
{
    if (SimulationCallsSeam().Get().showPlaneLandAnimation != nullptr)
        SimulationCallsSeam().Get().showPlaneLandAnimation(baseLetter, plane, light);
}

}  // namespace gam2anim
