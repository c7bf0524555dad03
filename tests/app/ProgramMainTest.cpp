// ProgramMainTest.cpp: the world objects of start-up and their shutdown, the
// command-line file, the VESA mode, the out-of-memory handler, and the exits
// of main that come before the INI file.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppFills.h"
#include "app/ProgramMain.h"
#include "core/AllocationCheck.h"
#include "core/ConfigurationFileIO.h"
#include "core/Event.h"
#include "core/ResourceLoader.h"
#include "core/ScenarioAdmin.h"
#include "missions/Side.h"
#include "simulation/Arena.h"
#include "simulation/IniFile.h"
#include "simulation/TourClock.h"
#include "support/ExitCapture.h"
#include "support/Sanitizers.h"
#include "RunProgramCaptured.h"
#include "support/TempTree.h"
#include "world/Environment.h"
#include "world/Game2UI2.h"
#include "world/Map.h"
#include "world/Navigator.h"

namespace {

// Runs main over the arguments after the program name; the exit code, with
// standard output in `output`.
int Main(std::vector<std::string> arguments, std::string& output)
{
    const int result = RunProgramCaptured(std::move(arguments), output);
    ShutdownWorld();
    ResetArenaStepState();
    return result;
}

TEST(VesaModeTest, VideoModesGiveTheirVesaModes)
{
    struct Row {
        uint16_t videoMode;
        bool xga;
        uint16_t vesa;
    };
    const Row rows[] = {{101, false, 0x101}, {103, false, 0x103}, {104, false, 0x101}, {105, false, 0x105},
                        {107, false, 0x107}, {107, true, 0x8107}, {0, false, 0x101},   {104, true, 0x8101}};
    for (const Row& row : rows)
        EXPECT_EQ(VesaModeOf(row.videoMode, row.xga), row.vesa) << row.videoMode << " " << row.xga;
}

TEST(WorldObjectsTest, BuildWorldMakesEachObjectAndTheWeatherAlarm)
{
    ResetArenaStepState();
    ASSERT_EQ(BuildWorld(), ExitCode::NORMAL);
    ASSERT_NE(gMap, nullptr);
    ASSERT_NE(gArena, nullptr);
    ASSERT_NE(gNavigator, nullptr);
    ASSERT_NE(gEnvironment, nullptr);
    EXPECT_NE(gArena->Queue().FindNextOfType(nullptr, EventCode::ALARM), nullptr);
    ShutdownWorld();
    ResetArenaStepState();
}

TEST(WorldObjectsTest, ShutdownTwiceDeletesNothingTheSecondTime)
{
    ResetArenaStepState();
    gAdmin = new ScenarioAdmin;
    ASSERT_EQ(BuildWorld(), ExitCode::NORMAL);
    ShutdownWorld();
    EXPECT_EQ(gEnvironment, nullptr);
    EXPECT_EQ(gNavigator, nullptr);
    EXPECT_EQ(gArena, nullptr);
    EXPECT_EQ(gMap, nullptr);
    EXPECT_EQ(TheResourceLoader, nullptr);
    EXPECT_EQ(gAdmin, nullptr);
    ShutdownWorld();   // a double delete would fail under the sanitizers
    EXPECT_EQ(gArena, nullptr);
    ResetArenaStepState();
}

TEST(WorldObjectsTest, EachSidesZoneListIsTheSidesOwnAndZeroIsThePlayers)
{
    ResetArenaStepState();
    ASSERT_EQ(BuildWorld(), ExitCode::NORMAL);
    InstallStartupSeams(false);
    SideManager& sides = gArena->GetSideManager();
    sides.AddSide(new Side("Blue", 1));
    sides.AddSide(new Side("Red", 2));
    sides.SetPlayerSide(sides.GetSide(2));
    EXPECT_EQ(Game2UI2::GetThreatZoneList(1), sides.GetSide(1)->GetThreatZones());
    EXPECT_EQ(Game2UI2::GetThreatZoneList(2), sides.GetSide(2)->GetThreatZones());
    EXPECT_EQ(Game2UI2::GetThreatZoneList(0), sides.GetSide(2)->GetThreatZones());
    EXPECT_EQ(Game2UI2::GetThreatZoneList(9), nullptr);
    EXPECT_EQ(Game2UI2::GetCurrentSideID(), 2);
    EXPECT_NE(sides.GetSide(1)->GetThreatZones(), nullptr);
    ShutdownWorld();
    EXPECT_EQ(Game2UI2::GetThreatZoneList(1), nullptr);   // the lists went with the sides
    ResetArenaStepState();
}

// The working directory is a scratch folder; the scenario folder is "scen\".
class CommandLineFileTest : public InTempTree {
protected:
    void SetUp() override
    {
        InTempTree::SetUp();
        saved = gIniSettings.scenarioDir;
        gIniSettings.scenarioDir = "scen\\";
        tree.File("here.scn", "x");
        tree.File("both.scn", "x");
        tree.File("scen/both.scn", "x");
        tree.File("scen/demo.scn", "x");
        tree.Folder("folder");
        tree.File("scen/folder", "x");
        tree.Folder("scen/nested");
    }
    void TearDown() override
    {
        gIniSettings.scenarioDir = saved;
        InTempTree::TearDown();
    }
    std::string saved;
};

TEST_F(CommandLineFileTest, TheNameIsLookedUpHereThenInTheScenarioFolder)
{
    struct Row {
        const char* name;
        const char* path;
    };
    const Row rows[] = {
        {"", ""},
        {"here.scn", "here.scn"},
        {"both.scn", "both.scn"},
        {"demo.scn", "scen\\demo.scn"},   // only in the scenario folder
        {"folder", "scen\\folder"},       // a folder here: the scenario folder's file
        {"nested", ""},                   // a folder there too
        {"missing.scn", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ResolveCommandLineScenario(row.name), row.path) << row.name;
    EXPECT_EQ(ResolveCommandLineScenario(nullptr), "");
}

TEST_F(CommandLineFileTest, NothingToOpenAnswersFalse)
{
    EXPECT_FALSE(OpenCommandLineScenario(""));
    EXPECT_FALSE(OpenCommandLineScenario("missing.scn"));
    EXPECT_FALSE(OpenCommandLineScenario("nested"));
}

// The sample resource files under a loader of their own, installed as
// TheResourceLoader, with one text block cached and held by nobody.
class OutOfMemoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string ini = tree.root + "/resources.ini";
        std::ofstream(ini) << "[Tessarn3]\nResDirCount 1\nResDir1 " TESSARN_DATA_DIR "/RESOURCE\n";
        ConfigurationFileIO file(ini.c_str());
        TheResourceLoader = new ResourceLoader(file);
        ASSERT_NE(TheResourceLoader->Get(UNKNOWN_CONTACT_TEXT), nullptr);
        TheResourceLoader->Free(UNKNOWN_CONTACT_TEXT);
    }
    void TearDown() override
    {
        RemoveOutOfMemoryHandler();
        ShutdownWorld();
        ResetArenaStepState();
    }

