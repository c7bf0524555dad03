// UnitRecordAnswers.h: a unit's reach into the Arena's side contact records
// and the sides, answered for the unit model (UnitsCalls::openSideRecord,
// addUnitToSide, processUnitMission, entryAddMember, entryRemoveMember,
// findContact) by the program and by the scenario builder alike:
// InstallUnitRecordAnswers (SimulationFills.h) sets them.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

class Unit;

namespace unit_record_answers {

// A new contact record of its own for a unit built during play (a facility
// of an air base): the lowest free key of the Arena's record list, listing
// the unit; it becomes the current record when there is none. Answers its
// key (0: none made).
uint16_t OpenSideRecord(Unit& unit);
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
