// Arena.h: Arena, the one simulation object of a game (held in gArena): the
// game clock and its calendar, the unit list, the unit-entry list (the
// SideContacts records by entry key), the event queue, the random generator,
// the side manager and the time compression, with the nine-phase step that
// the main loop calls once per pass and the Arena's section of scenario and
// saved-game files. Arena.cpp holds the object and the step, ArenaSection.cpp
// the life cycle and the section.
//
// The step does one phase per call, and the long phases one item (a unit, an
// event, a unit pair, a unit entry, a side) per call:
//   0 units move, 1 due events, 2 partner pass, 3 pair pass, 4 contact
//   upkeep (only when the last step crossed a 15-second mark; otherwise 4
//   and 5 are skipped), 5 entry contact ageing, 6 sides, 7 pacing against
//   the millisecond clock with the automatic save (against the tour clock,
//   simulation/TourClock.h, when one is installed), 8 clock advance.
//
// While an Arena lives it is installed as the state the gam2arena accessors
// read, its unit list as the arena's unit list and its entry list as the
// arena's entry list; the side manager's calls are installed too.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/EventQueue.h"
#include "core/GameCalendar.h"
#include "core/GameTime.h"
#include "core/RandomGen.h"
#include "core/gam2arena.h"
#include "engagement/AreaGrowthMemo.h"
#include "engagement/PairGeometry.h"
#include "engagement/SideContactsList.h"
#include "engagement/UnitDetection.h"
#include "missions/SideManager.h"
#include "simulation/PaceMeter.h"
#include "units/UnitList.h"

class Event;
class Unit;
class SideContacts;
class TourClock;

// The key that keeps units apart in the pair pass: units of one key are
// never paired. A unit in a group or at a base takes its parent's id, any
// other unit its own id, so a group, its members and the aircraft of a base
// do not sense one another there.
uint16_t GroupKeyOf(const Unit& unit);

// The start date and time of a scenario, with the word the file carries
// before it (kept and written back unchanged). Saved as 8 bytes: u16 word,
// then u8 year - 1900, month 1-12, day, hour, minute, second.
struct ArenaStartRecord {
    uint16_t word = 0;
    uint8_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
};

// The calls of the step that reach the interface layers above the model are
// SimulationCalls' Arena section (SimulationCalls.h).

// The window kind of the main zoom window: the automatic save waits for it.
constexpr uint16_t MAIN_ZOOM_WINDOW_KIND = 10;
// The file of the automatic save.
constexpr const char* AUTOSAVE_FILE = "AUTO.SAV";

// The process-wide layout flags that the unit and weapon-record readers
// consult while the Arena section is read: A for files of version 2.0.1.0 or
// older, B for files of exactly 2.0.2.0.
uint8_t GetLegacyLayoutA();
uint8_t GetLegacyLayoutB();
void SetLegacyLayoutFlags(uint8_t a, uint8_t b);

// The database-present flag written at the end of the Arena section (read
// back from files of 2.1.9.0 on, when the header's flag byte is 0).
uint8_t GetDatabasePresent();
void SetDatabasePresent(uint8_t present);

// The automatic save of the pacing phase: off at program start; the command
// line's "-a" turns it on.
void SetAutoSave(bool on);
bool GetAutoSave();

class Arena : public ArenaAccess {
public:
    // Phases of the step.
    enum Phase : uint8_t {
        PHASE_MOVE = 0, PHASE_EVENTS = 1, PHASE_PARTNERS = 2, PHASE_PAIRS = 3,
        PHASE_CONTACTS = 4, PHASE_AGEING = 5, PHASE_SIDES = 6, PHASE_PACING = 7,
        PHASE_CLOCK = 8,
    };
    static constexpr uint8_t PHASE_COUNT = 9;
    // A game clock read from a file must stay below this (2^31 seconds), so
    // that the clock plus any delay never wraps.
    static constexpr uint32_t LATEST_LOADED_TIME = 0x80000000u;