    // Runs the code; the exit code (-1: it returned) and standard output.
    int Run(const std::function<void()>& code)
    {
        ExitCapture capture;
        testing::internal::CaptureStdout();
        const int result = capture.Run(code);
        console = testing::internal::GetCapturedStdout();
        return result;
    }

    static constexpr int32_t UNKNOWN_CONTACT_TEXT = 0x7B00AE;
    TempTree tree;
    std::string console;
};

TEST_F(OutOfMemoryTest, ThePurgeFreesTheBlocksNobodyHoldsOnce)
{
    EXPECT_TRUE(PurgeResourceCache());
    EXPECT_FALSE(PurgeResourceCache());
    EXPECT_NE(TheResourceLoader, nullptr);
    ShutdownWorld();
    EXPECT_FALSE(PurgeResourceCache());   // no loader
}

TEST_F(OutOfMemoryTest, TheLastResortShutsTheWorldDownAndEndsWithCode1)
{
    ResetArenaStepState();
    gAdmin = new ScenarioAdmin;
    ASSERT_EQ(BuildWorld(), ExitCode::NORMAL);
    EXPECT_EQ(Run([] { OutOfMemoryExit(); }), 1);
    EXPECT_EQ(console, "OUT OF MEMORY - TESSARN2 TERMINATED\n");
    EXPECT_EQ(TheResourceLoader, nullptr);
    EXPECT_EQ(gArena, nullptr);
    EXPECT_EQ(gAdmin, nullptr);
}

