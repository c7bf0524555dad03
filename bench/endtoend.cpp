// endtoend.cpp: the redraw figure of the whole program. The program's own
// windowed start-up (INI file, start-up palette, Interface, world objects)
// over a 1024 by 768 memory screen opens a scenario of 100, 500 or 1,000
// Varn units that the builder's generator spread over the sample sea (the
// redraw scenarios built beside this program from bench/scenarios/), runs
// its first game minute, and has the overview window show the data blocks
// and paths of every unit. Measured:
//   - the forced full redraw of the overview (goal at 500 units: 8 ms);
//   - the step refresh, Interface::UpdateWindows and fg_refresh_screen, with
//     the overview and four overlapping zoom windows opened on it as the
//     player drags them (goal at 500 units: 16 ms). Each pass moves the game
//     clock on by the 15 game seconds after which a map window redraws;
//     the world itself is not stepped, so every pass draws the same scene.
// The counters give the symbols drawn a pass, how many of them with their data
// block, and the map windows open.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/AppFills.h"
#include "app/ProgramMain.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapSymbolRecord.h"
#include "bridge/Notice.h"
#include "bridge/WindowTypes.h"
#include "core/ErrorReport.h"
#include "core/ScenarioAdmin.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/Zoomwin.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/IniFile.h"
#include "simulation/StartupCalls.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsFills.h"
#include "world/Nav2Game.h"

#include "bench/BenchWindowedStart.h"
#include "tests/support/MemoryScreen.h"
#include "tests/support/NoticeTaker.h"
#include "tests/support/SampleMap.h"
#include "tests/support/ScriptedMouse.h"
#include "tests/support/SeamsInstalled.h"

namespace {

constexpr uint32_t SEED = 1;
constexpr int32_t ZOOM_WINDOWS = 4;
// Game seconds the world runs after the load, before anything is measured.
constexpr uint32_t JOINING_SECONDS = 60;

// The symbols the map windows drew since the counters were last cleared,
// and how many of them had their data block drawn beside them.
uint64_t gIconsDrawn = 0;
uint64_t gBlocksDrawn = 0;

// The first window on the desktop other than the main window, the message
// log and the overview, or null.
UI_WIDGET* OtherWindow()
{
    for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr;
         window = static_cast<UI_WIDGET*>(window->next)) {
        const uint16_t type = window->windowType;
        if (type != WINDOW_MAIN && type != WINDOW_MESSAGE_LOG && type != WINDOW_MAIN_ZOOM)
            return window;
    }
    return nullptr;
}

int32_t MapWindowsOpen()
{
    int32_t count = 0;
    for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr;
         window = static_cast<UI_WIDGET*>(window->next))
        count += dynamic_cast<Map_Window*>(window) != nullptr;
    return count;
}

