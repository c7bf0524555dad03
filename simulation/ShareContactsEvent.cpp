// ShareContactsEvent.cpp: the share-contacts event's record and its maker.
#include "simulation/ShareContactsEvent.h"

#include <algorithm>
#include <cstring>

#include <vector>

#include "core/AllocationCheck.h"
#include "core/NavMath.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "units/DatalinkRecord.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "units/gam2side.h"

namespace {

// Units deeper than this (tens of metres) hear no shared picture.
constexpr int16_t DEEPEST_LISTENER = -4;

// The longest reach (nautical miles) of the unit's data links that carry
// flag 0x1; 0 when it has none.
uint16_t SharingReach(const Unit& unit)
{
    // Starting from 0 lets a unit without a suitable link fall out as 0, which HandleEvent takes
    // as nothing to share.
    uint16_t reach = 0;
    for (const DatalinkRecord* link = unit.datalinks.First(); link != nullptr; link = link->GetNext()) {
        if ((link->channelFlags & DatalinkRecord::FLAG_NEEDS_LINK_FLAG) != 0)
            reach = std::max(reach, link->linkRange);
    }
    return reach;
}

}  // namespace

ShareContactsEvent::ShareContactsEvent(uint16_t unitID) : unitID(unitID) {}

bool ShareContactsEvent::HandleEvent()
{
    const Unit* const reporter = gam2arena::FindUnit(unitID);
    const UnitList* const units = UnitList::GetArenaList();
    if (reporter == nullptr || units == nullptr)
        return false;
    const uint16_t reach = SharingReach(*reporter);
    if (reach == 0)
        return false;
    const uint16_t ownKey = reporter->sideEntryID;
    const LatLonPoint from = reporter->GetPosition();
    // The records in the order their first unit comes in the unit list.
    std::vector<uint16_t> keys;
    // One flag for each of the 65536 values a uint16_t key can take, so taken[key] needs no range
    // check.
    std::vector<bool> taken(UINT16_MAX + 1, false);
    for (const Unit* unit = units->First(); unit != nullptr; unit = unit->GetNext()) {
        const uint16_t key = unit->sideEntryID;
        // A record is marked taken only after a unit of it passes every test, so a unit out of
        // reach doesn't rule out a nearer one later in the list.
        if (key == ownKey || taken[key] || unit->PositionObject::GetAltitude() <= DEEPEST_LISTENER
            || !gam2side::AreFriendly(unit->GetSideID(), reporter->GetSideID()))
            continue;
        // The fraction of a mile is dropped before the comparison: with a reach of 20, a unit 20.9
        // miles away counts as 20 and still qualifies.
        const int32_t miles = NavMath::Get_Vector(from, unit->GetPosition()).range / RANGE_PER_NM;
        if (miles > reach)
            continue;
        taken[key] = true;
        keys.push_back(key);
    }
    // Both records are looked up afresh for each key, so no pointer is kept across the merges of
    // an earlier pass. A missing receiver is skipped, while a missing reporter's record ends the
    // sharing.
    for (uint16_t key : keys) {
        SideContacts* const own = gam2arena::FindSide(ownKey);
        SideContacts* const other = gam2arena::FindSide(key);
        if (own == nullptr)
            break;
        if (other == nullptr)
            continue;
        own->RevealUnitsTo(*other);
        // ownKey never enters keys, so the list walked here belongs to a different key than the
        // record being merged into.
        for (const Contact* c = own->contacts.First(); c != nullptr; c = c->GetNext()) {
            // Each receiver gets its own new copy, which this method doesn't touch again once
            // MergeContact has had its address.
            Contact* copy = new Contact(c);
            AllocationCheck(copy);
            other->MergeContact(&copy);
        }
    }
    return false;
}

Event* ShareContactsEvent::Clone() const
{
    auto* const copy = new ShareContactsEvent(unitID);
    copy->SetDueTime(GetTime());
    return copy;
}

bool ShareContactsEvent::Describe(char* text, uint16_t size) const
{
    if (text == nullptr || size == 0)
        return true;
    static const char kText[] = "Share contacts";
    // The size check above keeps size - 1 from turning into a huge size_t. A size of 6 gives n =
    // 5, so the buffer holds "Share" and its terminator.
    const size_t n = std::min<size_t>(size - 1, sizeof(kText) - 1);
    std::memcpy(text, kText, n);
    text[n] = '\0';
    return true;
}

void ShareContactsEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, unitID);
}

bool ShareContactsEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, unitID);
}

namespace share_contacts_event {

Event* MakeShareContactsEvent(uint16_t unitID)
{
    // The event is only made here; queuing it is left to the caller.
    auto* const event = new ShareContactsEvent(unitID);
    AllocationCheck(event);
    return event;
}

}  // namespace share_contacts_event
