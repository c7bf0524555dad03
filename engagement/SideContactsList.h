// SideContactsList.h: SideContactsList, the Arena's keyed list of side
// contact records (SideContacts, one per data-link picture, keyed by entry
// key) with the player's current record, and the install point through which
// gam2arena::FindSide, GetCurrentSide, SetCurrentSide and GetSideList and the
// unit model's record calls (units/SideRecords.h) reach it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/SavedTreeListOf.h"
#include "engagement/SideContacts.h"

class SideContactsList : public SavedTreeListOf<SideContacts> {
public:
    SideContactsList() = default;
    // Uninstalls itself when it is the installed list.
    ~SideContactsList() override;

    // The record with that key, or null: the tree's own answer, kept in a
    // table once found, so that the pair step's many questions for the same
    // few records skip the walk down the tree; a key the tree holds no
    // record of is kept as a bit (the pair step asks for the record of
    // every unit without one, key 0, and of every sonar such a unit
    // carries). Both hold while the list's count of changes stays as it was
    // when they were filled in, so that any change of the list, through
    // this class or its bases, empties them.
    SideContacts* Find(uint16_t key) const
    {
        if (tableChanges == GetChangeCount()) [[likely]] {
            if (SideContacts* const record = found[key])
                return record;
            if (((absent[key / 64u] >> (key % 64u)) & 1u) != 0)
                return nullptr;
        }
        return FindInTree(key);
    }
    void Insert(SideContacts* record);

    SideContacts* GetCurrent() const { return current; }
    // Null clears it. A record of another list is refused (nothing changes).
    void SetCurrent(SideContacts* record);
    // Deleting records forgets the current one.
    void DeleteAll() override;
    void Remove(SideContacts* record) override;

    // Saved form (SavedTreeListOf::Save): u16 count, then each record
    // (SideContacts::Save). Load reads it into this list, emptied first only
    // when the whole list reads: a damaged list is reported, leaves the stream
    // failed and the list as it was. Answers whether it was read.
    bool Load(std::istream& in) override;

    // Makes `list` the Arena's (null: none): the gam2arena accessors and the
    // unit model's record calls answer from it, among them the aircraft's
    // own-unit and classification questions (units/gam2side.h). Returns
    // the one it replaces.
    static SideContactsList* SetArenaList(SideContactsList* list);
    // The Arena's list, or null; the record with that key in it, or null:
    // gam2arena::FindSide's answer while this list's calls are the installed
    // ones, here taken in line for the engagement model's many questions of
    // the pair step, without the call through the install point.
    static SideContactsList* Arena() { return arenaList; }
    static SideContacts* FindInArena(uint16_t key)
    {
        return arenaList != nullptr ? arenaList->Find(key) : nullptr;
    }

private:
    // The tree's answer, kept in the table when found, as absent when not;
    // the tables are emptied first when the list changed since they were
    // filled in.
    SideContacts* FindInTree(uint16_t key) const;
    // Empties the table of records found and the keys found absent.
    void Forget() const;

    // The Arena's list (SetArenaList), or null.
    inline static SideContactsList* arenaList = nullptr;

    SideContacts* current = nullptr;
    // By key, once found: a slot for every key (512 KB) from the start, so
    // that Find reads its slot without a test of the table's size.
    mutable std::vector<SideContacts*> found = std::vector<SideContacts*>(0x10000, nullptr);
    mutable std::vector<uint16_t> foundKeys;    // the keys filled in
    // Bit key % 64 of word key / 64: the tree holds no record of the key.
    // A word for every possible key (8 KB) from the start.
    mutable std::vector<uint64_t> absent = std::vector<uint64_t>(0x10000 / 64, 0);
    mutable std::vector<uint16_t> absentKeys;   // the keys whose bits are set
    // The list's change count (TreeList::GetChangeCount) the two tables
    // were filled in under.
    mutable uint32_t tableChanges = 0;
};
