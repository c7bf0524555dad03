// evaluation.cpp: the cost of the End of Scenario Evaluation window's All
// Losses on a 1024 by 768 display over a memory screen: the text rebuilt
// from every side's victory status, 20 sides of about 10 KB each (200 KB in
// all), each status handed to the window's pane as it comes, the pane on
// the screen redrawn each time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/BenchDesk.h"
#include "bridge/BridgeFills.h"
#include "bridge/WindowCalls.h"
#include "bridge/unit2gam.h"
#include "missions/MissionsCalls.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "windows/EvaluationWindow.h"
#include "windows/WindowsFills.h"
#include "world/Game2UI2.h"

namespace {

constexpr int32_t SIDES = 20;
constexpr size_t TEXT_PER_SIDE = 10 * 1024;

// A side's name as the status writes it: lines of 64 characters, about
// TEXT_PER_SIDE in all, so that every status is that long.
const std::string& LongSideText()
{
    static const std::string text = [] {
        std::string t;
        while (t.size() + 64 <= TEXT_PER_SIDE)
            t += std::string(63, 'x') + '\n';
        return t;
    }();
    return text;
}

void BM_AllLosses20Sides200KB(benchmark::State& state)
{
    BenchDesk desk;
    const WindowCalls previousWindows = WindowCallsSeam().Get();
    new Arena;   // installs itself as gArena
    SideManager& sides = gArena->GetSideManager();
    for (int32_t id = 1; id <= SIDES; ++id)
        sides.AddSide(new Side(LongSideText().c_str(), static_cast<uint16_t>(id)));
    sides.SetPlayerSide(sides.GetSide(1));
    InstallSideManagerCalls(&sides);
    Game2UI2::SetCurrentSideID(1);
    const MissionsCalls victory = MissionsCallsSeam().Get();
    InstallVictoryBridgeCalls();
    InstallEvaluationWindowCalls();

    auto* window = new Evaluation_Window(1);
    desk.desktop.Add(window);
    UI_MESSAGE allLosses(EVALUATION_ALL_LOSSES);
    for (auto _ : state) {
        window->Event(&allLosses);
        benchmark::DoNotOptimize(window->Text());
    }
    state.counters["text_bytes"] = static_cast<double>(window->TextLength());

    desk.desktop.Remove(window);
    delete window;
    UninstallVictoryBridgeCalls();
    MissionsCallsSeam().Set(victory);
    WindowCallsSeam().Set(previousWindows);
    Game2UI2::SetCurrentSideID(0);
    InstallSideManagerCalls(nullptr);
    delete gArena;
    gArena = nullptr;
}
BENCHMARK(BM_AllLosses20Sides200KB)->Unit(benchmark::kMillisecond);

}  // namespace
