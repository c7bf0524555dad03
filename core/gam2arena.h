// gam2arena.h: the gam2arena accessors, through which the rest of the system
// reaches the simulation's game clock, its random generator, its event queue,
// its units and its side contact records, and ArenaAccess, what the accessors
// read. ArenaState (core/ArenaState.h) is a plain holder of that state.
//
// The accessors read one installed ArenaAccess: its EventQueue, its
// RandomGen, the game time in seconds, the time compression, the step length
// and the calendar. The Arena (the simulation controller, in a layer above)
// implements it and installs itself while it lives; tests, benchmarks and
// fuzz targets of the layers below it install an ArenaState. Callers here
// never include the Arena. With nothing installed, every accessor answers
// its neutral value (0, false, nullptr).
#pragma once

#include <cstdint>
#include <vector>

#include "core/EventQueue.h"
#include "core/GameTime.h"
#include "core/RandomGen.h"

class Event;
class SideContacts;
class SideContactsList;
class Unit;

// The packed clock record that the clock window shows and the weather reads
// the date from. In memory only; never saved.
struct GameClockRecord {
    uint16_t compression = 0;   // game seconds per real second, 0: clock stands
    uint8_t year = 0;           // years since 1900 (91 is 1991)
    uint8_t month = 0;          // 1-12
    uint8_t day = 0;            // day of the month, 1-31
    uint8_t hour = 0;           // 0-23
    uint8_t minute = 0;         // 0-59
    uint8_t second = 0;         // 0-59
};

// What the gam2arena accessors read: the game's clock, generator and queue.
class ArenaAccess {
public:
    virtual ~ArenaAccess() = default;

    virtual EventQueue& Queue() = 0;
    virtual RandomGen& Generator() = 0;
    // The game clock, in game seconds since the start.
    virtual GameTime GetGameTime() const = 0;
    // Game seconds per real second; 0 stands the clock still.
    virtual uint16_t GetTimeCompression() const = 0;
    virtual void SetTimeCompression(uint16_t compression) = 0;
    // The length of the current step of the simulation, in game seconds.
    virtual uint16_t GetStepLength() const = 0;
    // The date and time the clock shows now, with the time compression.
    virtual GameClockRecord GetClockRecord() const = 0;
    // The same record for another game time (seconds since the start).
    virtual GameClockRecord GetClockRecordAt(GameTime time) const = 0;
};

namespace gam2arena {

// Installs any ArenaAccess (the Arena installs itself); returns the one it
// replaces.
ArenaAccess* SetArenaAccess(ArenaAccess* access);
// The installed state, or nullptr.
ArenaAccess* GetArenaAccess();

// The step length of the simulation (game seconds, at most 15); 0 with
// nothing installed.
uint16_t GetArenaStateWord();

// The current game time in seconds; 0 with nothing installed.
uint32_t GetGameTime();

// The time compression; 0 with nothing installed.
uint16_t GetTimeCompression();
// Stores the time compression (game seconds per real second, 0: the clock
// stands) in the installed state; nothing with nothing installed.
void SetTimeCompression(uint16_t compression);

// Fills record with the clock's date and time and answers true; with nothing
// installed answers false and leaves record untouched.
bool GetGameDateTime(GameClockRecord& record);
// The same for the game time `seconds` (seconds since the start).
bool GetGameDateTimeAt(uint32_t seconds, GameClockRecord& record);

// A draw in 0..n-1 from the game's generator (0 when n is 0, the seed still
// advancing); 0 with nothing installed, the seed untouched. While a pair's
// stream is open on the calling thread (PairDraws), the draw is that
// stream's and the game's generator stays as it is.
uint16_t Random(uint16_t n);

// Queues event in due-time order; the queue owns it from then on. With
// nothing installed (or a null event) nothing happens and the event stays
// with the caller.
void PostEvent(Event* event);

// Deletes every queued event whose subject is unitID and, unless typeCode is
// 0, whose type code equals it. Nothing with nothing installed.
void RemoveUnitEvents(uint16_t unitID, uint8_t typeCode);
// The same for the `count` type codes given, in one walk of the queue.
void RemoveUnitEvents(uint16_t unitID, const uint8_t* typeCodes, int count);

// The next queued event after `after` (nullptr: from the head) whose type
// code is typeCode (EventCode::ANY: of any type); nullptr when none, or with
// nothing installed.
Event* FindEvent(Event* after, uint8_t typeCode);

// How many queued events have that type code (EventQueue::CountOfType); 0
// with nothing installed.
uint32_t CountEvents(uint8_t typeCode);

// Every queued event of that type code, in no set order
// (EventQueue::CollectOfType); `out` is emptied first, and stays empty with
// nothing installed.
void CollectEvents(uint8_t typeCode, std::vector<Event*>& out);

// As FindEvent, but the next one whose subject is also unitID.
Event* FindUnitEvent(uint16_t unitID, Event* after, uint8_t typeCode);

// The unit of that identifier, or nullptr when it is absent or no lookup is
// installed. The unit list lives above the core: the list that is the
// Arena's installs the lookup (CoreCalls::findUnit, set by
// UnitList::SetArenaList, units/UnitList.h).
Unit* FindUnit(uint16_t unitID);

// The lookup FindUnit asks: the type of CoreCalls::findUnit.
using UnitLookup = Unit* (*)(uint16_t unitID);

// The Arena's side contact records: one SideContacts per data-link picture,
// keyed by its entry key, and the player's current one. The list lives with
// the engagement model, which installs it (engagement/SideContactsList.h,
// SideContactsList::SetArenaList, the side list members of CoreCalls); with
// nothing installed there is no record.
// The record of that key, or nullptr.
SideContacts* FindSide(uint16_t key);
// The player's current record, or nullptr.
SideContacts* GetCurrentSide();
// Makes the record the current one (nullptr clears it); nothing happens with
// no list installed.
void SetCurrentSide(SideContacts* record);
// The list itself, or nullptr.
SideContactsList* GetSideList();

} // namespace gam2arena
