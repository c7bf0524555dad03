// EngagementFills.cpp: where every call the engagement model fills in lands:
// the annex's derived-figure hooks. The unit model, of the same rank, calls
// the engagement model directly and has no member of its.
#include "engagement/EngagementFills.h"

#include "annex/AnnexCalls.h"
#include "engagement/WeaponFlight.h"

void InstallEngagementSeams()
{
    // The weapons' derived figures.
    InstallWeaponFlight();
}

void InstallWeaponFlight()
{
    // The weapons' derived figures of the annex load.
    AnnexCalls hooks = AnnexCallsSeam().Get();
    hooks.computeWeaponPerformance = &weapon_flight::ComputeWeaponPerformance;
    AnnexCallsSeam().Set(hooks);
}

void UninstallWeaponFlight()
{
    AnnexCalls hooks = AnnexCallsSeam().Get();
    hooks.computeWeaponPerformance = nullptr;
    AnnexCallsSeam().Set(hooks);
}

