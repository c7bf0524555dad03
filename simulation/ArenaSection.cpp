// ArenaSection.cpp: how the Arena is built and torn down, and its section of
// scenario and saved-game files.
//
// The section, little-endian, in this order for writing and reading:
//    1  start record        u16 word, u8 year - 1900, month, day, hour,
//                           minute, second
//    2  start seed          u32
//    3  game time           u32
//    4  side manager        SideManager section
//    5  time compression    u16 (stopped: the user's compression)
//    6  annex reference lists
//    7  unit list           u16 count, then each unit
//    8  unit-entry list     u16 count, then each record
//    9  current entry key   u16
//   10  event queue         the event list
//   11  unit cursor         u16 unit id, 0 = none
//   12  pass cursor A       u16 unit id
//   13  pass cursor B       u16 unit id
//   14  phase               u16 (0..8)
//   15  step length         u16 seconds
//   16  unpaced seconds     u16
//   17  entry cursor        u16 entry key
//   18  sonar conditions    5 x u16
//   19  database present    u8, read back only from files of 2.1.9.0 on
#include "simulation/Arena.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "core/FailureCause.h"
#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SonarConditions.h"
#include "simulation/LoadSeed.h"
#include "simulation/SimulationCalls.h"
#include "simulation/TimeCompression.h"
#include "world/ui2map.h"

namespace {

constexpr uint8_t START_YEAR = 91;   // 1991
constexpr uint16_t MAX_STEP_LENGTH = 15;   // seconds: the clock advance's bound

// The version of the file being read; 0.0.0.0 without a header object.
VersionNumber FileVersion()
{
    return gAdmin != nullptr ? gAdmin->GetFileVersion() : VersionNumber();
}

void SaveStart(std::ostream& out, const ArenaStartRecord& s)
{
    SaveField<uint16_t>(out, s.word);
    SaveField<uint8_t>(out, s.year);
    SaveField<uint8_t>(out, s.month);
    SaveField<uint8_t>(out, s.day);
    SaveField<uint8_t>(out, s.hour);
    SaveField<uint8_t>(out, s.minute);
    SaveField<uint8_t>(out, s.second);
}

bool LoadStart(std::istream& in, ArenaStartRecord& s)
{
    ArenaStartRecord read;
    LoadField(in, read.word);
    LoadField(in, read.year);
    LoadField(in, read.month);
    LoadField(in, read.day);
    LoadField(in, read.hour);
    LoadField(in, read.minute);
    LoadField(in, read.second);
    if (!in)
        return false;
    s = read;
    return true;
}

uint16_t IdOf(const Unit* unit)
{
    return unit != nullptr ? unit->GetID() : 0;
}

// Why a unit read names a side the section's side manager does not hold;
// "" when every unit's side exists. Each relation the step asks of the
// unit's side would otherwise end the game.
std::string UnitWithoutSide(const UnitList& units, const SideManager& sides)
{
    for (const Unit* unit = units.First(); unit != nullptr; unit = unit->GetNext())
        if (sides.GetSide(unit->GetSideID()) == nullptr)
            return "Arena::Load: unit " + std::to_string(unit->GetID()) + " belongs to side "
                   + std::to_string(unit->GetSideID()) + ", which does not exist";
    return "";
}

// The longest a queued event may lie due before the clock of a file the
// program wrote: every step handles the events due by its time, so one a day
// behind is damage (of the clock or of the event). Events due at once (time
// 0) are left aside.
constexpr uint32_t EVENT_LAG_LIMIT = 24 * 60 * 60;   // game seconds

// Why the queue holds an event due more than EVENT_LAG_LIMIT before the game
// time; "" when none is. A repeating event so far behind would catch up one
// firing a step for as many steps as its intervals lie between: a game that
// stands for minutes or hours.
std::string EventFarBehindClock(const EventQueue& queue, GameTime now)
{
    for (const Event* event = queue.First(); event != nullptr; event = event->GetNext()) {
        const uint32_t due = event->GetTime().Get();
        if (due != 0 && due < now.Get() && now.Get() - due > EVENT_LAG_LIMIT)
            return "Arena::Load: the game time " + std::to_string(now.Get()) + " lies "
                   + std::to_string(now.Get() - due) + " seconds past an event of type "
                   + std::to_string(event->TypeCode()) + " due at " + std::to_string(due)
                   + ": the clock or the event is damaged";
    }
    return "";
}

// Marks the stream failed and answers false: a refused section.
bool Refuse(std::istream& in)
{
    in.setstate(std::ios::failbit);
    return false;
}

} // namespace

