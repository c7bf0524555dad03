// FriendlyContactIndex.cpp: building the index of contacts by their known
// side and keeping it in step with one contact.
#include "engagement/FriendlyContactIndex.h"

#include <algorithm>

#include "engagement/ContactList.h"

namespace {

uint32_t EntryOf(uint8_t side, uint16_t key)
{
    return uint32_t{side} << 16 | key;
}

}  // namespace

void FriendlyContactIndex::Build(const ContactList& contacts)
{
    Clear();
    usable = true;
    uint32_t previousKey = 0x10000;
    for (const Contact* c : contacts.InOrder()) {
        // The list's index holds its contacts in key order unless a key is
        // listed twice.
        if (previousKey != 0x10000 && c->GetKey() <= previousKey) {
            Clear();
            usable = false;
            return;
        }
        previousKey = c->GetKey();
        if (c->sideId == 0)
            continue;
        entries.push_back(EntryOf(c->sideId, c->GetKey()));
        if (counts[c->sideId]++ == 0)
            sides.push_back(c->sideId);
    }
    std::sort(entries.begin(), entries.end());
    std::sort(sides.begin(), sides.end());
}

void FriendlyContactIndex::Clear()
{
    for (uint8_t side : sides)
        counts[side] = 0;
    entries.clear();
    sides.clear();
    usable = false;
}

void FriendlyContactIndex::Move(uint16_t key, uint8_t previous, uint8_t side)
{
    if (previous == side)
        return;
    if (previous != 0) {
        const auto at = std::lower_bound(entries.begin(), entries.end(), EntryOf(previous, key));
        if (at != entries.end() && *at == EntryOf(previous, key)) {
            entries.erase(at);
            if (--counts[previous] == 0)
                sides.erase(std::find(sides.begin(), sides.end(), previous));
        }
    }
    if (side != 0) {
        const uint32_t entry = EntryOf(side, key);
        entries.insert(std::lower_bound(entries.begin(), entries.end(), entry), entry);
        if (counts[side]++ == 0)
            sides.insert(std::lower_bound(sides.begin(), sides.end(), side), side);
    }
}

bool FriendlyContactIndex::Has(uint8_t side, uint16_t key) const
{
    return std::binary_search(entries.begin(), entries.end(), EntryOf(side, key));
}
