// ArenaSectionTest.cpp: the Arena's section of scenario and saved-game
// files: a round trip in the middle of a cycle, the compression written while
// stopped, the layouts of older file versions, the trailing byte, and
// refusal of every cut or damaged section.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "core/CoreCalls.h"
#include "core/IDNode.h"
#include "simulation/ArenaWorld.h"
#include "simulation/EventFactory.h"
#include "simulation/SimulationFills.h"
#include "simulation/TimeCompression.h"
#include "support/Sanitizers.h"

using namespace arenaworld;

namespace {

// From the end of the section: the phase field stands before step length,
// unpaced seconds, entry cursor, the 10 sonar bytes and the trailing byte.
constexpr size_t PHASE_FROM_END = 2 + 2 + 2 + 2 + 10 + 1;

class ArenaSectionTest : public ArenaWorld {
protected:
    void SetUp() override
    {
        ArenaWorld::SetUp();
        // A loaded game's event list holds at least the weather alarm.
        previousFactory = InstallEventFactory();
        previousDir = Annex::GetAnnexDir();
        Annex::SetAnnexDir(std::string(TESSARN_DATA_DIR) + "/ANNEX/");
        previousUser = GetUserTimeCompression();
    }
    void TearDown() override
    {
        ArenaWorld::TearDown();
        CoreCallsSeam().SetMember(&CoreCalls::makeEvent, previousFactory);
        Annex::SetAnnexDir(previousDir);
        SetUserTimeCompression(previousUser);
        SetDatabasePresent(0);
        SetLegacyLayoutFlags(0, 0);
    }

    std::string Saved() const
    {
        std::ostringstream out;
        EXPECT_TRUE(arena->Save(out));
        return out.str();
    }

    // Loads bytes into a new Arena, as the scenario loader does, for a file
    // of that version.
    bool LoadFresh(const std::string& bytes, const VersionNumber& version, bool* atEnd = nullptr)
    {
        arena.reset();
        arena = std::make_unique<NotingArena>();
        admin.SetFileVersion(version);
        std::istringstream in(bytes);
        const bool loaded = arena->Load(in);
        EXPECT_EQ(loaded, static_cast<bool>(in));
        if (atEnd != nullptr)
            *atEnd = in.peek() == std::char_traits<char>::eof();
        return loaded;
    }

    // Side 1, its units 1 to 3, two entries (1 with unit 1 as member, 2
    // empty and current). A unit's side must exist for the section to load.
    void Populate()
    {
        arena->SetStartDate(1994, 6, 15, 6, 30, 0);
        arena->SetGameTime(GameTime(1000));
        arena->GetSideManager().AddSide(new Side("Blue", 1));
        for (uint16_t id = 1; id <= 3; ++id) {
            LogUnit& unit = AddUnit(id, 'U', 0x2000);
            unit.sideEntryID = 1;
            unit.SetSideID(1);
        }
        auto* manned = new SideContacts(1);
        manned->ownUnits.Insert(new IDNode(1));
        arena->GetEntryList().Insert(manned);
        auto* current = new SideContacts(2);
        arena->GetEntryList().Insert(current);
        arena->GetEntryList().SetCurrent(current);
        arena->SetTimeCompression(15);
        ScheduleWeatherAlarm();   // as every running game holds it
    }

