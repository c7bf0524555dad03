// ContactCalls.cpp: the callers of the contact records' installed calls,
// each answering "none" while its call is not installed.
#include "engagement/ContactCalls.h"

#include "engagement/Contact.h"
#include "engagement/EngagementCalls.h"

// Forwards requests to function pointers in the EngagementCalls table, fetched afresh each time,
// so a call installed later serves the next request. A pointer is tested for null before use, and
// the fallback lets callers run before installation.
uint64_t SideRelations::gChangeCount = 0;

Event* MakeContactUpdateEvent(Contact* contact, uint16_t recordKey)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    // With no event to carry the contact, it is deleted here, so the caller must not use or delete
    // it afterwards.
    if (calls.makeContactUpdateEvent == nullptr) {
        delete contact;
        return nullptr;
    }
    return calls.makeContactUpdateEvent(contact, recordKey);
}

Event* MakeRemoveEmptyEntryEvent(uint16_t recordKey)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.makeRemoveEmptyEntryEvent != nullptr ? calls.makeRemoveEmptyEntryEvent(recordKey) : nullptr;
}

Event* MakeContactAreaEvent(uint16_t recordKey)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.makeContactAreaEvent != nullptr ? calls.makeContactAreaEvent(recordKey) : nullptr;
}

namespace SideRelations {

void SetRelation(uint16_t sideNumber, uint8_t otherSide, uint8_t relation)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    // Without the call the request is dropped, not queued. The count is not moved here: the code
    // that makes the change must reach NoteChange, or kept answers go stale.
    if (calls.setRelation != nullptr)
        calls.setRelation(sideNumber, otherSide, relation);
}

uint8_t GetRelation(uint16_t sideNumber, uint8_t otherSide)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.getRelation != nullptr ? calls.getRelation(sideNumber, otherSide) : 0;
}

bool CanSelectUnit(uint16_t sideNumber, uint16_t unitID)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.canSelectUnit != nullptr && calls.canSelectUnit(sideNumber, unitID);
}

void NoteChange()
{
    // Counts calls, not outcomes: a relation changed and changed back adds 2, so a kept answer
    // expires though its value is the same.
    ++gChangeCount;
}

const char* GetBaseName(uint16_t sideID)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.getBaseName != nullptr ? calls.getBaseName(sideID) : nullptr;
}

}  // namespace SideRelations
