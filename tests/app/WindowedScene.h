// WindowedScene.h: the scene of a start with a screen, run from the command
// line to the exit code: the windows' start-up calls over the scene's fakes,
// a memory screen, a scripted mouse and the keys a test scripts, with the
// calls and settings a run changes put back after each test.
#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RunProgramCaptured.h"
#include "bridge/WindowCalls.h"
#include "bridge/sndlink.h"
#include "core/AllocationCheck.h"
#include "core/CoreCalls.h"
#include "simulation/Arena.h"
#include "simulation/ScenarioFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "support/MemoryScreen.h"
#include "support/ScriptedMouse.h"
#include "support/StartupScene.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "windows/WindowsFills.h"

inline int KeyValue(int scancode, int character = 0)
{
    return (scancode << 8) | character;
}

// For scripted keys that have run out while the program goes on running:
// once they have been out for five seconds, the program is stopped as Ctrl-C
// does, so that a run that waits for more keys fails rather than hangs.
class OutOfKeysStop {
public:
    bool gaveUp = false;

    // The keys ran out (again): the five seconds count from the first call
    // since the last Restart.
    void OutOfKeys()
    {
        const auto now = std::chrono::steady_clock::now();
        if (!since_)
            since_ = now;
        if (!gaveUp && now - *since_ > std::chrono::seconds(5)) {
            gaveUp = true;
            std::raise(SIGINT);
        }
    }
    // Keys came again: the next run-out counts afresh.
    void Restart() { since_.reset(); }

private:
    std::optional<std::chrono::steady_clock::time_point> since_;
};

// The windows' start-up calls over the fakes of the scene: Allegro's own
// stay faked, and so does the sound manager.
inline void InstallWindowsOverFakes()
{
    const SimulationCalls fakes = SimulationCallsSeam().Get();
    InstallWindowSeams();
    SimulationCalls calls = SimulationCallsSeam().Get();
    calls.buildSoundManager = fakes.buildSoundManager;
    calls.playIntroSample = fakes.playIntroSample;
    calls.stopIntroSample = fakes.stopIntroSample;
    calls.playTitleAnimation = fakes.playTitleAnimation;
    SimulationCallsSeam().Set(calls);
}

// Keys: the scripted keyboard the test drives the run with.
template <class Keys>
class WindowedScene : public StartupScene {
protected:
    void SetUp() override
    {
        StartupScene::SetUp();
        savedWindows_ = WindowCallsSeam().Get();
        savedCore_.emplace(CoreCallsSeam(), CoreCallsSeam().Get());
        savedBackground_ = UI_FG_DISPLAY::programBackground;
    }
    void TearDown() override
    {
        RemoveOutOfMemoryHandler();
        ShutdownWorld();
        savedCore_.reset();
        WindowCallsSeam().Set(savedWindows_);
        UI_FG_DISPLAY::programBackground = savedBackground_;
        sndlink::SetSoundFlags(0);
        ResetArenaStepState();
        StartupScene::TearDown();   // the simulation's calls too
    }

    int Main(std::vector<std::string> arguments)
    {
        return RunProgramThrough(std::move(arguments), &InstallWindowsOverFakes,
                                 [this](const std::function<void()>& step) { return Run(step); });
    }

    MemoryScreen memory;
    ScriptedMouse mouse;
    Keys keys;

private:
    WindowCalls savedWindows_;
    std::optional<Seam<CoreCalls>::Override> savedCore_;   // the report handlers and scenario hooks
    const UI_COLOUR_ENTRY* savedBackground_ = nullptr;
};
