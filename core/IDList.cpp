// IDList.cpp: copying an ID list.
#include "core/IDList.h"

IDList* CopyIDList(const IDList* source)
{
    if (!source)
        return nullptr;
    IDList* const copy = new IDList;
    for (const IDNode* node = source->First(); node; node = node->GetNext())
        copy->Insert(new IDNode(node->GetKey()));
    return copy;
}

void MoveIDList(IDList& from, IDList& to)
{
    while (IDNode* const node = from.First()) {
        // Taking the node out first makes First() answer the next one, so the loop ends, and
        // leaves this node free to be inserted or deleted.
        from.Remove(node);
        if (to.Find(node->GetKey()) == nullptr)
            to.Insert(node);
        else
            delete node;
    }
}
