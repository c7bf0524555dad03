// ContactOrders.h: the Game2UI2 orders the player gives on a contact from the
// map: drop its track, declare it hostile. Both act on the player's current
// contact record and do nothing without it or without the contact.
#pragma once

#include <cstdint>

class IDList;

namespace Game2UI2 {

// Posts "Dropping track for <name> - <contact number>" to the message log
// and deletes the player's contact on the unit.
void DropTrack(uint16_t unitID);

// For contactID and then each id of `more` (null: none), the player's
// contact on that unit, unless it is already declared hostile: a contact
// whose side is not known is marked (its hostile byte, and the status-change
// bit 0x20 of its change bits so that the next contact report tells of it);
// a contact of side s turns the side of every own unit of the record hostile
// toward s, except a side that regards s as friendly (a side is friendly to
// itself).
void DeclareHostile(uint16_t contactID, const IDList* more);

}  // namespace Game2UI2
