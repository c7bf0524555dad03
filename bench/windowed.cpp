// windowed.cpp: the game run with a screen. The program's own windowed
// start-up (INI file, start-up palette, Interface, world objects) over a
// 1024 by 768 memory screen opens the demo scenario `large` (some 1,000
// units) with seed 48, drags one zoom window open on the overview, and runs
// the program's main loop (input step, screen refresh, Arena, Navigator and
// Environment steps) at 1800x for half a game hour, and at 300x for ten game
// minutes (the environment's TESSARN_GAME_SECONDS asks for another span of
// both), unpaced: every paced second is had at once, with its redraw of the
// map windows, as a game that keeps up with its compression has one each
// real second. A map window is redrawn at most once in a tenth of a second
// of game time at real pace, once in 30 game seconds at 300x against once in
// 180 at 1800x, so the redraws' share grows up to sixfold at 300x. At 1800x
// the clock runs from the scenario's opening; at 300x it is also started as
// a player starts it, once the scenario has come up paused and had its
// first step (paused:1): that step's many redraws of the map windows, made
// while the clock still stands, then fall outside the timed run. Run on the
// loop's own thread alone (threads:1), on two (threads:2, at 300x) and on
// the machine's cores, at most 8 (threads:0, the program's default).
// Reported: game seconds per wall second, as bench_simulation reports them
// for the run without a screen, the passes of the main loop, the refreshes
// of the game windows the Arena asked for and the animation cues that
// reached the animation window (the INI file's Animations key is on).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppFills.h"
#include "app/MainLoop.h"
#include "app/ProgramMain.h"
#include "bridge/InterfaceState.h"
#include "bridge/WindowCalls.h"
#include "core/ErrorReport.h"
#include "core/ScenarioAdmin.h"
#include "engagement/PairGeometry.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/Zoomwin.h"
#include "simulation/Arena.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/TimeCompression.h"
#include "simulation/UnpacedClock.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsFills.h"
#include "world/Nav2Game.h"

#include "bench/BenchWindowedStart.h"
#include "tests/support/MemoryScreen.h"
#include "tests/support/SampleMap.h"
#include "tests/support/ScriptedMouse.h"
#include "tests/support/SeamsInstalled.h"

namespace {

constexpr uint32_t SEED = 48;
constexpr const char* SCENARIO = "large.scn";

// The run's span: the environment's TESSARN_GAME_SECONDS, else the
// benchmark's own.
uint32_t GameSeconds(uint32_t fallback)
{
    const char* const text = std::getenv("TESSARN_GAME_SECONDS");
    const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return value > 0 && value < INT32_MAX ? static_cast<uint32_t>(value) : fallback;
}

// The redraws of the map windows the pacing phase asked for.
uint64_t gRedraws = 0;
void (*gRefreshGameWindows)(uint8_t) = nullptr;

void CountedRefresh(uint8_t how)
{
    ++gRedraws;
    gRefreshGameWindows(how);
}

// The animation cues that reached the animation window (a cue that plays
// its animation, not only its sound).
uint64_t gCues = 0;
bool (*gCanPlayCue)(uint16_t) = nullptr;

bool CountedCanPlay(uint16_t cue)
{
    const bool can = gCanPlayCue != nullptr && gCanPlayCue(cue);
    gCues += can;
    return can;
}

// The main loop's passes, and the game time at which its Interface step
// answers that the run is over.
uint64_t gPasses = 0;
uint32_t gTarget = 0;

bool InterfaceStepUntilTarget()
{
    ++gPasses;
    const bool quit = Interface::Step();
    return quit || gArena == nullptr || static_cast<uint32_t>(gArena->GetGameTime().Get()) >= gTarget;
}

// The main loop's Interface step while the opened scenario stands paused,
// until the Arena has had its first paced second: the events due at the
// start have run (every one of them redrawing the map windows, as they do
// while the clock stands).
bool InterfaceStepUntilFirstPacedSecond()
{
    const bool quit = Interface::Step();
    return quit || gArena == nullptr || !gArena->AwaitsFirstPacedSecond();
}

// The program started with a screen as scripts/run starts it (minus the
// introduction), `large` open, the overview and one zoom window on the map.
class Game : public benchwindowed::GameState {
public:
    Game()
    {
        Start();
    }
    ~Game() { End(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

private:
    void Start()
    {
        error_ = benchwindowed::StartWindowedProgram();
        if (!error_.empty())
            return;
        // The staff's messages go to the message log alone, so that no
        // message window waits for the player.
        gMessageMask = 0;
        if (!OpenCommandLineScenario(SCENARIO)) {
            // Appended to, not added up: g++ 12 at -O2 takes the sum of a
            // temporary and a literal for a copy past the string's end.
            error_ = "the scenario ";
            error_ += SCENARIO;
            error_ += " could not be opened (build sample_data)";
            return;
        }
        gArena->Generator().SetSeed(SEED);

        UI_WIDGET* main = nullptr;
        FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN_ZOOM, main);
        auto* const overview = dynamic_cast<Zoomwin*>(main);
        if (overview == nullptr) {
            error_ = "no overview window";
            return;
        }
        // A zoom window on the sea round the island, over part of the overview.
        XYPoint topLeft = Nav2Game::LatLonToXY(samplemap::At(75.6, -2.0));
        XYPoint bottomRight = Nav2Game::LatLonToXY(samplemap::At(74.2, 2.5));
        overview->create_zoom_window(topLeft, bottomRight);
        int32_t mapWindows = 0;
        for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr;
             window = static_cast<UI_WIDGET*>(window->next))
            mapWindows += dynamic_cast<Map_Window*>(window) != nullptr;
        if (mapWindows != 2) {
            error_ = "the zoom window did not open";
            return;
        }
        fg_refresh_screen();
    }

