// EngagementCallsGroups.h: the installed engagement calls with one group of
// members (EngagementCalls.h's sections) emptied, for a test that installs a
// group's calls of its own and leaves the other groups as they are.
#pragma once

#include "engagement/EngagementCalls.h"

namespace engagementcalls {

// The installed calls without those of the contact records.
inline EngagementCalls WithoutContactCalls(EngagementCalls calls = EngagementCallsSeam().Get())
{
    calls.makeContactUpdateEvent = nullptr;
    calls.makeRemoveEmptyEntryEvent = nullptr;
    calls.makeContactAreaEvent = nullptr;
    calls.setRelation = nullptr;
    calls.getRelation = nullptr;
    calls.canSelectUnit = nullptr;
    calls.onNewContact = nullptr;
    calls.getUnitContactFlags = nullptr;
    calls.getPlaneRecContactFlags = nullptr;
    calls.unitMayMarkContacts = nullptr;
    calls.planesMayMarkContacts = nullptr;
    calls.postGameMessage = nullptr;
    calls.getBaseName = nullptr;
    return calls;
}

// The installed calls without those of the launch orders' windows.
inline EngagementCalls WithoutLaunchWindowCalls(EngagementCalls calls = EngagementCallsSeam().Get())
{
    calls.getFormationPick = nullptr;
    calls.getFormationUnit = nullptr;
    calls.openAirOperations = nullptr;
    return calls;
}

// The installed calls without those of weapon fire.
inline EngagementCalls WithoutWeaponFireCalls(EngagementCalls calls = EngagementCallsSeam().Get())
{
    calls.makeNewUnitEvent = nullptr;
    calls.makeGunFireEvent = nullptr;
    calls.makeReloadEvent = nullptr;
    calls.checkVictoryConditions2 = nullptr;
    calls.recordViolation = nullptr;
    calls.recordUnitEvent = nullptr;
    calls.isContactOfPlayer = nullptr;
    calls.showWeaponFire = nullptr;
    calls.showWeaponAnimation = nullptr;
    calls.pointValidForType = nullptr;
    return calls;
}

// The installed calls without those of a weapon's run.
inline EngagementCalls WithoutWeaponRunCalls(EngagementCalls calls = EngagementCallsSeam().Get())
{
    calls.makeWeaponTargetEvent = nullptr;
    calls.makeWeaponStepEvent = nullptr;
    calls.makeClearPathEvent = nullptr;
    calls.makeMultiActionEvent = nullptr;
    calls.showWeaponImpact = nullptr;
    calls.addTimedMapRing = nullptr;
    calls.addToAALog = nullptr;
    return calls;
}

}  // namespace engagementcalls
