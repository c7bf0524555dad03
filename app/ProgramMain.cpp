// ProgramMain.cpp: start-up, the run and shutdown of the program.
#include "app/ProgramMain.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <new>

#include "app/MainLoop.h"
#include "app/StartupSeams.h"
#include "bridge/ScenarioStart.h"
#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/FailureCause.h"
#include "core/ResourceLoader.h"
#include "core/ScenarioAdmin.h"
#include "platform/Exit.h"
#include "platform/Path.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/IniFile.h"
#include "simulation/ProgramOptions.h"
#include "simulation/StartupCalls.h"
#include "simulation/StartupIntro.h"
#include "simulation/TimeCompression.h"
#include "simulation/UserOptions.h"
#include "world/Environment.h"
#include "world/Map.h"
#include "world/Navigator.h"

namespace {

// The start-up palette: 256 entries of red, green, blue and 0, handed to the
// Interface with the VESA mode once the windows exist.
std::array<uint8_t, 1024> gStartupPalette{};

template <typename T>
void DeleteAndClear(T*& pointer)
{
    if (pointer == nullptr)
        return;
    T* const doomed = pointer;
    pointer = nullptr;
    delete doomed;
}

// The message log of a run without windows is standard output, while the
// user options are announced.
void PrintMessageLine(const char* text)
{
    const size_t length = std::strlen(text);
    std::printf(length > 0 && text[length - 1] == '\n' ? "%s" : "%s\n", text);
    std::fflush(stdout);
}

void AnnounceUserOptionsOnConsole()
{
    ReportHandlers handlers = SetReportHandlers({});
    const ReportHandlers previous = handlers;
    handlers.post = &PrintMessageLine;
    SetReportHandlers(handlers);
    ReportUserOptions();
    SetReportHandlers(previous);
}

// The cause of a failed open or save, on the line after the report of it.
void PrintFailureCause()
{
    if (!GetFailureCause().empty())
        std::printf("%s\n", GetFailureCause().c_str());
}

// The run without a screen, once the INI file is read.
int RunHeadlessProgram(const ProgramOptions& options, const HeadlessOptions& headless)
{
    if (const int code = BuildWorld(); code != ExitCode::NORMAL)
        return code;
    AnnounceUserOptionsOnConsole();

    const char* const name = options.fileName;
    if (name[0] == '\0') {
        std::printf("No scenario or saved game was named on the command line.\n");
        ShutdownWorld();
        return ExitCode::START_FAILED;
    }
    if (!OpenCommandLineScenario(name)) {
        std::printf("The scenario or saved game \"%s\" could not be opened.\n", name);
        PrintFailureCause();
        ShutdownWorld();
        return ExitCode::START_FAILED;
    }
    if (headless.seedGiven && gArena != nullptr)
        gArena->Generator().SetSeed(headless.seed);

    PrintHeadlessReport(RunHeadless(headless, name));

    int code = ExitCode::NORMAL;
    if (!headless.savePath.empty() && !ui2map::SaveGame(headless.savePath.c_str())) {
        std::printf("The game could not be saved to \"%s\".\n", headless.savePath.c_str());
        PrintFailureCause();
        code = ExitCode::START_FAILED;
    }
    std::fflush(stdout);
    ShutdownWorld();
    return code;
}

}  // namespace

void LeaveOutTheScreen()
{
    StartupCalls calls = GetStartupCalls();
    calls.startAllegro = nullptr;
    calls.installKeyboard = nullptr;
    calls.installMouse = nullptr;
    calls.exitAllegro = nullptr;
    calls.clearKeyboardBuffer = nullptr;
    calls.setMouseSpeed = nullptr;
    calls.loadPaletteFile = nullptr;
    calls.savePaletteFile = nullptr;
    SetStartupCalls(calls);
}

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
    gMap = new (std::nothrow) Map;
    if (gMap == nullptr)
        return ExitCode::NO_MAP;
    // The Arena installs itself as gArena.
    Arena* const arena = new (std::nothrow) Arena;
    if (arena == nullptr)
        return ExitCode::NO_ARENA;
    arena->SetSonarStartValues();
    ScheduleWeatherAlarm();
    gNavigator = new (std::nothrow) Navigator;
    if (gNavigator == nullptr)
        return ExitCode::NO_NAVIGATOR;
    gEnvironment = new (std::nothrow) Environment;
    if (gEnvironment == nullptr)
        return ExitCode::NO_ENVIRONMENT;
    return ExitCode::NORMAL;
}

std::string ResolveCommandLineScenario(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return "";
    std::string path = name;
    if (platform::FileExists(path))
        return path;
    path = gIniSettings.scenarioDir + name;
    return platform::FileExists(path) ? path : "";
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
    if (!ui2map::StartScenario(path.c_str(), 0))
        return false;
    RegisterSideZoneLists();
    return true;
}

void ShutdownWorld()
{
    DeleteAndClear(gEnvironment);
    DeleteAndClear(gNavigator);
    DeleteAndClear(gArena);
    DeleteAndClear(gMap);
    DeleteAndClear(TheResourceLoader);
    DeleteAndClear(gAdmin);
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
        std::printf("Unknown option or bad value: %s\n", bad.c_str());
        PrintHeadlessHelp();
        return ExitCode::USAGE;
    }
    if (headless.help) {
        PrintHeadlessHelp();
        return ExitCode::USAGE;
    }
    if ((options.flags & OPTION_USAGE) != 0) {
        PrintUsage();
        return ExitCode::USAGE;
    }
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
    StartupCalls calls = GetStartupCalls();
    calls.shutdownWorld = &ShutdownWorld;
    SetStartupCalls(calls);
    ReportHandlers previousReports;
    if (headless.headless) {
        LeaveOutTheScreen();
        previousReports = InstallHeadlessFatalReport();
    } else if (installScreenCalls != nullptr) {
        installScreenCalls();
    }

    const uint32_t iniWord = ReadIniFile(options.iniDirectory, sizeof options.iniDirectory);
    InstallOutOfMemoryHandler(&PurgeResourceCache, &OutOfMemoryExit);
    InstallStartupSeams(gAutoSaveOff == 0);
    if (headless.headless) {
        const int code = RunHeadlessProgram(options, headless);
        SetReportHandlers(previousReports);
        return code;
    }

    StartSoundAndIntro((options.flags & OPTION_SKIP_INTRO) != 0);

    uint16_t videoMode = static_cast<uint16_t>(iniWord & 0xFFFF);
    if (options.forcedVideoMode != 0)
        videoMode = options.forcedVideoMode;
    const uint16_t vesaMode = VesaModeOf(videoMode, (options.flags & OPTION_XGA) != 0);
    (void)vesaMode;

    // The Interface (the windows) is not built yet: it cannot be created, so
    // the start ends as one without a display does.
    std::printf("The windows of Tessarn3 are not built yet; start it with --headless.\n");
    std::fflush(stdout);
    return ExitCode::NO_DISPLAY;
}
