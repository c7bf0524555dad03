// SideContactsList.cpp: the Arena's list of side contact records, its saved
// form, and the look-ups of its records it installs for the layers below.
#include "engagement/SideContactsList.h"

#include <istream>
#include <ostream>
#include <string>

#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/StreamFields.h"
#include "units/Unit.h"

namespace {

// Answers questions for side contact records by key, first from two tables over the tree, one of
// records found and one of keys known to be absent, and from the tree itself when neither answers.
// Every change made here empties those tables before the tree is touched, so no deleted record
// stays reachable through them. The free functions go into the core call seam while a list is the
// Arena's, and answer null or do nothing once it is not.
SideContacts* FindArenaSide(uint16_t key)
{
    return SideContactsList::FindInArena(key);
}

SideContacts* GetArenaCurrent()
{
    SideContactsList* const list = SideContactsList::Arena();
    return list != nullptr ? list->GetCurrent() : nullptr;
}

void SetArenaCurrent(SideContacts* record)
{
    if (SideContactsList* const list = SideContactsList::Arena())
        list->SetCurrent(record);
}

SideContactsList* GetArenaSides()
{
    return SideContactsList::Arena();
}



}  // namespace

SideContactsList::~SideContactsList()
{
    // Uninstalling comes before the records are deleted, so the seam's calls no longer lead to
    // this list while it empties. Another installed list is left alone.
    if (arenaList == this)
        SetArenaList(nullptr);
    DeleteAll();
}

void SideContactsList::SetCurrent(SideContacts* record)
{
    // Find gives one record per key, so a listed record sharing its key with another can fail this
    // test; the walk then looks for the record itself.
    if (record != nullptr && Find(record->GetKey()) != record) {
        bool listed = false;
        for (SideContacts* r = First(); r != nullptr && !listed; r = r->GetNext())
            listed = r == record;
        if (!listed)
            return;
    }
    current = record;
}

SideContacts* SideContactsList::FindInTree(uint16_t key) const
{
    // Entries filled in under an older change count may point at deleted records, so they go
    // before the new count is noted.
    if (tableChanges != GetChangeCount()) {
        Forget();
        tableChanges = GetChangeCount();
    }
    SideContacts* const record = SavedTreeListOf<SideContacts>::Find(key);
    if (record != nullptr) {
        if (found.empty())
            found.resize(0x10000);
        found[key] = record;
        foundKeys.push_back(key);
    } else {
        // Key 130 sets bit 2 of word 2.
        absent[key / 64u] |= uint64_t{1} << (key % 64u);
        absentKeys.push_back(key);
    }
    return record;
}

void SideContactsList::Insert(SideContacts* record)
{
    // A record put in may rebalance the tree: among equal keys another
    // could then be the one found first.
    Forget();
    SavedTreeListOf<SideContacts>::Insert(record);
}

void SideContactsList::Forget() const
{
    for (const uint16_t key : foundKeys)
        found[key] = nullptr;
    foundKeys.clear();
    // Clearing the whole word is right because every bit set in it has its key in this list, and
    // all of them go together.
    for (const uint16_t key : absentKeys)
        absent[key / 64u] = 0;
    absentKeys.clear();
}

void SideContactsList::DeleteAll()
{
    Forget();
    current = nullptr;
    SavedTreeListOf<SideContacts>::DeleteAll();
}

void SideContactsList::Remove(SideContacts* record)
{
    Forget();
    // Compared by address, so removing another record with the same key keeps the current one.
    if (record != nullptr && record == current)
        current = nullptr;
    SavedTreeListOf<SideContacts>::Remove(record);
}

bool SideContactsList::Load(std::istream& in)
{
    uint16_t count = 0;
    if (!LoadField(in, count)) {
        ErrorBox("SideContactsList::Load: the record count is cut short");
        return false;
    }
    TreeListOf<SideContacts> read;
    for (uint32_t i = 0; i < count && in; ++i) {
        auto* const record = new SideContacts();
        record->Load(in);
        if (!in) {
            delete record;
            break;
        }
        read.Insert(record);
    }
    if (!in) {
        const std::string text = "SideContactsList::Load: " + std::to_string(count) + " records announced, the list is damaged";
        ErrorBox(text.c_str());
        return false;
    }
    DeleteAll();
    // Each record leaves the temporary list before it joins this one, so it never has two owners.
    while (SideContacts* r = read.First()) {
        read.Remove(r);
        Insert(r);
    }
    if (SideContacts* const last = Last())
        SetLastKey(last->GetKey());
    return true;
}

SideContactsList* SideContactsList::SetArenaList(SideContactsList* list)
{
    SideContactsList* const previous = arenaList;
    arenaList = list;
    // The installed set is copied and only these four calls replaced, which keeps whatever else
    // was installed.
    CoreCalls calls = CoreCallsSeam().Get();
    const bool arena = list != nullptr;
    calls.findSide = arena ? &FindArenaSide : nullptr;
    calls.getCurrentSide = arena ? &GetArenaCurrent : nullptr;
    calls.setCurrentSide = arena ? &SetArenaCurrent : nullptr;
    calls.getSideList = arena ? &GetArenaSides : nullptr;
    CoreCallsSeam().Set(calls);
    return previous;
}
