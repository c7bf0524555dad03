// MissionsFills.cpp: where every call the missions fill in at start-up
// lands: the victory entry points in the unit model's and the engagement
// model's calls. (The side manager's calls follow the arena's manager:
// InstallSideManagerCalls, SideManager.h.)
#include "missions/MissionsFills.h"

#include "engagement/EngagementCalls.h"
#include "missions/unit2gam.h"
#include "units/UnitsCalls.h"

void InstallVictoryBridge()
{
    // The unit model's victory check and kind-loss report.
    UnitsCalls units = UnitsCallsSeam().Get();
    units.checkVictoryConditions = &unit2gam::CheckVictoryConditionsOfSides;
    units.checkVictoryConditions2 = &unit2gam_calls::RecordPlaneLoss;
    UnitsCallsSeam().Set(units);
    // The weapon code's kind-loss report, violation and unit-pair records.
    EngagementCalls weapons = EngagementCallsSeam().Get();
    weapons.checkVictoryConditions2 = &unit2gam_calls::RecordWeaponsSpent;
    weapons.recordViolation = &unit2gam_calls::RecordWeaponViolation;
    weapons.recordUnitEvent = &unit2gam_calls::RecordWeaponUnitEvent;
    EngagementCallsSeam().Set(weapons);
}

void UninstallVictoryBridge()
{
    UnitsCalls units = UnitsCallsSeam().Get();
    units.checkVictoryConditions = nullptr;
    units.checkVictoryConditions2 = nullptr;
    UnitsCallsSeam().Set(units);
    EngagementCalls weapons = EngagementCallsSeam().Get();
    weapons.checkVictoryConditions2 = nullptr;
    weapons.recordViolation = nullptr;
    weapons.recordUnitEvent = nullptr;
    EngagementCallsSeam().Set(weapons);
}
