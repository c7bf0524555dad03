// ContactCalls.h: what the contact records ask of the layers above them: the
// events they post (contact update 0x02, empty record 0x50, contact area
// 0x55), and the sides' relations and choices (Side, with the missions). What the
// contact records ask of a side's missions is gam2side.h's, their reports to
// the player ui2game.h's. The calls themselves are members of
// EngagementCalls (EngagementCalls.h), which their owners fill at start-up;
// until then no event is made, no side answers and no message goes out.
#pragma once

#include <cstdint>

#include "core/Event.h"
#include "core/gam2arena.h"

class Contact;
class Unit;

// New events of the installed classes; null while none is installed (the
// contact update then deletes the contact).
Event* MakeContactUpdateEvent(Contact* contact, uint16_t recordKey);
Event* MakeRemoveEmptyEntryEvent(uint16_t recordKey);
Event* MakeContactAreaEvent(uint16_t recordKey);

namespace SideRelations {
// Side::SetRelation; nothing without the call.
void SetRelation(uint16_t sideNumber, uint8_t otherSide, uint8_t relation);
// Side::GetRelation; 0 (no relation) without the call.
uint8_t GetRelation(uint16_t sideNumber, uint8_t otherSide);
// The side's selection test; false without the call.
bool CanSelectUnit(uint16_t sideNumber, uint16_t unitID);
// Side::GetBaseName: the side's label; null without the call or the side.
const char* GetBaseName(uint16_t sideID);
// How many changes the relations have had: an answer of GetRelation kept
// aside holds while this stays the same. Counted by the relation entries
// (SideEntry) as they are made, changed, loaded and deleted, and by every
// installation of the contact calls (EngagementCalls.h). Read in line: the
// pair step asks for it on nearly every pair, through the relation answers
// and the friendly index.
extern uint64_t gChangeCount;   // NoteChange alone counts it
inline uint64_t Changes() { return gChangeCount; }
void NoteChange();
}  // namespace SideRelations
