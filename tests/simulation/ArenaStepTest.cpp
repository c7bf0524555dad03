// ArenaStepTest.cpp: the Arena's step: clock advance and step length with
// the clock window brought up to date, the slot test, the partner and pair passes (with the pair streams), the 15-second mark, the pacing
// against the millisecond clock with the automatic save, and the ageing pass.
#include <gtest/gtest.h>

#include <optional>

#include "core/IDNode.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/PairGeometry.h"
#include "missions/Side.h"
#include "simulation/ArenaWorld.h"
#include "simulation/RemovalEvents.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "world/UncertainPoly.h"

using namespace arenaworld;

namespace {

class ArenaStepTest : public ArenaWorld {};

struct StepRow {
    uint16_t compression;
    uint16_t step;
};

TEST_F(ArenaStepTest, StepLengthAndClockFollowTheCompression)
{
    const StepRow rows[] = {{0, 0}, {1, 1}, {5, 5}, {60, 15}, {1800, 15}};
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.compression);
        ResetArenaStepState();
        arena.reset();
        arena = std::make_unique<NotingArena>();
        AddUnit(4);
        arena->SetTimeCompression(row.compression);
        const uint32_t calendarStart = arena->GetCalendar().timeValue;
        RunCycle();
        EXPECT_EQ(arena->GetStepLength(), row.step);
        EXPECT_EQ(arena->GetGameTime().Get(), row.step);
        EXPECT_EQ(arena->GetCalendar().timeValue, calendarStart + row.step);
        EXPECT_EQ(arena->GetClockRecord().compression, row.compression);
        // The next cycle moves the unit by the new step (not at all at 0).
        Log().clear();
        RunCycle();
        EXPECT_EQ(arena->GetGameTime().Get(), 2u * row.step);
        const std::vector<std::string> moved =
            row.step == 0 ? std::vector<std::string>{} : std::vector<std::string>{"M4:" + std::to_string(row.step)};
        EXPECT_EQ(Log(), moved);
    }
}

TEST_F(ArenaStepTest, UnitsAreDueInTheStepThatCrossesTheirSlot)
{
    // Game time 5, compression 5: the next step runs 5 -> 10, the one after
    // 10 -> 15 (the remainder wraps to 0).
    arena->SetGameTime(GameTime(5));
    GetArenaStepState().currentRemainder = 5;
    arena->SetTimeCompression(5);
    RunCycle();
    ASSERT_EQ(arena->GetGameTime().Get(), 10u);
    EXPECT_TRUE(arena->IsUnitDue(22));    // slot 7
    EXPECT_FALSE(arena->IsUnitDue(5));    // slot 5, treated in the step before
    EXPECT_TRUE(arena->IsUnitDue(10));    // slot 10
    RunCycle();
    ASSERT_EQ(arena->GetGameTime().Get(), 15u);
    EXPECT_TRUE(arena->IsUnitDue(11));
    EXPECT_TRUE(arena->IsUnitDue(15));    // slot 0
    EXPECT_FALSE(arena->IsUnitDue(10));
    // A step of 15 seconds makes every unit due.
    arena->SetTimeCompression(15);
    RunCycle();
    for (uint16_t id = 1; id <= 15; ++id)
        EXPECT_TRUE(arena->IsUnitDue(id)) << id;
}

TEST_F(ArenaStepTest, PartnerPassSensesThePartnerAndClearsAMissingOne)
{
    AddUnit(1).attachedID = 2;
    AddUnit(2);
    AddUnit(3).attachedID = 9;   // names no unit
    StepTo(Arena::PHASE_PARTNERS);
    Log().clear();
    StepTo(Arena::PHASE_PAIRS);
    EXPECT_EQ(Log(), std::vector<std::string>{"S1>2"});
    EXPECT_EQ(arena->FindUnit(3)->attachedID, 0);
    EXPECT_EQ(arena->FindUnit(1)->attachedID, 2);
    EXPECT_EQ(arena->GetPassCursorB(), nullptr);
}

