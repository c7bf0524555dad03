// StartupAnswers.h: what the program answers for the layers below it
// through the calls start-up installs (InstallStartupSeams, app/AppFills.h):
// the pacing phase's yield of the time slice (SimulationCalls::
// yieldTimeslice), and a unit's reach into the Arena's side contact records
// and the sides (UnitsCalls::openSideRecord, addUnitToSide,
// processUnitMission, entryAddMember, entryRemoveMember, findContact).
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

class Unit;

namespace startup_answers {

// The pacing phase waits for the next real second: the time slice goes to
// the rest of the machine for a millisecond.
void YieldTimeslice();

// A new contact record of its own for a unit built during play (a facility
// of an air base): the lowest free key of the Arena's record list, listing
// the unit; it becomes the current record when there is none. Answers its
// key (0: none made).
uint16_t OpenSideRecord(Unit& unit);
// A group enters or leaves the contact record its members share.
void EntryAddMember(uint16_t entryKey, uint16_t unitID);
void EntryRemoveMember(uint16_t entryKey, uint16_t unitID);
// Where a contact record places its contact on a unit; false without the
// record or the contact.
bool FindEntryContact(uint16_t entryKey, uint16_t contactID, LatLonPoint& out);
// Side::AddUnit and Side::ProcessUnitMission on the side of that number.
void AddUnitToSide(uint16_t sideID, uint16_t unitID);
void ProcessUnitMission(uint16_t sideID, uint16_t unitID, int32_t kind);

}  // namespace startup_answers
