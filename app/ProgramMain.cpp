// ProgramMain.cpp: start-up, the run and shutdown of the program.
#include "app/ProgramMain.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>

#include "app/AppFills.h"
#include "app/MainLoop.h"
#include "app/OwnFiles.h"
#include "bridge/InterfaceState.h"
#include "bridge/ScenarioStart.h"
#include "bridge/WindowCalls.h"
#include "bridge/WorldObjects.h"
#include "bridge/sndlink.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/FailureCause.h"
#include "core/ResourceLoader.h"
#include "core/ScenarioAdmin.h"
#include "engagement/PairGeometry.h"
#include "platform/Console.h"
#include "platform/Exit.h"
#include "platform/LineFifoReader.h"
#include "platform/Path.h"
#include "platform/StopSignal.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/IniFile.h"
#include "simulation/LoadSeed.h"
#include "simulation/ProgramOptions.h"
#include "simulation/StartupCalls.h"
#include "simulation/StartupIntro.h"
#include "simulation/TourClock.h"
#include "simulation/UserOptions.h"
#include "widgets/DisplayInputSync.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/IdleSignal.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "windows/Interface.h"
#include "windows/MovieMaker.h"
#include "windows/OptionsDialog.h"
#include "windows/WindowsFills.h"

namespace program_main {

// What start-up counts as the interface's own memory, below what is there at
// the start (the memory statistics window shows both).
constexpr uint32_t MEMORY_OF_START = 786432;

// The exit code of a run a stop signal ended in order: 130 after SIGINT
// (Ctrl-C), 143 after SIGTERM, the codes a shell gives a program those
// signals end; 0 when none came.
int ExitCodeOfStop()
{
    if (!platform::StopRequested())
        return ExitCode::NORMAL;
    return platform::StopSignalNumber() == SIGTERM ? ExitCode::TERMINATED : ExitCode::INTERRUPTED;
}

// The cause of a failed open or save, on the line after the report of it.
void PrintFailureCause()
{
    if (!GetFailureCause().empty())
        std::printf("%s\n", GetFailureCause().c_str());
}

// Where the save went, as an absolute path.
std::string SavedPath(const std::string& savePath)
{
    std::error_code ignored;
    const std::filesystem::path absolute =
        std::filesystem::absolute(platform::NativePathForCreate(savePath), ignored);
    return absolute.empty() ? savePath : absolute.lexically_normal().string();
}

// The end save of a run without a screen. The error box of a failed save
// would put its cause on standard error too; the caller prints the failure
// and its cause once, on standard output.
bool SaveWithoutErrorBox(const std::string& savePath)
{
    CoreCalls calls = CoreCallsSeam().Get();
    calls.error = nullptr;
    const Seam<CoreCalls>::Override quiet(CoreCallsSeam(), calls);
    return ui2map::SaveGame(savePath.c_str());
}

// The run without a screen, once the INI file is read. A stop signal (Ctrl-C)
// ends the run at the end of its step; the summary and the save follow as
// after a whole run, and the exit code is then 130 (143 after SIGTERM).
int RunHeadlessProgram(const ProgramOptions& options, const HeadlessOptions& headless)
{
    if (const int code = BuildWorld(); code != ExitCode::NORMAL)
        return code;
    // Like every line of the message log, the user options' lines reach
    // standard output only with --verbose.
    ReportUserOptions();

    const char* const name = options.fileName;
    if (name[0] == '\0') {
        std::printf("No scenario or saved game was named on the command line.\n");
        ShutdownWorld();
        return ExitCode::START_FAILED;
    }
    if (const std::string refusal = RefuseCommandLineFiles(name, headless.savePath); !refusal.empty()) {
        std::printf("%s\n", refusal.c_str());
        ShutdownWorld();
        return ExitCode::START_FAILED;
    }
    const platform::StopSignalCatch stopSignals;
    platform::ClearStopRequest();
    if (!OpenCommandLineScenario(name)) {
        std::printf("The scenario or saved game \"%s\" could not be opened.\n", name);
        PrintFailureCause();
        ShutdownWorld();
        return ExitCode::START_FAILED;
    }
    // The load seeded the generator already; the scenario's set-up may have
    // drawn since, and the summary's seed is the one given.
    if (headless.seedGiven && gArena != nullptr)
        gArena->Generator().SetSeed(headless.seed);

    HeadlessProgress progress;
    if (platform::StandardErrorIsTerminal())
        progress.out = stderr;
    const HeadlessReport report = RunHeadless(headless, name, progress);
    FlushHeadlessReports();
    PrintHeadlessReport(report);

    int code = ExitCodeOfStop();
    if (!headless.savePath.empty()) {
        if (!SaveWithoutErrorBox(headless.savePath)) {
            std::printf("The game could not be saved to \"%s\".\n", headless.savePath.c_str());
            PrintFailureCause();
            code = ExitCode::START_FAILED;
        } else {
            std::printf("saved: %s\n", SavedPath(headless.savePath).c_str());
        }
    }
    std::fflush(stdout);
    ShutdownWorld();
    platform::ClearStopRequest();
    return code;
}

// Sends a pointer image or state to the mouse device, when there is one.
void SendToMouse(int32_t code)
{
    if (UI_INPUT_DEVICE* mouse = Interface::Mouse(); mouse != nullptr) {
        UI_MESSAGE message(code);
        mouse->Event(&message);
    }
}

// The Interface's step of the windowed main loop: a stop signal (Ctrl-C)
// ends the loop as the user's quit does, so that the palette file is written
// and everything is shut down in order.
bool InterfaceStepOrStop()
{
    return Interface::Step() || platform::StopRequested();
}

// A start that ends before the main loop: Allegro closes, then the world
// objects go (the Interface among them), and the code is returned.
int EndBeforeLoop(int code)
{
    std::fflush(stdout);
    StartupCall::ExitAllegro();
    ShutdownWorld();
    return code;
}

// The run with a screen, once the INI file is read and the introduction has
// played: the palette, the Interface, the world objects, the command-line
// file, the main loop, then the palette file, Allegro's exit and shutdown.
// Answers 0, or 130 or 143 when a stop signal ended the main loop.
int RunWindowedProgram(const ProgramOptions& options, uint32_t iniWord, uint16_t videoMode)
{
    // Ctrl-C from here on ends the run in good order: the main loop stops at
    // its first pass (also after a long load), the palette file is written.
    const platform::StopSignalCatch stopSignals;
    platform::ClearStopRequest();
    if (!LoadStartupPalette(gStartupPalette))
        std::printf("The start-up palette (resource 0x10008) is missing or short; the screen starts black.\n");
    const uint16_t vesaMode = VesaModeOf(videoMode, (options.flags & OPTION_XGA) != 0);

    // The display opens in a window with the RunInWindow option, also when
    // the introduction (which sets it for its own mode) was skipped.
    fg_set_run_in_window(IsUserOptionOn(USER_OPTION_RUN_IN_WINDOW) ? 1 : 0);
    gInterface = new (std::nothrow) Interface(vesaMode, gStartupPalette.data());
    if (gInterface == nullptr || Interface::Mouse() == nullptr) {
        std::printf("A mouse was not detected on this system.\n"
                    "A MicroSoft compatible mouse driver is required to play Tessarn3.\n");
        return EndBeforeLoop(ExitCode::NO_MOUSE);
    }
    SendToMouse(UI_POINTER_BUSY);
    if (gInterface->ok == 0) {
        std::printf("Display interface could not be created. Please check your\n"
                    "video device driver, or video mode in the INI file.\n");
        return EndBeforeLoop(ExitCode::NO_DISPLAY);
    }
    gMemoryOfInterface = gMemoryAtStart - MEMORY_OF_START;
    gInterface->animations = static_cast<uint8_t>((iniWord >> 16) & 0xFF);
    gAnimationPersist = static_cast<uint8_t>((iniWord >> 24) & 0xFF);

    if (const int code = BuildWorld(); code != ExitCode::NORMAL)
        return EndBeforeLoop(code);
    SendToMouse(UI_POINTER_NORMAL);
    ReportUserOptions();

    const char* const name = options.fileName;
    bool opened = false;
    if (name[0] != '\0') {
        const std::string refusal = RefuseCommandLineFiles(name, "");
        if (!refusal.empty()) {
            PostToMessageLog(refusal.c_str());
        } else if (!OpenCommandLineScenario(name)) {
            const std::string line = std::string("The scenario or saved game \"") + name + "\" could not be opened.";
            PostToMessageLog(line.c_str());
            if (!GetFailureCause().empty())
                PostToMessageLog(GetFailureCause().c_str());
        } else {
            opened = true;
        }
    }
    // No file named, or the named one did not open: the user picks one.
    if (!opened)
        Scen2ui::StartScenarioSelection();

    RunMainLoop(WorldLoopSteps(&InterfaceStepOrStop));
    const int code = ExitCodeOfStop();
    platform::ClearStopRequest();

    StartupCall::SavePaletteFile(gIniSettings.palette.c_str());
    StartupCall::ExitAllegro();
    ShutdownWorld();
    return code;
}

// The threads of the pair pass for one run of main ("--threads=N"); the
// count found is put back when the run ends.
class RunThreads {
public:
    explicit RunThreads(unsigned threads) : previous(PairGeometry::GetThreadCount())
    {
        PairGeometry::SetThreadCount(threads);
    }
    ~RunThreads() { PairGeometry::SetThreadCount(previous); }
    RunThreads(const RunThreads&) = delete;
    RunThreads& operator=(const RunThreads&) = delete;

private:
    unsigned previous;
};

// The tour clock and the load seed of one run of main, in place while it
// runs and taken away when it returns (a test runs main many times).
class RunClockAndSeed {
public:
    RunClockAndSeed(TourClock* tour, std::optional<uint32_t> seed)
        : previousTour_(SetTourClock(tour)), previousSeed_(GetLoadSeed())
    {
        SetLoadSeed(seed);
    }
    ~RunClockAndSeed()
    {
        SetTourClock(previousTour_);
        SetLoadSeed(previousSeed_);
    }
    RunClockAndSeed(const RunClockAndSeed&) = delete;
    RunClockAndSeed& operator=(const RunClockAndSeed&) = delete;

private:
    TourClock* previousTour_;
    std::optional<uint32_t> previousSeed_;
};

// The idle pipe of one run of main, closed when it returns, with the input
// sync it installed taken away.
class IdlePipe {
public:
    IdlePipe() = default;
    ~IdlePipe()
    {
        IdleSignal::Close();
        IdleSignal::SetInputSync(nullptr);
    }
    IdlePipe(const IdlePipe&) = delete;
    IdlePipe& operator=(const IdlePipe&) = delete;
};

}  // namespace program_main