struct PairRow {
    const char* name;
    char aLetter;
    uint32_t aFlags;
    uint16_t aParent;
    uint16_t aSide;
    char bLetter;
    uint32_t bFlags;
    uint16_t bParent;
    uint16_t bSide;
    std::vector<std::string> expected;
};

TEST_F(ArenaStepTest, PairPassTreatsEachPairByBitsGroupsWeaponsAndFriendship)
{
    constexpr uint32_t B1 = 0x1000, B2 = 0x2000, B4 = 0x4000;
    const PairRow rows[] = {
        {"both 0x2000", 'U', B2, 0, 1, 'U', B2, 0, 2, {"S1>2"}},
        {"0x2000 with 0x2000|0x1000: pair detection", 'U', B2, 0, 1, 'U', B2 | B1, 0, 2, {"P1>2"}},
        {"0x2000 with nothing", 'U', B2, 0, 1, 'U', 0, 0, 2, {}},
        {"only 0x1000 both: B senses A", 'U', B1, 0, 1, 'U', B1, 0, 2, {"S2>1"}},
        {"only 0x1000 with 0x2000", 'U', B1, 0, 1, 'U', B2, 0, 2, {}},
        {"0x4000 friendly", 'U', B4, 0, 1, 'U', B4, 0, 1, {"S1>2"}},
        {"0x4000 not friendly", 'U', B4, 0, 1, 'U', B4, 0, 2, {}},
        {"0x4000|0x1000 not friendly: B senses A", 'U', B4 | B1, 0, 1, 'U', B4 | B1, 0, 2, {"S2>1"}},
        {"0x4000|0x2000 friendly with 0x4000|0x1000: pair", 'U', B4 | B2, 0, 1, 'U', B4 | B1, 0, 1, {"P1>2"}},
        {"0x4000|0x1000 with 0x1000 alone: B senses A", 'U', B4 | B1, 0, 1, 'U', B1, 0, 2, {"S2>1"}},
        {"0x4000 with 0x1000 alone", 'U', B4, 0, 1, 'U', B1, 0, 1, {}},
        {"0x2000|0x1000 with 0x4000 alone", 'U', B2 | B1, 0, 1, 'U', B4, 0, 1, {}},
        {"same group key", 'U', B2, 9, 1, 'U', B2, 9, 2, {}},
        {"a group and its member", 'U', B2, 0, 1, 'U', B2, 1, 2, {}},
        {"A weapon: both directions", 'W', B2 | B1, 0, 1, 'U', B2 | B1, 0, 2, {"S1>2", "S2>1"}},
        {"B weapon: no pair detection", 'U', B2, 0, 1, 'W', B2 | B1, 0, 2, {"S1>2"}},
        {"A without bits", 'U', 0, 0, 1, 'U', B2 | B1 | B4, 0, 1, {}},
    };
    for (const PairRow& row : rows) {
        SCOPED_TRACE(row.name);
        ResetArenaStepState();
        arena.reset();
        arena = std::make_unique<NotingArena>();
        arena->GetSideManager().AddSide(new Side("Blue", 1));
        arena->GetSideManager().AddSide(new Side("Red", 2));
        LogUnit& a = AddUnit(1, row.aLetter, row.aFlags);
        a.SetParentID(row.aParent);
        a.SetSideID(row.aSide);
        LogUnit& b = AddUnit(2, row.bLetter, row.bFlags);
        b.SetParentID(row.bParent);
        b.SetSideID(row.bSide);
        StepTo(Arena::PHASE_PAIRS);
        Log().clear();
        StepTo(Arena::PHASE_CONTACTS);
        EXPECT_EQ(Log(), row.expected);
        EXPECT_EQ(arena->GetPassCursorA(), nullptr);
        EXPECT_EQ(arena->GetPassCursorB(), nullptr);
    }
}

