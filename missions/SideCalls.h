// SideCalls.h: the sides' answers to the unit model's and the contact
// records' mission calls (UnitsCalls, EngagementCalls), which the missions
// install themselves (InstallSideMissionCalls, MissionsFills.h). The callers
// hold only a unit id: each answer finds the unit (gam2arena::FindUnit), its
// own side by the side id the unit carries (gam2arena::GetSide), and hands
// the call to that Side, which forwards it to its ops staff and the mission
// concerned. A missing unit or side makes a call do nothing and answer 0,
// false or null. The calls of the player's side (its mission sensor setting,
// the missions' update after a zone change) are the bridge's.
#pragma once

#include <cstdint>

class Contact;
class OpsStaff;
class PlaneRec;
class Side;
class Unit;

// The lookups every answer starts with, also the bridge's side calls': the
// unit of that id (null for 0 or none), its own side and that side's ops
// staff (null where any is missing).
namespace side_lookup {
Unit* FindUnit(uint16_t unitID);
Side* SideOfUnit(uint16_t unitID);
OpsStaff* StaffOfUnit(uint16_t unitID);
}  // namespace side_lookup

namespace gam2side_calls {

// The side records' calls: the side's focus unit.
bool IsFocusUnit(uint16_t unitID);
void ClearFocus(uint16_t unitID);

// The stations' call: the id of the mission holding the unit.
uint16_t GetUnitMissionID(uint16_t unitID);

// The aircraft's calls. The mission text is kept until the next question;
// null when it is empty.
const char* GetUnitMissionInfo(uint16_t unitID);
void MissionReleaseUnit(uint16_t unitID);

// The aircraft records' calls.
void TellMission(uint16_t missionID, uint16_t unitID, uint16_t key, uint32_t flags);
void TellMissionChanged(uint16_t unitID, uint16_t key, uint16_t oldMission, uint16_t newMission);
void TellPlaneRecSplit(uint16_t missionID, uint16_t unitID, uint16_t oldKey, uint16_t newKey, uint8_t count);
void TellLoadoutChanged(uint16_t missionID, uint16_t unitID, uint16_t key, uint16_t loadoutID);
void AskMission(uint16_t missionID, uint16_t unitID, uint16_t keptKey, uint16_t mergedKey);
bool MissionTest(uint16_t missionID, uint16_t unitID, uint16_t key);
// Aircraft arriving at the holder from another unit: the reference the
// record's mission holds for it takes the record's figures.
void AddPlaneRecToMission(PlaneRec& record, uint16_t sourceUnitID, uint16_t unitID);
// Side::AddPlaneRecID of side sideID; 0 without the side.
uint16_t AddPlaneRecID(uint16_t sideID, uint16_t unitID, uint16_t key, uint16_t missionID, uint16_t sourceUnitID);

// The air groups' call.
bool MissionUnitEvent(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID, int32_t lost);

// The groups' calls. SetPlaneMissions moves only a unit the player sees.
void SetUnitGroup(uint16_t unitID, uint16_t groupID);
void SetPlaneMissions(uint16_t unitID, uint16_t missionID);

// The contact calls: whether the side of that number holds the unit in a
// mission, and the strike marks of a unit's or its aircraft records'
// missions with whether they may mark any contact.
bool CanSelectUnit(uint16_t sideNumber, uint16_t unitID);
uint8_t GetUnitContactFlags(Unit& unit, Contact& contact);
bool UnitMayMarkContacts(Unit& unit);
uint8_t GetPlaneRecContactFlags(Unit& unit, Contact& contact);
bool PlanesMayMarkContacts(Unit& unit);

}  // namespace gam2side_calls
