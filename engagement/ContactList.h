// ContactList.h: ContactList, the keyed list of a side record's contacts
// (SavedTreeListOf<Contact>, keyed by the detected unit's id) with a compact
// index beside the tree: the keys in order in one array, the contacts in
// another, and a bit for each key listed. Finding a contact by unit id
// counts the bits below its own to find its place, instead of a walk down
// the tree through large contact objects, which misses the cache at every
// step; the pair pass asks it for every pair.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/SavedTreeListOf.h"
#include "engagement/Contact.h"
#include "units/PairInputs.h"

class ContactList : public SavedTreeListOf<Contact> {
public:
    ContactList() = default;
    ~ContactList() override = default;

    // The contact with that key, or null: the element the tree's own search
    // answers. A key not listed is answered by one bit. With equal keys
    // listed (only a damaged or hand-made list holds them) the tree is asked
    // itself, since it answers the one highest in it. In line for an index
    // in step: the pair pass asks it for nearly every pair.
    Contact* Find(uint16_t key) const
    {
        if (!current || treeOnly) [[unlikely]]
            return FindAfresh(key);
        const size_t word = key / 64u;
        if (word >= listed.size())
            return nullptr;
        const uint64_t bits = listed[word];
        const uint64_t bit = uint64_t{1} << (key % 64u);
        if ((bits & bit) == 0)
            return nullptr;
        // The keys are listed once each and in order: the key's place is the
        // count of those below it.
        return elements[listedBefore[word] + CountBits(bits & (bit - 1))];
    }

    // Every contact in the chain's order, from the index: walks over the
    // whole list read the next contacts' addresses from here and fetch them
    // ahead, where the chain gives each one only when the one before is in.
    const std::vector<Contact*>& InOrder() const;

    // Calls work(contact) for every contact in the chain's order, the next
    // few fetched ahead from a copy of the order. When the work changes the
    // list (takes out or deletes any contact, puts one in), the copy is taken
    // again and the walk goes on after the contact just visited, as a walk
    // along the chain would: no contact taken out is visited (nor touched),
    // and one put in beyond the visited contact is.
    template <class Work>
    void ForEachAhead(Work&& work) const
    {
        constexpr size_t AHEAD = 3;
        std::vector<Contact*> order = InOrder();
        size_t i = 0;
        while (i < order.size()) {
            if (i + AHEAD < order.size())
                Contact::Prefetch(order[i + AHEAD]);
            Contact* const visiting = order[i];
            const uint16_t key = visiting->GetKey();   // read now: the work may delete it
            const uint64_t before = changes;
            work(*visiting);
            if (changes == before) {
                ++i;
            } else {
                order = InOrder();
                i = ResumeAfter(visiting, key);
            }
        }
    }

    // How many changes the list has had: an index built beside it is current
    // while this stays the same.
    uint64_t Changes() const { return changes; }

    // Takes every contact out of the list at once, handing them over in the
    // chain's order, as taking out the first one again and again would; the
    // list is left empty. A list holding a key twice is emptied that way.
    void TakeAll(std::vector<Contact*>& taken);

    // The changes of the list; each keeps the index in step or marks it to be
    // built again at the next search.
    void Insert(Contact* element);
    void Remove(Contact* element) override;
    void DeleteAll() override;
    void DeleteAllAndRestartKeys();
    bool Load(std::istream& in) override;
    bool LoadMatching(std::istream& in, const TreeList* reference, LoadCallback callback) override;

private:
    // Find with the index out of step (built here) or holding equal keys.
    Contact* FindAfresh(uint16_t key) const;
    // The number of bits set in v.
    static unsigned CountBits(uint64_t v)
    {
        v = v - ((v >> 1) & 0x5555555555555555ull);
        v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
        v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<unsigned>((v * 0x0101010101010101ull) >> 56);
    }
    // Builds the index from the key-ordered chain.
    void Rebuild() const;
    // Where a walk goes on in the current index after visiting `visited`
    // (key `key`, perhaps no longer listed): just after it if it is still
    // here, else at the first contact keyed above it.
    size_t ResumeAfter(const Contact* visited, uint16_t key) const;

    // Sets or clears the bit of one key in `listed`, growing it to hold it,
    // and keeps listedBefore in step.
    void MarkListed(uint16_t key, bool isListed) const;

    mutable std::vector<uint16_t> keys;      // in key order
    mutable std::vector<Contact*> elements;  // beside keys
    // Bit key % 64 of word key / 64: the key is in `keys`. Most searches of
    // some callers (an own unit's, a unit a sensor may hear) find nothing,
    // which the bit answers without the search.
    mutable std::vector<uint64_t> listed;
    // Beside each word of `listed`: the bits set in the words before it. With
    // the keys listed once each, a key's place in `keys` is this count and
    // the bits below it in its own word, found without a search.
    mutable std::vector<uint32_t> listedBefore;
    mutable bool current = true;             // the index matches the list
    mutable bool treeOnly = false;           // equal keys: the tree answers
    uint64_t changes = 0;                    // counts the changes of the list

    // One more change, counted here and among the pair pass's inputs: of
    // the whole list, or of its contact on the unit `key` alone.
    void CountChange()
    {
        ++changes;
        PairInputs::Changed();
    }
    void CountChange(uint16_t key)
    {
        ++changes;
        PairInputs::ContactChanged(this, key);
    }
};
