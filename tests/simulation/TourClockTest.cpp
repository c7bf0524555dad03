// TourClockTest.cpp: the game clock of a scripted run. The Arena stands
// still until "run S", then runs unpaced to at least S game seconds on and
// says "ran T" once, with the windows brought up to that time; a paused game
// lets one step go, S = 0 and a clock that cannot move answer at once; lines not understood
// are reported; commands come through a real pipe as well.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ArenaWorld.h"
#include "platform/LineFifoReader.h"
#include "simulation/CompressionEvents.h"
#include "simulation/SimulationCalls.h"
#include "simulation/TimeCompression.h"
#include "simulation/TourClock.h"
#include "support/TempTree.h"

namespace {

using arenaworld::ArenaWorld;

// What a FILE* opened by tmpfile holds; left at its end for the next write.
std::string Contents(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fseek(file, 0, SEEK_END);
    return text;
}

long Size(std::FILE* file)
{
    std::fflush(file);
    std::fseek(file, 0, SEEK_END);
    return std::ftell(file);
}

// The Arena of ArenaWorld with a tour clock installed; the game times at
// which the windows were refreshed are kept. The fake millisecond clock never
// moves: a run that waited for the wall clock would never end.
class TourClockTest : public ArenaWorld {
protected:
    void SetUp() override
    {
        ArenaWorld::SetUp();
        previousLock = IsTimeLocked();
        SetTimeLock(false);
        SimulationCalls calls = SimulationCallsSeam().Get();
        calls.refreshGameWindows = [](uint8_t) { RefreshTimes().push_back(gArena->GetGameTime().Get()); };
        SimulationCallsSeam().Set(calls);
        RefreshTimes().clear();
        out = std::tmpfile();
        errors = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ASSERT_NE(errors, nullptr);
        tour = std::make_unique<TourClock>(nullptr, out, errors);
        previousTour = SetTourClock(tour.get());
    }
    void TearDown() override
    {
        SetTourClock(previousTour);
        tour.reset();
        std::fclose(out);
        std::fclose(errors);
        SetTimeLock(previousLock);
        ArenaWorld::TearDown();
    }

    static std::vector<uint32_t>& RefreshTimes()
    {
        static std::vector<uint32_t> times;
        return times;
    }

    // Steps the Arena `calls` times (the clock never moves).
    void Steps(int calls)
    {
        for (int i = 0; i < calls; ++i)
            arena->Step();
    }
    // Steps until the output has grown, at most `limit` calls.
    void StepUntilOutput(int limit = 20000)
    {
        const long before = Size(out);
        for (int i = 0; i < limit && Size(out) == before; ++i)
            arena->Step();
    }
    uint32_t Now() const { return arena->GetGameTime().Get(); }

    std::FILE* out = nullptr;
    std::FILE* errors = nullptr;
    std::unique_ptr<TourClock> tour;
    TourClock* previousTour = nullptr;
    bool previousLock = true;
};

TEST_F(TourClockTest, WithoutARunTheWorldStandsWhileThePacingPhaseYields)
{
    arena->SetTimeCompression(15);
    AddUnit(1);
    Steps(500);
    EXPECT_EQ(Now(), 0u);
    EXPECT_EQ(arena->GetPhase(), Arena::PHASE_PACING);
    const int yields = arenaworld::Recorded().yields;
    const size_t moves = arenaworld::Log().size();
    Steps(100);
    EXPECT_EQ(arena->GetPhase(), Arena::PHASE_PACING);   // Pace keeps answering "not yet"
    EXPECT_EQ(arenaworld::Recorded().yields, yields + 100);
    EXPECT_EQ(arenaworld::Log().size(), moves);             // nothing moved
    EXPECT_EQ(Contents(out), "");
}

TEST_F(TourClockTest, ARunAdvancesAtLeastItsSecondsSaysRanOnceAndStandsAgain)
{
    struct Row {
        uint16_t compression;
        uint32_t seconds;
        uint32_t ran;   // game seconds from the run's start
    };
    // Steps of 15 game seconds at most: a run ends at the first step that
    // reaches its seconds.
    const Row rows[] = {
        {15, 120, 120}, {15, 100, 105}, {60, 100, 105}, {60, 600, 600}, {1, 3, 3}, {1800, 30, 30}, {5, 12, 15},
    };
    std::string said;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "run " << row.seconds << " at " << row.compression);
        arena->SetTimeCompression(row.compression);
        const uint32_t start = Now();
        tour->TakeLine("run " + std::to_string(row.seconds));
        StepUntilOutput();
        said += "ran " + std::to_string(start + row.ran) + "\n";
        EXPECT_EQ(Contents(out), said);
        EXPECT_EQ(Now(), start + row.ran);
        EXPECT_FALSE(tour->RunUnderWay());
        // The windows show the world at the end of the run when it is told.
        ASSERT_FALSE(RefreshTimes().empty());
        EXPECT_EQ(RefreshTimes().back(), Now());
        Steps(200);
        EXPECT_EQ(Now(), start + row.ran);
        EXPECT_EQ(Contents(out), said);   // said once
    }
    EXPECT_EQ(Contents(errors), "");
}