    // Builds the Arena (seeded generator, 1991-01-01 00:00:00, stopped,
    // phase 0, step length 15) and installs it.
    Arena();
    // Deletes the units, then the unit entries, then the queued events; the
    // annex tables and reference lists are emptied; uninstalls itself.
    ~Arena() override;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // One phase, or one item of a phase. The answer is whether the phase
    // finished (the caller ignores it).
    bool Step();
    // Whether a Step is running further up the stack (an event's handler
    // that opened a modal window is inside one). Whatever deletes the world
    // must wait until it has returned: the step goes on with its Arena.
    static bool IsStepRunning();
    // Whether the pacing has yet to let the first step through (no tour
    // clock): with the clock standing it waits for the program's first
    // paced second, and the events the first step posted, such as the
    // joining of linked units' entries that completes the player's picture
    // of the start, are handled only after it.
    bool AwaitsFirstPacedSecond() const;
    // The scenario is over and its world stays for the player to look at
    // (the end-of-scenario window closed without opening another): from
    // then on a step moves, handles and advances nothing, whatever the
    // compression, so the clock stays where it ended (HasEnded). It lasts as
    // long as this Arena; it is not saved.
    void StopForGood() { stoppedForGood = true; }
    bool IsStoppedForGood() const { return stoppedForGood; }

    // The section of scenario and saved-game files. Load answers false and
    // leaves the stream failed for a section cut short or damaged.
    bool Save(std::ostream& out) const;
    bool Load(std::istream& in);

    // ---- ArenaAccess ----
    EventQueue& Queue() override { return queue; }
    RandomGen& Generator() override { return random; }
    GameTime GetGameTime() const override { return gameTime; }
    uint16_t GetTimeCompression() const override { return timeCompression; }
    void SetTimeCompression(uint16_t compression) override { timeCompression = compression; }
    uint16_t GetStepLength() const override { return stepLength; }
    GameClockRecord GetClockRecord() const override;
    GameClockRecord GetClockRecordAt(GameTime time) const override;

    // The 8-byte clock record: compression, then the calendar's date and time.
    void GetGameDateTime(GameClockRecord& record) const { record = GetClockRecord(); }

    SideManager& GetSideManager() { return sideManager; }
    UnitList& GetUnitList() { return units; }
    SideContactsList& GetEntryList() { return entries; }
    Unit* FindUnit(uint16_t id) const { return units.Find(id); }
    GameTime GetLastMark() const { return lastMark; }
    const GameCalendar& GetCalendar() const { return calendar; }
    const ArenaStartRecord& GetStartRecord() const { return start; }
    uint32_t GetStartSeed() const { return startSeed; }
    uint8_t GetPhase() const { return phase; }
    uint16_t GetUnpacedSeconds() const { return unpacedSeconds; }
    // The unit entry whose contacts the player sees (the entry list's
    // current record); 0 for none.
    uint16_t GetCurrentEntryKey() const;
    Unit* GetUnitCursor() const { return unitCursor; }
    Unit* GetPassCursorA() const { return passA; }
    Unit* GetPassCursorB() const { return passB; }
    SideContacts* GetEntryCursor() const { return entryCursor; }

    // Sets the game time and the calendar (start date plus that time).
    void SetGameTime(GameTime time);
    // Sets the start date (year 1900.., month 1-12) and the calendar.
    void SetStartDate(uint16_t year, uint8_t month, uint8_t day, uint8_t hour = 0, uint8_t minute = 0,
                      uint8_t second = 0);

    // Starts the pacing afresh: no game second run so far is owed wall time,
    // and the next paced second counts from now on the millisecond clock, so
    // that a run begun long after the clock's first reading waits a full
    // second of real time before its first compression's worth of game
    // seconds has passed (the first step counts from the clock's zero).
    // Marks the step state started as the first step does.
    void PaceFromNow();

    // The game seconds per real second the paced game keeps, when it falls
    // behind its compression (PaceMeter::BehindRate); 0 when it keeps up,
    // stands, or runs on a scripted clock.
    uint32_t GetBehindRate() const { return paceMeter.BehindRate(); }
    // The scenario has ended (its evaluation opened): until the clock moves
    // on, if the game is ever stepped again, HasEnded answers true. Not saved.
    void MarkEnded();
    bool HasEnded() const;