// Whether A or B is a weapon is read per pair: a weapon between two other
// units changes the treatment of its own pairs only.
TEST_F(ArenaStepTest, PairPassTreatsOnlyAWeaponsOwnPairsAsAWeapons)
{
    constexpr uint32_t B1 = 0x1000, B2 = 0x2000;
    AddUnit(1, 'U', B2 | B1).SetSideID(1);
    AddUnit(2, 'W', B2 | B1).SetSideID(2);
    AddUnit(3, 'U', B2 | B1).SetSideID(2);
    AddUnit(4, 'W', B2 | B1).SetSideID(1);
    StepTo(Arena::PHASE_PAIRS);
    Log().clear();
    StepTo(Arena::PHASE_CONTACTS);
    EXPECT_EQ(Log(), (std::vector<std::string>{"S1>2", "S2>1", "P1>3", "S1>4", "S4>1", "S2>3", "S3>2", "S2>4",
                                               "S4>2", "S3>4", "S4>3"}));
}

TEST_F(ArenaStepTest, PairPassTreatsEveryUnorderedPairOnceOnePerCall)
{
    for (uint16_t id = 1; id <= 4; ++id)
        AddUnit(id, 'U', 0x2000);
    AddUnit(5);   // pairs with nobody
    StepTo(Arena::PHASE_PAIRS);
    Log().clear();
    int calls = 0;
    while (arena->GetPhase() == Arena::PHASE_PAIRS && calls < 100) {
        const size_t before = Log().size();
        arena->Step();
        ++calls;
        EXPECT_LE(Log().size(), before + 1);
    }
    EXPECT_EQ(Log(), (std::vector<std::string>{"S1>2", "S1>3", "S1>4", "S2>3", "S2>4", "S3>4"}));
}

// The idle question's answers left; the question counts its asks.
int gIdleAnswers = 0;
int gIdleAsks = 0;
bool IdleWhileAnswersLast()
{
    ++gIdleAsks;
    return gIdleAnswers-- > 0;
}

// IdleWhileAnswersLast installed as the loop's idle question for the life of
// the object, with no answers left and no asks counted yet.
class IdleQuestion {
public:
    IdleQuestion()
    {
        SimulationCalls calls = SimulationCallsSeam().Get();
        calls.idleBetweenSteps = &IdleWhileAnswersLast;
        idle_.emplace(SimulationCallsSeam(), calls);
        gIdleAnswers = 0;
        gIdleAsks = 0;
    }
    IdleQuestion(const IdleQuestion&) = delete;
    IdleQuestion& operator=(const IdleQuestion&) = delete;

private:
    std::optional<Seam<SimulationCalls>::Override> idle_;
};

// While the main loop is busy between steps, a call takes one pair; once it
// is idle, the call goes on to the end of the pass, asking once. The pairs
// and their order are those of one pair per call.
TEST_F(ArenaStepTest, PairPassTakesTheRestOfThePassInOneCallOnceTheLoopIsIdleBetweenSteps)
{
    for (uint16_t id = 1; id <= 4; ++id)
        AddUnit(id, 'U', 0x2000);
    AddUnit(5);   // pairs with nobody
    StepTo(Arena::PHASE_PAIRS);
    Log().clear();
    const IdleQuestion idle;

    arena->Step();
    arena->Step();
    EXPECT_EQ(Log(), (std::vector<std::string>{"S1>2", "S1>3"}));
    EXPECT_EQ(gIdleAsks, 2);

    gIdleAnswers = 1;
    arena->Step();
    EXPECT_EQ(Log(), (std::vector<std::string>{"S1>2", "S1>3", "S1>4", "S2>3", "S2>4", "S3>4"}));
    EXPECT_EQ(gIdleAsks, 3);
    EXPECT_EQ(arena->GetPhase(), Arena::PHASE_CONTACTS);
    EXPECT_EQ(arena->GetPassCursorA(), nullptr);
}

