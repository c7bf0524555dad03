// EngagementFills.cpp: where every call the engagement model fills in lands:
// the unit model's calls (among them a sonobuoy line's listening and the
// sensor makers) and the annex's derived-figure hooks.
#include "engagement/EngagementFills.h"

#include "annex/AnnexCalls.h"
#include "engagement/Contact.h"
#include "engagement/LaunchOrders.h"
#include "engagement/SensorClasses.h"
#include "engagement/SonobuoyDetection.h"
#include "engagement/UnitDetection.h"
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
    // Detection and data links, and with them a sonobuoy line's listening
    // (InstallSonobuoyDetection).
    InstallUnitDetection();
    // The weapon's run and point defence.
    InstallWeaponRun();
    // The contacts in the unit information texts.
    InstallContactTexts();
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

void InstallSonobuoyDetection()
{
    // A sonobuoy line's listening.
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.detectFromLine = &sonobuoy_detection::LineDetect;
    UnitsCallsSeam().Set(calls);
}

void UninstallSonobuoyDetection()
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.detectFromLine = nullptr;
    UnitsCallsSeam().Set(calls);
}

void InstallUnitDetection()
{
    // A unit's detection, its data link, its base report and jamming.
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.detectUnit = &unit_detection::DetectUnitOf;
    calls.updatePairDetection = &unit_detection::UpdatePairDetectionOf;
    calls.updateDataLink = &UnitDetection::UpdateDataLink;
    calls.reportToBase = &unit_detection::ReportToBaseOf;
    calls.buildJammingEntry = &unit_detection::BuildJammingEntryOf;
    calls.leaveDataLink = &UnitDetection::LeaveDataLink;
    calls.noteHostileAct = &UnitDetection::NoteHostileAct;
    calls.getSonarRingSpacing = &unit_detection::RingSpacing;
    UnitsCallsSeam().Set(calls);
    InstallSonobuoyDetection();
}

void UninstallUnitDetection()
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.detectUnit = nullptr;
    calls.updatePairDetection = nullptr;
    calls.updateDataLink = nullptr;
    calls.reportToBase = nullptr;
    calls.buildJammingEntry = nullptr;
    calls.leaveDataLink = nullptr;
    calls.noteHostileAct = nullptr;
    calls.getSonarRingSpacing = nullptr;
    UnitsCallsSeam().Set(calls);
    UninstallSonobuoyDetection();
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

void InstallContactTexts()
{
    // A contact's status panel and sensor list in the unit information texts.
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.getStatus = &contact_status::ShowContactStatus;
    calls.getSensorText = &contact_status::ShowContactSensors;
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
