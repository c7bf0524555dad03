// EventList.h: the saved form of a chain of events (SaveEventList,
// LoadEventList) as the event queue, path points and station records keep
// it, the chain's deep copy (CopyEventList), and the removal of one event
// from the running queue (RemoveQueuedEvent). Which class a type code makes
// is the event factory's, which lives with the simulation and is installed
// at start-up as a member of the core's calls (CoreCalls::makeEvent).
#pragma once

#include <cstdint>
#include <iosfwd>

#include "core/Chain.h"
#include "core/Event.h"

// Makes a new, empty event of the class of a type code, or nullptr when the
// code names no class: the type of CoreCalls::makeEvent, which LoadEventList
// uses.
using EventFactory = Event* (*)(uint8_t typeCode);

// The most events one list holds: its count is 16 bits wide.
constexpr uint32_t MAX_LISTED_EVENTS = 0xFFFF;

// The deepest a list may sit inside others while it is read (1: a list read
// on its own). Lists nest through the events whose records hold path points,
// each point with a list of its own; a saved game nests a few levels, while a
// damaged file could nest deep enough to exhaust the reader's stack.
constexpr int MAX_EVENT_LIST_NESTING = 32;

// Saved form, little-endian:
//   count    u16           number of records (Event::SavedRecords: one an
//                          event, more for one that took over others)
//   events   count times   each event's own Save, first to last: its type
//                          code (u8), then its record
// The chain is left unchanged. A chain of more than MAX_LISTED_EVENTS events
// cannot be written: the count is reported (ErrorBox), nothing is written,
// the stream is failed and the answer is false. Otherwise the answer is the
// stream's state.
bool SaveEventList(const Chain<Event>& events, std::ostream& out);

// Reads the saved form and appends the events, in file order, to the end of
// `events` (which is not emptied first). Per record:
//   - code 0 is no event: the record is that one byte;
//   - any other code is made by the installed factory and read by the
//     class's Load;
//   - a time-compression event (0x03) is read and deleted: a change of time
//     compression never comes back from a file;
//   - a current-entry event (0x51) is read and deleted when the file has a
//     short header (gAdmin), and kept otherwise;
//   - a land-or-refuel (0x11) or emitter-selection (0x14) event has no due
//     time in its record and is due at once (due time 0).
// A code the factory makes nothing of (or any code while no factory is
// installed) is the FatalError "Attempted to Load Unknown Event!"; records
// carry no length, so the load stops there. A short or refused record stops
// it too, as does a list nested more than MAX_EVENT_LIST_NESTING deep (read
// as damage, with no report). Either way nothing of this load joins the
// chain, the stream is left failed and the answer is false.
bool LoadEventList(Chain<Event>& events, std::istream& in);

// Appends to the end of `to` a copy of every event of `from`, in order, each
// made by the event's Clone; an event whose class cannot be copied (Clone
// answers nullptr) is left out. `from` is unchanged, unless it is `to`
// itself: then a copy of each of its events is appended once. A null `from`,
// then a null `to`, is reported through FatalError and nothing is copied.
void CopyEventList(const Chain<Event>* from, Chain<Event>* to);

// Takes the event out of the running event queue (the installed ArenaAccess's,
// gam2arena) without deleting it: the caller owns it afterwards. Nothing
// happens with no queue installed, or when the event is not in that queue.
// Answers whether the event was taken out.
bool RemoveQueuedEvent(Event* event);
