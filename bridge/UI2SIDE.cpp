// UI2SIDE.cpp: the mission commands of the windows, each forwarded to the
// player's side (or the side named), with the error text and neutral answer
// when there is none.
#include "bridge/UI2SIDE.h"

#include <string>

#include "bridge/PlayerSide.h"
#include "core/CommandMessage.h"
#include "core/ErrorReport.h"
#include "missions/MissionCalls.h"
#include "missions/OpsStaff.h"
#include "missions/PlaneRecRef.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"

namespace ui2side {

// The side is looked up afresh on each call and nothing is kept, so a change of player side takes
// effect with the next command. A missing side gives a silent null here; commands that should tell
// the player go through CurrentSideOrReport instead.
Side* CurrentSide()
{
    return gam2arena::GetSide(Game2UI2_calls::GetCurrentSideID());
}

// The current side, or null after the error box names the command.
Side* CurrentSideOrReport(const char* command)
{
    // With command "SetAssigned" the box reads "UI2SIDE::SetAssigned: no current side!". The null
    // is still returned after the box, so callers must test it.
    Side* const side = CurrentSide();
    if (!side)
        ErrorBox((std::string("UI2SIDE::") + command + ": no current side!").c_str());
    return side;
}

// The side of that id, or null after the error box names the command.
Side* NamedSideOrReport(uint16_t sideID, const char* command)
{
    // The id is looked up as given: a 0 is not replaced by the player's side, as GetThreatZoneList
    // does.
    Side* const side = gam2arena::GetSide(sideID);
    if (!side)
        ErrorBox((std::string("UI2SIDE::") + command + ": no current side!").c_str());
    return side;
}

// Folds the missing side into a null staff, so that a caller has one pointer to test.
const OpsStaff* StaffOfCurrentSide()
{
    const Side* const side = CurrentSide();
    return side ? side->GetOpsStaff() : nullptr;
}

}  // namespace ui2side

