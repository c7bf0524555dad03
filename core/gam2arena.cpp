// gam2arena.cpp: the accessors to the game clock, the random generator, the
// event queue and the unit lookup, read through the installed ArenaAccess.
#include "core/gam2arena.h"

#include "core/CoreCalls.h"
#include "core/Event.h"
#include "core/PairDraws.h"

namespace {

// Not owned here, and read without a lock: the installer keeps the object alive while it is
// installed, and puts another pointer or nullptr in its place before the object dies.
ArenaAccess* gArenaState = nullptr;

} // namespace


namespace gam2arena {


ArenaAccess* SetArenaAccess(ArenaAccess* access)
{
    // The pointer replaced goes back to the caller, so a temporary installation can be undone by
    // passing it to a second call.
    ArenaAccess* const previous = gArenaState;
    gArenaState = access;
    return previous;
}

ArenaAccess* GetArenaAccess()
{
    return gArenaState;
}

uint16_t GetArenaStateWord()
{
    return gArenaState != nullptr ? gArenaState->GetStepLength() : 0;
}

uint32_t GetGameTime()
{
    return gArenaState != nullptr ? gArenaState->GetGameTime().Get() : 0;
}

uint16_t GetTimeCompression()
{
    return gArenaState != nullptr ? gArenaState->GetTimeCompression() : 0;
}

void SetTimeCompression(uint16_t compression)
{
    if (gArenaState != nullptr)
        gArenaState->SetTimeCompression(compression);
}

bool GetGameDateTime(GameClockRecord& record)
{
    if (gArenaState == nullptr)
        return false;
    record = gArenaState->GetClockRecord();
    return true;
}

bool GetGameDateTimeAt(uint32_t seconds, GameClockRecord& record)
{
    if (gArenaState == nullptr)
        return false;
    record = gArenaState->GetClockRecordAt(GameTime(seconds));
    return true;
}

uint16_t Random(uint16_t n)
{
    if (gArenaState == nullptr)
        return 0;
    // This test comes after the one for an installed state, so with nothing installed the answer
    // is 0 even while a pair's stream is open, and that stream is not advanced.
    if (PairDraws::Open())
        return PairDraws::Draw(n);
    return gArenaState->Generator().MPRandom(n);
}

void PostEvent(Event* event)
{
    if (gArenaState != nullptr && event != nullptr)
        gArenaState->Queue().Add(event);
}

void RemoveUnitEvents(uint16_t unitID, uint8_t typeCode)
{
    if (gArenaState != nullptr)
        gArenaState->Queue().RemoveEventsOf(unitID, typeCode);
}

void RemoveUnitEvents(uint16_t unitID, const uint8_t* typeCodes, int count)
{
    if (gArenaState != nullptr)
        gArenaState->Queue().RemoveEventsOf(unitID, typeCodes, count);
}

Event* FindEvent(Event* after, uint8_t typeCode)
{
    if (gArenaState == nullptr)
        return nullptr;
    return gArenaState->Queue().FindNextOfType(after, typeCode);
}

uint32_t CountEvents(uint8_t typeCode)
{
    return gArenaState != nullptr ? gArenaState->Queue().CountOfType(typeCode) : 0;
}

void CollectEvents(uint8_t typeCode, std::vector<Event*>& out)
{
    // Emptying the list here keeps pointers from an earlier call from being taken for events found
    // now.
    if (gArenaState == nullptr)
        out.clear();
    else
        gArenaState->Queue().CollectOfType(typeCode, out);
}

Event* FindUnitEvent(uint16_t unitID, Event* after, uint8_t typeCode)
{
    if (gArenaState == nullptr)
        return nullptr;
    Event* event = after;
    // The search steps on before it tests, so `after` itself is not answered again and a caller
    // can pass the last answer back to go on. With queued events of one type for units 5, 7 and 5,
    // a call for unit 5 after the first passes over the 7 and answers the third. The null test
    // must come first: it ends the walk and guards GetSubject.
    do {
        event = gArenaState->Queue().FindNextOfType(event, typeCode);
    } while (event != nullptr && event->GetSubject() != unitID);
    return event;
}

Unit* FindUnit(uint16_t unitID)
{
    // The unit and side look-ups go through CoreCalls and not through gArenaState, so they are
    // installed separately and can answer while no ArenaAccess is installed.
    const UnitLookup lookup = CoreCallsSeam().Get().findUnit;
    return lookup != nullptr ? lookup(unitID) : nullptr;
}

SideContacts* FindSide(uint16_t key)
{
    const CoreCalls& calls = CoreCallsSeam().Get();
    return calls.findSide != nullptr ? calls.findSide(key) : nullptr;
}

SideContacts* GetCurrentSide()
{
    const CoreCalls& calls = CoreCallsSeam().Get();
    return calls.getCurrentSide != nullptr ? calls.getCurrentSide() : nullptr;
}

void SetCurrentSide(SideContacts* record)
{
    const CoreCalls& calls = CoreCallsSeam().Get();
    if (calls.setCurrentSide != nullptr)
        calls.setCurrentSide(record);
}

SideContactsList* GetSideList()
{
    const CoreCalls& calls = CoreCallsSeam().Get();
    return calls.getSideList != nullptr ? calls.getSideList() : nullptr;
}

} // namespace gam2arena