namespace program_main {

// A run without a screen never waits for a key: nobody may be there.
void SkipConsoleWait() {}

}  // namespace program_main

uint16_t VesaModeOf(uint16_t videoMode, bool xga)
{
    uint16_t vesa = 0x101;
    if (videoMode == 103)
        vesa = 0x103;
    else if (videoMode == 105)
        vesa = 0x105;
    else if (videoMode == 107)
        vesa = 0x107;
    return xga ? static_cast<uint16_t>(vesa | 0x8000) : vesa;
}

int BuildWorld()
{
    switch (CreateWorldObjects()) {
    case WorldObject::NONE: return ExitCode::NORMAL;
    case WorldObject::MAP: return ExitCode::NO_MAP;
    case WorldObject::ARENA: return ExitCode::NO_ARENA;
    case WorldObject::NAVIGATOR: return ExitCode::NO_NAVIGATOR;
    case WorldObject::ENVIRONMENT: return ExitCode::NO_ENVIRONMENT;
    }
    return ExitCode::NORMAL;
}

std::string ResolveCommandLineScenario(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return "";
    std::string path = name;
    if (platform::IsRegularFile(path))
        return path;
    path = gIniSettings.scenarioDir + name;
    return platform::IsRegularFile(path) ? path : "";
}

std::string RefuseCommandLineFiles(const char* name, const std::string& savePath)
{
    // The program's own files first: a saved game over the INI file ends
    // every later start, over the palette file it is read as colours.
    if (!savePath.empty()) {
        if (const std::optional<OwnFile> own = OwnFileAt(savePath))
            return "The game would be saved over " + own->what + ", \"" + savePath +
                   "\"; --save must name another file.";
    }
    if (ResolveCommandLineScenario(name).empty()) {
        const std::string inFolder = gIniSettings.scenarioDir + name;
        for (const std::string& path : {std::string(name), inFolder}) {
            if (platform::FileExists(path) || platform::IsDirectory(path))
                return std::string("The scenario or saved game \"") + name + "\" could not be opened.\n" + path +
                       ": not a regular file";
        }
        return "";   // not there: the open says so
    }
    if (!savePath.empty() && platform::SameFile(ResolveCommandLineScenario(name), savePath))
        return "The game would be saved over the file being run, \"" + savePath +
               "\"; --save must name another file.";
    return "";
}

