// FriendlyContactIndex.cpp: building the index of the contacts showing a
// friendly side and keeping it in step with one contact.
#include "engagement/FriendlyContactIndex.h"

#include <algorithm>
#include <array>

#include "engagement/ContactList.h"

void FriendlyContactIndex::Build(const ContactList& contacts, uint16_t askingSide, Friendly test)
{
    Clear();
    side = askingSide;
    friendly = test;
    usable = true;
    // The test's answer for each side shown: 0 not asked yet, 1 no, 2 yes.
    std::array<uint8_t, 256> answers{};
    uint32_t previousKey = 0x10000;
    for (const Contact* c : contacts.InOrder()) {
        // The list's index holds its contacts in key order unless a key is
        // listed twice.
        if (previousKey != 0x10000 && c->GetKey() <= previousKey) {
            Clear();
            return;
        }
        previousKey = c->GetKey();
        if (c->sideId == 0)
            continue;
        uint8_t& answer = answers[c->sideId];
        if (answer == 0)
            answer = friendly(side, c->sideId) ? 2 : 1;
        if (answer == 2) {
            keys.push_back(c->GetKey());
            MarkKey(c->GetKey(), true);
        }
    }
}

void FriendlyContactIndex::Clear()
{
    for (const uint16_t key : keys)
        MarkKey(key, false);
    keys.clear();
    usable = false;
}

void FriendlyContactIndex::Move(uint16_t key, uint8_t previous, uint8_t shown)
{
    if (previous == shown)
        return;
    const bool was = previous != 0 && friendly(side, previous);
    const bool is = shown != 0 && friendly(side, shown);
    if (was == is)
        return;
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (is) {
        if (at == keys.end() || *at != key) {
            keys.insert(at, key);
            MarkKey(key, true);
        }
    } else if (at != keys.end() && *at == key) {
        keys.erase(at);
        MarkKey(key, false);
    }
}

void FriendlyContactIndex::MarkKey(uint16_t key, bool listed)
{
    const size_t word = key / 64u;
    const uint64_t bit = uint64_t{1} << (key % 64u);
    bits[word] = listed ? bits[word] | bit : bits[word] & ~bit;
}
