// PlaneRecBridge.h: what the aircraft records need of the side and mission
// layers above the unit model: reports of a record's flags, mission, split,
// loadout, merge and end to the owning side's mission, the record's entry
// in a side's mission, and the victory tally of aircraft lost on the ground.
// Their owners install them at start-up (UnitsCalls.h); until then no
// report goes anywhere, no side takes a record and no loss is tallied.
#pragma once

#include <cstdint>

class PlaneRec;

namespace gam2side {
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
}  // namespace gam2side

namespace unit2gam {
// Aircraft of a type lost by a side: code 0x50 for aircraft on the ground.
void CheckVictoryConditions2(uint16_t sideID, uint16_t planeAnnexID, uint8_t code, uint16_t count);
}  // namespace unit2gam
