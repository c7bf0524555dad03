// DemoScenarioTest.cpp: the demo scenarios of the data set as the program
// opens them: each saves, loads and saves again to the same bytes (also a
// world caught mid-step with events queued), and a headless run of the duel
// prints its summary with an engagement and the weather alarm's firings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramMain.h"
#include "app/StartupSeams.h"
#include "core/AllocationCheck.h"
#include "core/ResourceLoader.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/ScenarioFileWorld.h"
#include "simulation/StartupCalls.h"
#include "RunProgramCaptured.h"
#include "support/Sanitizers.h"

namespace {

const std::string DATA = TESSARN_DATA_DIR;

class DemoScenarioTest : public scenarioworld::ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        savedCalls = GetStartupCalls();
        scenarioworld::WriteBytes("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + DATA +
                                                      "/RESOURCE\nAnnexDir " + DATA + "/ANNEX/\nMapDir " + DATA +
                                                      "/MAPS/\n");
        ShutdownWorld();   // each test opens its own
    }
    void TearDown() override
    {
        RemoveOutOfMemoryHandler();
        SetStartupCalls(savedCalls);
        delete TheResourceLoader;
        TheResourceLoader = nullptr;
        ScenarioFileWorld::TearDown();
    }

    // A copy of the built demo scenario in the scratch folder; its name.
    static std::string Copy(const std::string& name)
    {
        const std::string file = name + ".scn";
        std::filesystem::copy_file(DATA + "/SCENARIO/" + file, file,
                                   std::filesystem::copy_options::overwrite_existing);
        return file;
    }

    // The world of the program's start-up without a screen, with the file
    // opened as the command line opens it.
    ::testing::AssertionResult Open(const std::string& file)
    {
        gAdmin = new ScenarioAdmin;
        InstallStartupSeams(false);
        if (::BuildWorld() != ExitCode::NORMAL)
            return ::testing::AssertionFailure() << "no world";
        if (!OpenCommandLineScenario(file.c_str()))
            return ::testing::AssertionFailure() << file << " not opened";
        return ::testing::AssertionSuccess();
    }

    // The running world as saved ("" when the save fails).
    static std::string Saved(const std::string& name)
    {
        return SaveScenarioFile(name.c_str()) ? scenarioworld::ReadBytes(name) : "";
    }

    // Saves the running world, loads that file and saves again: the two
    // saves must be the same bytes.
    void ExpectRoundTrip()
    {
        const std::string first = Saved("first.sav");
        ASSERT_FALSE(first.empty());
        ASSERT_TRUE(LoadScenarioFile("first.sav"));
        const std::string second = Saved("second.sav");
        EXPECT_EQ(second.size(), first.size());
        if (second != first) {
            size_t at = 0;
            while (at < first.size() && at < second.size() && first[at] == second[at])
                ++at;
            ADD_FAILURE() << "the saves part at byte " << at << " of " << first.size();
        }
    }

    int Main(std::vector<std::string> arguments)
    {
        return RunProgramCaptured(std::move(arguments), console);
    }

    StartupCalls savedCalls;
    std::string console;
};

TEST_F(DemoScenarioTest, TheOpenedScenarioSavesLoadsAndSavesToTheSameBytes)
{
    for (const char* name : {"duel", "large"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Open(Copy(name)));
        ExpectRoundTrip();
        ShutdownWorld();
    }
}

// Ten game minutes into large, stopped in the middle of the movement phase
// of a cycle, with events queued; then, in the loaded world, in the middle of
// the pair pass (where most passes of a cycle lie), between a pair's two
// units. Under the sanitizers, many times slower, the stops are those of the
// opened scenario's first cycle, before its mission scans (half a minute
// there); no run comes first, whose change of compression, still queued,
// a load drops.
TEST_F(DemoScenarioTest, LargeTenGameMinutesOnSavesLoadsAndSavesToTheSameBytes)
{
    ASSERT_TRUE(Open(Copy("large")));
    if (!UNDER_SANITIZERS) {
        HeadlessOptions options;
        options.unpaced = true;
        options.gameSeconds = 600;
        const HeadlessReport report = RunHeadless(options, "large.scn");
        EXPECT_EQ(report.endTime, 600u);
    }
    while (gArena->GetPhase() != Arena::PHASE_MOVE)
        HeadlessPass();
    for (int unit = 0; unit < 400; ++unit)
        HeadlessPass();
    ASSERT_EQ(gArena->GetPhase(), Arena::PHASE_MOVE);
    ASSERT_NE(gArena->GetUnitCursor(), nullptr);
    ASSERT_FALSE(gArena->Queue().IsEmpty());
    ExpectRoundTrip();

    while (gArena->GetPhase() != Arena::PHASE_PAIRS)
        HeadlessPass();
    for (int pair = 0; pair < 20000 && gArena->GetPhase() == Arena::PHASE_PAIRS; ++pair)
        HeadlessPass();
    ASSERT_EQ(gArena->GetPhase(), Arena::PHASE_PAIRS);
    ASSERT_NE(gArena->GetPassCursorA(), nullptr);
    ASSERT_NE(gArena->GetPassCursorB(), nullptr);
    ASSERT_FALSE(gArena->Queue().IsEmpty());
    ExpectRoundTrip();
}

// The frigate's ASW patrol pings with its sonar, holds the submarine and
// attacks it: torpedoes are launched (attack executions, weapons run at
// their target), hit and sink the submarine within the hour. The run is
// unpaced (its clock never waits, so the machine's speed changes nothing)
// and seeded: without --seed the generator takes the calendar's seconds,
// and on about 2 seeds in 100 the submarine is still afloat after the hour.
TEST_F(DemoScenarioTest, TheDuelRunPrintsItsSummaryWithAnEngagement)
{
    const std::string file = Copy("duel");
    ASSERT_EQ(Main({"--headless", "--compression=1800", "--game-time=3600", "--unpaced", "--seed=48", file}),
              ExitCode::NORMAL)
        << console;
    EXPECT_NE(console.find("game time: 0 -> 3600"), std::string::npos) << console;
    EXPECT_NE(console.find("side 1 Varn: units 1 -> 1"), std::string::npos) << console;
    const size_t events = console.find("events by type:");
    ASSERT_NE(events, std::string::npos) << console;
    const std::string byType = console.substr(events, console.find('\n', events) - events);
    for (const char* code : {" 0x06 new unit=", " 0x0d attack execution=", " 0x09 weapon target=", " 0x0a multi action="})
        EXPECT_NE(byType.find(code), std::string::npos) << code << " in " << byType;
    // The weather alarm (0x46) fires at 900, 1800 and 2700 s.
    const size_t alarm = byType.find(" 0x46");
    ASSERT_NE(alarm, std::string::npos) << byType;
    const size_t count = byType.find('=', alarm);
    ASSERT_NE(count, std::string::npos) << byType;
    EXPECT_EQ(std::atoi(byType.c_str() + count + 1), 3) << byType;
    EXPECT_NE(console.find("side 2 Osterholm: units 1 -> 0"), std::string::npos) << console;
    EXPECT_NE(console.find(", lost 1,"), std::string::npos) << console;
}

}  // namespace
