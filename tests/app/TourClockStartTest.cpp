// TourClockStartTest.cpp: a start with a screen (memory screen, scripted
// keys) given "--tour-clock" and "--seed": the game clock of a loaded game,
// unpaused, stands until the pipe asks for a run, then runs it without the
// wall clock and says "ran T"; two starts with the same seed hold the same
// generator once the game has loaded.
#include <gtest/gtest.h>

#include <allegro.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunProgramCaptured.h"
#include "WindowedScene.h"
#include "app/ProgramMain.h"
#include "bridge/PlayerSide.h"
#include "simulation/Arena.h"
#include "simulation/LoadSeed.h"
#include "simulation/TourClock.h"
#include "platform/Clock.h"
#include "support/ScriptedInput.h"

namespace {

const std::string DATA = TESSARN_DATA_DIR;

// Keys handed out one every `patience` asks (the main loop asks once a
// pass), with the world as each is taken; `onAsk` runs at each ask with the
// count of keys taken and of asks since the last.
class PassKeys : public ScriptedKeys {
public:
    struct Seen {
        uint32_t gameTime;
        bool stopped;
        uint32_t seed;
    };
    int32_t patience = 150;
    std::vector<Seen> seen;
    std::function<void(size_t taken, int32_t asked)> onAsk;
    OutOfKeysStop stop;

    bool KeyWaiting() override
    {
        if (keys.empty()) {
            stop.OutOfKeys();
            return false;
        }
        // Keys again (the next start's): its run-out counts afresh, not from
        // the last start's.
        stop.Restart();
        ++asked_;
        if (onAsk)
            onAsk(seen.size(), asked_);
        return asked_ >= patience;
    }
    int32_t ReadKey() override
    {
        asked_ = 0;
        seen.push_back({gArena != nullptr ? gArena->GetGameTime().Get() : 0u, Game2UI2::IsTimeStopped(),
                        gArena != nullptr ? gArena->Generator().QuerySeed() : 0u});
        return ScriptedKeys::ReadKey();
    }

private:
    int32_t asked_ = 0;
};

class TourClockStart : public WindowedScene<PassKeys> {
protected:
    void SetUp() override
    {
        WindowedScene<PassKeys>::SetUp();
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + DATA + "/RESOURCE\nAnnexDir " + DATA +
                                      "/ANNEX/\nMapDir " + DATA + "/MAPS/\n");
        std::filesystem::copy_file(DATA + "/SCENARIO/still.scn", tree.root + "/still.scn");
    }
    void TearDown() override
    {
        if (writer >= 0)
            ::close(writer);
        WindowedScene<PassKeys>::TearDown();
    }

    // Unpauses (Ctrl-F12: the message log is in front), waits, quits with
    // Alt-X and the confirmation's OK.
    void PressUnpauseThenQuit()
    {
        keys.seen.clear();
        keys.Press(KeyValue(KEY_F12), KB_CTRL_FLAG);
        keys.Press(KeyValue(KEY_X), KB_ALT_FLAG);
        keys.Press(KeyValue(KEY_ENTER), 0);
    }

    int writer = -1;
};

TEST_F(TourClockStart, AnUnpausedGameStandsUntilTheRunThePipeAsksFor)
{
    ASSERT_EQ(mkfifo("clock", 0600), 0);
    PressUnpauseThenQuit();
    // A while after the unpause was taken the run is asked for.
    keys.onAsk = [this](size_t taken, int32_t asked) {
        if (taken != 1 || asked != 50)
            return;
        writer = ::open("clock", O_WRONLY | O_NONBLOCK);
        ASSERT_GE(writer, 0);
        const std::string line = "run 30\n";
        ASSERT_EQ(::write(writer, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    };
    EXPECT_EQ(Main({"-T", "--tour-clock=clock", "still.scn"}), ExitCode::NORMAL) << console;
    EXPECT_FALSE(keys.stop.gaveUp) << "Alt-X did not quit";
    ASSERT_GE(keys.seen.size(), 2u);
    EXPECT_TRUE(keys.seen[0].stopped);
    EXPECT_EQ(keys.seen[0].gameTime, 0u);
    // Running, and 30 game seconds on: no more in the passes after the run,
    // where the wall clock would have let a few go by at 15.
    EXPECT_FALSE(keys.seen[1].stopped);
    EXPECT_EQ(keys.seen[1].gameTime, 30u);
    EXPECT_NE(console.find("ran 30\n"), std::string::npos) << console;
    EXPECT_EQ(GetTourClock(), nullptr);   // taken away when main returned
}

TEST_F(TourClockStart, TwoStartsWithTheSameSeedDrawAlikeAfterTheLoad)
{
    struct Row {
        std::vector<std::string> arguments;
        bool alike;
    };
    const Row rows[] = {
        {{"-T", "--seed=31", "still.scn"}, true},
        {{"-T", "still.scn"}, false},   // each start draws from its clock
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments[1]);
        std::vector<uint32_t> seeds;
        for (int start = 0; start < 2; ++start) {
            PressUnpauseThenQuit();
            keys.patience = 20;   // the seed is read at the first key
            platform::FakeClock clock(0, 1'000'000 + start);
            ASSERT_EQ(Main(row.arguments), ExitCode::NORMAL) << console;
            ASSERT_FALSE(keys.seen.empty());
            seeds.push_back(keys.seen[0].seed);
        }
        EXPECT_EQ(seeds[0] == seeds[1], row.alike);
        EXPECT_EQ(GetLoadSeed(), std::nullopt);   // taken away when main returned
    }
}

}  // namespace