Arena::Arena()
{
    random.SetRandomSeed();
    // A run given its seed draws from it from the start: what the reading of
    // a file draws is then the same every time (the load seeds it again).
    if (const std::optional<uint32_t> seed = GetLoadSeed())
        random.SetSeed(*seed);
    startSeed = random.QuerySeed();
    start.year = START_YEAR;
    start.month = 1;
    start.day = 1;
    SetGameTime(GameTime(0));

    // The tables come with a section load; none survives from a former game.
    Annex::Tables().Delete();
    if (ui2map::HasMapBounds())
        Annex::LoadPlatformLists();

    // Install this Arena. What it replaces is put back at its end, unless it
    // belongs to another Arena, which may be gone by then.
    previousAccess = gam2arena::SetArenaAccess(this);
    previousUnits = UnitList::SetArenaList(&units);
    previousEntries = SideContactsList::SetArenaList(&entries);
    if (gArena != nullptr) {
        if (previousAccess == gArena)
            previousAccess = nullptr;
        if (previousUnits == &gArena->units)
            previousUnits = nullptr;
        if (previousEntries == &gArena->entries)
            previousEntries = nullptr;
    }
    InstallSideManagerCalls(&sideManager);
    gArena = this;

    // The mission name lists come again with every new Arena.
    if (const SimulationCalls calls = SimulationCallsSeam().Get(); calls.loadMissionNames != nullptr)
        calls.loadMissionNames();
}

Arena::~Arena()
{
    // The overlap walks of the events phase and the pass's rows, which a
    // game left in the middle of a step may have handed out: no other
    // thread works for a game that is gone. The walks are ended first, so
    // that closing the pass, which waits for the pool, works none out.
    Contact::EndPrewalks();
    PairGeometry::Close();
    // The units go first, so that whatever their removal or the later events'
    // destructors look up finds no unit and posts nothing; then the entries.
    // A unit leaving the data link hands each linked unit and itself a copy
    // of its side record; with every unit going that is only work, so the
    // links and attachments go before the units.
    for (Unit* unit = units.First(); unit != nullptr; unit = unit->GetNext()) {
        unit->SetParentID(0);
        unit->datalinks.DeleteAll();
        unit->attachedID = 0;
    }
    unitCursor = passA = passB = nullptr;
    entryCursor = nullptr;
    units.DeleteAll();
    entries.DeleteAll();

    // The annex tables and lists are the process's: they go with the Arena
    // of the running game, not with an older one deleted after it.
    if (gArena == this) {
        Annex::Tables().Delete();
        Annex::ClearReferenceLists();
        Annex::FreePlatformLists();
        InstallSideManagerCalls(nullptr);
        gArena = nullptr;
    }
    SideContactsList* const installed = SideContactsList::SetArenaList(previousEntries);
    if (installed != &entries)         // another list took over meanwhile: keep it
        SideContactsList::SetArenaList(installed);
    if (UnitList::GetArenaList() == &units)
        UnitList::SetArenaList(previousUnits);
    if (gam2arena::GetArenaAccess() == this)
        gam2arena::SetArenaAccess(previousAccess);
    // The members go in reverse order: side manager, generator, entry list,
    // unit list and, last, the event queue.
}

bool Arena::Save(std::ostream& out) const
{
    SaveStart(out, start);
    SaveField<uint32_t>(out, startSeed);
    gameTime.Save(out);
    sideManager.Save(out);
    const uint16_t compression =
        timeCompression != 0 ? timeCompression : static_cast<uint16_t>(GetUserTimeCompression());
    SaveField<uint16_t>(out, compression);
    Annex::SaveReferenceLists(out);
    units.Save(out);
    entries.Save(out);
    SaveField<uint16_t>(out, GetCurrentEntryKey());
    queue.Save(out);
    SaveField<uint16_t>(out, IdOf(unitCursor));
    SaveField<uint16_t>(out, IdOf(passA));
    SaveField<uint16_t>(out, IdOf(passB));
    SaveField<uint16_t>(out, phase);
    SaveField<uint16_t>(out, stepLength);
    SaveField<uint16_t>(out, unpacedSeconds);
    SaveField<uint16_t>(out, entryCursor != nullptr ? entryCursor->GetKey() : uint16_t{0});
    SonarConditions::Save(out);
    SaveField<uint8_t>(out, GetDatabasePresent());
    return static_cast<bool>(out);
}

