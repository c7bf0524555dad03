// GameBookList.h: GB_StringList, the chain of (text, page id) nodes in which
// the reference book keeps its keyword list and its page title list, and
// GB_Link, the chain operations. A chain is held by its owner as a head and
// a tail pointer, both null when it is empty.
#pragma once

#include <cstdint>

// The longest text of a list record, without its terminator.
constexpr int32_t GB_TEXT_LENGTH = 79;

class GB_StringList {
public:
    // A node of no chain: the text copied (at most 79 characters; null is
    // empty), the id held in 16 bits (the low half of id).
    GB_StringList(const char* text, int32_t id);
    ~GB_StringList();
    GB_StringList(const GB_StringList&) = delete;
    GB_StringList& operator=(const GB_StringList&) = delete;

    // The first node after this one, going on from the head up to and
    // including this one, whose text equals text (byte for byte, or case-blind
    // with caseBlind); null when none does or text is null. So a search from
    // the head finds a later duplicate of the head's text before the head.
    GB_StringList* Find(const char* text, bool caseBlind) const;
    // The same order, comparing the ids (sign-extended) with id.
    GB_StringList* FindByID(int32_t id) const;

    const char* GetText() const { return text; }
    int32_t GetID() const { return id; }

    // Deletes every node of this node's chain, with its text. The owner
    // clears its head and tail afterwards.
    void DeleteAll();

    GB_StringList* next = nullptr;
    GB_StringList* prev = nullptr;
    char* text = nullptr;
    int16_t id = 0;

private:
    template <typename Matches>
    GB_StringList* Search(Matches matches) const;
};

namespace GB_Link {

// Appends node at the tail of the chain held by head and tail.
void Append(GB_StringList* node, GB_StringList*& head, GB_StringList*& tail);
// The first node of node's chain, by the back links; null for null.
GB_StringList* Head(GB_StringList* node);
// Find and FindByID from the chain's first node; an empty chain (a null head)
// finds nothing.
GB_StringList* Find(const GB_StringList* head, const char* text, bool caseBlind);
GB_StringList* FindByID(const GB_StringList* head, int32_t id);

}  // namespace GB_Link
