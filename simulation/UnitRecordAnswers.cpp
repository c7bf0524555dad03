// UnitRecordAnswers.cpp: a unit's side contact records and sides, as the
// Arena holds them.
#include "simulation/UnitRecordAnswers.h"

#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "simulation/Arena.h"
#include "units/Unit.h"

namespace unit_record_answers {

namespace {

// The record of a unit of that side other than a weapon; null for any other.
SideContacts* RecordOfSideUnit(const Unit* unit, uint16_t sideID)
{
    // Key 0 means the unit stands in no record, so it is turned away before the list is searched.
    // A null from the search itself reaches the callers the same way, and they need only one test.
    if (unit == nullptr || unit->GetSideID() != sideID || unit->GetTypeLetter() == 'W' || unit->sideEntryID == 0)
        return nullptr;
    return gArena->GetEntryList().Find(unit->sideEntryID);
}

}  // namespace

SideContacts* SharedSideRecord(uint16_t sideID, uint16_t besideID)
{
    if (gArena == nullptr)
        return nullptr;
    // A besideID that names no unit, a weapon or a unit of another side gives null here, and the
    // search falls through to the side's other units.
    if (SideContacts* const launcher = RecordOfSideUnit(gArena->FindUnit(besideID), sideID))
        return launcher;
    SideContacts* const current = gArena->GetEntryList().GetCurrent();
    const Unit* first = nullptr;
    // One walk settles both remaining choices. A unit in the current record ends it at once, even
    // when an earlier unit was already noted in `first`: with units in records 3 and 5 and record
    // 5 current, the answer is 5.
    for (const Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        SideContacts* const record = RecordOfSideUnit(unit, sideID);
        // The null test must stay: with no current record, a unit without a record would otherwise
        // compare equal to it and end the walk early.
        if (record != nullptr && record == current)
            return current;
        if (record != nullptr && first == nullptr)
            first = unit;
    }
    return RecordOfSideUnit(first, sideID);
}

uint16_t OpenSideRecord(Unit& unit)
{
    if (gArena == nullptr)
        return 0;
    // Passing 0 as besideID names no launcher, so the choice rests on the current record and the
    // side's first unit.
    if (SideContacts* const shared = SharedSideRecord(unit.GetSideID(), 0)) {
        shared->AddUnit(unit.GetID());
        return shared->GetKey();
    }
    SideContactsList& records = gArena->GetEntryList();
    uint16_t key = 1;
    // The key has 16 bits, so stepping past 65535 wraps to 0 and ends the loop when the list is
    // full. With keys 1, 2 and 4 in use it stops at 3.
    while (key != 0 && records.Find(key) != nullptr)
        ++key;
    if (key == 0)
        return 0;   // every key taken
    auto* const record = new SideContacts(key);
    records.Insert(record);
    record->AddUnit(unit.GetID());
    // A current record that is already set stays, so a new record for one side does not displace
    // it.
    if (records.GetCurrent() == nullptr)
        records.SetCurrent(record);
    return key;
}

namespace {

// The Arena's contact record of that key; null without an Arena or for 0.
SideContacts* FindSideRecord(uint16_t entryKey)
{
    return gArena != nullptr && entryKey != 0 ? gArena->GetEntryList().Find(entryKey) : nullptr;
}

}  // namespace

void EntryAddMember(uint16_t entryKey, uint16_t unitID)
{
    if (SideContacts* const record = FindSideRecord(entryKey))
        record->AddUnit(unitID);
}

void EntryRemoveMember(uint16_t entryKey, uint16_t unitID)
{
    if (SideContacts* const record = FindSideRecord(entryKey))
        record->RemoveUnit(unitID);
}

bool FindEntryContact(uint16_t entryKey, uint16_t contactID, LatLonPoint& out)
{
    const SideContacts* const record = FindSideRecord(entryKey);
    const Contact* const contact = record != nullptr ? record->GetContact(contactID) : nullptr;
    if (contact == nullptr)
        return false;
    // `out` is written only on this path; after a false answer it still holds what the caller put
    // there.
    contact->GetPosition(out);
    return true;
}

void AddUnitToSide(uint16_t sideID, uint16_t unitID)
{
    if (Side* const side = gam2arena::GetSide(sideID))
        side->AddUnit(unitID);
}

void ProcessUnitMission(uint16_t sideID, uint16_t unitID, int32_t kind)
{
    // Only the low 16 bits of `kind` are passed on: 65537 would arrive as 1.
    if (Side* const side = gam2arena::GetSide(sideID))
        side->ProcessUnitMission(unitID, static_cast<uint16_t>(kind));
}

}  // namespace unit_record_answers
