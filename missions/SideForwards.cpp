// SideForwards.cpp: the side's one-line forwards to its ops staff. A side
// always has one once constructed; the checks keep a damaged state from
// turning into a crash.
#include "core/ErrorReport.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"

// Zero stands for no focus unit as well as for no staff; SideManager::SetPlayerSide stops on it
// without looking up a unit.
uint16_t Side::GetFocusUnitID() const { return opsStaff ? opsStaff->GetFocusUnitID() : 0; }

// Passing 0 clears the focus, which is how ClearFocus uses it.
uint16_t Side::SetFocusUnit(uint16_t unitID) { return opsStaff ? opsStaff->SetFocusUnit(unitID) : 0; }

void Side::HandleMissionEvent(uint16_t missionID, uint16_t code)
{
    if (opsStaff)
        opsStaff->HandleMissionEvent(missionID, code);
}

// The first id here is a unit's, while HandleMissionEvent takes a mission's; both are plain
// uint16_t, so the compiler does not catch a mix-up.
void Side::HandleMissionUnitEvent(uint16_t unitID, uint8_t code)
{
    if (opsStaff)
        opsStaff->StepUnit(unitID, code);
}

void Side::RemoveMissionListIDs(uint16_t missionID, IDList* ids)
{
    if (opsStaff)
        opsStaff->RemoveMissionPoints(missionID, ids);
}

void Side::AddMissionListIDs(uint16_t missionID, IDList* ids)
{
    if (opsStaff)
        opsStaff->AddMissionPoints(missionID, ids);
}

void Side::SetMissionSetting(uint8_t setting, uint16_t missionID)
{
    if (opsStaff)
        opsStaff->SetMissionSetting(setting, missionID);
}

uint8_t Side::GetMissionSetting(uint16_t missionID) const
{
    return opsStaff ? opsStaff->GetMissionSetting(missionID) : 0;
}

// The text comes back by value, so an empty string is the answer without a staff and the caller
// never holds a pointer into the staff.
std::string Side::GetMissionInfo(uint16_t missionID) const
{
    return opsStaff ? opsStaff->GetMissionName(missionID) : std::string();
}

// GetUnitMissionInfo in gam2side_calls stores this returned string in a static before handing out
// its c_str(), since the temporary would be gone by then; it turns an empty text into null.
std::string Side::GetUnitMissionInfo(uint16_t unitID) const
{
    return opsStaff ? opsStaff->GetUnitMissionInfo(unitID) : std::string();
}

// The settings arrive by value and the staff gets the address of that copy. The caller's record
// therefore stays as it was, and the pointer is good only until this call returns.
uint16_t Side::CreateNewMission(const char* nameText, uint16_t kind, MissionNameRecord settings, const IDList* ids)
{
    return opsStaff ? opsStaff->CreateMission(nameText, kind, &settings, ids) : 0;
}

// As in CreateNewMission, the staff sees a local copy of the settings. The single id and the
// selection are both passed on as given; choosing between them is left to the staff.
uint16_t Side::CreateNewTargetedMission(const char* nameText, uint16_t kind, MissionNameRecord settings,
                                        uint16_t singleID, const IDList* selection)
{
    return opsStaff ? opsStaff->CreateTargetedMissions(nameText, kind, &settings, singleID, selection) : 0;
}

uint16_t Side::CreateInterceptMission(const IDList* selected, const IDList* targets)
{
    return opsStaff ? opsStaff->CreateInterceptMission(selected, targets) : 0;
}

uint16_t Side::AssignInterceptMission(const IDList* selected, const IDList* targets)
{
    return opsStaff ? opsStaff->AssignInterceptMission(selected, targets) : 0;
}

void Side::UpdateAllMissions()
{
    if (opsStaff)
        opsStaff->UpdateAllMissions();
}

void Side::AssignMissionUnits(PlaneRecRefList* list, uint16_t missionID)
{
    if (opsStaff)
        opsStaff->ApplyAircraftList(list, missionID);
}

