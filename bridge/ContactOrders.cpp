// ContactOrders.cpp: dropping a contact's track and declaring a contact
// hostile.
#include "bridge/ContactOrders.h"

#include <string>

#include "core/ErrorReport.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "units/Unit.h"

namespace contact_orders {

// Relations of one side toward another.
constexpr uint8_t HOSTILE = 1;
constexpr uint8_t FRIENDLY = 2;
// The change bit the contact report shows as a change of status.
constexpr uint16_t STATUS_CHANGE = 0x20;

// Works on two levels: a contact without a known side is marked on its own record, while a known
// side changes relations between sides and leaves the contact's hostile byte as it was.
void DeclareOne(SideContacts& record, uint16_t unitID)
{
    Contact* const contact = record.GetContact(unitID);
    if (contact == nullptr || contact->hostileAct != 0)
        return;
    // Side 0 stands for not known here, so there is no side to set a relation toward.
    if (contact->sideId == 0) {
        contact->hostileAct = 1;
        contact->changeBits |= STATUS_CHANGE;
        return;
    }
    const uint16_t enemy = contact->sideId;
    for (const IDNode* id = record.ownUnits.First(); id != nullptr; id = id->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(id->GetKey());
        // An id that finds no unit, or a unit without a side, is skipped. Units sharing a side
        // just set the same relation again.
        Side* const side = unit != nullptr ? gam2arena::GetSide(unit->GetSideID()) : nullptr;
        if (side != nullptr && side->GetRelation(enemy) != FRIENDLY)
            side->SetRelation(enemy, HOSTILE);
    }
}

}  // namespace contact_orders

namespace Game2UI2 {

void DropTrack(uint16_t unitID)
{
    SideContacts* const record = gam2arena::GetCurrentSide();
    const Contact* const contact = record != nullptr ? record->GetContact(unitID) : nullptr;
    // A contact is found only through a record, so past this test the record is non-null as well.
    if (contact == nullptr)
        return;
    // The text is built before the deletion, since it reads the contact's name and number.
    const std::string text = std::string("Dropping track for ") + contact->name.Text() + " - " +
                             std::to_string(contact->contactNumber);
    PostToMessageLog(text.c_str());
    record->DeleteContacts(unitID);
}

void DeclareHostile(uint16_t contactID, const IDList* more)
{
    SideContacts* const record = gam2arena::GetCurrentSide();
    if (record == nullptr)
        return;
    contact_orders::DeclareOne(*record, contactID);
    if (more == nullptr)
        return;
    // An id that repeats contactID does no harm: a marked contact returns early, and a known side
    // gets the same relation again.
    for (const IDNode* id = more->First(); id != nullptr; id = id->GetNext())
        contact_orders::DeclareOne(*record, id->GetKey());
}

}  // namespace Game2UI2
