// UnitClassKnown.cpp: the player's knowledge of a unit's class.
#include "bridge/UnitClassKnown.h"

#include "bridge/MapObjects.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"

bool IsUnitClassKnown(uint16_t unitID)
{
    const SideContacts* const side = gam2arena::GetCurrentSide();
    if (side == nullptr)
        return false;
    // The player's own units are settled here, before the contact lookup, so they count as known
    // even when the current side holds no contact on them.
    if (game2ui_calls::IsContactOfPlayer(unitID))
        return true;
    const Contact* const contact = side->GetContact(unitID);
    return contact != nullptr && contact->identifiedAs != 0;
}
