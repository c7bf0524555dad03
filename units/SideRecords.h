// SideRecords.h: what a unit takes from a side's contact to aim at it. The
// sides themselves lie above the unit model: whether a side exists is
// gam2arena.h's, its focus unit gam2side.h's. The side contact records (SideContacts) and their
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

namespace SideRecord {
// The target's motion an order to fire at the aim takes: the aim's course
// folded into one turn (a course read from a file may be any value), or the
// bearing of toAim (from the firing unit to the aim's position) when the
// classification asks for it; the aim's speed.
AimMotion FiringMotion(const ContactAim& aim, const NavVector& toAim);
}  // namespace SideRecord
