// gam2side.h: the unit model's calls to the sides and their missions, which
// lie above it: the aircraft records' reports to their mission, an aircraft
// in flight's mission and side relations, a group's mission calls and the
// side's doctrine answer, an air group's report, the side's focus unit and a
// new unit's entry into its side. Each is a wrapper of a UnitsCalls member
// (UnitsCalls.h says who fills which); until it is filled no report goes
// anywhere, no side takes a record or a unit, every question answers as with
// no side, and a relation question is a fatal error (the side manager is
// missing).
#pragma once

#include <cstdint>
#include <vector>

class PlaneRec;
struct DoctrineValue;

namespace gam2side {
// The aircraft records' reports to the owning side's mission.
void TellMission(uint16_t missionID, uint16_t unitID, uint16_t key, uint32_t flags);
void TellMissionChanged(uint16_t unitID, uint16_t key, uint16_t oldMission, uint16_t newMission);
void TellPlaneRecSplit(uint16_t missionID, uint16_t unitID, uint16_t oldKey, uint16_t newKey, uint8_t newCount);
void TellLoadoutChanged(uint16_t missionID, uint16_t unitID, uint16_t key, uint16_t loadoutID);
void AskMission(uint16_t missionID, uint16_t unitID, uint16_t keptKey, uint16_t mergedKey);
// The record is gone: the mission drops its reference to it. True when the
// mission held one; false without the call, the unit or its side.
bool MissionTest(uint16_t missionID, uint16_t unitID, uint16_t key);
void AddPlaneRecToMission(PlaneRec& record, uint16_t sourceUnitID, uint16_t unitID);

// The side's own AddPlaneRecID, reached through the bridge; the side class
// lives above the unit model.
// False when the side does not exist (and without the call).
bool SideExists(uint16_t sideID);
// The mission id the side used; 0 without the call.
uint16_t AddPlaneRecID(uint16_t sideID, uint16_t unitID, uint16_t key, uint16_t missionID,
                       uint16_t sourceUnitID);

// True when side A is friendly toward side B; a side is friendly to itself.
// Without the side manager's call: the fatal error
// "gam2side::AreFriendly: SideMan is NULL" and false.
bool AreFriendly(uint16_t sideA, uint16_t sideB);
// True when side A is hostile toward side B. Without the side manager's
// call: the fatal error "gam2side::AreHostile: SideMan is NULL" and false.
bool AreHostile(uint16_t sideA, uint16_t sideB);
// The side's base name, which the status shows as its doctrine line; empty
// without the call.
const char* GetBaseName(uint16_t sideID);
// The side's answer for a member's place (3 centre, 4 screen); 0 without.
int32_t DoctrineDecision(uint16_t sideID, const std::vector<DoctrineValue>& attributes,
                         const std::vector<DoctrineValue>& choices);

// The information text of the unit's mission, or null.
const char* GetUnitMissionInfo(uint16_t unitID);
// The mission that holds the unit releases it.
void MissionReleaseUnit(uint16_t unitID);
// The id of the unit's mission; 0 when none.
uint16_t GetUnitMissionID(uint16_t unitID);
// A group's members and aircraft join their group and mission.
void SetUnitGroup(uint16_t unitID, uint16_t groupID);
void SetPlaneMissions(uint16_t unitID, uint16_t missionID);
// An air group's report to its mission about its aircraft of a type,
// loadout and home base: lost 1 when the group has lost its last member, 0
// when every member has landed. True when the mission takes them over;
// false without the call.
bool MissionUnitEvent(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID, int32_t lost);

// True when the unit is its side's focus unit.
bool IsFocusUnit(uint16_t unitID);
// Sets the focus unit of the unit's side to none.
void ClearFocus(uint16_t unitID);

// Side::AddUnit and Side::ProcessUnitMission on the side of that number.
void AddUnit(uint16_t sideID, uint16_t unitID);
void ProcessUnitMission(uint16_t sideID, uint16_t unitID, int32_t kind);
}  // namespace gam2side
