// FriendlyContactIndex.h: FriendlyContactIndex, beside a side record's
// contact list, the contacts that show a known side, grouped by that side.
// The pair step asks of nearly every pair whether the record holds a contact
// on the other unit showing a friendly side; almost none does, and the
// index answers by searching only the groups of the friendly sides, most of
// them empty, instead of the whole list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class ContactList;

class FriendlyContactIndex {
public:
    // Builds the index from every contact of the list. A list holding a key
    // twice (only a damaged or hand-made one does) leaves it unusable.
    void Build(const ContactList& contacts);
    // Whether the last build could list every contact.
    bool Usable() const { return usable; }
    // Empties it.
    void Clear();
    // Keeps it in step with one contact: listed under `side` (0: not listed)
    // where it was listed under `previous` (0: not listed).
    void Move(uint16_t key, uint8_t previous, uint8_t side);

    // Whether the contact keyed `key` shows a side that friendly(side)
    // accepts; the test is asked only of the side the contact shows.
    template <class Friendly>
    bool Holds(uint16_t key, Friendly&& friendly) const
    {
        if (entries.empty())
            return false;
        for (uint8_t side : sides) {
            if (Has(side, key) && friendly(side))
                return true;
        }
        return false;
    }

    // The contacts listed, for the tests.
    size_t Size() const { return entries.size(); }

private:
    bool Has(uint8_t side, uint16_t key) const;

    std::vector<uint32_t> entries;             // side << 16 | key, in order
    std::vector<uint8_t> sides;                // the sides listed, in order
    std::array<uint16_t, 256> counts{};        // contacts listed by side
    bool usable = false;
};
