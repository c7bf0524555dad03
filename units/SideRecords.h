// SideRecords.h: how the unit model reaches the sides above it (Side, with
// the missions): whether a side exists and its focus unit, installed by
// their owners at start-up (UnitsCalls.h); until then there is no side and
// every call answers so. The side contact records (SideContacts) and their
// contacts (Contact) are the engagement model's, in the unit model's own
// rank: the unit model calls them directly, and takes an aim from a contact
// as a ContactAim (Contact::GetAim). The records themselves are found
// through gam2arena::FindSide and GetCurrentSide (core/gam2arena.h).
#pragma once

#include <cstdint>

#include "annex/WeaponRec.h"
#include "core/LatLonPoint.h"
#include "core/NavVector.h"
#include "core/gam2arena.h"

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
// The target's motion an order to fire at the aim takes: the aim's course
// folded into one turn (a course read from a file may be any value), or the
// bearing of toAim (from the firing unit to the aim's position) when the
// classification asks for it; the aim's speed.
AimMotion FiringMotion(const ContactAim& aim, const NavVector& toAim);
}  // namespace SideRecord
