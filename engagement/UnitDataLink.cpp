// UnitDataLink.cpp: the data link between units as their side records see
// it: splitting a unit off a shared record and joining two records
// (UpdateDataLink), leaving the link (LeaveDataLink), and the note an
// attacked unit's side takes of its attacker (NoteHostileAct).
#include <cstdint>

#include "core/AllocationCheck.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/DetectingSensor.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "engagement/UnitDetection.h"
#include "units/DetectionOptions.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace {

// Weapon kind of a sonobuoy, which leaves a link without a record of its own.
constexpr uint32_t SONOBUOY_KIND = 256;
// A hostile act is noted only on a contact seen this recently (seconds).
constexpr uint32_t HOSTILE_ACT_SECONDS = 30;
// A contact with an area counts only when submerged and heard by a passive
// sonar.
constexpr uint32_t MASK_SUBMERGED = 0x2;
// changeBits: a hostile act was noted.
constexpr uint16_t CHANGE_HOSTILE_ACT = 0x20;
// Side relation set toward an attacker.
constexpr uint8_t UNIT_DATA_LINK_RELATION_HOSTILE = 1;

int CountDatalinks(const Unit& unit)
{
    int count = 0;
    for (const DatalinkRecord* r = unit.datalinks.First(); r != nullptr; r = r->GetNext())
        ++count;
    return count;
}

// A copy of the record under a new key of the Arena's list, listed there;
// null without a list.
SideContacts* NewRecordFrom(const SideContacts& record)
{
    SideContactsList* const list = gam2arena::GetSideList();
    if (list == nullptr)
        return nullptr;
    auto* const copy = new SideContacts(record);
    AllocationCheck(copy);
    list->Insert(copy);
    return copy;
}

// This unit leaves the shared record for a copy of its own.
void SplitOff(Unit& self, const Unit& other)
{
    SideContacts* const record = UnitDetection::RecordOf(self);
    if (record == nullptr)
        return;
    SideContacts* const copy = NewRecordFrom(*record);
    if (copy == nullptr)
        return;
    self.SetSide(*copy, 0);
    record->EvaluateContacts();
    copy->EvaluateContacts();
    if (self.GetTypeLetter() == 'F' || other.GetTypeLetter() == 'F')
        self.SetFlags(UnitFlag::LINKS_RECORDS);
}

// The two records become one: the smaller goes into the larger (a weapon's
// always goes into the other's) through a join event, and this unit is put
// into the record that stays.
void JoinRecords(Unit& self, Unit& other)
{
    SideContacts* const mine = UnitDetection::RecordOf(self);
    SideContacts* const theirs = UnitDetection::RecordOf(other);
    if (mine == nullptr || theirs == nullptr)
        return;
    const bool selfIsWeapon = self.GetTypeLetter() == 'W';
    const bool otherIsWeapon = other.GetTypeLetter() == 'W';
    if (selfIsWeapon || (!otherIsWeapon && mine->ownUnitCount < theirs->ownUnitCount)) {
        PostOrDrop(MakeMergeUnitEntriesEvent(mine->GetKey(), theirs->GetKey()));
        if (gam2arena::GetCurrentSide() == mine)
            gam2arena::SetCurrentSide(theirs);
        self.SetSide(*theirs, other.GetID());
    } else {
        PostOrDrop(MakeMergeUnitEntriesEvent(theirs->GetKey(), mine->GetKey()));
        if (gam2arena::GetCurrentSide() == theirs)
            gam2arena::SetCurrentSide(mine);
        self.SetSide(*mine, self.GetID());
    }
    if (other.GetTypeLetter() == 'F' && CountDatalinks(other) < 2)
        other.ClearFlags(UnitFlag::LINKS_RECORDS);
    if (self.GetTypeLetter() == 'F' && CountDatalinks(self) < 2)
        self.ClearFlags(UnitFlag::LINKS_RECORDS);
}

// Whether one of the unit's records that needs the unit's data-link flag
// holds links.
[[gnu::always_inline]] inline bool LinkActive(const Unit& self)
{
    bool active = false;
    for (const DatalinkRecord* r = self.datalinks.First(); r != nullptr && !active; r = r->GetNext()) {
        active = (r->channelFlags & DatalinkRecord::FLAG_NEEDS_LINK_FLAG) != 0
                 && (r->channelFlags & DatalinkRecord::FLAG_IN_USE) != 0;
    }
    return active;
}

// Marks the unit's link active while LinkActive, and clears the mark
// otherwise.
[[gnu::always_inline]] inline void MarkLinkActivity(Unit& self)
{
    const bool active = LinkActive(self);
    if (active)
        self.SetLinkActive();
    else
        self.ClearLinkActive();
}

