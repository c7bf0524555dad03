// FriendlyContactIndex.h: FriendlyContactIndex, beside a side record's
// contact list, the keys of the contacts that show a side friendly to one
// asking side, as the relations stood when it was built. The pair step asks
// of nearly every pair whether the record holds a contact on the other unit
// showing a friendly side; the index answers from a bit per unit id, set
// for the keys listed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ContactList;

class FriendlyContactIndex {
public:
    // The relation test: whether `other` is friendly to `side`.
    using Friendly = bool (*)(uint16_t side, uint16_t other);

    // Builds the index of the list's contacts for the asking side, asking
    // the test once for each side the contacts show. A list holding a key
    // twice (only a damaged or hand-made one does) leaves it unusable.
    void Build(const ContactList& contacts, uint16_t side, Friendly friendly);
    // Empties it; it is unusable until built again.
    void Clear();
    // Keeps it in step with one contact, which showed `previous` and now
    // shows `shown` (0: no side known).
    void Move(uint16_t key, uint8_t previous, uint8_t shown);

    // Whether the last build could list every contact, and for which side
    // and test.
    bool Usable() const { return usable; }
    uint16_t Side() const { return side; }
    Friendly Test() const { return friendly; }

    // Whether the contact keyed `key` shows a side friendly to the asking one.
    // The bits hold every key from the start, so the word needs no bound test.
    bool Holds(uint16_t key) const { return ((bits[key / 64u] >> (key % 64u)) & 1u) != 0; }

    // The contacts listed, for the tests.
    size_t Size() const { return keys.size(); }

private:
    static constexpr size_t KEY_WORDS = 0x10000 / 64;   // words of 64 keys

    // Sets or clears the bit of one key.
    void MarkKey(uint16_t key, bool listed);

    std::vector<uint16_t> keys;   // in order
    // Bit key % 64 of word key / 64: listed. A word for every possible key
    // (8 KB), kept from the start and never shrunk.
    std::vector<uint64_t> bits = std::vector<uint64_t>(KEY_WORDS, 0);
    uint16_t side = 0;
    Friendly friendly = nullptr;
    bool usable = false;
};