// The partner pass takes one unit per call while the loop is busy between
// steps, and asks again before each further unit once it is idle: a call
// goes on exactly as long as the answers say so, in the units' order.
TEST_F(ArenaStepTest, PartnerPassGoesOnWhileTheLoopIsIdleAskingBeforeEachUnit)
{
    for (uint16_t id = 1; id <= 5; ++id)
        AddUnit(id).attachedID = static_cast<uint16_t>(id % 5 + 1);
    StepTo(Arena::PHASE_PARTNERS);
    Log().clear();
    const IdleQuestion idle;

    arena->Step();
    EXPECT_EQ(Log(), (std::vector<std::string>{"S1>2"}));
    EXPECT_EQ(gIdleAsks, 1);

    gIdleAnswers = 1;   // idle for one more unit, then busy
    arena->Step();
    EXPECT_EQ(Log(), (std::vector<std::string>{"S1>2", "S2>3", "S3>4"}));
    EXPECT_EQ(gIdleAsks, 3);
    EXPECT_EQ(arena->GetPhase(), Arena::PHASE_PARTNERS);

    gIdleAnswers = 100;
    arena->Step();
    EXPECT_EQ(Log(), (std::vector<std::string>{"S1>2", "S2>3", "S3>4", "S4>5", "S5>1"}));
    EXPECT_EQ(arena->GetPhase(), Arena::PHASE_PAIRS);
}

// The pass pairs by each unit's bits and group as they stand when the pass
// starts: a change between two passes is seen by the next one.
TEST_F(ArenaStepTest, EveryPairPassSeesTheBitsAndGroupsAsTheyStandAtItsStart)
{
    arena->SetTimeCompression(15);   // every unit due in every step
    AddUnit(1, 'U', 0x2000);
    LogUnit& two = AddUnit(2, 'U', 0x2000);
    StepTo(Arena::PHASE_PAIRS);
    Log().clear();
    StepTo(Arena::PHASE_CONTACTS);
    EXPECT_EQ(Log(), std::vector<std::string>{"S1>2"});

    two.ClearFlags(0x2000);
    StepTo(Arena::PHASE_PAIRS);
    Log().clear();
    StepTo(Arena::PHASE_CONTACTS);
    EXPECT_EQ(Log(), std::vector<std::string>{}) << "bits cleared since the last pass";

    two.SetFlags(0x2000);
    two.SetParentID(1);
    StepTo(Arena::PHASE_PAIRS);
    Log().clear();
    StepTo(Arena::PHASE_CONTACTS);
    EXPECT_EQ(Log(), std::vector<std::string>{}) << "joined unit 1's group";

    two.SetParentID(0);
    StepTo(Arena::PHASE_PAIRS);
    Log().clear();
    StepTo(Arena::PHASE_CONTACTS);
    EXPECT_EQ(Log(), std::vector<std::string>{"S1>2"}) << "left the group again";
}

// A unit whose look at another logs two draws.
class DrawingUnit : public LogUnit {
public:
    bool DetectUnit(Unit& other) override
    {
        const uint16_t first = gam2arena::Random(1000);
        const uint16_t second = gam2arena::Random(1000);
        Log().push_back("S" + std::to_string(GetID()) + ">" + std::to_string(other.GetID()) + ":" +
                        std::to_string(first) + "," + std::to_string(second));
        return false;
    }
};

