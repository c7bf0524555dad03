// HeadlessProgramTest.cpp: main with "--headless" over a saved file of a
// small world: the run, its summary, the save at the end, exit code 0; the
// reports, the seed that repeats a run, the files refused, and Ctrl-C sent
// to a child run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/ProgramMain.h"
#include "core/AllocationCheck.h"
#include "core/CoreCalls.h"
#include "core/ResourceLoader.h"
#include "core/StreamFields.h"
#include "mapwin/FormationLayout.h"
#include "mapwin/ZoomwinLayout.h"
#include "missions/VictoryCheckEvent.h"
#include "simulation/ScenarioFileWorld.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "windows/Interface.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLayoutRecord.h"
#include "RunProgramCaptured.h"
#include "support/CutBuffer.h"
#include "support/WindowsCallsGroups.h"

namespace {

// An event of a code no class has, as a damaged file would hold one.
class UnknownCodeEvent : public Event {
public:
    bool HandleEvent() override { return false; }
    bool Load(std::istream&) override { return false; }
    void Save(std::ostream& out) const override
    {
        SaveField(out, uint8_t{0xFE});
        SaveField(out, uint32_t{600});
    }
};

class HeadlessProgramTest : public scenarioworld::ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        savedCalls = SimulationCallsSeam().Get();
        const std::string data = TESSARN_DATA_DIR;
        scenarioworld::WriteBytes("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + data +
                                                      "/RESOURCE\nAnnexDir " + data + "/ANNEX/\nMapDir " + data +
                                                      "/MAPS/\n");
    }
    void TearDown() override
    {
        RemoveOutOfMemoryHandler();
        SimulationCallsSeam().Set(savedCalls);
        delete TheResourceLoader;
        TheResourceLoader = nullptr;
        ScenarioFileWorld::TearDown();
    }

    // main over the arguments after the program name, with its standard
    // output in console and its standard error in errors.
    int Main(std::vector<std::string> arguments)
    {
        return RunProgramCaptured(std::move(arguments), console, &errors);
    }

    static std::vector<std::string> LinesOf(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::vector<std::string> Lines() const { return LinesOf(console); }

    // The summary lines that stay the same when a run is repeated: all but
    // the wall time and the speed.
    std::vector<std::string> RepeatableSummary() const
    {
        std::vector<std::string> kept;
        for (const std::string& line : Lines()) {
            if (line.rfind("wall seconds: ", 0) != 0 && line.rfind("game seconds per wall second: ", 0) != 0)
                kept.push_back(line);
        }
        return kept;
    }

    SimulationCalls savedCalls;
    std::string console;
    std::string errors;
};

// The line of the summary that begins with `key`, or "".
std::string LineOf(const std::vector<std::string>& lines, const std::string& key)
{
    for (const std::string& line : lines) {
        if (line.rfind(key, 0) == 0)
            return line;
    }
    return "";
}

TEST_F(HeadlessProgramTest, RunsTheFilePrintsTheSummarySavesAndEndsWith0)
{
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    ShutdownWorld();   // the program builds its own

    ASSERT_EQ(Main({"--headless", "--unpaced", "--game-time=120", "--seed=7", "--save=end.sav", "start.sav"}),
              ExitCode::NORMAL)
        << console;
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 15u) << console;
    const std::vector<std::string> summary(lines.end() - 15, lines.end());
    EXPECT_EQ(summary[0], "scenario: start.sav");
    EXPECT_EQ(summary[1], "seed: 7");
    EXPECT_EQ(summary[2], "game time: 0 -> 120");
    EXPECT_EQ(summary[3], "compression: 1800 unpaced");
    EXPECT_EQ(summary[6].rfind("events handled: ", 0), 0u);
    EXPECT_EQ(summary[8].rfind("side 1 Blue: units 2 -> 2, weapons 0 -> 0, lost 0, contacts ", 0), 0u);
    EXPECT_EQ(summary[9].rfind("side 1 Blue moved: units 0, nm 0.0 (sailed 0.0, flown 0.0), path points 0, ", 0),
              0u);
    EXPECT_EQ(summary[10].rfind("side 1 Blue victory: ", 0), 0u);
    EXPECT_EQ(summary[11].rfind("side 2 Red: units 1 -> 1, weapons 0 -> 0, lost 0, contacts ", 0), 0u);
    EXPECT_EQ(summary[12].rfind("side 2 Red moved: units 0, ", 0), 0u);
    EXPECT_EQ(summary[13].rfind("side 2 Red victory: ", 0), 0u);
    // Where the save went, in full.
    EXPECT_EQ(summary[14], "saved: " + (std::filesystem::current_path() / "end.sav").string());
    EXPECT_EQ(errors, "");
    EXPECT_EQ(gArena, nullptr);   // shut down

    // The game saved at the end opens at the time the run reached.
    gAdmin = new ScenarioAdmin;
    ASSERT_EQ(::BuildWorld(), ExitCode::NORMAL);
    ASSERT_TRUE(LoadScenarioFile("end.sav"));
    EXPECT_EQ(gArena->GetGameTime().Get(), 120u);
}

