// EventList.cpp: saving, loading and copying a chain of events, and taking
// one event out of the running queue.
#include "core/EventList.h"

#include <cstdio>
#include <istream>
#include <ostream>

#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/EventQueue.h"
#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"

namespace {

// Ends the two reports of a null chain given to CopyEventList.
constexpr const char* SUPPORT_CONTACT = "support@tessarn3.example";

// How deep the list being read sits inside others; 0 while none is read.
thread_local int gListNesting = 0;

// Counts one level of nesting for as long as a list is read.
class NestingLevel {
public:
    NestingLevel() { ++gListNesting; }
    ~NestingLevel() { --gListNesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    bool TooDeep() const { return gListNesting > MAX_EVENT_LIST_NESTING; }
};

// Fails the stream and answers false; what the load made so far goes with
// its chain.
bool Refuse(std::istream& in)
{
    in.setstate(std::ios::failbit);
    return false;
}

} // namespace

bool SaveEventList(const Chain<Event>& events, std::ostream& out)
{
    uint32_t count = 0;
    for (const Event* e = events.First(); e != nullptr; e = e->GetNext())
        count += e->SavedRecords();
    if (count > MAX_LISTED_EVENTS) {
        // A wrapped count would make the list, and every section after it,
        // unreadable: the save fails instead.
        char text[128];
        std::snprintf(text, sizeof text, "SaveEventList: %lu events; a list holds at most %lu.",
                      static_cast<unsigned long>(count), static_cast<unsigned long>(MAX_LISTED_EVENTS));
        ErrorBox(text);
        out.setstate(std::ios::failbit);
        return false;
    }
    SaveField(out, static_cast<uint16_t>(count));
    for (const Event* e = events.First(); e != nullptr; e = e->GetNext())
        e->Save(out);
    return static_cast<bool>(out);
}

bool LoadEventList(Chain<Event>& events, std::istream& in)
{
    const NestingLevel level;
    if (level.TooDeep())
        return Refuse(in);
    // Whether a current-entry event stays is the file's, decided once.
    const bool shortHeader = gAdmin != nullptr && gAdmin->IsShortHeader() != 0;
    uint16_t count = 0;
    if (!LoadField(in, count))
        return false;
    Chain<Event> loaded;
    for (uint32_t left = count; left > 0; --left) {
        uint8_t code = 0;
        if (!LoadField(in, code))
            return Refuse(in);
        if (code == EventCode::NONE)
            continue;
        const EventFactory makeEvent = CoreCallsSeam().Get().makeEvent;
        Event* const event = makeEvent != nullptr ? makeEvent(code) : nullptr;
        if (event == nullptr) {
            FatalError("Attempted to Load Unknown Event!");
            return Refuse(in);
        }
        const bool accepted = event->Load(in);
        if (!accepted || !in) {
            delete event;
            return Refuse(in);
        }
        switch (code) {
        case EventCode::SET_TIME_COMPRESSION:
            delete event;
            continue;
        case EventCode::SET_CURRENT_ENTRY:
            if (shortHeader) {
                delete event;
                continue;
            }
            break;
        case EventCode::LAND_OR_REFUEL:
        case EventCode::EMITTER_SELECTION:
            event->SetDueTime(GameTime(0));
            break;
        default:
            break;
        }
        loaded.Append(event);
    }
    while (Event* const event = loaded.First()) {
        loaded.Remove(event);
        events.Append(event);
    }
    return true;
}

void CopyEventList(const Chain<Event>* from, Chain<Event>* to)
{
    char text[160];
    if (from == nullptr) {
        std::snprintf(text, sizeof text, "CopyEventList ->  from is NULL.  Please report this error to %s",
                      SUPPORT_CONTACT);
        FatalError(text);
        return;
    }
    if (to == nullptr) {
        std::snprintf(text, sizeof text, "CopyEventList ->  to is NULL.  Please report this error to %s",
                      SUPPORT_CONTACT);
        FatalError(text);
        return;
    }
    // The walk ends at the event that was last before copying, so that a
    // chain copied onto its own end stops after one copy of each event.
    const Event* const last = from->Last();
    for (const Event* event = from->First(); event != nullptr; event = event->GetNext()) {
        if (Event* const copy = event->Clone())
            to->Append(copy);
        if (event == last)
            break;
    }
}

bool RemoveQueuedEvent(Event* event)
{
    ArenaAccess* const state = gam2arena::GetArenaAccess();
    return state != nullptr && state->Queue().Remove(event);
}