// Differs from AssignMissionUnits only in the staff method it reaches: the list goes through
// ApplyAircraftListChecked instead of ApplyAircraftList, with the same mission id.
void Side::UnassignMissionUnits(PlaneRecRefList* list, uint16_t missionID)
{
    if (opsStaff)
        opsStaff->ApplyAircraftListChecked(list, missionID);
}

PlaneRecRefList* Side::GetMissionUnitCopy(uint16_t missionID)
{
    return opsStaff ? opsStaff->CopyOwnAircraft(missionID) : nullptr;
}

void Side::StopEditingMissions(uint8_t commit)
{
    if (opsStaff)
        opsStaff->StopEditingMissions(commit);
}

void Side::DeleteMission(uint16_t missionID)
{
    if (opsStaff)
        opsStaff->DeleteMission(missionID);
}

MissionNameRecord* Side::GetMissionUnAssigned(uint16_t missionID)
{
    return opsStaff ? opsStaff->GetEditSettings(missionID) : nullptr;
}

// Takes no value to set, despite its name: it returns the text that CopySavedName gives for the
// mission, or null without a staff.
char* Side::SetMissionUnAssigned(uint16_t missionID)
{
    return opsStaff ? opsStaff->CopySavedName(missionID) : nullptr;
}

// Unlike most forwards, this one reports a missing staff in an error box before answering null, so
// callers still have to check the result.
CommandMessage* Side::GetUnAssigned(uint16_t flag)
{
    if (!opsStaff) {
        ErrorBox("Side::GetUnAssigned:  ops_staff is NULL (game may be unstable now)");
        return nullptr;
    }
    return opsStaff->GetUnAssigned(flag);
}

void Side::SetUnAssigned(uint16_t flag, CommandMessage* data)
{
    // Both pointers are checked before giving up, so a call that lacks the staff and the data
    // reports each of them; the staff is reached only when both are present.
    bool good = true;
    if (!opsStaff) {
        ErrorBox("Side::SetUnAssigned:  ops_staff is NULL (game may be unstable now)");
        good = false;
    }
    if (!data) {
        ErrorBox("Side::SetUnAssigned:  data is NULL (game may be unstable now)");
        good = false;
    }
    if (good)
        opsStaff->SetUnAssigned(flag, data);
}

CommandMessage* Side::GetAssigned(uint16_t missionID) { return opsStaff ? opsStaff->GetAssigned(missionID) : nullptr; }

void Side::SetAssigned(uint16_t missionID, CommandMessage* data)
{
    if (opsStaff)
        opsStaff->SetAssigned(missionID, data);
}

CommandMessage* Side::GetMissionList() { return opsStaff ? opsStaff->GetMissionList() : nullptr; }

// The air groups' MissionUnitEvent passes its group id as unitID, its annex id as aircraftType and
// its home base as holderID. The result is LaunchForUnit's own; false also covers a missing staff.
bool Side::MissionUnitReport(uint16_t unitID, uint16_t aircraftType, uint16_t loadout, uint16_t holderID,
                             uint8_t force)
{
    return opsStaff ? opsStaff->LaunchForUnit(unitID, aircraftType, loadout, holderID, force) : false;
}

void Side::MissionReleaseUnit(uint16_t unitID)
{
    if (opsStaff)
        opsStaff->ReleaseUnit(unitID);
}

void Side::MissionNewName(const char* text, uint16_t missionID)
{
    if (opsStaff)
        opsStaff->MissionNewName(text, missionID);
}

// SetPlaneMissions asks this before it moves the unit, because it needs the former mission id
// afterwards to pick the aircraft records that follow.
uint16_t Side::FindMissionOfUnit(uint16_t unitID) const { return opsStaff ? opsStaff->FindMissionOfUnit(unitID) : 0; }

bool Side::IsUnitInAnyMission(uint16_t unitID) const { return opsStaff ? opsStaff->IsUnitAssigned(unitID) : false; }

void Side::MoveUnitWithinMission(uint16_t unitID, uint16_t missionID)
{
    if (opsStaff)
        opsStaff->MoveUnitToMission(unitID, missionID);
}

