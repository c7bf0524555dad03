// SideEntry.cpp: a side's relation entry, its changes noted, and its saved
// form.
#include "engagement/SideEntry.h"

#include <istream>
#include <ostream>

#include "core/StreamFields.h"
#include "engagement/ContactCalls.h"

// Holds one side's relation toward another and bumps the shared relations count whenever an entry
// changes, which is what makes SideContacts rebuild its friendly-contact index.
SideEntry::SideEntry()
{
    SideRelations::NoteChange();
}

SideEntry::SideEntry(uint16_t otherSide, uint8_t relation) : TreeListNode<SideEntry>(otherSide), relation_(relation)
{
    SideRelations::NoteChange();
}

SideEntry::~SideEntry()
{
    SideRelations::NoteChange();
}

// Counts as a change even when the relation stays the same.
bool SideEntry::SetRelation(uint8_t relation)
{
    relation_ = relation;
    SideRelations::NoteChange();
    return true;
}

void SideEntry::Save(std::ostream& out) const
{
    SaveKey(out);
    SaveField(out, relation_);
}

void SideEntry::Load(std::istream& in)
{
    uint16_t key = 0;
    uint8_t relation = 0;
    LoadField(in, key);
    LoadField(in, relation);
    if (!in)
        return;
    // The key orders the tree, so load before listing the entry.
    SetKey(key);
    relation_ = relation;
    SideRelations::NoteChange();
}