// The program started with a screen as scripts/run starts it (minus the
// introduction and the main loop), the redraw scenario of `units` units
// open, its overview window showing every unit's data block and path.
class Game : public benchwindowed::GameState {
public:
    explicit Game(int64_t units)
    {
        Start("redraw" + std::to_string(units) + ".scn");
    }
    ~Game() { End(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Drags open four zoom windows on the overview, each on a part of the
    // sea round the island; they open cascaded from its top left corner and
    // overlap one another and the overview.
    void OpenZoomWindows()
    {
        struct Area { double north, west, south, east; };
        const std::array<Area, ZOOM_WINDOWS> areas{{
            {75.6, -2.0, 74.2, 2.5},
            {75.2, 0.0, 73.8, 4.5},
            {74.8, -4.0, 73.4, 0.5},
            {75.4, 2.0, 74.0, 6.5},
        }};
        for (const Area& area : areas) {
            XYPoint topLeft = Nav2Game::LatLonToXY(samplemap::At(area.north, area.west));
            XYPoint bottomRight = Nav2Game::LatLonToXY(samplemap::At(area.south, area.east));
            overview->create_zoom_window(topLeft, bottomRight);
        }
        if (MapWindowsOpen() != 1 + ZOOM_WINDOWS)
            error_ = "the zoom windows did not open";
    }

    // Moves the game clock on by the interval after which a map window
    // redraws unforced.
    void PassRedrawInterval()
    {
        gArena->SetGameTime(GameTime(gArena->GetGameTime().Get() + Map_Window::REDRAW_INTERVAL));
    }

    Zoomwin* overview = nullptr;

private:
    void Start(const std::string& scenario)
    {
        // Appended to, not added up: g++ 12 at -O2 takes the sum of a temporary
        // and a literal for a copy past the string's end (-Warray-bounds).
        std::string path = TESSARN_REDRAW_SCENARIOS;
        path += "/";
        path += scenario;
        if (!std::filesystem::is_regular_file(path)) {
            error_ = "no scenario " + path + " (build the target bench_endtoend)";
            return;
        }
        error_ = benchwindowed::StartWindowedProgram();
        if (!error_.empty())
            return;
        if (!OpenCommandLineScenario(path.c_str())) {
            error_ = "the scenario " + path + " could not be opened";
            return;
        }
        gArena->Generator().SetSeed(SEED);

        // Each unit starts in a contact record of its own, and the map shows
        // the units of the player's current record: the first game minute
        // joins the side's units into one record over their data links, as
        // in play. The staff's messages meanwhile go to the message log
        // alone, so that no message window stands over the map.
        gMessageMask = 0;
        HeadlessOptions minute;
        minute.gameSeconds = JOINING_SECONDS;
        minute.unpaced = true;
        RunHeadless(minute, scenario.c_str());
        if (const UI_WIDGET* other = OtherWindow()) {
            error_ = "a window of type " + std::to_string(other->windowType) + " stands over the map";
            return;
        }

        UI_WIDGET* programMain = nullptr;
        FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN, programMain);
        // A map window behind the program's own: the program's map window
        // being drawn draws each symbol the bridge tells the map windows of,
        // then this one counts it.
        UI_WIDGET::desktop->Add(new NoticeTaker(
            NoticeCode::MAP_ICON,
            [](const UI_MESSAGE& notice) {
                ++gIconsDrawn;
                gBlocksDrawn += static_cast<const MapSymbolRecord*>(notice.pointer)->name != nullptr;
            },
            WINDOW_ZOOM_LAST));
        if (programMain != nullptr)
            UI_WIDGET::desktop->Add(programMain);   // in front of the counter again

        UI_WIDGET* main = nullptr;
        FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN_ZOOM, main);
        overview = dynamic_cast<Zoomwin*>(main);
        if (overview == nullptr) {
            error_ = "no overview window";
            return;
        }
        overview->SetDisplayOptions(overview->GetDisplayOptions() | MapOption::ALL_DATA_BLOCKS |
                                    MapOption::ALL_PATHS);
        overview->SetUnitDrawingOption(0);
        overview->MapUpdate_Window(nullptr, true);
        fg_refresh_screen();
    }

    SeamsInstalled seams_;
    MemoryScreen memory_;
    ScriptedMouse mouse_;
    benchwindowed::RunFolder folder_{"bench-endtoend"};
};

void ReportScene(benchmark::State& state)
{
    state.counters["icons"] =
        benchmark::Counter(static_cast<double>(gIconsDrawn), benchmark::Counter::kAvgIterations);
    state.counters["blocks"] =
        benchmark::Counter(static_cast<double>(gBlocksDrawn), benchmark::Counter::kAvgIterations);
    state.counters["map_windows"] = MapWindowsOpen();
}

// The forced redraw of the whole overview window, as after a change of its
// display settings.
void BM_OverviewForcedRedraw(benchmark::State& state)
{
    Game game(state.range(0));
    if (!game.Ready(state))
        return;
    gIconsDrawn = 0;
    gBlocksDrawn = 0;
    for (auto _ : state)
        game.overview->MapUpdate_Window(nullptr, true);
    ReportScene(state);
    game.Ready(state);   // a report during the passes spoils the figure
}
BENCHMARK(BM_OverviewForcedRedraw)->ArgName("units")->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The refresh after a game step with the overview and four zoom windows
// open: every map window redraws, then the screen takes the page.
void BM_StepRefresh(benchmark::State& state)
{
    Game game(state.range(0));
    if (!game.Ready(state))
        return;
    game.OpenZoomWindows();
    if (!game.Ready(state))
        return;
    gIconsDrawn = 0;
    gBlocksDrawn = 0;
    for (auto _ : state) {
        game.PassRedrawInterval();
        Interface::UpdateWindows(0);
        fg_refresh_screen();
    }
    ReportScene(state);
    game.Ready(state);   // a report during the passes spoils the figure
}
BENCHMARK(BM_StepRefresh)->ArgName("units")->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