void Side::UserSetMissionUnitSensors(uint16_t unitID)
{
    if (opsStaff)
        opsStaff->UserSetMissionUnitSensors(unitID);
}

void Side::ReturnToStandingMission(uint16_t unitID)
{
    if (opsStaff)
        opsStaff->ReturnToStandingMission(unitID);
}

// SideManager::RemoveSide calls this while the side is still in the list, before unlinking and
// deleting it.
void Side::ReleaseMissionUnits()
{
    if (opsStaff)
        opsStaff->ReleaseMissionUnits();
}

bool Side::ProcessUnitMission(uint16_t unitID, uint16_t missionID)
{
    return opsStaff ? opsStaff->ProcessUnitMission(unitID, missionID) : false;
}

// A reference is addressed by three ids together: the mission, the unit holding the aircraft and
// the aircraft record's key.
void Side::TellMission(uint16_t missionID, uint16_t holderID, uint16_t recordID, uint32_t flags)
{
    if (opsStaff)
        opsStaff->SetReferenceFlags(missionID, holderID, recordID, flags);
}

// The former mission comes before the new one: (12, 3, 5, 7) moves the reference of record 3 at
// holder 12 from mission 5 to mission 7.
void Side::TellMissionChanged(uint16_t holderID, uint16_t recordID, uint16_t fromMission, uint16_t toMission)
{
    if (opsStaff)
        opsStaff->MoveReference(holderID, recordID, fromMission, toMission);
}

void Side::TellLoadoutChanged(uint16_t missionID, uint16_t holderID, uint16_t recordID, uint16_t loadoutID)
{
    if (opsStaff)
        opsStaff->SetReferenceLoadout(missionID, holderID, recordID, loadoutID);
}

void Side::TellPlaneRecSplit(uint16_t missionID, uint16_t holderID, uint16_t oldRecord, uint16_t newRecord,
                             uint8_t count)
{
    if (opsStaff)
        opsStaff->SplitReference(missionID, holderID, oldRecord, newRecord, count);
}

// Changes the staff's references and answers nothing, despite its name. The kept record's key
// comes before the merged one's, and swapping them would still compile.
void Side::AskMission(uint16_t missionID, uint16_t holderID, uint16_t keptRecord, uint16_t mergedRecord)
{
    if (opsStaff)
        opsStaff->MergeReferences(missionID, holderID, keptRecord, mergedRecord);
}

// Not a plain query: it asks the staff to remove the reference and returns that call's result, so
// asking twice may not give the same answer.
bool Side::MissionTest(uint16_t missionID, uint16_t holderID, uint16_t recordID)
{
    return opsStaff ? opsStaff->RemoveReference(missionID, holderID, recordID) : false;
}

// Returns the mission id that took the reference, which can differ from the one asked for; the
// caller should go by the result. Zero means that neither attempt succeeded or that there is no
// staff.
uint16_t Side::AddPlaneRecID(uint16_t holderID, uint16_t recordID, uint16_t missionID, uint16_t sourceUnitID)
{
    if (!opsStaff)
        return 0;
    const uint16_t used = opsStaff->AddReference(holderID, recordID, missionID, sourceUnitID);
    // An answer of 0 from the asked mission leads to a second try with the standing mission. For
    // example, if mission 7 answers 0 and the standing mission accepts, the caller gets the
    // standing mission's id, not 7.
    return used != 0 ? used : opsStaff->AddReference(holderID, recordID, STANDING_MISSION_ID, sourceUnitID);
}

void Side::ReportLaunchedAircraft(uint16_t missionID, uint16_t holderID, uint16_t recordID, uint16_t unitID)
{
    if (opsStaff)
        opsStaff->ApplyStoredOrder(missionID, holderID, recordID, unitID);
}

void Side::SetUnitGroup(uint16_t unitID, uint16_t leaderID)
{
    if (opsStaff)
        opsStaff->SetUnitGroup(unitID, leaderID);
}
