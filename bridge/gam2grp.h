// gam2grp.h: the group bridge: how the map window, the formation window, the
// patrol-type dialogs and the mission code form groups, detach units from
// them, land a group's aircraft, and read and move the stations a group
// keeps for its members and the three axes they are laid out round. Every
// call finds its units by id anew; a missing unit, or one not of the kind
// needed, makes it do nothing or answer 0, false or a negative code.
// GetGroupID lives with the unit model (units/gam2grp.h), the
// missions' forwarder JoinGroup with the missions (missions/gam2grp.h),
// DetachFromGroup with the unit model (units/gam2grp.h), which reaches
// gam2grp_calls::DetachFromGroup below once it is installed (the windows
// call that body themselves). The joins, the detachment and
// the landing are GroupJoin.cpp, the stations and axes GroupStations.cpp,
// their installation InstallGroupCalls (BridgeFills.h).
#pragma once

#include <cstdint>
#include <memory>

#include "core/NavVector.h"
#include "core/XYRect.h"
#include "units/Group.h"

class IDList;
class StationRecord;

namespace gam2grp {

// A full circle of bearings (angle units).
constexpr int32_t FULL_CIRCLE = 88473600;
// Codes of the axis and station questions.
constexpr int32_t NO_UNIT = -1;       // the unit, its group, record or slot is missing
constexpr int32_t NOT_A_GROUP = -2;   // GetStationAxis: the unit belongs to no group;
                                      // GetAxisSector: the unit is no group
constexpr int32_t BAD_SLOT = -3;      // GetAxisSector: a slot above 2 or an empty one
// The text of a detachment: "<unit> has been detached from <group>.", the
// unit's name cut to this many characters, in a buffer of TEXT_SIZE.
constexpr int NAME_CUT = 30;
constexpr int TEXT_SIZE = 200;
// The message class of a detachment.
constexpr uint16_t DETACH_MESSAGE_CLASS = 0x20;

// True when the unit exists and is a group.
bool IsGroup(uint16_t unitID);

// Makes b a member of a's group: a itself when a is a group, else the group
// a belongs to (a parent that is no group: nothing); b leaves its old group
// first and joins with the station information (null: the group's own
// choice of station). A group as b hands each of its members over in turn
// (without station information). A first unit in no group forms a new
// group "Grp." of a and b at a's place through a new-unit event handled at
// once: an air base round a facility, an air group of two aircraft, else a
// plain group. Nothing without a current side record, when that record
// holds a contact on a or b, or when either is missing or a weapon.
void JoinUnits(uint16_t a, uint16_t b, const StationRecord* info);

// The map window's pairing: JoinUnits(a, b, null) when both units exist;
// nothing when either is missing.
void GroupTwoUnits(uint16_t a, uint16_t b);

// The map window's grouping of a list. Weapons and units the player may not
// see (and ids naming no unit) are taken out of the list, their nodes
// deleted, until the first unit that is neither an aircraft nor an air group
// is found: every other id of the list joins it. Without such a unit the
// aircraft left are sorted into air groups: a seed (the first air group,
// else the first unit) is taken out, and every remaining aircraft or air
// group of its key (plane type, loadout and mission, mission 1 counting as
// 2; an air group's lead aircraft answers for it) joins it with a rejoin
// station and is taken out, until the list is empty. A seed with a landing
// queued, or an air group without a lead aircraft, takes no one. The units
// themselves are never deleted; the list keeps the ids of the anchor case.
void GroupUnitList(IDList& list);

// An aircraft (type letter P) of a group lands: the group drops its flying
// station, the relief flag of its member station is cleared, and a landing
// at its home base is posted, due now.
void RecoverAircraft(uint16_t planeID);

// The patrol type (station kind) of the member's station; 0 without one. A
// different type changes the station's kind, copies it to the member's air
// station and refreshes the group's stations; the same type changes nothing.
void SetPatrolType(uint16_t unitID, uint8_t type);
uint8_t GetPatrolType(uint16_t unitID);

// The axis slot of the member's station (slots above 2 are refused); the
// station is copied to the member's air station. GetStationAxis answers
// NOT_A_GROUP when the unit belongs to no group, NO_UNIT when the unit, the
// group or the record is missing.
void SetStationAxis(uint16_t unitID, uint16_t slot);
int32_t GetStationAxis(uint16_t unitID);

// The player moves the member's station to the sector between two corners
// (range, bearing; bearings true): the corner of the smaller range comes
// first, as (minRange, leftBearing), the other as (maxRange, rightBearing).
// The bearings are stored relative to the station's axis (nothing more
// when it has none); then the station's option byte takes `kind`, its mode
// 'I' and its leg 0, the member's air station is copied, a station move of
// the unit is posted due at once and the group refreshes its stations.
void MoveStation(uint16_t unitID, NavVector first, NavVector second, uint8_t kind);
// The member's station as two corners (minRange, leftBearing) and
// (maxRange, rightBearing), the bearings turned by the station's axis when
// it exists and brought below a full circle; false when the unit, its group
// or its station is missing (the corners untouched).
bool GetStationRange(uint16_t unitID, NavVector& first, NavVector& second);

// The slot's bearing; NO_UNIT when the unit is missing or no group, or the
// slot is above 2 or empty.
int32_t GetAxisBearing(uint16_t groupID, uint16_t slot);
// The slot (created when empty) takes the bearing and stops following a
// contact; the group refreshes its stations.
void SetAxisBearing(uint16_t groupID, uint16_t slot, int32_t bearing);
// The slot (created when empty) follows the contact of that id; an existing
// slot turns to it at once and the group refreshes its stations.
void SetAxisReference(uint16_t groupID, uint16_t slot, uint16_t contactID);
// The slot's half width (the slot created when empty) becomes the real
// angle, at the group's position, from its bearing to its bearing plus
// `offset`.
void SetAxisWidth(uint16_t groupID, uint16_t slot, int32_t offset);
// The slot's half width w, with left = bearing - w and right = bearing + w
// turned at the group's position; BAD_SLOT for a slot above 2 (asked
// first) or an empty one, NO_UNIT for a missing unit, NOT_A_GROUP for one
// that is no group (left and right untouched then).
int32_t GetAxisSector(uint16_t groupID, uint16_t slot, int32_t& left, int32_t& right);

// The sectors of the group's stations of a patrol type (Group::
// GetStationSectors: minRange, leftBearing, maxRange, rightBearing each) in
// a new array the caller owns, with their count; both cleared first, and
// left empty for a unit that is no group or a type without stations.
void GetStationRects(uint16_t groupID, uint8_t patrolType, std::unique_ptr<Group::StationSector[]>& out,
                     uint16_t& count);

// The map square round the group's map point that shows its formation: its
// half side is the larger map distance, across or up, to the point twice the
// group's station radius (one nautical mile when it has none) away toward
// the map's upper right; false when the unit is no group.
bool GetGroupViewRect(uint16_t groupID, XYRect& out);

}  // namespace gam2grp

namespace gam2grp_calls {
// What DetachFromGroup does: the group lets the unit go, and the player is
// told "<unit> has been detached from <group>." (class 0x20, the group's
// side) when the unit exists. Nothing when the group is missing or no group.
void DetachFromGroup(uint16_t groupID, uint16_t unitID);
}  // namespace gam2grp_calls
