// ContactList.cpp: the contact list's index: built from the key-ordered
// chain, kept in step by insertions and removals of single contacts, built
// again after anything else.
#include "engagement/ContactList.h"

#include <algorithm>
#include <iterator>

Contact* ContactList::Find(uint16_t key) const
{
    if (!current)
        Rebuild();
    if (treeOnly)
        return SavedTreeListOf<Contact>::Find(key);
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at == keys.end() || *at != key)
        return nullptr;
    return elements[static_cast<size_t>(std::distance(keys.begin(), at))];
}

const std::vector<Contact*>& ContactList::InOrder() const
{
    if (!current)
        Rebuild();
    return elements;
}

void ContactList::Insert(Contact* element)
{
    // Only a contact outside every list is taken in (the tree refuses any
    // other); a key already held makes equal keys, which the rebuild notes.
    const bool loose = element != nullptr && TreeListOf<Contact>::ToNode(element) != TreeList::Root()
                       && element->GetParent() == nullptr && element->GetLeft() == nullptr
                       && element->GetRight() == nullptr;
    SavedTreeListOf<Contact>::Insert(element);
    if (!current || treeOnly || !loose) {
        current = false;
        return;
    }
    const uint16_t key = element->GetKey();
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at != keys.end() && *at == key) {
        current = false;
        return;
    }
    const auto offset = std::distance(keys.begin(), at);
    keys.insert(at, key);
    elements.insert(elements.begin() + offset, element);
}

void ContactList::Remove(Contact* element)
{
    SavedTreeListOf<Contact>::Remove(element);
    if (element == nullptr || !current || treeOnly) {
        current = false;
        return;
    }
    const auto at = std::lower_bound(keys.begin(), keys.end(), element->GetKey());
    const auto offset = std::distance(keys.begin(), at);
    if (at == keys.end() || *at != element->GetKey() || elements[static_cast<size_t>(offset)] != element) {
        current = false;   // not one of this list's (the tree refused it)
        return;
    }
    keys.erase(at);
    elements.erase(elements.begin() + offset);
}

void ContactList::DeleteAll()
{
    SavedTreeListOf<Contact>::DeleteAll();
    current = false;
}

void ContactList::DeleteAllAndRestartKeys()
{
    SavedTreeListOf<Contact>::DeleteAllAndRestartKeys();
    current = false;
}

bool ContactList::Load(std::istream& in)
{
    current = false;
    return SavedTreeListOf<Contact>::Load(in);
}

bool ContactList::LoadMatching(std::istream& in, const TreeList* reference, LoadCallback callback)
{
    current = false;
    return SavedTreeListOf<Contact>::LoadMatching(in, reference, callback);
}

void ContactList::Rebuild() const
{
    keys.clear();
    elements.clear();
    treeOnly = false;
    for (Contact* c = First(); c != nullptr; c = c->GetNext()) {
        // Equal keys (or a chain out of order) leave the searches to the tree.
        if (!keys.empty() && keys.back() >= c->GetKey())
            treeOnly = true;
        keys.push_back(c->GetKey());
        elements.push_back(c);
    }
    current = true;
}
