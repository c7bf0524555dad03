// EventQueue.h: EventQueue, the simulation's queue of pending events in
// due-time order, which the event phase of the step drains one event per
// call. Events themselves are Event.h; the list form the queue takes in a
// scenario or saved game lives with the scenario file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/Chain.h"
#include "core/Event.h"
#include "core/GameTime.h"

// A doubly linked chain of events, earliest due time first, without an index.
// Events of equal due time keep the order in which they were added; events
// added with due time 0 sit at the front, in their own order of adding, and
// the cursor marks the last of them. The tail time is the due time of the
// last event appended at the tail (0 when forgotten): an event due at or
// after it is appended at once, others are placed by walking from whichever
// end is nearer in time to the present.
//
// One exception to the order: handling an event whose due time equals the
// tail time forgets the tail time, so an event added next with an earlier
// due time than the events left at the tail goes after them. Every such
// event is already due, so only the order of handling due events differs.
//
// The queue owns every event in it and deletes those left when it goes.
class EventQueue {
public:
    EventQueue() = default;
    ~EventQueue() = default;                 // the chain deletes, head first
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Queues an event by its due time; the queue owns it from then on. One
    // due at once that an event already queued takes over
    // (Event::FoldIntoQueued) is deleted instead, so a caller reads nothing
    // of an event once it has handed it over. The current game time
    // (gam2arena::GetGameTime) picks the walking direction.
    // A null event is ignored; one still linked into a chain, or held by a
    // queue (this one or another, even alone in it), is reported (FatalError)
    // and left with the caller.
    void Add(Event* event);

    // Takes a queued event out without deleting it; the caller owns it
    // again. Answers false, changing nothing, when event is not in this queue
    // (in no chain, in another queue or chain, or being handled). The cost
    // does not grow with the queue: the event carries the mark of its queue.
    bool Remove(Event* event);

    // Deletes every queued event whose subject is `subject` and, when
    // typeCode is not 0, whose type code is typeCode. With a code given,
    // the events are looked for in the queue's list of that code; only when
    // more than one is to go is the queue walked, deleting them in its order.
    void RemoveEventsOf(uint16_t subject, uint8_t typeCode);
    // The same for several type codes: deletes the subject's events whose
    // type code is one of the `count` codes, the queue walked only when more
    // than one is to go.
    void RemoveEventsOf(uint16_t subject, const uint8_t* typeCodes, int count);

    // The first event, starting after `after` (nullptr: at the head), whose
    // type code is typeCode. With EventCode::ANY: the starting event itself
    // when its code is not 0. nullptr when none is found.
    Event* FindNextOfType(const Event* after, uint8_t typeCode) const;
    // How many queued events have that type code (EventCode::ANY: how many
    // events are queued). A walk of the queue for one type may stop once it
    // has met that many: they are all behind it.
    uint32_t CountOfType(uint8_t typeCode) const;
    // Puts into `out` (emptied first) every queued event whose type code is
    // typeCode, in no set order: for a caller that treats each of them alike
    // whatever their order, without a walk of the queue. The list is the
    // caller's own, so it may take the events out or delete them as it goes.
    // EventCode::ANY, which no class carries, gives none.
    void CollectOfType(uint8_t typeCode, std::vector<Event*>& out) const;
    // The queue's own list of the events of that type code, in no set order:
    // it changes as events join and leave, so a caller that takes events
    // out or adds some as it goes through it copies it (CollectOfType).
    const std::vector<Event*>& OfType(uint8_t typeCode) const { return ofType_[typeCode]; }

    // Handles at most one event: the head, when it is due at now. Answers
    // true when nothing was due (the queue is empty or its head is later
    // than now), false when an event was handled. A handled event that
    // answers true is added again at the due time it left in itself; one
    // that answers false is deleted. Before handling the event (taken out
    // of the queue, not yet handled) it calls the installed handling watch
    // with it (CoreCalls::watch, with its handlingWatchContext): a run's
    // tally of the events handled, however many one step handles. One for
    // every queue; a null watch watches nothing.
    bool ProcessDueEvents(GameTime now);

    // Takes over a chain of events read from a file, appending them in their
    // order after any already queued (loaded leaves empty). Then the cursor
    // becomes the last of the leading events of due time 0 (kept when the
    // head's due time is not 0), and the tail time the due time of the last
    // event (kept when nothing was loaded).
    void TakeLoadedEvents(Chain<Event>& loaded);

    // The queue's saved form is the event list's (SaveEventList), head
    // first. Save answers the list writer's answer (false for a queue too
    // long for a list, with the stream failed). Load reads a list
    // (LoadEventList) and queues its events in file order as Add does, by
    // due time, so that the events a list brings back due at once (and any
    // a damaged file holds out of order) stand where the queue handles them
    // in time; a list written from a queue keeps its order otherwise. A
    // refused list adds nothing and answers false.
    bool Save(std::ostream& out) const;
    bool Load(std::istream& in);

    // The queued events, head first: for writing the queue out and for
    // walking it.
    const Chain<Event>& Events() const { return chain_; }
    Event* First() const { return chain_.First(); }
    bool IsEmpty() const { return chain_.First() == nullptr; }

    // The last of the events of due time 0 at the front; nullptr for none.
    Event* GetCursor() const { return cursor_; }
    // The due time of the last event appended at the tail; 0 when forgotten.
    GameTime GetTailTime() const { return tailTime_; }

private:
    void InsertAfter(Event* event, Event* position);
    void InsertBefore(Event* event, Event* position);
    // Takes a queued event out of the chain: a tail leaves the tail time at
    // its predecessor's due time (0 without one), the cursor moves to its
    // predecessor, and the event loses the queue's mark. Needs: event in
    // this queue.
    void TakeOut(Event* event);

    // How many events of the code's list have that subject, counting to 2
    // at most; `match` is set to the last one met.
    int MatchesOfType(uint16_t subject, uint8_t typeCode, Event*& match) const;
    // Ends a removal the type lists settle: `matches` of 0 leaves nothing to
    // do, 1 takes `match` out at once. False for more: the walk deletes them.
    bool RemoveSettled(int matches, Event* match);

    // Notes an event joining or leaving the queue in the lists by type.
    void Count(Event* event);
    void Uncount(const Event* event);

    // The queued events by noted type code, each at the place its
    // queuedSlot names; a leaving event's place goes to the list's last.
    // Declared ahead of the chain, so that they outlast the events the
    // chain deletes as the queue goes.
    std::vector<Event*> ofType_[256];
    Chain<Event> chain_;          // earliest due time first
    uint32_t eventCount_ = 0;     // queued events
    Event* cursor_ = nullptr;     // last leading event of due time 0
    GameTime tailTime_;           // game seconds
};