bool Arena::Load(std::istream& in)
{
    const VersionNumber version = FileVersion();
    SetLegacyLayoutFlags(version > VersionNumber(2, 0, 1, 0) ? 0 : 1,
                         version == VersionNumber(2, 0, 2, 0) ? 1 : 0);

    // A loaded game's weather alarm is the one in its event list.
    RemoveAlarmEvents();
    // A pair pass under way is not taken over: the loaded one runs on with
    // the side records' contacts looked up.
    SideContacts::ClosePairPass();

    ArenaStartRecord readStart;
    uint32_t readSeed = 0;
    GameTime readTime;
    if (!LoadStart(in, readStart) || !LoadField(in, readSeed) || !readTime.Load(in))
        return Refuse(in);
    // Due times are the clock plus a delay in 32 bits: a clock near the top
    // would wrap them below now, so that every re-timed event stayed due and
    // the clock never advanced again. No game runs 68 years.
    if (readTime.Get() >= Arena::LATEST_LOADED_TIME)
        return Refuse(in);
    start = readStart;
    startSeed = readSeed;              // stored only: the generator keeps its seed
    SetGameTime(readTime);
    lastMark = GameTime(readTime.Get() - 15);
    ended = false;                     // a loaded game runs on
    stoppedForGood = false;

    uint16_t compression = 0;
    if (!sideManager.Load(in) || !LoadField(in, compression))
        return Refuse(in);
    SetUserTimeCompression(static_cast<int16_t>(compression));

    ArenaStepState& step = GetArenaStepState();
    step.currentRemainder = static_cast<int32_t>(gameTime.Get() % 15);
    // The step before the save ran `compression` seconds up to now. Saved
    // within its first such span, the game's clock is taken to have run on
    // before 0: a difference wrapped in 32 bits would be off by one (2^32 is
    // 1 past a multiple of 15), leaving a slot out of the step.
    step.previousRemainder = static_cast<int32_t>((gameTime.Get() % 15 + 15 - compression % 15) % 15);
    step.grownRemainder = step.currentRemainder > step.previousRemainder ? step.currentRemainder : 0;
    // The time of the last ageing pass is not in the file: taken as one
    // 15-second mark back, so the first pass ages contacts as a running game
    // does, not by all the seconds since the start (or since another game's).
    step.ageingTime = gameTime.Get() - 15u;
    timeCompression = 0;               // a loaded game comes up stopped

    if (!Annex::LoadReferenceLists(in))
        return Refuse(in);
    // A damaged platform file is taken while it still holds what the
    // scenario names; a record it lacks would leave a weapon, sensor or
    // platform of the game without its figures.
    Annex::LoadDatabase();
    if (!Annex::HasReferencedRecords())
        return Refuse(in);

    if (!units.Load(in))
        return Refuse(in);
    if (const std::string missing = UnitWithoutSide(units, sideManager); !missing.empty()) {
        NoteFailureCause(missing);
        return Refuse(in);
    }
    uint16_t currentKey = 0;
    if (!entries.Load(in) || !LoadField(in, currentKey) || !queue.Load(in))
        return Refuse(in);
    if (const std::string behind = EventFarBehindClock(queue, gameTime); !behind.empty()) {
        NoteFailureCause(behind);
        return Refuse(in);
    }
    entries.SetCurrent(currentKey != 0 ? entries.Find(currentKey) : nullptr);

    uint16_t unitID = 0, aID = 0, bID = 0, readPhase = 0, readStep = 0, unpaced = 0, entryKey = 0;
    LoadField(in, unitID);
    LoadField(in, aID);
    LoadField(in, bID);
    LoadField(in, readPhase);
    LoadField(in, readStep);
    LoadField(in, unpaced);
    LoadField(in, entryKey);
    if (!in)
        return Refuse(in);

    unitCursor = unitID != 0 ? units.Find(unitID) : nullptr;
    passA = aID != 0 ? units.Find(aID) : nullptr;
    if (passA != nullptr && IsUnitDue(passA->GetID()))
        CapturePassBits();
    passB = bID != 0 ? units.Find(bID) : nullptr;
    pairSlotsCurrent = false;   // the pair pass takes its view of the units again

    uint8_t newPhase = static_cast<uint8_t>(readPhase & 0xFF);
    if (version < VersionNumber(2, 1, 5, 0) && newPhase > 1)
        ++newPhase;                    // older files had no partner pass
    if (newPhase >= PHASE_COUNT)
        return Refuse(in);             // would stop the step for good
    if (readStep > MAX_STEP_LENGTH)
        return Refuse(in);             // a step is never longer: damaged
    phase = newPhase;
    stepLength = readStep;
    unpacedSeconds = unpaced;
    entryCursor = entryKey != 0 ? entries.Find(entryKey) : nullptr;

    // A cursor belongs to the phases that walk it; between them the step
    // holds none. One read beside another phase (a damaged section) would
    // be left pointing at a unit or entry that an event deletes before its
    // phase comes round. Without pass unit A the pair pass starts afresh,
    // so B goes with it.
    if (phase != PHASE_MOVE)
        unitCursor = nullptr;
    if (phase != PHASE_PARTNERS && phase != PHASE_PAIRS)
        passA = nullptr;
    if (phase != PHASE_PAIRS || passA == nullptr)
        passB = nullptr;
    if (phase != PHASE_AGEING)
        entryCursor = nullptr;

    if (!SonarConditions::Load(in))
        return Refuse(in);

    if (!(version < VersionNumber(2, 1, 9, 0))) {
        uint8_t present = 0;
        if (!LoadField(in, present))
            return Refuse(in);
        if (gAdmin == nullptr || gAdmin->IsShortHeader() == 0)
            SetDatabasePresent(present);
    }
    // A file that brought no weather alarm back (or more than one) would
    // leave the weather standing still (or stepping twice): one is kept.
    KeepOneWeatherAlarm();
    return true;
}