#if !defined(TESSARN_UNDER_SANITIZERS)
// A real failed allocation (the sanitizers' allocator reports it instead of
// calling the handler): the purge frees the cached block and the allocation
// is tried again; the second failure finds nothing to free and ends the
// program.
TEST_F(OutOfMemoryTest, AFailedAllocationPurgesRetriesAndEnds)
{
    InstallOutOfMemoryHandler(&PurgeResourceCache, &OutOfMemoryExit);
    EXPECT_EQ(Run([] {
                  const size_t huge = static_cast<size_t>(1) << 62;
                  char* volatile block = new char[huge];
                  delete[] block;
              }),
              1);
    EXPECT_EQ(console, "OUT OF MEMORY - TESSARN2 TERMINATED\n");
    EXPECT_EQ(TheResourceLoader, nullptr);
}
#endif

TEST(ProgramExitTest, ABadHeadlessValueShowsTheHelpAndEndsWith2)
{
    for (const char* bad : {"--compression=7", "--game-time=x", "--frobnicate"}) {
        std::string output;
        EXPECT_EQ(Main({"--headless", bad, "demo.scn"}, output), ExitCode::USAGE) << bad;
        EXPECT_EQ(output.rfind(std::string("Unknown option or bad value: ") + bad + "\n", 0), 0u) << output;
        EXPECT_NE(output.find("--compression=N"), std::string::npos);
        EXPECT_NE(output.find("--save=PATH"), std::string::npos);
    }
}

TEST(ProgramExitTest, ASecondFileNameShowsTheUsageAndEndsWith2)
{
    std::string output;
    EXPECT_EQ(Main({"--headless", "duel.scn", "large.scn"}, output), ExitCode::USAGE);
    EXPECT_EQ(output.rfind("Only one scenario or saved game can be run: \"duel.scn\" and \"large.scn\" were "
                           "named\nUsage: Tessarn3 [options] FILE\n",
                           0),
              0u)
        << output;
}

// The tour clock's pipe is opened before anything starts: a path that does
// not open ends the start as a command line that cannot be run, naming the
// path and the cause; with "--headless" it is refused with the usage.
TEST(ProgramExitTest, ATourClockThatCannotBeUsedEndsWith2)
{
    struct Row {
        std::vector<std::string> arguments;
        const char* says;
    };
    const Row rows[] = {
        {{"--tour-clock=/nonexistent/tour.fifo"},
         "--tour-clock: the pipe could not be opened: /nonexistent/tour.fifo: No such file or directory\n"},
        {{"--tour-clock=/", "demo.scn"}, "--tour-clock: the pipe could not be opened: /: Is a directory\n"},
        {{"--headless", "--tour-clock=/tmp", "demo.scn"},
         "--tour-clock is for a run with windows and cannot be used with --headless\nUsage: Tessarn3"},
    };
    for (const Row& row : rows) {
        std::string output;
        EXPECT_EQ(Main(row.arguments, output), ExitCode::USAGE) << row.says;
        EXPECT_EQ(output.rfind(row.says, 0), 0u) << output;
    }
    EXPECT_EQ(GetTourClock(), nullptr);
}

// "--help" asks for the list and ends well (it used to end with 2, as
// "-?" does, which keeps its code).
TEST(ProgramExitTest, HelpShowsTheFormAndListsTheOptionsAndEndsWith0)
{
    std::string output;
    EXPECT_EQ(Main({"--help"}, output), ExitCode::NORMAL);
    EXPECT_EQ(output.rfind("Usage: Tessarn3 [options] FILE\n", 0), 0u) << output;
    for (const char* option : {"--headless", "--compression=N", "--game-time=S", "--unpaced", "--seed=N",
                               "--save=PATH", "--tour-clock=PATH", "--verbose", "--help", "-?"})
        EXPECT_NE(output.find(option), std::string::npos) << option;
}

}  // namespace