bool OpenCommandLineScenario(const char* name)
{
    const std::string path = ResolveCommandLineScenario(name);
    if (path.empty()) {
        // Neither the name nor the scenario folder holds the file: the
        // system's reason for the name as given.
        ClearFailureCause();
        const std::string given = name != nullptr ? name : "";
        struct stat status {};
        if (::stat(given.c_str(), &status) != 0)
            NoteFailedPath(given, errno);
        else
            NoteFailureCause(given + ": not a file");
        return false;
    }
    return ui2map::StartScenario(path.c_str(), 0);
}

void ShutdownWorld()
{
    DeleteWorldObjects();
    DeleteAndClear(gInterface);
    DeleteAndClear(TheResourceLoader);
    DeleteAndClear(gAdmin);
    StopMovieMaker();
    sndlink::ShutdownSoundManager();
}

bool PurgeResourceCache()
{
    return TheResourceLoader != nullptr && TheResourceLoader->Purge(0);
}

void OutOfMemoryExit()
{
    StartupCall::SavePaletteFile(gIniSettings.palette.c_str());
    StartupCall::ExitAllegro();
    ShutdownWorld();
    std::printf("OUT OF MEMORY - TESSARN2 TERMINATED\n");
    platform::ExitProgram(ExitCode::START_FAILED);
}

