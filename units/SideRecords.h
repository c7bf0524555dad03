// SideRecords.h: how the unit model reaches what lies above it on the side
// of the game: the operations of the side contact records (SideContacts,
// whose own units the units are, and their Contacts, both with the engagement
// model) and the sides (Side, with the missions). Their owners install these
// calls at start-up (UnitsCalls.h); until then there is no contact and no
// side, and every call answers so. The calls keep the names of the
// operations they stand for. The records themselves are found through
// gam2arena::FindSide and GetCurrentSide (core/gam2arena.h).
#pragma once

#include <cstdint>

#include "annex/WeaponRec.h"
#include "core/LatLonPoint.h"
#include "core/NavVector.h"
#include "core/gam2arena.h"

class Contact;
class SideContacts;
class Unit;

// What a contact gives a unit aiming at it.
struct ContactAim {
    LatLonPoint position;          // where the contact is believed to be
    uint16_t speed = 0;            // knots, 0 when not known
    int32_t courseDegrees = 0;     // whole degrees, 0 when not known
    uint32_t classification = 3;   // classification bits
    uint32_t flags = 0;            // the contact's flag word
    uint16_t bandWord = 0;         // the contact's band word (0x4000: a threat to evade)
};

namespace gam2arena {
// Whether the Side of that number exists.
bool SideExists(uint16_t sideNumber);
}  // namespace gam2arena

namespace gam2side {
// True when the unit is its side's focus unit.
bool IsFocusUnit(uint16_t unitID);
// Sets the focus unit of the unit's side to none.
void ClearFocus(uint16_t unitID);
}  // namespace gam2side

namespace SideRecord {
// SideContacts::GetKey; 0 without the calls.
uint16_t GetKey(const SideContacts& record);
// SideContacts::AddUnit, RemoveUnit, EvaluateContact.
void AddUnit(SideContacts& record, Unit& unit);
void RemoveUnit(SideContacts& record, Unit& unit);
void EvaluateContact(SideContacts& record, uint16_t unitID);
// SideContacts::GetContact; null when the record holds none on the unit.
Contact* GetContact(SideContacts& record, uint16_t unitID);
// The contact's key; 0 without the calls.
uint16_t GetContactKey(const Contact& contact);
// Fills aim from the contact; leaves it as it is without the calls.
void GetContactAim(const Contact& contact, ContactAim& aim);
// The target's motion an order to fire at the aim takes: the aim's course
// folded into one turn (a course read from a file may be any value), or the
// bearing of toAim (from the firing unit to the aim's position) when the
// classification asks for it; the aim's speed.
AimMotion FiringMotion(const ContactAim& aim, const NavVector& toAim);
// Adds count and damage to the contact's threat values.
void AddContactThreat(Contact& contact, uint16_t count, uint16_t damage);
}  // namespace SideRecord
