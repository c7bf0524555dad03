// UI2SIDE.h: the commands through which the mission windows (mission editor,
// mission sensor settings, mission creation, air operations, the
// weapons-free alert) change the missions of the player's side. Each looks
// the side up and hands the command to that Side, which forwards it to its
// ops staff and the missions; the bridge adds only the choice of the side,
// the error box when there is none ("UI2SIDE::<name>: no current side!") and
// the neutral answer then. The current side is the one whose id is the
// player's (Game2UI2_calls::GetCurrentSideID); DeleteMission and the two
// CREATENEWMISSION name their side by id instead. Unknown mission ids are
// the side's business and change nothing. A list or command handed over is
// the side's from then on, and is deleted here when there is no side.
//
// UserSetMissionUnitSensors is units/UI2SIDE.h's (the stations call
// it): its answer here is installed there by InstallSideCalls
// (bridge/BridgeFills.h), and the sensor dialog calls the answer itself.
#pragma once

#include <cstdint>
#include <string>

#include "missions/MissionNameRecord.h"

class CommandMessage;
class IDList;
class PlaneRecRefList;

namespace UI2SIDE {

// Renames the mission (a copy of the text goes to the side).
void MissionNewName(const char* text, uint16_t missionID);
// Hand the ids to the mission's reference-point removal (A) and addition
// (B); nothing without a side or mission. The list stays the caller's.
void MissionOperationA(uint16_t missionID, IDList* ids);
void MissionOperationB(uint16_t missionID, IDList* ids);
// The mission's byte setting; mission 0: every mission of the side.
void SetMissionSetting(uint8_t value, uint16_t missionID);
// Mission 0: the standing mission 2. Answers 1 without a side.
uint8_t GetMissionSetting(uint16_t missionID);
// Merges the list (taken over) into the mission's aircraft (mission 0: the
// standing mission 1).
void UpdateMissionPlanes(PlaneRecRefList* list, uint16_t missionID);
// The same, refused (the list deleted) when either argument is 0; when no
// record was newly taken on, the mission tells the player.
void UpdateMissionPlanesChecked(PlaneRecRefList* list, uint16_t missionID);
// A new list of the mission's aircraft of the current contact record's
// side (the caller owns it); null without a side or mission.
PlaneRecRefList* GetMissionPlanes(uint16_t missionID);
// The mission's information text; empty without a side or mission.
std::string GetMissionInfo(uint16_t missionID);
// Ends the mission edit: 0 drops the edits, anything else applies them.
void StopEditingMissions(uint8_t apply);
// Deletes the mission of that side; its units go to the standing mission 1.
void DeleteMission(uint16_t sideID, uint16_t missionID);
// The standing mission 1's unit list for any non-zero id (the caller owns
// it); null for id 0 and without a side.
CommandMessage* GetUnAssigned(uint16_t missionID);
// Hands the standing mission 1 the edited list (taken over) for any
// non-zero id.
void SetUnAssigned(uint16_t missionID, CommandMessage* units);
// The mission's unit list (the caller owns it); null without a side.
CommandMessage* GetAssigned(uint16_t missionID);
// Replaces the mission's edited unit list (taken over).
void SetAssigned(uint16_t missionID, CommandMessage* units);
// A new list naming every mission of the side but the standing mission 1
// (the caller owns it); null without a side.
CommandMessage* GetMissionList();
// A new mission of kind 1..7 named `name` over the ids; its id, 0 when none
// was made (no ids, an unknown kind, a mission that is not valid).
uint16_t CREATENEWMISSION(uint16_t sideID, const char* name, uint16_t kind, const MissionNameRecord& settings,
                          const IDList* ids);
// The strikes (kinds 9..12) against the selection and the ferries (kind 13)
// of the selected units.
uint16_t CREATENEWMISSION(uint16_t sideID, const char* name, uint16_t kind, const MissionNameRecord& settings,
                          uint16_t singleID, const IDList* selection);

// The current side's mission name, the mission's edit settings (owned by
// the mission) and a new copy of its description (the caller frees it with
// delete[]); empty or null without a side or mission, without a message.
std::string GetMissionName(uint16_t missionID);
MissionNameRecord* GetMissionSettings(uint16_t missionID);
char* GetReferencePointText(uint16_t missionID);

}  // namespace UI2SIDE

// The current side's answer behind UnitsCalls.userSetMissionUnitSensors
// (units/UI2SIDE.h): the mission holding the unit sets the unit's sensors
// from its settings; the error box without a side.
namespace UI2SIDE_calls {
void UserSetMissionUnitSensors(uint16_t unitID);
}  // namespace UI2SIDE_calls