int RunProgram(int argc, char** argv, void (*installScreenCalls)())
{
    ProgramOptions options;
    ParseCommandLine(argc, argv, options);
    HeadlessOptions headless;
    std::string bad;
    if (!ParseHeadlessOptions(argc, argv, headless, bad)) {
        std::printf("%s\n", bad.c_str());
        PrintHeadlessHelp();
        return ExitCode::USAGE;
    }
    if (headless.help) {
        PrintHeadlessHelp();
        return ExitCode::NORMAL;
    }
    if ((options.flags & OPTION_USAGE) != 0) {
        PrintUsage();
        return ExitCode::USAGE;
    }
    // The tour clock's pipe opens before anything starts: a path that does
    // not open is a command line that cannot be run.
    platform::LineFifoReader tourLines;
    std::unique_ptr<TourClock> tourClock;
    if (!headless.tourClockPath.empty()) {
        std::string why;
        if (!tourLines.Open(headless.tourClockPath, why)) {
            std::printf("--tour-clock: the pipe could not be opened: %s\n", why.c_str());
            std::fflush(stdout);
            return ExitCode::USAGE;
        }
        tourClock = std::make_unique<TourClock>(&tourLines);
    }
    // So does the idle pipe: each "idle N" is answered once the windows have
    // taken and shown all input sent before it.
    const program_main::IdlePipe idlePipe;
    if (!headless.idlePipePath.empty()) {
        std::string why;
        if (!IdleSignal::Open(headless.idlePipePath, why)) {
            std::printf("--idle-pipe: the pipe could not be opened: %s\n", why.c_str());
            std::fflush(stdout);
            return ExitCode::USAGE;
        }
        IdleSignal::SetInputSync(&SyncDisplayInput);
    }
    const program_main::RunThreads threads(headless.threads != 0 ? headless.threads : PairGeometry::DefaultThreadCount());
    // "--seed=N" seeds every game loaded, in a window too.
    const program_main::RunClockAndSeed clockAndSeed(tourClock.get(),
                                                     headless.seedGiven ? std::optional<uint32_t>(headless.seed) : std::nullopt);
    gStartupPalette.fill(0);

    gAdmin = new (std::nothrow) ScenarioAdmin;
    if (gAdmin == nullptr)
        return ExitCode::NO_HEADER;
    if ((options.flags & OPTION_VERSION) != 0) {
        std::printf("Version: %s\n", gAdmin->GetVersionText());
        std::fflush(stdout);
        return ExitCode::VERSION;
    }

    // The failure paths of the INI file and the introduction shut the world down.
    InstallShutdownWorld();
    CoreCalls previousReports;   // only its report handlers are put back
    if (headless.headless) {
        LeaveOutTheScreen();
        previousReports = InstallHeadlessReports(headless.verbose);
        // Saved games of a run with a screen carry window records: without a
        // desktop they are read and dropped.
        InstallHeadlessLayoutReaders();
    } else if (installScreenCalls != nullptr) {
        installScreenCalls();
    }

    const uint32_t iniWord = ReadIniFile(options.iniDirectory, sizeof options.iniDirectory);
    ApplyHeadlessAssistance(headless);
    sndlink::SetSoundFlags(gIniSettings.sound);
    // The kinds of staff message that open a message window, until the game
    // options dialog changes them: those it turned off in an earlier run
    // stay off.
    gMessageMask = MessageMaskAtStart(gIniSettings.executiveOfficerBoxAppears);
    InstallOutOfMemoryExit();
    InstallStartupSeams(gAutoSaveOff == 0);
    if (headless.headless) {
        const int code = program_main::RunHeadlessProgram(options, headless);
        FlushHeadlessReports();
        CoreCalls reports = CoreCallsSeam().Get();
        reports.fatal = previousReports.fatal;
        reports.error = previousReports.error;
        reports.post = previousReports.post;
        CoreCallsSeam().Set(reports);
        return code;
    }

    StartSoundAndIntro((options.flags & OPTION_SKIP_INTRO) != 0);

    uint16_t videoMode = static_cast<uint16_t>(iniWord & 0xFFFF);
    if (options.forcedVideoMode != 0)
        videoMode = options.forcedVideoMode;
    return program_main::RunWindowedProgram(options, iniWord, videoMode);
}
