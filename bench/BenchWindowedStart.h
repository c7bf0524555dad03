// BenchWindowedStart.h: the program's own windowed start-up over a memory
// screen, for the benchmarks that run the game with its windows: the INI
// file of the working folder, the start-up palette, the Interface at 1024 by
// 768 and the world objects, with Allegro's own calls left out (the memory
// screen stands in for the display) and everything the windows install the
// program's. From the Interface on, a report is kept (the first one) rather
// than shown in a box that would wait for a key.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/ProgramMain.h"
#include "app/StartupSeams.h"
#include "core/ErrorReport.h"
#include "core/ScenarioAdmin.h"
#include "mapwin/MapWindowSeams.h"
#include "simulation/IniFile.h"
#include "simulation/StartupCalls.h"
#include "widgets/GraphicsSetup.h"
#include "windows/Interface.h"

namespace benchwindowed {

// Video mode of the INI file: 1024 by 768.
constexpr uint16_t VIDEO_MODE_1024X768 = 105;

// The first report of trouble while the game is built or run; a benchmark
// is skipped with it rather than timing a broken game.
inline std::string& Trouble()
{
    static std::string trouble;
    return trouble;
}

inline void NoteTrouble(const char* text)
{
    if (Trouble().empty())
        Trouble() = text;
}

inline void Ignore(const char*) {}

// Builds the program up to its world objects; the scenario is the caller's
// to open. Answers what failed, or an empty text.
inline std::string StartWindowedProgram()
{
    gAdmin = new ScenarioAdmin;
    LeaveOutTheScreen();
    InstallMapWindowSeams();
    StartupCalls calls = GetStartupCalls();
    calls.shutdownWorld = &ShutdownWorld;
    calls.buildSoundManager = nullptr;
    SetStartupCalls(calls);
    char iniDirectory[255] = {};
    ReadIniFile(iniDirectory, sizeof iniDirectory);
    InstallStartupSeams(false);

    gStartupPalette.fill(0);
    LoadStartupPalette(gStartupPalette);
    gInterface = new Interface(VesaModeOf(VIDEO_MODE_1024X768, false), gStartupPalette.data());
    if (gInterface->ok == 0)
        return "the Interface could not be built";
    // The display's first choice of font reports, as it does at every start,
    // before any window can show it; from here on the first report is kept.
    SetReportHandlers({&NoteTrouble, &NoteTrouble, &Ignore});
    if (BuildWorld() != ExitCode::NORMAL)
        return "the world objects could not be built";
    return {};
}

}  // namespace benchwindowed
