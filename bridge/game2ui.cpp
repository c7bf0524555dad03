// game2ui.cpp: the map point of an object of the player's picture.
#include "bridge/game2ui.h"

#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "units/Unit.h"

namespace game2ui {

bool GetObjectXY(uint16_t objectID, XYPoint& out)
{
    SideContacts* const record = gam2arena::GetCurrentSide();
    Unit* const unit = gam2arena::FindUnit(objectID);
    if (record == nullptr)
        return false;   // a unit too: nobody's picture to show it in
    if (Contact* const contact = record->GetContact(objectID)) {
        contact->GetXY(out, true);
        return true;
    }
    if (unit == nullptr || record->ownUnits.Find(objectID) == nullptr)
        return false;
    unit->GetXY(out, true);
    return true;
}

}  // namespace game2ui
