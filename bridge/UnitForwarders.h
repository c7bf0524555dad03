// UnitForwarders.h: the Game2UI2 calls by which the windows hand a unit query
// or command on to the game model: weapon loads, the sides' refresh, the
// aircraft chosen for an air order, the focus unit, a unit's status and
// sensor states, and the player's selected units. Each resolves its ids anew
// and does nothing (or answers 0) when its object is missing.
#pragma once

#include <cstdint>

#include "core/Chain.h"

class IDList;
struct WeaponListEntry;

namespace Game2UI2 {

// Each listed unit appends one record per magazine entry of its mounts
// (Unit::ListWeapons).
void CollectWeaponLoads(const IDList& units, Chain<WeaponListEntry>& out);

// Every side of the side manager brings its missions' plans up to date.
void UpdateAllSides();

// While there is a player side: the air order's two lists
// (simulation/AirOrders.h) are emptied and AirOrderUnits takes the unit and
// the listed units that are aircraft ('P' or 'A') of the player's side
// (BeginAirOrder).
void FillAircraftLists(uint16_t unitID, const IDList& units);

// The unit's side's mission staff takes it (a group: its lead member) as its
// focus unit; a focus unit of the player's side makes its contact record the
// current one. Answers the focus unit's id; 0 when the unit, its side or
// its staff is missing, or no mission of the side holds the unit.
uint16_t SetFocusUnit(uint16_t unitID);

// 2 when the unit's status flags carry 0x100 (it may take part in a data
// link), else 0; 0 for a missing unit.
uint8_t GetUnitStatusState(uint16_t unitID);

// The state of the unit's sensors of type 1, 5 or 7 (which 0, 1, 2; any other
// which asks type 0): 1 while a sensor-setting event for the type is queued,
// 2 when a sensor of the type is on, else 0.
uint8_t GetSensorState(uint8_t which, uint16_t unitID);

// While there is a player side and a current contact record: the record's
// selected units are rebuilt from the unit and the list
// (SideContacts::SelectUnits).
void BuildPlayerUnitList(const IDList& units, uint16_t unitID);

}  // namespace Game2UI2
