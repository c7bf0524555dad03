// SimulationCallsGroups.h: the simulation's calls with one group of them
// emptied, for a test that installs its own members of that group over what
// is installed now and wants every other member of the group null (the
// Arena's, the attack order's, the intercept orders, the aircraft cues, the
// unit removal, the weapon transfer window's, the movie maker's, start-up's).
#pragma once

#include "simulation/SimulationCalls.h"

namespace simulationcalls {

inline SimulationCalls WithoutArenaCalls(SimulationCalls calls)
{
    calls.saveGame = nullptr;
    calls.refreshGameWindows = nullptr;
    calls.isWindowKindOpen = nullptr;
    calls.yieldTimeslice = nullptr;
    calls.resetCueCount = nullptr;
    calls.makeRemoveEmptyEntryEvent = nullptr;
    calls.loadMissionNames = nullptr;
    calls.idleBetweenSteps = nullptr;
    return calls;
}

inline SimulationCalls WithoutAttackCalls(SimulationCalls calls)
{
    calls.allocateWeapons = nullptr;
    return calls;
}

inline SimulationCalls WithoutAircraftCues(SimulationCalls calls)
{
    calls.showPlaneLaunchAnimation = nullptr;
    calls.showPlaneLandAnimation = nullptr;
    return calls;
}

inline SimulationCalls WithoutUnitRemovalCalls(SimulationCalls calls)
{
    calls.unitDeleted = nullptr;
    return calls;
}

inline SimulationCalls WithoutReplenishCalls(SimulationCalls calls)
{
    calls.openReloadWeaponSelection = nullptr;
    calls.setBusyCursor = nullptr;
    calls.setNormalCursor = nullptr;
    return calls;
}

inline SimulationCalls WithoutMovieMakerCalls(SimulationCalls calls)
{
    calls.startMovieMaker = nullptr;
    calls.stopMovieMaker = nullptr;
    return calls;
}

inline SimulationCalls WithoutStartupCalls(SimulationCalls calls)
{
    calls.startAllegro = nullptr;
    calls.installKeyboard = nullptr;
    calls.installMouse = nullptr;
    calls.exitAllegro = nullptr;
    calls.clearKeyboardBuffer = nullptr;
    calls.waitForConsoleKey = nullptr;
    calls.setMouseSpeed = nullptr;
    calls.loadPaletteFile = nullptr;
    calls.savePaletteFile = nullptr;
    calls.buildSoundManager = nullptr;
    calls.setGraphicsMode640x480 = nullptr;
    calls.showTitlePicture = nullptr;
    calls.playIntroSample = nullptr;
    calls.stopIntroSample = nullptr;
    calls.playTitleAnimation = nullptr;
    calls.shutdownWorld = nullptr;
    return calls;
}

}  // namespace simulationcalls