namespace UI2SIDE {

void MissionNewName(const char* text, uint16_t missionID)
{
    // A null text becomes an empty name, so the side never receives a null pointer. The copy also
    // lasts until the call returns, whatever happens to the caller's buffer meanwhile.
    const std::string copy = text ? text : "";
    if (Side* const side = ui2side::CurrentSideOrReport("MissionNewName"))
        side->MissionNewName(copy.c_str(), missionID);
}

// Operation A takes the ids out of the mission's list and operation B puts them in; without a side
// both do nothing, and show no error.
void MissionOperationA(uint16_t missionID, IDList* ids)
{
    if (Side* const side = ui2side::CurrentSide())
        side->RemoveMissionListIDs(missionID, ids);
}

void MissionOperationB(uint16_t missionID, IDList* ids)
{
    if (Side* const side = ui2side::CurrentSide())
        side->AddMissionListIDs(missionID, ids);
}

void SetMissionSetting(uint8_t value, uint16_t missionID)
{
    if (Side* const side = ui2side::CurrentSide())
        side->SetMissionSetting(value, missionID);
}

uint8_t GetMissionSetting(uint16_t missionID)
{
    const Side* const side = ui2side::CurrentSide();
    // Without a side the answer is 1, not 0, so a caller cannot tell it from a stored setting of
    // 1.
    return side ? side->GetMissionSetting(missionID) : 1;
}

// The caller gives up the list with this call: it goes to the side, or is deleted here when there
// is none. A mission id of 0 means the standing mission.
void UpdateMissionPlanes(PlaneRecRefList* list, uint16_t missionID)
{
    if (Side* const side = ui2side::CurrentSide())
        side->AssignMissionUnits(list, missionID != 0 ? missionID : STANDING_MISSION_ID);
    else
        delete list;
}

// The counterpart that takes units off a mission. Here 0 does not stand for the standing mission:
// a 0 id or a null list skips the side lookup and ends in the delete, which is harmless on null.
// The list is given up by the caller in either case.
void UpdateMissionPlanesChecked(PlaneRecRefList* list, uint16_t missionID)
{
    Side* const side = list && missionID != 0 ? ui2side::CurrentSide() : nullptr;
    if (side)
        side->UnassignMissionUnits(list, missionID);
    else
        delete list;
}

PlaneRecRefList* GetMissionPlanes(uint16_t missionID)
{
    Side* const side = ui2side::CurrentSide();
    return side ? side->GetMissionUnitCopy(missionID) : nullptr;
}

std::string GetMissionInfo(uint16_t missionID)
{
    const Side* const side = ui2side::CurrentSide();
    return side ? side->GetMissionInfo(missionID) : std::string();
}

void StopEditingMissions(uint8_t apply)
{
    if (Side* const side = ui2side::CurrentSideOrReport("StopEditingMissions"))
        side->StopEditingMissions(apply);
}

void DeleteMission(uint16_t sideID, uint16_t missionID)
{
    if (Side* const side = ui2side::NamedSideOrReport(sideID, "DeleteMission"))
        side->DeleteMission(missionID);
}

CommandMessage* GetUnAssigned(uint16_t missionID)
{
    Side* const side = ui2side::CurrentSideOrReport("GetUnAssigned");
    return side ? side->GetUnAssigned(missionID) : nullptr;
}

// Units are given up by the caller: passed to the side, or deleted when there is none. A null is
// not forwarded, so it leaves the mission as it was.
void SetUnAssigned(uint16_t missionID, CommandMessage* units)
{
    Side* const side = ui2side::CurrentSideOrReport("SetUnAssigned");
    if (side && units)
        side->SetUnAssigned(missionID, units);
    else
        delete units;
}

CommandMessage* GetAssigned(uint16_t missionID)
{
    Side* const side = ui2side::CurrentSideOrReport("GetAssigned");
    return side ? side->GetAssigned(missionID) : nullptr;
}

void SetAssigned(uint16_t missionID, CommandMessage* units)
{
    if (Side* const side = ui2side::CurrentSideOrReport("SetAssigned"))
        side->SetAssigned(missionID, units);
    else
        delete units;
}

CommandMessage* GetMissionList()
{
    Side* const side = ui2side::CurrentSideOrReport("GetMissionList");
    return side ? side->GetMissionList() : nullptr;
}

uint16_t CREATENEWMISSION(uint16_t sideID, const char* name, uint16_t kind, const MissionNameRecord& settings,
                          const IDList* ids)
{
    Side* const side = ui2side::NamedSideOrReport(sideID, "CREATENEWMISSION");
    // 0 stands for no mission created, here and in the overload below, which differs in making a
    // targeted mission from a single id and a selection.
    return side ? side->CreateNewMission(name, kind, settings, ids) : 0;
}

uint16_t CREATENEWMISSION(uint16_t sideID, const char* name, uint16_t kind, const MissionNameRecord& settings,
                          uint16_t singleID, const IDList* selection)
{
    Side* const side = ui2side::NamedSideOrReport(sideID, "CREATENEWMISSION");
    return side ? side->CreateNewTargetedMission(name, kind, settings, singleID, selection) : 0;
}

std::string GetMissionName(uint16_t missionID)
{
    // The name is read from the side's staff rather than from the side itself; an empty string is
    // the answer when either is absent.
    const OpsStaff* const staff = ui2side::StaffOfCurrentSide();
    return staff ? staff->GetMissionName(missionID) : std::string();
}

MissionNameRecord* GetMissionSettings(uint16_t missionID)
{
    Side* const side = ui2side::CurrentSide();
    return side ? side->GetMissionUnAssigned(missionID) : nullptr;
}

char* GetReferencePointText(uint16_t missionID)
{
    Side* const side = ui2side::CurrentSide();
    // The Side method is used as a getter despite its name: its text pointer is passed on
    // unchanged.
    return side ? side->SetMissionUnAssigned(missionID) : nullptr;
}

}  // namespace UI2SIDE

void UI2SIDE_calls::UserSetMissionUnitSensors(uint16_t unitID)
{
    if (Side* const side = ui2side::CurrentSideOrReport("UserSetMissionUnitSensors"))
        side->UserSetMissionUnitSensors(unitID);
}
