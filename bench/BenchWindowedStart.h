// BenchWindowedStart.h: the program's own windowed start-up over a memory
// screen, for the benchmarks that run the game with its windows: the INI
// file of the working folder (its animation cue settings too), the start-up
// palette, the Interface at 1024 by 768 and the world objects, with Allegro's own calls left out (the memory
// screen stands in for the display) and everything the windows install the
// program's. From the Interface on, a report is kept (the first one) rather
// than shown in a box that would wait for a key.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/AppFills.h"
#include "app/ProgramMain.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/ScenarioAdmin.h"
#include "mapwin/MapwinFills.h"
#include "simulation/Arena.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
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
    SimulationCalls calls = SimulationCallsSeam().Get();
    calls.shutdownWorld = &ShutdownWorld;
    calls.buildSoundManager = nullptr;
    SimulationCallsSeam().Set(calls);
    char iniDirectory[255] = {};
    const uint32_t iniWord = ReadIniFile(iniDirectory, sizeof iniDirectory);
    InstallStartupSeams(false);

    gStartupPalette.fill(0);
    LoadStartupPalette(gStartupPalette);
    gInterface = new Interface(VesaModeOf(VIDEO_MODE_1024X768, false), gStartupPalette.data());
    if (gInterface->ok == 0)
        return "the Interface could not be built";
    // The animation cues as the INI file sets them, as the program takes
    // them: a run with windows plays its cues' animations.
    gInterface->animations = static_cast<uint8_t>((iniWord >> 16) & 0xFF);
    gAnimationPersist = static_cast<uint8_t>((iniWord >> 24) & 0xFF);
    // The display's first choice of font reports, as it does at every start,
    // before any window can show it; from here on the first report is kept.
    CoreCalls reports = CoreCallsSeam().Get();
    reports.fatal = &NoteTrouble;
    reports.error = &NoteTrouble;
    reports.post = &Ignore;
    CoreCallsSeam().Set(reports);
    if (BuildWorld() != ExitCode::NORMAL)
        return "the world objects could not be built";
    return {};
}

// A run folder under the build tree (build/<name>) with the ready INI file
// and, when one is named, a copy of the scenario, as scripts/run makes it;
// the working folder while it lives.
class RunFolder {
public:
    explicit RunFolder(const char* name, const char* scenario = nullptr)
    {
        namespace fs = std::filesystem;
        const fs::path data = TESSARN_DATA_DIR;
        const fs::path folder = data.parent_path() / name;
        fs::create_directories(folder);
        fs::copy_file(data / "tessarn3.ini", folder / "tessarn3.ini", fs::copy_options::overwrite_existing);
        if (scenario != nullptr)
            fs::copy_file(data / "SCENARIO" / scenario, folder / scenario, fs::copy_options::overwrite_existing);
        previous_ = fs::current_path();
        fs::current_path(folder);
    }
    ~RunFolder() { std::filesystem::current_path(previous_); }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// What a benchmark's windowed game changes of the process, put back when it
// ends, and the reason it could not be built. The game's own destructor
// calls End first: the world goes while the screen and the seams its
// members hold are still there.
class GameState {
public:
    GameState() : savedIni_(gIniSettings), savedMessageMask_(gMessageMask), savedPersist_(gAnimationPersist) {}
    ~GameState() { End(); }
    void End()
    {
        if (ended_)
            return;
        ended_ = true;
        ShutdownWorld();
        gIniSettings = savedIni_;
        gMessageMask = savedMessageMask_;
        gAnimationPersist = savedPersist_;
        ResetArenaStepState();
        Trouble().clear();
    }
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // False, with the benchmark skipped and the reason given, when the game
    // could not be built or reported trouble.
    bool Ready(benchmark::State& state) const
    {
        if (!error_.empty() || !Trouble().empty()) {
            state.SkipWithError((error_.empty() ? Trouble() : error_).c_str());
            return false;
        }
        return true;
    }

protected:
    std::string error_;

private:
    IniSettings savedIni_;
    uint16_t savedMessageMask_ = 0;
    uint8_t savedPersist_ = 0;
    bool ended_ = false;
};

}  // namespace benchwindowed
