// ContactList.cpp: the contact list's index: built from the key-ordered
// chain, kept in step by insertions and removals of single contacts, built
// again after anything else.
#include "engagement/ContactList.h"

#include <algorithm>
#include <iterator>

Contact* ContactList::FindAfresh(uint16_t key) const
{
    if (!current)
        Rebuild();
    if (treeOnly)
        return SavedTreeListOf<Contact>::Find(key);
    return Find(key);
}

const std::vector<Contact*>& ContactList::InOrder() const
{
    if (!current)
        Rebuild();
    return elements;
}

void ContactList::Insert(Contact* element)
{
    if (element != nullptr)
        CountChange(element->GetKey());
    else
        CountChange();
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
    MarkListed(key, true);
}

void ContactList::Remove(Contact* element)
{
    if (element != nullptr)
        CountChange(element->GetKey());
    else
        CountChange();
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
    // No key is listed twice while the index is in step.
    MarkListed(element->GetKey(), false);
    keys.erase(at);
    elements.erase(elements.begin() + offset);
}

void ContactList::DeleteAll()
{
    CountChange();
    SavedTreeListOf<Contact>::DeleteAll();
    current = false;
}

void ContactList::DeleteAllAndRestartKeys()
{
    CountChange();
    SavedTreeListOf<Contact>::DeleteAllAndRestartKeys();
    current = false;
}

bool ContactList::Load(std::istream& in)
{
    CountChange();
    // Marked again afterwards: a search made while the load runs would build
    // an index that the load's further insertions pass by.
    current = false;
    const bool good = SavedTreeListOf<Contact>::Load(in);
    current = false;
    return good;
}

bool ContactList::LoadMatching(std::istream& in, const TreeList* reference, LoadCallback callback)
{
    CountChange();
    current = false;
    const bool good = SavedTreeListOf<Contact>::LoadMatching(in, reference, callback);
    current = false;   // the callback may have searched this list mid-load
    return good;
}

namespace {

// Cuts the node's subtrees off it, deepest first, each node once it is a
// leaf: it leaves its parent and the chain, and is alone.
void ContactListCutBelow(TreeListBase* node)
{
    for (TreeListBase* const child : {node->GetLeft(), node->GetRight()}) {
        if (child == nullptr)
            continue;
        ContactListCutBelow(child);
        if (node->GetLeft() == child)
            node->SetLeft(nullptr);
        else
            node->SetRight(nullptr);
        child->SetParent(nullptr);
        child->RemoveRoot();
    }
}

}  // namespace

void ContactList::TakeAll(std::vector<Contact*>& taken)
{
    taken.clear();
    if (First() == nullptr)
        return;
    if (!current)
        Rebuild();
    if (treeOnly) {
        // Equal keys: the order of repeated removals is the tree's to give.
        while (Contact* const c = First()) {
            Remove(c);
            taken.push_back(c);
        }
        return;
    }
    CountChange();
    taken.swap(elements);
    // The bits are those of the keys listed, every one of them now gone.
    std::fill(listed.begin(), listed.end(), 0);
    std::fill(listedBefore.begin(), listedBefore.end(), 0);
    keys.clear();
    elements.clear();
    // Every node below the root is cut off as a leaf, then the root, alone,
    // leaves the list as its root, which empties the list's head.
    Contact* const root = Root();
    ContactListCutBelow(TreeListOf<Contact>::ToNode(root));
    SavedTreeListOf<Contact>::Remove(root);
}

size_t ContactList::ResumeAfter(const Contact* visited, uint16_t key) const
{
    // Only after a change in a walk, so a plain scan will do; it also holds
    // for equal keys and a chain out of order.
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i] == visited && keys[i] == key)
            return i + 1;
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        if (keys[i] > key)
            return i;
    }
    return elements.size();
}

void ContactList::Rebuild() const
{
    keys.clear();
    elements.clear();
    std::fill(listed.begin(), listed.end(), 0);
    treeOnly = false;
    for (Contact* c = First(); c != nullptr; c = c->GetNext()) {
        // Equal keys (or a chain out of order) leave the searches to the tree.
        if (!keys.empty() && keys.back() >= c->GetKey())
            treeOnly = true;
        keys.push_back(c->GetKey());
        elements.push_back(c);
        const size_t word = c->GetKey() / 64u;
        if (word >= listed.size())
            listed.resize(word + 1, 0);
        listed[word] |= uint64_t{1} << (c->GetKey() % 64u);
    }
    // The counts of the words before each, in one pass.
    listedBefore.resize(listed.size());
    uint32_t below = 0;
    for (size_t w = 0; w < listed.size(); ++w) {
        listedBefore[w] = below;
        below += CountBits(listed[w]);
    }
    current = true;
}

void ContactList::MarkListed(uint16_t key, bool isListed) const
{
    const size_t word = key / 64u;
    if (word >= listed.size()) {
        if (!isListed)
            return;
        // The new words come after every key listed so far.
        const uint32_t total = listed.empty() ? 0 : listedBefore.back() + CountBits(listed.back());
        listed.resize(word + 1, 0);
        listedBefore.resize(word + 1, total);
    }
    const uint64_t bit = uint64_t{1} << (key % 64u);
    if (((listed[word] & bit) != 0) == isListed)
        return;
    listed[word] = isListed ? listed[word] | bit : listed[word] & ~bit;
    for (size_t w = word + 1; w < listedBefore.size(); ++w)
        listedBefore[w] = isListed ? listedBefore[w] + 1 : listedBefore[w] - 1;
}
