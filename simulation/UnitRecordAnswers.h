// UnitRecordAnswers.h: a unit's reach into the Arena's side contact records
// and the sides, answered for the unit model (UnitsCalls::openSideRecord,
// addUnitToSide, processUnitMission, entryAddMember, entryRemoveMember,
// findContact) by the program and by the scenario builder alike:
// InstallUnitRecordAnswers (SimulationFills.h) sets them.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

class SideContacts;
class Unit;

namespace unit_record_answers {

// The record a unit built during play (a facility of an air base) enters:
// the one its side's units share (SharedSideRecord), or else a new one
// under the lowest free key of the Arena's record list, which becomes the
// current record when there is none. Lists the unit there and answers the
// key (0: none made).
uint16_t OpenSideRecord(Unit& unit);
// The side contact record the units of that side share, which a new unit
// of the side enters: that of `besideID` when it is a unit of the side (a
// launcher), else the current record when it lists a unit of the side,
// else that of the side's first unit in key order. Weapons, whose records
// follow their data links, are never asked. Null when no unit of the side
// stands in a record.
SideContacts* SharedSideRecord(uint16_t sideID, uint16_t besideID);
// A group or air base enters or leaves the contact record its members
// share: listed there, it goes along when that record is joined into
// another.
void EntryAddMember(uint16_t entryKey, uint16_t unitID);
void EntryRemoveMember(uint16_t entryKey, uint16_t unitID);
// Where a contact record places its contact on a unit; false without the
// record or the contact.
bool FindEntryContact(uint16_t entryKey, uint16_t contactID, LatLonPoint& out);
// Side::AddUnit and Side::ProcessUnitMission on the side of that number;
// nothing for a side the Arena does not hold.
void AddUnitToSide(uint16_t sideID, uint16_t unitID);
void ProcessUnitMission(uint16_t sideID, uint16_t unitID, int32_t kind);

}  // namespace unit_record_answers