// The window records of a game saved with a screen (the log, the Order of
// Battle window, the overview, a zoom window and a formation window) are
// read and dropped
// without one: the game runs.
bool SaveWithWindowRecords(std::ostream& out)
{
    LayoutRecord log;
    log.type = WINDOW_MESSAGE_LOG;
    log.text = "Saved with a screen.\n";
    LayoutRecord orderOfBattle;
    orderOfBattle.type = WINDOW_ORDER_OF_BATTLE;
    orderOfBattle.rect = LayoutRect{100, 60, 400, 300};
    WriteLayoutRecord(out, log);
    WriteLayoutRecord(out, orderOfBattle);
    for (const uint16_t type : {WINDOW_MAIN_ZOOM, uint16_t{1003}}) {
        auto zoom = std::make_shared<ZoomwinRecord>();
        zoom->width = 300;
        zoom->height = 200;
        zoom->shownArea = XYRect(0, 2000, 3000, 0);
        zoom->drawingArea = XYRect(2, 40, 298, 198);
        zoom->title = "Zoom Window 4";
        LayoutRecord record;
        record.type = type;
        record.mapValues = zoom;
        WriteLayoutRecord(out, record);
    }
    auto formation = std::make_shared<FormationRecord>();
    formation->width = 300;
    formation->height = 200;
    formation->shownArea = XYRect(0, 2000, 3000, 0);
    formation->drawingArea = XYRect(2, 40, 298, 198);
    formation->title = "Formation Window 1";
    formation->rings[0] = 4000;
    LayoutRecord record;
    record.type = WINDOW_FORMATION_FIRST;
    record.mapValues = formation;
    WriteLayoutRecord(out, record);
    out << std::string(Scen2ui::LAYOUT_END_SIZE, '\0');
    return static_cast<bool>(out);
}

TEST_F(HeadlessProgramTest, AGameSavedWithWindowsRunsWithoutAScreen)
{
    // The scenario hooks come back at the end (the run installs its own).
    const Seam<CoreCalls>::Override previous(CoreCallsSeam(), CoreCallsSeam().Get());
    bool saved = false;
    {
        CoreCalls hooks = CoreCallsSeam().Get();
        hooks.saveWindowLayout = &SaveWithWindowRecords;
        const Seam<CoreCalls>::Override withRecords(CoreCallsSeam(), hooks);
        saved = SaveScenarioFile("windows.sav");
    }
    ASSERT_TRUE(saved);
    ShutdownWorld();

    // The zoom and formation windows' readers are the program's own to
    // install.
    int code = 0;
    {
        const WindowsCalls installed = WindowsCallsSeam().Get();
        const Seam<WindowsCalls>::Override noReaders(WindowsCallsSeam(),
                                                     WithoutFormationLayout(WithoutZoomLayout(installed)));
        code = Main({"--headless", "--unpaced", "--game-time=60", "windows.sav"});
    }
    EXPECT_EQ(code, ExitCode::NORMAL) << console;
    EXPECT_EQ(LineOf(Lines(), "scenario: "), "scenario: windows.sav");
}

