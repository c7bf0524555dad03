// gam2side.h: the side relations and mission forwarders of the bridge. The
// unit model, the contact records and the events hold only a unit id; each
// call finds the unit (gam2arena::FindUnit), its own side by the side id the
// unit carries (gam2arena::GetSide), and hands the command to that Side,
// which forwards it to its ops staff and the mission concerned. A missing
// unit or side makes a call do nothing and answer 0, false or null.
//
// Most of these calls are reached through the seams of the layers below
// (units/gam2side.h,
// engagement/gam2side.h, missions/gam2side.h, simulation/gam2side.h), which keep the gam2side names at their call
// sites; InstallSideCalls (BridgeFills.h) puts the answers here (and the
// current side's mission sensor setting of UI2SIDE.h) behind them. The calls
// declared below have no seam: the windows call them directly.
// AreHostile and AreFriendly are the side manager's own
// (InstallSideManagerCalls), IsKnownToCurrentSide engagement/SensorSettings.h's
// and the two intercept orders simulation/AirOrders.h's.
#pragma once

#include <cstdint>

class Contact;
class PlaneRec;
class Unit;

namespace gam2side {

// False for id 0 and for an unknown unit; true when the Arena has no current
// contact record; otherwise false only for a unit of the current record (its
// sideEntryID is the record's key) that belongs to the player's side and is
// held by the standing mission 1 or 2; true in every other case.
bool IsOutsidePlayerStandingMission(uint16_t unitID);

// The unit goes back to its side's standing missions (the map and zoom
// windows' order).
void ReturnToStandingMission(uint16_t unitID);

// The aircraft reference of holder unitID and record recordID in mission
// missionID of the unit's side is brought up to date from the record (the
// side receives unit, record and mission in that order).
void MissionPlaneCall6(uint16_t missionID, uint16_t unitID, uint16_t recordID);

}  // namespace gam2side

// The answers behind the seams (InstallSideCalls, BridgeFills.h). Each finds
// the unit's own side (a missing unit or side: nothing done, 0, false or
// null) and hands the call to it.
namespace gam2side_calls {
// A weapon newly held by the contact record recordKey: when the record holds
// no contact on the weapon's launcher and the launcher is a submarine, the
// record gets a contact on the launcher, placed in a circle round it of the
// weapon's reach (its record's range field / 20 nautical miles, 10 without a
// record).
void OnNewContact(uint16_t recordKey, uint16_t weaponID);

// The side records' calls (UnitsCalls): the side's focus unit.
bool IsFocusUnit(uint16_t unitID);
void ClearFocus(uint16_t unitID);

// The stations' call (UnitsCalls).
uint16_t GetUnitMissionID(uint16_t unitID);

// The aircraft's calls (UnitsCalls). The mission text is kept until the next
// question; null when it is empty.
const char* GetUnitMissionInfo(uint16_t unitID);
void MissionReleaseUnit(uint16_t unitID);

// The aircraft records' calls (UnitsCalls).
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

// MissionsCalls: the unit and its parent are looked up, nothing more.
void NotifyParentUnit(uint16_t unitID, uint8_t value);

// The air groups' call (UnitsCalls).
bool MissionUnitEvent(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID, int32_t lost);

// The groups' calls (UnitsCalls).
void SetUnitGroup(uint16_t unitID, uint16_t groupID);
void SetPlaneMissions(uint16_t unitID, uint16_t missionID);

// The contact calls (EngagementCalls): whether the side of that number holds
// the unit in a mission, and the strike marks of a unit's or its aircraft
// records' missions with whether they may mark any contact.
bool CanSelectUnit(uint16_t sideNumber, uint16_t unitID);
uint8_t GetUnitContactFlags(Unit& unit, Contact& contact);
bool UnitMayMarkContacts(Unit& unit);
uint8_t GetPlaneRecContactFlags(Unit& unit, Contact& contact);
bool PlanesMayMarkContacts(Unit& unit);

// The unit removal call (SimulationCalls): the unit leaves its group (a
// group its members), side, side record and the Arena's unit list.
void DeleteUnit(uint16_t unitID);

}  // namespace gam2side_calls