    // Draws the start values of the sonar environment.
    void SetSonarStartValues();
    // Every side, in order, places its listed units at random among their
    // candidate points.
    void RandomizeStartPositions();
    // Removes and deletes the unit entry of that key when its member list is
    // empty and it is not the current entry (the work of the
    // remove-empty-entry event).
    void RemoveEntryIfEmpty(uint16_t entryKey);
    // The 15-second contact upkeep over every unit entry.
    void UpdateContacts();

    // Whether a unit of that id is due in the current step (slot test).
    bool IsUnitDue(uint16_t unitID) const;
    // IsUnitDue's answer without noting it in the step state.
    bool DueInStep(uint16_t unitID) const;

protected:
    // The event that removes the unit entry of that key if it is still
    // without members when it comes due (a RemoveEmptyEntryEvent); the
    // ageing pass posts it, and nothing for null. A test's Arena notes the
    // keys here.
    virtual Event* MakeRemoveEmptyEntryEvent(uint16_t entryKey);

private:
    bool MoveUnits();
    bool ProcessEvents();
    // The partner, ageing and side phases: one unit, entry or side step per
    // call (the ...Step functions), and on to the end of the phase while the
    // main loop stays idle between steps (SimulationCalls::idleBetweenSteps).
    bool PartnerPass();
    bool PartnerStep();
    bool PairPass();
    bool PairStep();
    // The bits of the pass's A that its partners are chosen by.
    struct PairPartners {
        bool f1;
        bool f2;
        bool f4;
        uint8_t bits;   // PAIR_SLOT_1, _2 and _4 of f1, f2 and f4
        bool weapon;    // A is a weapon
    };
    PairPartners PartnersOfA() const;
    bool StepPairFrom(Unit* b, const PairPartners& partners);
    bool ContactUpdate();
    bool AgeEntryContacts();
    bool AgeingStep();
    bool UpdateSides();
    bool Pace();
    bool PaceByTour(TourClock& tour);
    bool AdvanceClock();
    void CapturePassBits();
    void AfterPacedSecond();

    // The pair pass's view of a unit, by unit id: its group key, the three
    // status bits the pass pairs by and whether it is a weapon, taken when
    // the pass starts (the pair phase changes none of them; a unit that
    // comes into play during the pass is taken when first met). The search
    // for B reads these instead of the units, whose fields lie far apart in
    // memory.
    struct PairSlot {
        uint32_t taken = 0;   // the taking it belongs to
        uint16_t key = 0;     // GroupKeyOf
        uint8_t bits = 0;     // PAIR_SLOT_1, _2, _4, _WEAPON
        uint16_t place = 0xFFFF;   // in the pass's units (PreparePairGeometry)
    };
    void TakePairSlots();
    // The unit's slot, taken now when it is not of the latest taking; read
    // for every B the search passes, so the test is kept in line (forced:
    // the compiler would otherwise call it from the pair phase's loop).
    [[gnu::always_inline]] const PairSlot& PairSlotOf(const Unit& unit)
    {
        PairSlot& slot = pairSlots[unit.GetID()];
        if (slot.taken != pairSlotTaking) [[unlikely]]
            TakePairSlot(slot, unit);
        return slot;
    }
    void TakePairSlot(PairSlot& slot, const Unit& unit);
    void FetchUnit(const Unit* unit);
    void FetchPassUnit(size_t i, size_t j);
    // Hands the pass's units to the pair geometry worked out ahead
    // (engagement/PairGeometry.h), with what each may do in the pass.
    void PreparePairGeometry();
    // The pair pass's units in their order, with their pair slots and what
    // the link step of two units of one record reads of them
    // (UnitDetection::OwnRecordLink), for the one-thread walk for B: it
    // passes over the partners whose pair step only marks A's link activity
    // where that mark stands (OnlyMarksCurrentLink) without reading the
    // units. Taken when the walk first needs it in the pass's run to its
    // end, and again whenever PairInputs notes a change since; it serves
    // only within that run (nothing but pair steps runs there), and never
    // once the list of units changed in it.
    struct LinkWalkUnit {
        const Unit* unit = nullptr;
        uint16_t key = 0;     // PairSlot::key
        uint8_t bits = 0;     // PairSlot::bits
        UnitDetection::OwnRecordLink link;
    };
    size_t LinkWalkPlaceOf(const Unit& unit);
    bool TakeLinkWalk();
    std::vector<LinkWalkUnit> linkWalk;
    std::vector<uint16_t> linkWalkPlaces;   // each unit's place in linkWalk, by unit id
    bool linkWalkOpen = false;     // within the pair pass's run to its end
    bool linkWalkTaken = false;    // taken within that run
    uint64_t linkWalkChanges = 0;  // PairInputs::UnitChanges() as it was taken
    uint32_t linkWalkList = 0;     // the unit list's change count as the run began
    size_t linkWalkNext = 0;       // the place after the latest B the table gave
    std::vector<PairSlot> pairSlots;
    std::vector<PairGeometry::PassUnit> passUnits;   // PreparePairGeometry's list, kept for its room
    uint32_t pairSlotTaking = 0;   // the latest taking, counted from 1
    bool pairSlotsCurrent = false; // taken for the running pair phase
    // The base of the pass's pair streams (PairDraws::PassBase), taken with
    // the slots as the pass begins (or goes on after a load).
    uint64_t pairPassBase = 0;
    bool prewalksHandedOut = false; // the events phase handed out its overlap walks