    SeamsInstalled seams_;
    MemoryScreen memory_;
    ScriptedMouse mouse_;
    benchwindowed::RunFolder folder_{"bench-windowed", SCENARIO};
};

// How the timed run starts: with the clock running from the scenario's
// opening, or, as a player has it, with the clock started once the opened
// scenario's first step has run paused.
enum class Start { RUNNING, PAUSED };

// The game run through the program's main loop at a compression, unpaced,
// from the opened scenario for a span of game seconds.
void RunWindowed(benchmark::State& state, int16_t compression, uint32_t seconds, Start start)
{
    const unsigned threads =
        state.range(0) > 0 ? static_cast<unsigned>(state.range(0)) : PairGeometry::DefaultThreadCount();
    PairGeometry::SetThreadCount(threads);
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Game game;
            if (!game.Ready(state)) {
                PairGeometry::SetThreadCount(1);
                return;
            }
            SimulationCalls arena = SimulationCallsSeam().Get();
            gRefreshGameWindows = arena.refreshGameWindows;
            if (gRefreshGameWindows != nullptr)
                arena.refreshGameWindows = &CountedRefresh;
            SimulationCallsSeam().Set(arena);
            WindowCalls windows = WindowCallsSeam().Get();
            if (windows.canPlayCue != &CountedCanPlay) {   // once, should the calls stay installed
                gCanPlayCue = windows.canPlayCue;
                windows.canPlayCue = &CountedCanPlay;
            }
            WindowCallsSeam().Set(windows);
            SetUserTimeCompression(compression);
            const UnpacedClock unpaced;
            // A game the player opens comes up paused, and its first step
            // runs before the player starts the clock.
            if (start == Start::PAUSED)
                RunMainLoop(WorldLoopSteps(&InterfaceStepUntilFirstPacedSecond));
            Game2UI2::SetTimeCompressionLock(false);
            const uint32_t startTime = static_cast<uint32_t>(gArena->GetGameTime().Get());
            gTarget = startTime + GameSeconds(seconds);
            gPasses = 0;
            gRedraws = 0;
            gCues = 0;
            state.ResumeTiming();
            const auto wallStart = std::chrono::steady_clock::now();
            RunMainLoop(WorldLoopSteps(&InterfaceStepUntilTarget));
            const auto wallEnd = std::chrono::steady_clock::now();
            state.PauseTiming();
            wallSeconds = std::chrono::duration<double>(wallEnd - wallStart).count();
            gameSeconds = gArena != nullptr ? static_cast<double>(gArena->GetGameTime().Get() - startTime) : 0.0;
            if (!game.Ready(state)) {
                PairGeometry::SetThreadCount(1);
                return;
            }
        }
        state.ResumeTiming();
    }
    PairGeometry::SetThreadCount(1);
    state.counters["threads"] = threads;
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["ms_per_cycle"] = gameSeconds > 0 ? wallSeconds * 1e3 / (gameSeconds / 15.0) : 0.0;
    state.counters["passes"] = static_cast<double>(gPasses);
    state.counters["redraws"] = static_cast<double>(gRedraws);
    state.counters["cues"] = static_cast<double>(gCues);
}

// Half a game hour at 1800x.
void BM_LargeWindowed(benchmark::State& state)
{
    RunWindowed(state, 1800, 1800, Start::RUNNING);
}
BENCHMARK(BM_LargeWindowed)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Ten game minutes at 300x: the game keeps up with real time within a
// tenth at 270 game seconds per wall second or more. Started as a player starts it (paused:1),
// and with the clock running from the opening (paused:0), where the first
// step's redraws of the map windows, one for each path laid at the start,
// are timed too.
void BM_LargeWindowedAt300(benchmark::State& state)
{
    RunWindowed(state, 300, 600, state.range(1) != 0 ? Start::PAUSED : Start::RUNNING);
}
BENCHMARK(BM_LargeWindowedAt300)
    ->ArgNames({"threads", "paused"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
