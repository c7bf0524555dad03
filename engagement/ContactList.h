// ContactList.h: ContactList, the keyed list of a side record's contacts
// (SavedTreeListOf<Contact>, keyed by the detected unit's id) with a compact
// index beside the tree: the keys in order in one array, the contacts in
// another. Finding a contact by unit id is a binary search over the small
// key array instead of a walk down the tree through large contact objects,
// which misses the cache at every step; the pair pass asks it for every pair.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/SavedTreeListOf.h"
#include "engagement/Contact.h"

class ContactList : public SavedTreeListOf<Contact> {
public:
    ContactList() = default;
    ~ContactList() override = default;

    // The contact with that key, or null: the element the tree's own search
    // answers. With equal keys listed (only a damaged or hand-made list holds
    // them) the tree is asked itself, since it answers the one highest in it.
    Contact* Find(uint16_t key) const;

    // Every contact in the chain's order, from the index: walks over the
    // whole list read the next contacts' addresses from here and fetch them
    // ahead, where the chain gives each one only when the one before is in.
    const std::vector<Contact*>& InOrder() const;

    // Calls work(contact) for every contact in the chain's order, the next
    // few fetched ahead. It walks a copy of the order, so a contact the work
    // takes out does not break the walk; contacts it puts in are not visited.
    template <class Work>
    void ForEachAhead(Work&& work) const
    {
        constexpr size_t AHEAD = 3;
        const std::vector<Contact*> order = InOrder();
        for (size_t i = 0; i < order.size(); ++i) {
            if (i + AHEAD < order.size())
                Contact::Prefetch(order[i + AHEAD]);
            work(*order[i]);
        }
    }

    // The changes of the list; each keeps the index in step or marks it to be
    // built again at the next search.
    void Insert(Contact* element);
    void Remove(Contact* element) override;
    void DeleteAll() override;
    void DeleteAllAndRestartKeys();
    bool Load(std::istream& in) override;
    bool LoadMatching(std::istream& in, const TreeList* reference, LoadCallback callback) override;

private:
    // Builds the index from the key-ordered chain.
    void Rebuild() const;

    mutable std::vector<uint16_t> keys;      // in key order
    mutable std::vector<Contact*> elements;  // beside keys
    mutable bool current = true;             // the index matches the list
    mutable bool treeOnly = false;           // equal keys: the tree answers
};
