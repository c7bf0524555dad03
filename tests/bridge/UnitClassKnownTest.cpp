// Tests of the player's knowledge of a unit's class: his own units, the
// identified contacts of the current side, and nothing without a side.
#include <gtest/gtest.h>

#include "bridge/UnitClassKnown.h"
#include "core/IDNode.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"

namespace {

TEST(UnitClassKnown, OwnUnitsAndIdentifiedContacts)
{
    SideContactsList sides;
    SideContactsList* const previous = SideContactsList::SetArenaList(&sides);
    auto* const side = new SideContacts(3);
    sides.Insert(side);
    side->ownUnits.Insert(new IDNode(10));   // the player's own unit
    auto* const unidentified = new Contact();
    unidentified->SetKey(20);
    side->contacts.Insert(unidentified);
    auto* const identified = new Contact();
    identified->SetKey(30);
    identified->identifiedAs = 4;
    side->contacts.Insert(identified);

    const struct {
        uint16_t unit;
        bool withSide;
        bool known;
    } rows[] = {
        {10, true, true},    // the player's own
        {20, true, false},   // a contact not identified
        {30, true, true},    // an identified contact
        {40, true, false},   // no contact
        {0, true, false},
        {10, false, false},  // no current side
        {30, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.unit);
        gam2arena::SetCurrentSide(row.withSide ? side : nullptr);
        EXPECT_EQ(IsUnitClassKnown(row.unit), row.known);
    }
    gam2arena::SetCurrentSide(nullptr);
    SideContactsList::SetArenaList(previous);
}

}  // namespace
