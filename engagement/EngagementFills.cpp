// EngagementFills.cpp: where every call the engagement model fills in lands:
// the unit model's calls (the sensor makers, an aircraft strike's launch,
// the contacts in the unit texts) and the annex's derived-figure hooks.
#include "engagement/EngagementFills.h"

#include "annex/AnnexCalls.h"
#include "engagement/Contact.h"
#include "engagement/LaunchOrders.h"
#include "engagement/SensorClasses.h"
#include "engagement/WeaponFlight.h"
#include "engagement/WeaponRun.h"
#include "units/UnitsCalls.h"

void InstallEngagementSeams()
{
    // The sensor makers, before any unit is built or loaded.
    InstallSensorClasses();
    // The weapons' derived figures and an aircraft strike's launch.
    InstallWeaponFlight();
    InstallStrikeLaunch();
    // The weapon's run and point defence.
    InstallWeaponRun();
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

void InstallStrikeLaunch()
{
    // An aircraft strike's launch.
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.launchStrike = &LaunchAircraft;
    UnitsCallsSeam().Set(calls);
}

void InstallWeaponRun()
{
    // A weapon's run and a unit's point defence.
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.move = &WeaponRun::Move;
    calls.pairStep = &WeaponRun::PairStep;
    calls.missileAttack = &WeaponRun::MissileAttack;
    calls.resolveImpact = &WeaponRun::ResolveImpact;
    calls.detonateWithoutTarget = &WeaponRun::DetonateWithoutTarget;
    calls.pointDefense = &UnitDefense::PointDefense;
    calls.buildEngagementList = &UnitDefense::BuildEngagementList;
    UnitsCallsSeam().Set(calls);
}

void UninstallWeaponRun()
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.move = nullptr;
    calls.pairStep = nullptr;
    calls.missileAttack = nullptr;
    calls.resolveImpact = nullptr;
    calls.detonateWithoutTarget = nullptr;
    calls.pointDefense = nullptr;
    calls.buildEngagementList = nullptr;
    UnitsCallsSeam().Set(calls);
}

void InstallSensorClasses()
{
    // The unit model's sensor makers.
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.makeSavedSensor = &MakeSensorForClassCode;
    calls.makeSensorFromRecord = &MakeSensorOfClass;
    UnitsCallsSeam().Set(calls);
}
