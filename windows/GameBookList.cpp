// GameBookList.cpp: the reference book's text chains.
#include "windows/GameBookList.h"

#include <cstring>

#include "core/TextUtil.h"

// Keeps texts with their ids in doubly linked chains whose head and tail pointers belong to the
// caller. Append links nodes in order, and both lookups run through Search, which needs only the
// links and so can start at any node. Each node owns its copy of the text, and DeleteAll frees a
// whole chain from any member.
GB_StringList::GB_StringList(const char* newText, int32_t newID) : id(static_cast<int16_t>(newID & 0xFFFF))
{
    const size_t length = newText != nullptr ? strnlen(newText, GB_TEXT_LENGTH) : 0;
    text = new char[length + 1];
    if (length > 0)
        std::memcpy(text, newText, length);
    text[length] = '\0';
}

GB_StringList::~GB_StringList()
{
    delete[] text;
}

// The nodes after this one to the tail, then from the head up to this one.
template <typename Matches>
GB_StringList* GB_StringList::Search(Matches matches) const
{
    for (GB_StringList* node = next; node != nullptr; node = node->next)
        if (matches(node))
            return node;
    GB_StringList* self = const_cast<GB_StringList*>(this);
    // In a chain A, B, C searched from B, the order is C, A, B: the start node is tested last.
    for (GB_StringList* node = GB_Link::Head(self); node != nullptr; node = node->next) {
        if (matches(node))
            return node;
        if (node == self)
            break;
    }
    return nullptr;
}

GB_StringList* GB_StringList::Find(const char* wanted, bool caseBlind) const
{
    if (wanted == nullptr)
        return nullptr;
    return Search([&](const GB_StringList* node) {
        return caseBlind ? CompareNoCase(node->text, wanted) == 0 : std::strcmp(node->text, wanted) == 0;
    });
}

GB_StringList* GB_StringList::FindByID(int32_t wanted) const
{
    // Ids compare sign-extended: 40000 is stored as -25536, so looking for 40000 misses it.
    return Search([&](const GB_StringList* node) { return node->GetID() == wanted; });
}

void GB_StringList::DeleteAll()
{
    GB_StringList* node = GB_Link::Head(this);
    while (node != nullptr) {
        // The link is read before the delete frees it. The loop also deletes this node itself, so
        // no member may be touched afterwards.
        GB_StringList* const following = node->next;
        delete node;
        node = following;
    }
}

namespace GB_Link {

void Append(GB_StringList* node, GB_StringList*& head, GB_StringList*& tail)
{
    if (node == nullptr)
        return;
    // The node's old links are overwritten, so it must not still belong to another chain.
    node->next = nullptr;
    if (head == nullptr || tail == nullptr) {
        node->prev = nullptr;
        head = node;
        tail = node;
        return;
    }
    node->prev = tail;
    tail->next = node;
    tail = node;
}

GB_StringList* Head(GB_StringList* node)
{
    if (node == nullptr)
        return nullptr;
    while (node->prev != nullptr)
        node = node->prev;
    return node;
}

GB_StringList* Find(const GB_StringList* head, const char* text, bool caseBlind)
{
    return head != nullptr ? head->Find(text, caseBlind) : nullptr;
}

GB_StringList* FindByID(const GB_StringList* head, int32_t id)
{
    return head != nullptr ? head->FindByID(id) : nullptr;
}

}  // namespace GB_Link
