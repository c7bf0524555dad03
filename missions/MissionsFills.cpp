// MissionsFills.cpp: where every call the missions fill in at start-up
// lands: the sides' answers to the unit model's and the contact records'
// mission calls, and the victory entry points in the unit model's and the
// engagement model's calls. (The side manager's calls follow the arena's
// manager: InstallSideManagerCalls, SideManager.h.)
#include "missions/MissionsFills.h"

#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "missions/SideCalls.h"
#include "missions/unit2gam.h"
#include "units/UnitsCalls.h"

namespace {

// The function when the calls are being installed; none when they are being
// taken away, so that one list does both.
template <typename Function>
Function Placed(bool installing, Function function)
{
    return installing ? function : nullptr;
}

void PlaceSideMissionCalls(bool on)
{
    // The side records' focus unit, the stations' and aircraft's missions,
    // the aircraft records' reports, the air groups' report and the groups'
    // mission calls.
    UnitsCalls units = UnitsCallsSeam().Get();
    units.isFocusUnit = Placed(on, &gam2side_calls::IsFocusUnit);
    units.clearFocus = Placed(on, &gam2side_calls::ClearFocus);
    units.getUnitMissionID = Placed(on, &gam2side_calls::GetUnitMissionID);
    units.getUnitMissionInfo = Placed(on, &gam2side_calls::GetUnitMissionInfo);
    units.missionReleaseUnit = Placed(on, &gam2side_calls::MissionReleaseUnit);
    units.tellMission = Placed(on, &gam2side_calls::TellMission);
    units.tellMissionChanged = Placed(on, &gam2side_calls::TellMissionChanged);
    units.tellPlaneRecSplit = Placed(on, &gam2side_calls::TellPlaneRecSplit);
    units.tellLoadoutChanged = Placed(on, &gam2side_calls::TellLoadoutChanged);
    units.askMission = Placed(on, &gam2side_calls::AskMission);
    units.missionTest = Placed(on, &gam2side_calls::MissionTest);
    units.addPlaneRecToMission = Placed(on, &gam2side_calls::AddPlaneRecToMission);
    units.addPlaneRecID = Placed(on, &gam2side_calls::AddPlaneRecID);
    units.missionUnitEvent = Placed(on, &gam2side_calls::MissionUnitEvent);
    units.setUnitGroup = Placed(on, &gam2side_calls::SetUnitGroup);
    units.setPlaneMissions = Placed(on, &gam2side_calls::SetPlaneMissions);
    UnitsCallsSeam().Set(units);

    // The contact records' side choices and strike marks.
    EngagementCalls contacts = EngagementCallsSeam().Get();
    contacts.canSelectUnit = Placed(on, &gam2side_calls::CanSelectUnit);
    contacts.getUnitContactFlags = Placed(on, &gam2side_calls::GetUnitContactFlags);
    contacts.getPlaneRecContactFlags = Placed(on, &gam2side_calls::GetPlaneRecContactFlags);
    contacts.unitMayMarkContacts = Placed(on, &gam2side_calls::UnitMayMarkContacts);
    contacts.planesMayMarkContacts = Placed(on, &gam2side_calls::PlanesMayMarkContacts);
    EngagementCallsSeam().Set(contacts);
    SideRelations::NoteChange();
}

}  // namespace

void InstallSideMissionCalls()
{
    PlaceSideMissionCalls(true);
}

void UninstallSideMissionCalls()
{
    PlaceSideMissionCalls(false);
}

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