// UpdateDataLink where the two units may have a link to test or records to
// split or join. Kept out of line, so that the common call of two units in
// one record, which only marks the link activity, saves no registers.
[[gnu::noinline]] int32_t UpdateLinkOrRecords(Unit& self, Unit& other, int32_t range, uint8_t sight,
                                              uint8_t withinHorizon, uint16_t options)
{
    // The options count for nothing toward a weapon; asked only where read.
    const auto linkedSeeEachOther = [&]() {
        return (options & DetectionOptions::LINKED_SEE_EACH_OTHER) != 0 && other.GetTypeLetter() != 'W';
    };
    DatalinkRecord* const first = self.datalinks.First();
    int32_t answer = 0;
    if (self.sideEntryID == other.sideEntryID) {
        answer = 1;
        // A unit that took another's record into its own stays attached to
        // itself, and the partner pass then looks at it with itself as the
        // partner: there is no link of a unit with itself to test, and it
        // never leaves its own record over one (else every such unit would
        // take a copy of the joined record 15 seconds after the join).
        bool stays = &other == &self
                     || (self.GetSideID() == other.GetSideID() && linkedSeeEachOther())
                     || other.GetID() != self.attachedID || first == nullptr;
        if (!stays && self.GetTypeLetter() != 'W') {
            answer = first->CheckLink(self, other, range, sight, withinHorizon, false)
                             || first->Connect(self, other, range, sight, withinHorizon, false)
                         ? 1
                         : 0;
            stays = answer != 0;
        }
        if (!stays)
            SplitOff(self, other);
    } else if ((self.TestFlags(UnitFlag::LINKS_RECORDS) && other.TestFlags(UnitFlag::LINKS_RECORDS))
               || linkedSeeEachOther()) {
        if (first != nullptr && first->Connect(self, other, range, sight, withinHorizon, false)) {
            answer = 1;
            JoinRecords(self, other);
        }
    }
    MarkLinkActivity(self);
    return answer;
}

}  // namespace

namespace UnitDetection {

int32_t UpdateDataLink(Unit& self, Unit& other, int32_t range, uint8_t sight, uint8_t withinHorizon,
                       uint16_t options)
{
    // Two units in one record, where the unit is not attached to the other
    // through a record of its own, stay as they are whatever the options
    // say: only the link activity is marked. The pair step asks this of
    // nearly every linked pair.
    if (self.sideEntryID == other.sideEntryID
        && (&other == &self || other.GetID() != self.attachedID || self.datalinks.First() == nullptr)) {
        MarkLinkActivity(self);
        return 1;
    }
    return UpdateLinkOrRecords(self, other, range, sight, withinHorizon, options);
}

bool LinkMarkCurrent(const Unit& unit)
{
    // A group keeps no mark: marking it changes nothing.
    return unit.IsGroup() || LinkActive(unit) == unit.TestFlags(UnitFlag::LINK_ACTIVE);
}

// UpdateDataLink's checks read the range only between two records, where
// the unit has a record Connect could read the distance from (the depth
// lets the two link, and the unit has an open record it may use), or toward
// the partner the unit is attached to, which is not the unit itself, through
// a record of its own (CheckLink, then Connect). They never read the sight
// and within-horizon flags (kept for the callers' sake). The pair step asks
// this of every pair its link step takes: kept small enough to be taken in
// line there.
bool LinkReadsRange(const Unit& self, const Unit& other)
{
    const DatalinkRecord* const first = self.datalinks.First();
    if (first == nullptr)
        return false;
    if (self.sideEntryID == other.sideEntryID)
        return other.GetID() == self.attachedID && &other != &self;
    return first->MayReadDistance(self, other);
}

// The walk takes each record's first linked id until none is left: an id is
// dropped whether or not its unit still exists, so that a vanished unit's id
// cannot hold the walk on one id for ever.
void LeaveDataLink(Unit& self)
{
    SideContacts* const record = UnitDetection::RecordOf(self);
    if (record == nullptr)
        return;
    const uint16_t selfID = self.GetID();
    for (DatalinkRecord* link = self.datalinks.First(); link != nullptr; link = link->GetNext()) {
        while (const IDNode* first = link->links.First()) {
            const uint16_t otherID = first->GetKey();
            Unit* const other = gam2arena::FindUnit(otherID);
            if (other != nullptr) {
                for (DatalinkRecord* theirs = other->datalinks.First(); theirs != nullptr; theirs = theirs->GetNext()) {
                    if (theirs->HoldsLink(selfID)) {
                        theirs->DropLink(selfID);
                        break;
                    }
                }
            }
            link->DropLink(otherID);
            if (other == nullptr || otherID == self.attachedID)
                continue;
            if (other->GetTypeLetter() == 'W' && other->GetWeaponKind() == SONOBUOY_KIND) {
                // Only the side record and attachment go: the buoy stays in
                // its line, with its launcher and target.
                other->Unit::ForgetMemberships();
                continue;
            }
            if (SideContacts* const copy = NewRecordFrom(*record)) {
                other->SetSide(*copy, 0);
                PostOrDrop(MakeSetCurrentEntryEvent(self.GetSideID()));
            }
        }
    }
    if (self.attachedID != 0) {
        if (SideContacts* const copy = NewRecordFrom(*record))
            self.SetSide(*copy, 0);
    }
}

void NoteHostileAct(Unit& self, uint16_t attackerID)
{
    SideContacts* const record = UnitDetection::RecordOf(self);
    Contact* const contact = record != nullptr ? record->GetContact(attackerID) : nullptr;
    if (contact == nullptr)
        return;
    if (gam2arena::GetGameTime() > contact->lastDetection.Get() + HOSTILE_ACT_SECONDS || contact->hostileAct != 0)
        return;
    if (contact->GetArea() != nullptr
        && ((contact->targetMask & MASK_SUBMERGED) == 0
            || (contact->sensorBitsLatest & DetectingSensor::BITS_PASSIVE_SONAR) == 0))
        return;
    contact->hostileAct = 1;
    contact->changeBits |= CHANGE_HOSTILE_ACT;
    if (contact->sideId != 0 && !AreFriendly(self.GetSideID(), contact->sideId))
        SideRelations::SetRelation(self.GetSideID(), contact->sideId, UNIT_DATA_LINK_RELATION_HOSTILE);
}

}  // namespace UnitDetection