TEST_F(HeadlessProgramTest, ASaveThatFailsEndsWith1AfterTheSummary)
{
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    ShutdownWorld();
    EXPECT_EQ(Main({"--headless", "--unpaced", "--game-time=15", "--save=no/such/folder/end.sav", "start.sav"}),
              ExitCode::START_FAILED);
    EXPECT_NE(console.find("game time: 0 -> 15"), std::string::npos) << console;
    // The file asked for is named, not the hidden temporary, and only once:
    // the save's error box used to repeat the cause on standard error.
    EXPECT_NE(console.find("The game could not be saved to \"no/such/folder/end.sav\".\n"
                           "no/such/folder/end.sav: No such file or directory\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(errors.find("No such file or directory"), std::string::npos) << errors;
}

// A stream that fails in the arena section, at or before the victory check's
// record, as a disk filling there does: the run used to end with the
// record's fatal report and exit code 100, leaving the temporary behind.
TEST_F(HeadlessProgramTest, ASaveFailingInARecordEndsWith1WithTheCause)
{
    auto* check = new VictoryCheckEvent;
    check->SetDueTime(0x0BADF00D);
    gArena->Queue().Add(check);
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    const std::string bytes = scenarioworld::ReadBytes("start.sav");
    const size_t checkAt = bytes.find(std::string("\x4A\x0D\xF0\xAD\x0B", 5));
    ASSERT_NE(checkAt, std::string::npos);
    ShutdownWorld();
    std::optional<CutSaves> cut(std::in_place, checkAt + 2);
    const int code = Main({"--headless", "--unpaced", "--game-time=15", "--save=end.sav", "start.sav"});
    cut.reset();
    EXPECT_EQ(code, ExitCode::START_FAILED) << console;
    // The run moves the record a little; the cut lands in it or before it,
    // in the arena section, where the record's fatal report was reached.
    const std::string report = "The game could not be saved to \"end.sav\".\n";
    const size_t at = console.find(report);
    ASSERT_NE(at, std::string::npos) << console;
    const std::string cause = console.substr(at + report.size(), console.find('\n', at + report.size()) - at - report.size());
    EXPECT_TRUE(cause == "the arena section could not be written" || cause.rfind("VictoryCheckEvent::Save", 0) == 0)
        << cause;
    EXPECT_EQ(console.find("Fatal Error"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ScenarioSaveTemporary("end.sav")));
    EXPECT_FALSE(std::filesystem::exists("end.sav"));
}

TEST_F(HeadlessProgramTest, AMissingFileEndsWith1WithTheSystemText)
{
    ShutdownWorld();
    EXPECT_EQ(Main({"--headless", "--unpaced", "absent.sav"}), ExitCode::START_FAILED);
    EXPECT_NE(console.find("The scenario or saved game \"absent.sav\" could not be opened.\n"
                           "absent.sav: No such file or directory\n"),
              std::string::npos)
        << console;
}

TEST_F(HeadlessProgramTest, AFatalReportWhileTheFileLoadsRefusesItWith1Not100)
{
    gArena->Queue().Add(new UnknownCodeEvent);
    ASSERT_TRUE(SaveScenarioFile("damaged.sav"));
    ShutdownWorld();
    EXPECT_EQ(Main({"--headless", "--unpaced", "damaged.sav"}), ExitCode::START_FAILED);
    EXPECT_NE(console.find("The scenario or saved game \"damaged.sav\" could not be opened.\n"
                           "the arena section (from byte "),
              std::string::npos)
        << console;
    EXPECT_NE(console.find(") was refused: Attempted to Load Unknown Event!\n"), std::string::npos) << console;
    EXPECT_EQ(console.find("Fatal Error.  Unable to continue.  Sorry."), std::string::npos);
    // The loader's error report, which no handler showed before, is on standard error.
    EXPECT_NE(errors.find("Attempted to Load Unknown Event!"), std::string::npos) << errors;
}

TEST_F(HeadlessProgramTest, GameMessagesArePrintedWithVerboseOnly)
{
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    ShutdownWorld();
    for (const bool verbose : {false, true}) {
        std::vector<std::string> arguments = {"--headless", "--unpaced", "--game-time=15", "start.sav"};
        if (verbose)
            arguments.insert(arguments.begin(), "--verbose");
        ASSERT_EQ(Main(arguments), ExitCode::NORMAL) << console;
        EXPECT_EQ(console.find("Done Loading Scenario.\n") != std::string::npos, verbose) << console;
    }
}

TEST_F(HeadlessProgramTest, ARunIsRepeatedWithTheSeedItPrints)
{
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    ShutdownWorld();
    ASSERT_EQ(Main({"--headless", "--unpaced", "--game-time=600", "start.sav"}), ExitCode::NORMAL) << console;
    const std::string seedLine = LineOf(Lines(), "seed: ");
    ASSERT_NE(seedLine, "") << console;
    const std::vector<std::string> first = RepeatableSummary();

    const std::string seed = seedLine.substr(std::string("seed: ").size());
    ASSERT_EQ(Main({"--headless", "--unpaced", "--game-time=600", "--seed=" + seed, "start.sav"}), ExitCode::NORMAL);
    EXPECT_EQ(RepeatableSummary(), first);
}

TEST_F(HeadlessProgramTest, FilesThatCannotBeRunAreRefusedBeforeTheRun)
{
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    ShutdownWorld();
    ASSERT_EQ(mkfifo("pipe.scn", 0600), 0);
    std::filesystem::create_directory("folder.scn");
    const std::string original = scenarioworld::ReadBytes("start.sav");
    struct Row {
        std::vector<std::string> arguments;
        const char* says;
    };
    const Row rows[] = {
        // A named pipe held the open for ever.
        {{"pipe.scn"}, "pipe.scn: not a regular file"},
        {{"folder.scn"}, "folder.scn: not a regular file"},
        // The save went over the scenario being run.
        {{"--save=start.sav", "start.sav"}, "The game would be saved over the file being run, \"start.sav\""},
        {{"--save=./START.SAV", "start.sav"}, "The game would be saved over the file being run"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> arguments = row.arguments;
        arguments.insert(arguments.begin(), {"--headless", "--unpaced", "--game-time=15"});
        SCOPED_TRACE(arguments.back());
        EXPECT_EQ(Main(arguments), ExitCode::START_FAILED);
        EXPECT_NE(console.find(row.says), std::string::npos) << console;
        EXPECT_EQ(console.find("game time: "), std::string::npos);   // no run
    }
    EXPECT_EQ(scenarioworld::ReadBytes("start.sav"), original);
}

// A save onto a file the program itself reads or writes is refused before
// the run, however the path is spelt and whether the file is there yet: it
// used to replace the INI file or the palette file with a saved game, and
// the next start failed. The resource and annex folders here hold links to
// the data set's files, so that a save that went through would replace a
// link and not the data set.
TEST_F(HeadlessProgramTest, ASaveOntoTheProgramsOwnFilesIsRefusedBeforeTheRun)
{
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    ShutdownWorld();
    const std::string data = TESSARN_DATA_DIR;
    for (const char* folder : {"RESOURCE", "ANNEX"}) {
        std::filesystem::create_directory(std::string("own") + folder);
        for (const auto& entry : std::filesystem::directory_iterator(data + "/" + folder))
            std::filesystem::create_symlink(entry.path(), std::string("own") + folder + "/" +
                                                              entry.path().filename().string());
    }
    std::filesystem::create_directory("RESOURCE");   // where the INI file's template is looked for
    scenarioworld::WriteBytes("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 ownRESOURCE\nAnnexDir ownANNEX\\\n"
                                              "MapDir " + data + "/MAPS/\n");
    scenarioworld::WriteBytes("missnoun.txt", "Anvil Beacon\n");
    const std::string ini = scenarioworld::ReadBytes("tessarn3.ini");
    struct Row {
        const char* save;
        const char* what;
    };
    const Row rows[] = {
        {"tessarn3.ini", "the INI file in use"},
        {"./TESSARN3.INI", "the INI file in use"},
        {"RESOURCE\\default.ini", "the template of the INI file"},
        {"default.pal", "the palette file"},   // not there until the first exit
        {"Pal.bin", "the file of the default palettes"},
        {"ownRESOURCE/TEXT.RES", "a resource file"},
        {"ownresource/text.res", "a resource file"},
        {"missnoun.txt", "a mission name word list"},
        {"missadj.txt", "a mission name word list"},
        {"ownANNEX/ship.dat", "an annex file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.save);
        EXPECT_EQ(Main({"--headless", "--unpaced", "--game-time=15", std::string("--save=") + row.save, "start.sav"}),
                  ExitCode::START_FAILED);
        EXPECT_NE(console.find(std::string("The game would be saved over ") + row.what + ", \"" + row.save +
                               "\"; --save must name another file.\n"),
                  std::string::npos)
            << console;
        EXPECT_EQ(console.find("game time: "), std::string::npos);   // no run
    }
    EXPECT_EQ(scenarioworld::ReadBytes("tessarn3.ini"), ini);
    EXPECT_EQ(scenarioworld::ReadBytes("missnoun.txt"), "Anvil Beacon\n");
    for (const char* made : {"default.pal", "Pal.bin", "pal.bin", "RESOURCE/default.ini", "missadj.txt"})
        EXPECT_FALSE(std::filesystem::exists(made)) << made;
    EXPECT_TRUE(std::filesystem::is_symlink("ownRESOURCE/TEXT.RES"));
    EXPECT_TRUE(std::filesystem::is_symlink("ownANNEX/ship.dat"));

    // Another name in those folders is saved.
    EXPECT_EQ(Main({"--headless", "--unpaced", "--game-time=15", "--save=ownRESOURCE/end.sav", "start.sav"}),
              ExitCode::NORMAL)
        << console;
    EXPECT_TRUE(std::filesystem::exists("ownRESOURCE/end.sav"));
}

// A second --save is refused with the usage before anything runs: it used
// to replace the first without a word.
TEST_F(HeadlessProgramTest, ASecondSaveIsRefusedBeforeTheRun)
{
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    ShutdownWorld();
    EXPECT_EQ(Main({"--headless", "--unpaced", "--game-time=15", "--save=a.sav", "--save=b.sav", "start.sav"}),
              ExitCode::USAGE);
    EXPECT_EQ(Lines().at(0), "The option --save was given twice (--save=a.sav and --save=b.sav); give it once.");
    EXPECT_FALSE(std::filesystem::exists("a.sav"));
    EXPECT_FALSE(std::filesystem::exists("b.sav"));
}

// main run in a child process with its output in files, to which the test
// sends a signal once the scenario is loaded.
class ChildRun {
public:
    explicit ChildRun(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "Tessarn3");
        // No output of an earlier child may pass for this one's.
        std::filesystem::remove("child.out");
        std::filesystem::remove("child.err");
        std::fflush(stdout);
        std::fflush(stderr);
        pid_ = fork();
        if (pid_ != 0)
            return;
        if (std::freopen("child.out", "w", stdout) == nullptr || std::freopen("child.err", "w", stderr) == nullptr)
            _exit(99);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        const int code = RunProgram(static_cast<int>(argv.size()), argv.data());
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(code);
    }
    ~ChildRun()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    bool Started() const { return pid_ > 0; }

    // Waits, at most a minute, until the child's standard output holds `text`.
    bool WaitForOutput(const std::string& text) const
    {
        for (int tries = 0; tries < 6000; ++tries) {
            if (scenarioworld::ReadBytes("child.out").find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void Signal(int number) const { kill(pid_, number); }

    // The exit code, once the child has ended (at most a minute); -1 when it
    // did not end, minus the signal's number when one ended it.
    int Wait()
    {
        for (int tries = 0; tries < 6000; ++tries) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

// SIGTERM ends it with 143: it used to give 130, as Ctrl-C does.
TEST_F(HeadlessProgramTest, AStopSignalStopsTheRunPrintsTheSummarySavesAndEndsWith130Or143)
{
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    ShutdownWorld();
    for (const auto& [number, code] : {std::pair{SIGINT, ExitCode::INTERRUPTED}, {SIGTERM, ExitCode::TERMINATED}}) {
        SCOPED_TRACE(number);
        std::filesystem::remove("end.sav");
        // Paced at one game second per second: it would run for a day.
        ChildRun child({"--headless", "--verbose", "--compression=1", "--game-time=86400", "--save=end.sav",
                        "start.sav"});
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.WaitForOutput("Done Loading Scenario.\n"));
        child.Signal(number);
        EXPECT_EQ(child.Wait(), code)
            << scenarioworld::ReadBytes("child.out") << scenarioworld::ReadBytes("child.err");
        const std::vector<std::string> lines = LinesOf(scenarioworld::ReadBytes("child.out"));
        EXPECT_NE(LineOf(lines, "interrupted: stopped by a signal before game time 86400"), "");
        EXPECT_NE(LineOf(lines, "side 2 Red: "), "");
        EXPECT_NE(LineOf(lines, "saved: "), "");
        // The game saved opens at the game time the summary gives.
        const std::string reached = LineOf(lines, "game time: 0 -> ");
        ASSERT_NE(reached, "");
        gAdmin = new ScenarioAdmin;
        ASSERT_EQ(::BuildWorld(), ExitCode::NORMAL);
        ASSERT_TRUE(LoadScenarioFile("end.sav"));
        EXPECT_EQ(std::to_string(gArena->GetGameTime().Get()), reached.substr(std::string("game time: 0 -> ").size()));
        ShutdownWorld();
    }
}

}  // namespace