    std::string previousDir;
    int16_t previousUser = 0;
    EventFactory previousFactory = nullptr;
};

uint16_t IdOf(const Unit* unit)
{
    return unit != nullptr ? unit->GetID() : 0;
}

struct StopRow {
    const char* name;
    uint8_t phase;
    int extraSteps;
};

TEST_F(ArenaSectionTest, SectionRoundTripsInTheMiddleOfACycle)
{
    const StopRow rows[] = {
        {"moving units", Arena::PHASE_MOVE, 1},
        {"pair pass", Arena::PHASE_PAIRS, 1},
        {"ageing entries", Arena::PHASE_AGEING, 1},
    };
    for (const StopRow& row : rows) {
        SCOPED_TRACE(row.name);
        ResetArenaStepState();
        arena.reset();
        arena = std::make_unique<NotingArena>();
        Populate();
        StepTo(row.phase);
        for (int i = 0; i < row.extraSteps; ++i)
            arena->Step();
        ASSERT_EQ(arena->GetPhase(), row.phase);
        const uint16_t unitCursor = IdOf(arena->GetUnitCursor());
        const uint16_t a = IdOf(arena->GetPassCursorA());
        const uint16_t b = IdOf(arena->GetPassCursorB());
        const uint16_t entry = arena->GetEntryCursor() ? arena->GetEntryCursor()->GetKey() : 0;
        EXPECT_NE(unitCursor + a + b + entry, 0);   // each stop holds a cursor
        const uint32_t seed = arena->GetStartSeed();
        const std::string bytes = Saved();

        ASSERT_TRUE(LoadFresh(bytes, VersionNumber(3, 6, 3, 0)))
            << (reports.errors.empty() ? "" : reports.errors[0]) << (reports.fatals.empty() ? "" : reports.fatals[0]);
        EXPECT_EQ(arena->GetPhase(), row.phase);
        EXPECT_EQ(IdOf(arena->GetUnitCursor()), unitCursor);
        EXPECT_EQ(IdOf(arena->GetPassCursorA()), a);
        EXPECT_EQ(IdOf(arena->GetPassCursorB()), b);
        EXPECT_EQ(arena->GetEntryCursor() ? arena->GetEntryCursor()->GetKey() : 0, entry);
        EXPECT_EQ(arena->GetStartSeed(), seed);
        EXPECT_EQ(arena->GetGameTime().Get(), 1000u);
        EXPECT_EQ(arena->GetStartRecord().year, 94);
        EXPECT_EQ(arena->GetStartRecord().month, 6);
        EXPECT_EQ(arena->GetCurrentEntryKey(), 2);
        EXPECT_EQ(arena->GetStepLength(), 15);
        EXPECT_EQ(arena->GetTimeCompression(), 0);   // held until an event sets it
        EXPECT_EQ(GetUserTimeCompression(), 15);
        EXPECT_EQ(arena->GetLastMark().Get(), 985u);
        // Written again, the section is the same bytes (compression 0 now
        // writes the user's 15).
        EXPECT_EQ(Saved(), bytes);
    }
}

TEST_F(ArenaSectionTest, StoppedArenaWritesTheUsersCompression)
{
    struct Row {
        uint16_t compression;
        int16_t user;
        int16_t userAfterLoad;
    };
    const Row rows[] = {{0, 30, 30}, {60, 30, 60}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.compression);
        arena->SetTimeCompression(row.compression);
        SetUserTimeCompression(row.user);
        const std::string bytes = Saved();
        SetUserTimeCompression(1);
        ASSERT_TRUE(LoadFresh(bytes, VersionNumber(3, 6, 3, 0)));
        EXPECT_EQ(GetUserTimeCompression(), row.userAfterLoad);
        EXPECT_EQ(arena->GetTimeCompression(), 0);
    }
}

TEST_F(ArenaSectionTest, LoadAtGameTime5SetsTheFlagUntilTheMarkIsPassed)
{
    arena->SetGameTime(GameTime(5));
    const std::string bytes = Saved();
    ASSERT_TRUE(LoadFresh(bytes, VersionNumber(3, 6, 3, 0)));
    EXPECT_EQ(arena->GetLastMark().Get(), 0xFFFFFFF6u);   // 2^32 - 10
    arena->SetTimeCompression(5);
    StepTo(Arena::PHASE_CLOCK);
    arena->Step();
    EXPECT_EQ(arena->GetGameTime().Get(), 10u);
    EXPECT_EQ(GetArenaStepState().fifteenSecondFlag, 1);
    EXPECT_EQ(arena->GetLastMark().Get(), 5u);
    RunCycle();
    EXPECT_EQ(GetArenaStepState().fifteenSecondFlag, 0);
}

