// headless.cpp: one pass of the loop of a run without a screen (the Arena,
// Navigator and Environment steps with the event tally) over an idle world:
// an Arena without units, sides or events at compression 1800, an empty
// Navigator and an Environment without a weather grid, with a millisecond
// clock a second further on at every reading so the pacing never waits.
// Goal: under 50 ns a pass (at 1800x with 1,000 units the loop turns some
// 500,000 times per cycle).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "core/ScenarioAdmin.h"
#include "platform/Clock.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/UnpacedClock.h"
#include "world/Environment.h"
#include "world/Navigator.h"

namespace {

void BM_HeadlessPassIdle(benchmark::State& state)
{
    UnpacedClock clock;
    ScenarioAdmin admin;
    ScenarioAdmin* const previousAdmin = gAdmin;
    gAdmin = &admin;
    ResetArenaStepState();
    auto arena = std::make_unique<Arena>();
    arena->SetTimeCompression(1800);
    Navigator navigator;
    Environment environment;
    gNavigator = &navigator;
    gEnvironment = &environment;

    HeadlessTally tally;
    for (auto _ : state)
        HeadlessPass(&tally);
    state.counters["game_seconds"] = static_cast<double>(arena->GetGameTime().Get());

    gNavigator = nullptr;
    gEnvironment = nullptr;
    arena.reset();
    ResetArenaStepState();
    gAdmin = previousAdmin;
}
BENCHMARK(BM_HeadlessPassIdle);

}  // namespace
