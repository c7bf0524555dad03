// unitstatuswindow.cpp: the cost of the unit status window's refresh, which
// runs after every map update: with nothing changed, with one value changed
// in place, and with a new object to lay out; beside it the status text of
// the same ship alone (as bench_status measures it). Goal: an unchanged
// refresh within 10 us of the status text's own cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "bench/BenchResourceLoader.h"
#include "bridge/InterfaceState.h"
#include "core/ArenaState.h"
#include "core/ResourceLoader.h"
#include "core/gam2arena.h"
#include "units/Status.h"
#include "units/UnitList.h"
#include "windows/UnitStatusWindow.h"
#include "windows/WindowsCalls.h"
#include "world/game2ui.h"

#include "BenchDesk.h"
#include "BenchShip.h"

namespace {

// A ship that fills a panel of the size a ship's own does, times included;
// its speed steps between two values of the same length when asked to.
class PanelShip : public BenchShip {
public:
    void GetStatus(UnitStatus& status) const override
    {
        std::snprintf(status.lines[0], UnitStatus::LINE_SIZE, "%.32s", GetName().Text());
        for (int line = 1; line < 12; ++line)
            std::snprintf(status.lines[line], UnitStatus::LINE_SIZE, "%d", line * 37);
        std::snprintf(status.lines[UnitStatus::ROW_SPEED], UnitStatus::LINE_SIZE, "%d kts", stepping ? 10 + tick++ % 2 : 18);
        FormatStatusTime(45296, status.lines[UnitStatus::ROW_FUEL]);
        FormatStatusTime(3725, status.lines[UnitStatus::ROW_ETA]);
        status.lineCount = UnitStatus::KIND_WORD_OTHER;
    }
    bool stepping = false;
    mutable unsigned tick = 0;
};

bool MapActive()
{
    return true;
}

// Two own ships (ids 1 and 2), the sample resource texts, a display and a
// unit status window on the desktop, refreshed once on ship 1.
class StatusScene {
public:
    explicit StatusScene(benchmark::State& state)
    {
        const std::string ini =
            std::string("/tmp/tessarn-bench-statuswindow-") + std::to_string(::getpid()) + ".ini";
        loader_ = MakeBenchResourceLoader(ini, std::string(TESSARN_DATA_DIR) + "/RESOURCE");
        TheResourceLoader = loader_.get();
        previousArena_ = gam2arena::SetArenaState(&arena_);
        previousUnits_ = UnitList::SetArenaList(&units_);
        WindowsCalls mapActive = WindowsCallsSeam().Get();
        mapActive.isMapWindowActive = &MapActive;
        previousMapCall_.emplace(WindowsCallsSeam(), mapActive);
        for (uint16_t id = 1; id <= 2; ++id) {
            auto* ship = new PanelShip();
            ship->SetKey(id);
            ship->SetName(id == 1 ? "Resolute" : "Vigilant");
            units_.Insert(ship);
            game2ui::SetContactOfPlayer(id, true);
            ships[id - 1] = ship;
        }
        desk_ = std::make_unique<BenchDesk>();
        window = new UnitStatusWindow(0, 0, 0);
        desk_->desktop.Add(window);
        gCurrentObjectID = 1;
        window->Refresh();
        if (!window->RowShown(UnitStatus::ROW_SPEED))
            state.SkipWithError("the status window shows no speed row");
    }
    ~StatusScene()
    {
        desk_->desktop.Remove(window);
        delete window;
        desk_.reset();
        gCurrentObjectID = 0;
        game2ui::ClearContactsOfPlayer();
        previousMapCall_.reset();
        units_.DeleteAll();
        UnitList::SetArenaList(previousUnits_);
        gam2arena::SetArenaState(previousArena_);
        TheResourceLoader = nullptr;
    }

    UnitStatusWindow* window = nullptr;
    PanelShip* ships[2] = {};

private:
    std::unique_ptr<ResourceLoader> loader_;
    ArenaState arena_;
    UnitList units_;
    ArenaState* previousArena_ = nullptr;
    UnitList* previousUnits_ = nullptr;
    std::optional<Seam<WindowsCalls>::Override> previousMapCall_;
    std::unique_ptr<BenchDesk> desk_;
};

// The status text of ship 1 alone: what every refresh asks first.
void StatusTextAlone(benchmark::State& state)
{
    StatusScene scene(state);
    UnitStatus status;
    for (auto _ : state) {
        ClearUnitStatus(status);
        GetUnitStatusText(1, &status);
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(StatusTextAlone);

void RefreshUnchanged(benchmark::State& state)
{
    StatusScene scene(state);
    const uint32_t layouts = scene.window->Layouts();
    for (auto _ : state)
        scene.window->Refresh();
    if (scene.window->Layouts() != layouts)
        state.SkipWithError("an unchanged refresh laid the window out");
}
BENCHMARK(RefreshUnchanged);

// The speed steps between "10 kts" and "11 kts": written in place.
void RefreshOneValueInPlace(benchmark::State& state)
{
    StatusScene scene(state);
    scene.ships[0]->stepping = true;
    scene.window->Refresh();
    const uint32_t layouts = scene.window->Layouts();
    for (auto _ : state)
        scene.window->Refresh();
    if (scene.window->Layouts() != layouts)
        state.SkipWithError("a value of the same length laid the window out");
}
BENCHMARK(RefreshOneValueInPlace);

// The selection moves between the two ships: every refresh lays out.
void RefreshNewLayout(benchmark::State& state)
{
    StatusScene scene(state);
    uint16_t next = 2;
    for (auto _ : state) {
        gCurrentObjectID = next;
        scene.window->Refresh();
        next = next == 1 ? 2 : 1;
    }
}
BENCHMARK(RefreshNewLayout);

}  // namespace
