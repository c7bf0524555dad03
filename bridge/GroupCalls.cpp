// GroupCalls.cpp: the group bridge's answers to the layers below it (the
// missions' join, the side record's contacts); BridgeFills.cpp installs them.
#include "bridge/GroupCalls.h"

#include "bridge/gam2grp.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "units/UnitsCalls.h"

namespace gam2grp_calls {

// The missions join with the value 0 only: no station information.
void JoinGroup(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t)
{
    gam2grp::JoinUnits(firstUnitID, secondUnitID, nullptr);
}

}  // namespace gam2grp_calls

bool CollectSideRecordContacts(uint16_t entryKey, std::vector<ThreatContact>& out)
{
    const SideContacts* const record = gam2arena::FindSide(entryKey);
    if (record == nullptr)
        return false;
    for (const Contact* c = record->contacts.First(); c != nullptr; c = c->GetNext()) {
        ThreatContact t;
        t.contactID = c->GetKey();
        c->GetPosition(t.position);
        t.typeFlags = c->GetTypeFlags();
        t.threat = c->threat[0];
        t.sideID = c->sideId;
        t.sideKnown = c->sideId != 0;
        t.hasArea = c->GetArea() != nullptr;
        out.push_back(t);
    }
    return true;
}