    ArenaStartRecord start;
    GameCalendar calendar;
    Unit* unitCursor = nullptr;
    Unit* passA = nullptr;
    Unit* passB = nullptr;
    size_t passBPlace = 0;   // passB's place in passUnits, when it has one (checked before use)
    uint8_t phase = PHASE_MOVE;
    GameTime lastMark;
    uint16_t stepLength = 15;
    uint16_t unpacedSeconds = 0;
    EventQueue queue;
    UnitList units;
    SideContactsList entries;
    SideContacts* entryCursor = nullptr;
    AreaGrowthMemo growthMemo;      // the ageing sweep's growths, by unit
    RandomGen random;
    uint32_t startSeed = 0;
    GameTime gameTime;
    SideManager sideManager;
    uint16_t timeCompression = 0;
    bool stoppedForGood = false;    // StopForGood
    // Neither is saved: both are of the running program's real time.
    PaceMeter paceMeter;
    bool pacingWaited = false;      // the pacing waited for the real clock in this step
    bool ended = false;
    GameTime endedAt;               // the game time when the scenario ended

    ArenaAccess* previousAccess = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousEntries = nullptr;
};

// The Arena of the running game, or null.
extern Arena* gArena;

// The step state kept outside the Arena: it survives the replacement of the
// Arena when another scenario is opened. Zero at program start.
struct ArenaStepState {
    bool started = false;        // Step has been called once
    bool paced = false;          // the pacing has let a step through once
    int32_t pacingMark = 0;      // millisecond clock at the last paced second
    int32_t pacingInterval = 0;  // 1000 once started
    uint8_t fifteenSecondFlag = 0;
    int16_t autosaveCounter = 0;
    uint32_t ageingTime = 0;     // game time of the last finished ageing pass
    int32_t currentRemainder = 0;
    int32_t previousRemainder = 0;
    int32_t grownRemainder = 0;
    int32_t unitSlot = 0;
    uint8_t unitDue = 0;
    uint8_t passF2 = 1;          // pass unit A's bit 0x2000
    uint8_t passF1 = 1;          // bit 0x1000
    uint8_t passF4 = 1;          // bit 0x4000
    int16_t passGroupKey = 0;
    uint8_t passWeapon = 0;      // pass unit A is a weapon (its type letter)
};
ArenaStepState& GetArenaStepState();
// Back to the program-start values (for tests).
void ResetArenaStepState();
