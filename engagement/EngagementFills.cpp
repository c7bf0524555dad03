// EngagementFills.cpp: where every call the engagement model fills in lands:
// the unit model's calls (the sensor makers, an aircraft strike's launch,
// the contacts in the unit texts) and the annex's derived-figure hooks.
#include "engagement/EngagementFills.h"

#include "annex/AnnexCalls.h"
#include "engagement/Contact.h"
#include "engagement/LaunchOrders.h"
#include "engagement/SensorClasses.h"
#include "engagement/WeaponFlight.h"
#include "units/UnitsCalls.h"

void InstallEngagementSeams()
{
    // The sensor makers, before any unit is built or loaded.
    InstallSensorClasses();
    // The weapons' derived figures and an aircraft strike's launch.
    InstallWeaponFlight();
    InstallStrikeLaunch();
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

void InstallSensorClasses()
{
    // The unit model's sensor makers.
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.makeSavedSensor = &MakeSensorForClassCode;
    calls.makeSensorFromRecord = &MakeSensorOfClass;
    UnitsCallsSeam().Set(calls);
}