// The loaded step is taken to have run the saved compression up to the
// saved time; when that reaches back past time 0 (a game saved within its
// first step's worth of seconds), the clock is taken to have run on before
// 0, so that the units due are those of a step of that length.
TEST_F(ArenaSectionTest, TheLoadedStepMakesDueTheSlotsItCrosses)
{
    struct Row {
        uint32_t time;
        uint16_t compression;
        std::vector<uint16_t> dueSlots;
    };
    const std::vector<Row> rows = {
        {7, 5, {3, 4, 5, 6, 7}},
        {3, 5, {0, 1, 2, 3, 14}},
        {600, 1800, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {1810, 1800, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {10, 60, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.time) + " s at " + std::to_string(row.compression));
        ResetArenaStepState();
        arena.reset();
        arena = std::make_unique<NotingArena>();
        arena->SetGameTime(GameTime(row.time));
        arena->SetTimeCompression(row.compression);
        ASSERT_TRUE(LoadFresh(Saved(), VersionNumber(3, 6, 3, 0)));
        std::vector<uint16_t> due;
        for (uint16_t slot = 0; slot < 15; ++slot) {
            if (arena->IsUnitDue(static_cast<uint16_t>(30 + slot)))
                due.push_back(static_cast<uint16_t>((30 + slot) % 15));
        }
        std::sort(due.begin(), due.end());
        EXPECT_EQ(due, row.dueSlots);
    }
}

// The first ageing pass after a load ages contacts by one 15-second mark,
// whatever time the file holds and whatever game ran before it.
TEST_F(ArenaSectionTest, TheFirstAgeingAfterALoadCountsOneMark)
{
    for (const uint32_t time : {0u, 7u, 1000u, 86400u}) {
        SCOPED_TRACE(std::to_string(time) + " s");
        ResetArenaStepState();
        arena.reset();
        arena = std::make_unique<NotingArena>();
        arena->SetGameTime(GameTime(time));
        const std::string bytes = Saved();
        GetArenaStepState().ageingTime = 123456;   // left by the game before
        ASSERT_TRUE(LoadFresh(bytes, VersionNumber(3, 6, 3, 0)));
        EXPECT_EQ(arena->GetGameTime().Get() - GetArenaStepState().ageingTime, 15u);
    }
}

struct VersionRow {
    const char* name;
    VersionNumber version;
    uint8_t savedPhase;
    uint8_t loadedPhase;
    uint8_t layoutA;
    uint8_t layoutB;
    bool trailingByte;
    uint8_t shortHeader;
    uint8_t databasePresent;   // after the load (0 before it)
};

TEST_F(ArenaSectionTest, OlderFileVersionsReadTheirOwnLayout)
{
    const VersionRow rows[] = {
        {"2.1.4.0 at phase 5 resumes at 6", {2, 1, 4, 0}, Arena::PHASE_AGEING, Arena::PHASE_SIDES, 0, 0, false, 0, 0},
        {"2.1.4.0 at phase 1 stays", {2, 1, 4, 0}, Arena::PHASE_EVENTS, Arena::PHASE_EVENTS, 0, 0, false, 0, 0},
        {"2.1.5.0 at phase 5 stays", {2, 1, 5, 0}, Arena::PHASE_AGEING, Arena::PHASE_AGEING, 0, 0, false, 0, 0},
        {"2.0.1.0 sets layout A", {2, 0, 1, 0}, Arena::PHASE_EVENTS, Arena::PHASE_EVENTS, 1, 0, false, 0, 0},
        {"older than 2.0.1.0 sets layout A", {1, 9, 0, 0}, Arena::PHASE_EVENTS, Arena::PHASE_EVENTS, 1, 0, false, 0, 0},
        {"2.0.2.0 sets layout B", {2, 0, 2, 0}, Arena::PHASE_EVENTS, Arena::PHASE_EVENTS, 0, 1, false, 0, 0},
        {"2.1.8.0 has no trailing byte", {2, 1, 8, 0}, Arena::PHASE_EVENTS, Arena::PHASE_EVENTS, 0, 0, false, 0, 0},
        {"2.1.9.0 reads the trailing byte", {2, 1, 9, 0}, Arena::PHASE_EVENTS, Arena::PHASE_EVENTS, 0, 0, true, 0, 1},
        {"short header drops the byte", {2, 1, 9, 0}, Arena::PHASE_EVENTS, Arena::PHASE_EVENTS, 0, 0, true, 1, 0},
    };
    for (const VersionRow& row : rows) {
        SCOPED_TRACE(row.name);
        ResetArenaStepState();
        arena.reset();
        arena = std::make_unique<NotingArena>();
        arena->SetTimeCompression(15);
        StepTo(row.savedPhase);
        SetDatabasePresent(1);
        std::string bytes = Saved();
        if (!row.trailingByte)
            bytes.pop_back();
        SetDatabasePresent(0);
        SetLegacyLayoutFlags(7, 7);
        admin.SetShortHeader(row.shortHeader);
        bool atEnd = false;
        ASSERT_TRUE(LoadFresh(bytes, row.version, &atEnd));
        admin.SetShortHeader(0);
        EXPECT_TRUE(atEnd);
        EXPECT_EQ(arena->GetPhase(), row.loadedPhase);
        EXPECT_EQ(GetLegacyLayoutA(), row.layoutA);
        EXPECT_EQ(GetLegacyLayoutB(), row.layoutB);
        EXPECT_EQ(GetDatabasePresent(), row.databasePresent);
    }
}

// A cursor read beside a phase that does not walk it (a damaged section) is
// dropped, so that an event deleting its unit or entry before the phase
// comes round leaves nothing pointing at it; a cursor of its own phase stays.
// Without pass unit A, pass unit B goes too: the pass starts afresh.
struct CursorRow {
    const char* name;
    uint8_t phase;
    uint16_t unit, a, b, entry;        // written into fields 11 to 13 and 17
    uint16_t keptUnit, keptA, keptB, keptEntry;
};

TEST_F(ArenaSectionTest, CursorsOutsideTheirPhaseAreDropped)
{
    const CursorRow rows[] = {
        {"event phase holds none", Arena::PHASE_EVENTS, 2, 2, 3, 1, 0, 0, 0, 0},
        {"moving units keeps the unit cursor", Arena::PHASE_MOVE, 2, 2, 3, 1, 2, 0, 0, 0},
        {"partner pass keeps A only", Arena::PHASE_PARTNERS, 2, 2, 3, 1, 0, 2, 0, 0},
        {"pair pass keeps A and B", Arena::PHASE_PAIRS, 2, 1, 3, 1, 0, 1, 3, 0},
        {"pair pass with A naming no unit", Arena::PHASE_PAIRS, 0, 9, 3, 0, 0, 0, 0, 0},
        {"ageing keeps the entry cursor", Arena::PHASE_AGEING, 2, 2, 3, 1, 0, 0, 0, 1},
    };
    for (const CursorRow& row : rows) {
        SCOPED_TRACE(row.name);
        ResetArenaStepState();
        arena.reset();
        arena = std::make_unique<NotingArena>();
        Populate();
        std::string bytes = Saved();
        const size_t phaseAt = bytes.size() - PHASE_FROM_END;
        const auto put = [&bytes](size_t at, uint16_t value) {
            bytes[at] = static_cast<char>(value & 0xFF);
            bytes[at + 1] = static_cast<char>(value >> 8);
        };
        put(phaseAt - 6, row.unit);
        put(phaseAt - 4, row.a);
        put(phaseAt - 2, row.b);
        put(phaseAt, row.phase);
        put(phaseAt + 6, row.entry);
        ASSERT_TRUE(LoadFresh(bytes, VersionNumber(3, 6, 3, 0)));
        EXPECT_EQ(arena->GetPhase(), row.phase);
        EXPECT_EQ(IdOf(arena->GetUnitCursor()), row.keptUnit);
        EXPECT_EQ(IdOf(arena->GetPassCursorA()), row.keptA);
        EXPECT_EQ(IdOf(arena->GetPassCursorB()), row.keptB);
        EXPECT_EQ(arena->GetEntryCursor() ? arena->GetEntryCursor()->GetKey() : 0, row.keptEntry);
    }
}

TEST_F(ArenaSectionTest, PhaseBeyondTheCycleIsRefused)
{
    std::string bytes = Saved();
    bytes[bytes.size() - PHASE_FROM_END] = 9;
    EXPECT_FALSE(LoadFresh(bytes, VersionNumber(3, 6, 3, 0)));
    bytes[bytes.size() - PHASE_FROM_END] = 8;   // 2.1.4.0 would make it 9
    bytes.pop_back();
    EXPECT_FALSE(LoadFresh(bytes, VersionNumber(2, 1, 4, 0)));
}

// The step length follows the phase: no step is longer than 15 seconds, so a
// longer one (moving every unit 255 seconds at once) is a damaged section.
TEST_F(ArenaSectionTest, StepLengthOver15IsRefused)
{
    std::string bytes = Saved();
    const size_t stepAt = bytes.size() - PHASE_FROM_END + 2;
    const struct { uint8_t step; bool loads; } rows[] = {{0, true}, {15, true}, {16, false}, {255, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        bytes[stepAt] = static_cast<char>(row.step);
        EXPECT_EQ(LoadFresh(bytes, VersionNumber(3, 6, 3, 0)), row.loads);
        if (row.loads) {
            EXPECT_EQ(arena->GetStepLength(), row.step);
        }
    }
}

// A clock near the top of its 32 bits would wrap every due time below now,
// so that re-timed events stayed due for ever: such a clock is damage.
TEST_F(ArenaSectionTest, ClockNearTheTopIsRefused)
{
    const struct { uint32_t time; bool loads; } rows[] = {
        {0x7FFFFFFFu, true}, {Arena::LATEST_LOADED_TIME, false}, {0xFFFFFFF0u, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.time);
        arena->SetGameTime(GameTime(row.time));
        const std::string bytes = Saved();
        EXPECT_EQ(LoadFresh(bytes, VersionNumber(3, 6, 3, 0)), row.loads);
    }
}

TEST_F(ArenaSectionTest, EveryCutIsRefused)
{
    Populate();
    StepTo(Arena::PHASE_PAIRS);
    arena->Step();
    const std::string bytes = Saved();
    for (size_t size : CutsToTry(bytes.size())) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(LoadFresh(bytes.substr(0, size), VersionNumber(3, 6, 3, 0)));
    }
    EXPECT_TRUE(LoadFresh(bytes, VersionNumber(3, 6, 3, 0)));
}

} // namespace