TEST_F(TourClockTest, APausedGameLetsOneStepGoAndARunOfNothingNone)
{
    arena->SetTimeCompression(15);
    tour->TakeLine("run 30");
    StepUntilOutput();
    ASSERT_EQ(Contents(out), "ran 30\n");

    // The pause: the lock, and the compression of 0 it posts, which waits
    // for the world's next step (the pause command reads it back there).
    SetTimeLock(true);
    arena->Queue().Add(new SetTimeCompressionEvent(0));
    struct Row {
        const char* line;
        bool paused;
        uint32_t ran;   // the game time said
    };
    const Row rows[] = {
        {"run 600", true, 45},   // the step the pause's compression waited for
        {"run 600", true, 45},   // a step of no game time
        {"run 0", true, 45},
        {"run 0", false, 45},
    };
    std::string said = "ran 30\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.line << (row.paused ? " paused" : ""));
        SetTimeLock(row.paused);
        tour->TakeLine(row.line);
        StepUntilOutput();
        said += "ran " + std::to_string(row.ran) + "\n";
        EXPECT_EQ(Contents(out), said);
        EXPECT_EQ(Now(), row.ran);
        EXPECT_EQ(arena->GetTimeCompression(), 0);
        EXPECT_EQ(arena->GetPhase(), Arena::PHASE_PACING);
    }
}

TEST_F(TourClockTest, APauseDuringTheRunEndsItThere)
{
    arena->SetTimeCompression(15);
    tour->TakeLine("run 600");
    StepUntilOutput(40);   // a few steps, the run under way
    ASSERT_EQ(Contents(out), "");
    ASSERT_GT(Now(), 0u);
    SetTimeLock(true);
    StepUntilOutput();
    EXPECT_EQ(Contents(out), "ran " + std::to_string(Now()) + "\n");
    EXPECT_LT(Now(), 600u);
}

TEST_F(TourClockTest, AnUnpauseTakenInTheFirstStepRunsTheWholeRunAndAClockThatCannotMoveEndsIt)
{
    // The unpause has posted the user's compression; the Arena takes it in
    // the events of the step the run lets go.
    arena->SetTimeCompression(0);
    Steps(50);
    ASSERT_EQ(arena->GetPhase(), Arena::PHASE_PACING);
    arena->Queue().Add(new SetTimeCompressionEvent(15));
    tour->TakeLine("run 45");
    StepUntilOutput();
    EXPECT_EQ(Contents(out), "ran 45\n");

    // Nothing brings a compression: one step stands still, then the run ends
    // where it is instead of never.
    arena->SetTimeCompression(0);
    tour->TakeLine("run 45");
    StepUntilOutput();
    EXPECT_EQ(Contents(out), "ran 45\nran 45\n");
}

TEST_F(TourClockTest, LinesNotUnderstoodAreReportedAndDropped)
{
    const char* const rows[] = {"walk 5", "run", "run -5", "run 5s", "run 2147483648", "running 5", "RUN 5"};
    std::string reported;
    for (const char* row : rows) {
        tour->TakeLine(row);
        reported += std::string("--tour-clock: unknown line \"") + row + "\"\n";
    }
    tour->TakeLine("");
    tour->TakeLine("   ");   // blank: passed over
    tour->TakeLine("  run\t2147483647 ");
    EXPECT_EQ(Contents(errors), reported);
    EXPECT_EQ(tour->QueuedRuns(), 1u);
}

TEST_F(TourClockTest, CommandsComeThroughAPipeAndQueueInOrder)
{
    TempTree tree;
    ASSERT_FALSE(tree.root.empty());
    const std::string path = tree.root + "/clock";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    platform::LineFifoReader reader;
    std::string why;
    ASSERT_TRUE(reader.Open(path, why)) << why;
    TourClock piped(&reader, out, errors);
    SetTourClock(&piped);

    arena->SetTimeCompression(15);
    Steps(100);   // no writer yet: the world stands
    EXPECT_EQ(Now(), 0u);
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string lines = "run 15\nrun 0\nr";   // the last cut short
    ASSERT_EQ(::write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    StepUntilOutput();
    StepUntilOutput();
    EXPECT_EQ(Contents(out), "ran 15\nran 15\n");
    const std::string rest = "un 30\n";
    ASSERT_EQ(::write(writer, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    ::close(writer);
    StepUntilOutput();
    EXPECT_EQ(Contents(out), "ran 15\nran 15\nran 45\n");
    EXPECT_EQ(Contents(errors), "");
    SetTourClock(tour.get());
}

} // namespace