// Each pair draws from a stream of its own, started from the game
// generator's seed and the game time as the pass began: the pass leaves the
// generator as it is, and a pair draws the same whether or not pairs are
// stepped before it, and whatever draws from the generator while the pass
// is broken off; the next pass draws anew.
TEST_F(ArenaStepTest, EachPairDrawsFromAStreamOfItsOwn)
{
    constexpr uint32_t SEED = 99;
    // The logs of the first pass (and of the next, when asked) over units 2
    // to 4, with unit 1 before them or not, the pass broken off after every
    // pair with a draw of the generator's in between or not; the generator's
    // seed after the first pass.
    struct Run {
        std::vector<std::string> first;
        std::vector<std::string> next;
        uint32_t seedAfter = 0;
    };
    const auto run = [&](bool withOne, bool broken) {
        ResetArenaStepState();
        arena.reset();
        arena = std::make_unique<NotingArena>();
        arena->SetTimeCompression(15);   // every unit due in every step
        for (uint16_t id = withOne ? 1 : 2; id <= 4; ++id) {
            auto* unit = new DrawingUnit;
            unit->SetKey(id);
            unit->SetFlags(0x2000);
            arena->GetUnitList().Insert(unit);
        }
        Run out;
        StepTo(Arena::PHASE_PAIRS);
        arena->Generator().SetSeed(SEED);
        Log().clear();
        if (broken) {
            const IdleQuestion busy;   // one pair a call
            for (int i = 0; i < 100 && arena->GetPhase() == Arena::PHASE_PAIRS; ++i) {
                arena->Step();
                gam2arena::Random(1000);
            }
        }
        StepTo(Arena::PHASE_CONTACTS);
        out.first = Log();
        out.seedAfter = arena->Generator().QuerySeed();
        StepTo(Arena::PHASE_PAIRS);
        arena->Generator().SetSeed(SEED);
        Log().clear();
        StepTo(Arena::PHASE_CONTACTS);
        out.next = Log();
        return out;
    };
    const Run alone = run(false, false);
    ASSERT_EQ(alone.first.size(), 3u);
    EXPECT_EQ(alone.seedAfter, SEED);

    const Run withOne = run(true, false);
    ASSERT_EQ(withOne.first.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(withOne.first.begin() + 3, withOne.first.end()), alone.first)
        << "pairs (1, 2), (1, 3), (1, 4) stepped before";
    EXPECT_EQ(withOne.seedAfter, SEED);

    EXPECT_EQ(run(false, true).first, alone.first) << "broken off with draws between";

    ASSERT_EQ(alone.next.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NE(alone.next[k], alone.first[k]) << "the next pass, 15 game seconds on";
}

// A unit that comes into play while the pass runs is paired by its own bits,
// even under the id of a unit the last pass saw with others.
TEST_F(ArenaStepTest, AUnitJoiningInTheMiddleOfThePairPassIsPairedByItsOwnBits)
{
    arena->SetTimeCompression(15);
    AddUnit(1, 'U', 0x2000);
    AddUnit(2, 'U', 0x2000);
    AddUnit(3, 'U', 0);   // pairs with nobody
    StepTo(Arena::PHASE_PAIRS);
    Log().clear();
    StepTo(Arena::PHASE_CONTACTS);
    EXPECT_EQ(Log(), std::vector<std::string>{"S1>2"});

    Unit* const gone = arena->FindUnit(3);
    arena->GetUnitList().Remove(gone);
    delete gone;
    StepTo(Arena::PHASE_PAIRS);
    Log().clear();
    arena->Step();   // 1 with 2, the last unit then: 1's partners have run out
    EXPECT_EQ(Log(), std::vector<std::string>{"S1>2"});
    AddUnit(3, 'U', 0x2000);   // the id of the unit without bits
    AddUnit(4, 'U', 0x2000);
    StepTo(Arena::PHASE_CONTACTS);
    EXPECT_EQ(Log(), (std::vector<std::string>{"S1>2", "S2>3", "S2>4", "S3>4"}));
}

TEST_F(ArenaStepTest, ContactUpkeepRunsInTheStepsThatCrossA15SecondMark)
{
    // The first cycle always runs it; at compression 5 then every third.
    arena->SetTimeCompression(5);
    const int expected[] = {1, 1, 1, 2, 2, 2, 3};
    for (int cycle = 0; cycle < 7; ++cycle) {
        RunCycle();
        EXPECT_EQ(Recorded().cueResets, expected[cycle]) << "cycle " << cycle + 1;
    }
    EXPECT_EQ(arena->GetLastMark().Get(), 30u);
}

TEST_F(ArenaStepTest, AgeingPassPostsRemovalOfEmptyEntriesButNotTheCurrentOne)
{
    SideContactsList& entries = arena->GetEntryList();
    auto* current = new SideContacts(1);
    auto* empty = new SideContacts(2);
    auto* manned = new SideContacts(3);
    manned->ownUnits.Insert(new IDNode(7));
    entries.Insert(current);
    entries.Insert(empty);
    entries.Insert(manned);
    entries.SetCurrent(current);
    RunCycle();
    EXPECT_EQ(Recorded().removals, std::vector<uint16_t>{2});
    EXPECT_EQ(arena->GetEntryCursor(), nullptr);

    arena->RemoveEntryIfEmpty(3);   // has a member: stays
    arena->RemoveEntryIfEmpty(2);
    arena->RemoveEntryIfEmpty(44);  // no such entry
    EXPECT_EQ(entries.Find(2), nullptr);
    EXPECT_EQ(entries.Find(3), manned);
    EXPECT_EQ(entries.Find(1), current);
}

// The player's entry loses its last member (the unit was deleted): the
// record posts its own removal, which comes due in the event phase and must
// leave the current entry in place, while an empty entry beside it goes.
TEST_F(ArenaStepTest, EmptyCurrentEntryIsKeptWhenItsRemovalComesDue)
{
    InstallRemovalEventMakers();
    SideContactsList& entries = arena->GetEntryList();
    auto* current = new SideContacts(1);
    current->ownUnits.Insert(new IDNode(7));
    auto* other = new SideContacts(2);
    other->ownUnits.Insert(new IDNode(8));
    entries.Insert(current);
    entries.Insert(other);
    entries.SetCurrent(current);
    current->RemoveUnit(7);
    other->RemoveUnit(8);
    ASSERT_NE(arena->Queue().First(), nullptr);
    ASSERT_NE(arena->Queue().First()->GetNext(), nullptr);
    StepTo(Arena::PHASE_PARTNERS);
    UninstallRemovalEventMakers();
    EXPECT_TRUE(arena->Queue().IsEmpty());
    EXPECT_EQ(entries.Find(1), current);
    EXPECT_EQ(entries.GetCurrent(), current);
    EXPECT_EQ(arena->GetCurrentEntryKey(), 1);
    EXPECT_EQ(entries.Find(2), nullptr);
    // Called directly the same holds.
    arena->RemoveEntryIfEmpty(1);
    EXPECT_EQ(entries.GetCurrent(), current);
}

// ---------------------------------------------------------------------------
// Pacing

// Steps without touching the clock; answers the number of cycles finished.
int CyclesWithoutTime(Arena& arena, int calls)
{
    int cycles = 0;
    for (int i = 0; i < calls; ++i) {
        const uint8_t before = arena.GetPhase();
        arena.Step();
        if (before == Arena::PHASE_CLOCK)
            ++cycles;
    }
    return cycles;
}

TEST_F(ArenaStepTest, Compression60RunsFourCyclesThenWaitsForTheSecond)
{
    clock.SetMilliseconds(0);
    arena->SetTimeCompression(60);
    EXPECT_EQ(CyclesWithoutTime(*arena, 500), 4);
    EXPECT_EQ(arena->GetGameTime().Get(), 60u);
    EXPECT_EQ(arena->GetPhase(), Arena::PHASE_PACING);
    EXPECT_GT(Recorded().yields, 0);

    clock.SetMilliseconds(999);
    arena->Step();
    EXPECT_EQ(arena->GetPhase(), Arena::PHASE_PACING);
    clock.SetMilliseconds(1000);
    arena->Step();
    EXPECT_EQ(arena->GetPhase(), Arena::PHASE_CLOCK);
    EXPECT_EQ(arena->GetUnpacedSeconds(), 0);
    EXPECT_EQ(GetArenaStepState().pacingMark, 1000);
    EXPECT_EQ(CyclesWithoutTime(*arena, 500), 4);
}

// The clock window shows every step's time as the clock advances, not only
// at the paced second's refresh: a game that cannot keep up with its
// compression (large at 30 minutes a second) showed a clock that moved a
// few times a minute, and one stale at the end of its time.
TEST_F(ArenaStepTest, EveryClockAdvanceBringsTheClockWindowUpToDate)
{
    static std::vector<uint32_t> shown;
    shown.clear();
    SimulationCalls calls = SimulationCallsSeam().Get();
    calls.updateClockWindow = [] { shown.push_back(gam2arena::GetGameTime()); };
    const Seam<SimulationCalls>::Override clockWindow(SimulationCallsSeam(), calls);
    clock.SetMilliseconds(0);
    arena->SetTimeCompression(60);
    EXPECT_EQ(CyclesWithoutTime(*arena, 500), 4);
    EXPECT_EQ(Recorded().refreshes, 0);   // no paced second has passed
    EXPECT_EQ(shown, (std::vector<uint32_t>{15, 30, 45, 60}));
}

// A game that cannot run its compression's seconds in a real second tells
// the rate it keeps (the clock window shows it; large in a window kept
// about 110 game seconds a second at 5 and at 30 minutes a second, and
// nothing said so). A game that keeps up, whose pacing waits for the real
// second, tells none; neither does one that has just changed its
// compression, until a measure has ended at the new one.
TEST_F(ArenaStepTest, AGameBehindItsCompressionTellsTheRateItKeeps)
{
    // Steps at msPerStep of real time each, the pacing's waits a millisecond
    // at a time, until the fake clock reads untilMs.
    const auto run = [this](uint32_t msPerStep, uint32_t untilMs) {
        while (clock.Milliseconds() < untilMs) {
            const uint8_t before = arena->GetPhase();
            if (before == Arena::PHASE_CLOCK)
                clock.AdvanceMilliseconds(msPerStep);
            arena->Step();
            if (before == Arena::PHASE_PACING && arena->GetPhase() == Arena::PHASE_PACING)
                clock.AdvanceMilliseconds(1);
        }
    };
    struct Row {
        const char* name;
        uint16_t compression;
        uint32_t msPerStep;   // a step is 15 game seconds at these compressions
        uint32_t behind;
    };
    const Row rows[] = {
        {"keeps up at 30 sec/sec", 30, 0, 0},
        {"keeps up at 30 min/sec", 1800, 5, 0},
        {"behind at 5 min/sec", 300, 100, 150},
        {"behind at 30 min/sec", 1800, 100, 150},
        {"94% of 5 min/sec", 300, 53, 283},
        {"96% of 5 min/sec", 300, 52, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        arena->SetTimeCompression(r.compression);
        // Long enough for the seconds the last row's compression ran ahead
        // to be waited out, and then two measures of four seconds.
        run(r.msPerStep, clock.Milliseconds() + 16000);
        EXPECT_EQ(arena->GetBehindRate(), r.behind);
        // A new compression: nothing measured at it yet.
        arena->SetTimeCompression(15);
        StepTo(Arena::PHASE_CLOCK);
        arena->Step();
        EXPECT_EQ(arena->GetBehindRate(), 0u);
    }
}

// An ended scenario stays ended while its clock stands (paused, or no
// longer stepped); a game stepped on after its end is running again.
TEST_F(ArenaStepTest, AnEndedGameIsEndedUntilItsClockMovesOn)
{
    arena->SetTimeCompression(30);
    RunCycle();
    EXPECT_FALSE(arena->HasEnded());
    arena->MarkEnded();
    EXPECT_TRUE(arena->HasEnded());
    arena->SetTimeCompression(0);
    RunCycle();
    EXPECT_TRUE(arena->HasEnded());
    arena->SetTimeCompression(30);
    RunCycle();
    EXPECT_FALSE(arena->HasEnded());
}

TEST_F(ArenaStepTest, ClockGoingBackEndsTheWaitAtOnce)
{
    clock.SetMilliseconds(5000);
    arena->SetTimeCompression(1);
    RunCycle();   // unpaced 1 now
    RunCycle();   // paced at the clock's reading
    const int32_t mark = GetArenaStepState().pacingMark;
    StepTo(Arena::PHASE_PACING);
    clock.SetMilliseconds(static_cast<uint32_t>(mark) - 1);
    arena->Step();
    EXPECT_EQ(arena->GetPhase(), Arena::PHASE_CLOCK);
    EXPECT_EQ(GetArenaStepState().pacingMark, mark - 1);
}

TEST_F(ArenaStepTest, CompressionZeroStandsStillAndWaitsARealSecond)
{
    clock.SetMilliseconds(2000);
    arena->SetTimeCompression(0);
    RunCycle();
    EXPECT_EQ(arena->GetStepLength(), 0);
    const int refreshes = Recorded().refreshes;
    StepTo(Arena::PHASE_PACING);
    EXPECT_EQ(CyclesWithoutTime(*arena, 50), 0);
    clock.AdvanceMilliseconds(1000);
    EXPECT_EQ(CyclesWithoutTime(*arena, 50), 1);
    EXPECT_EQ(arena->GetGameTime().Get(), 0u);
    EXPECT_EQ(Recorded().refreshes, refreshes);   // nothing ran to show
}

// The scenario is over and its world stays on the screen: no step moves a
// unit, handles an event or advances the clock, however long the loop runs
// and whatever the compression; each rests the loop.
TEST_F(ArenaStepTest, AnEndedScenarioStandsWhateverTheCompression)
{
    AddUnit(4);
    arena->SetTimeCompression(60);
    RunCycle();
    const uint32_t time = arena->GetGameTime().Get();
    const uint8_t phase = arena->GetPhase();
    arena->StopForGood();
    EXPECT_TRUE(arena->IsStoppedForGood());
    Log().clear();
    const int yields = Recorded().yields;
    for (int i = 0; i < 200; ++i)
        StepPaced();
    EXPECT_EQ(arena->GetGameTime().Get(), time);
    EXPECT_EQ(arena->GetPhase(), phase);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Recorded().yields, yields + 200);
}

struct SaveRow {
    const char* name;
    bool autoSave;
    uint16_t compression;
    bool zoomOpen;
    int saves;
    int refreshes;
};

TEST_F(ArenaStepTest, AutomaticSaveAtTheEleventhPacedSecondOnlyWhenAllowed)
{
    const SaveRow rows[] = {
        {"on, running, zoom open", true, 1, true, 1, 11},
        {"off", false, 1, true, 0, 11},
        {"zoom window closed", true, 1, false, 0, 11},
        {"stopped", true, 0, true, 0, 0},
    };
    for (const SaveRow& row : rows) {
        SCOPED_TRACE(row.name);
        ResetArenaStepState();
        Recorded() = Calls();
        Recorded().zoomOpen = row.zoomOpen;
        SetAutoSave(row.autoSave);
        arena.reset();
        arena = std::make_unique<NotingArena>();
        arena->SetTimeCompression(row.compression);
        RunCycle();   // the first pacing finds no second run yet (or, stopped, paces one)
        const int firstRefreshes = Recorded().refreshes;
        for (int second = 1; second <= 10; ++second)
            RunCycle();
        EXPECT_EQ(Recorded().saves, 0);
        RunCycle();
        EXPECT_EQ(Recorded().saves, row.saves);
        EXPECT_EQ(Recorded().refreshes - firstRefreshes, row.refreshes);
        // Eleven more paced seconds give the next save.
        for (int second = 1; second <= 11; ++second)
            RunCycle();
        EXPECT_EQ(Recorded().saves, 2 * row.saves);
    }
}

// An arena that goes while overlap walks are handed out to the other threads
// (as in the middle of its events phase) ends them: none is left for the
// next game's merges to find, or for the program's end to work out on a
// thread whose buffers are gone.
TEST_F(ArenaStepTest, AnArenaThatGoesEndsTheOverlapWalksHandedOut)
{
    constexpr int32_t NM = 4096;
    const LatLonPoint sea{60 * 245760, 2 * 245760};
    const LatLonPoint near{sea.lat + 2 * NM, sea.lon + NM};
    LogUnit& target = AddUnit(7);
    Contact held(target, 1);
    Contact fresh(target, 1);
    held.SetArea(new Uncertain_Poly(sea, 6 * NM));
    held.CenterOnArea();
    fresh.SetArea(new Uncertain_Poly(near, 5 * NM));
    fresh.CenterOnArea();
    PairGeometry::SetThreadCount(3);
    Contact::PrewalkOverlaps({{&held, &fresh}});
    EXPECT_EQ(Contact::PrewalksHandedOut(), 1u);
    arena.reset();
    EXPECT_EQ(Contact::PrewalksHandedOut(), 0u);
    PairGeometry::SetThreadCount(1);
}

} // namespace
