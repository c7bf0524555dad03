// support.cpp: the cost of SupportMission::StepUnit for a Recon Ship mission
// of 1,000 ships over eight reference points, half of them new (sent
// straight to a point), half on their legs: each step draws a point, a point
// along the leg, and gives the unit its leg with altitude and speed orders
// (queued events; the path hand-over itself is the bridge's and not
// counted). The queue is emptied, untimed, after every pass over the units.
// Goal: at most 20 microseconds a call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/MissionBenchWorld.h"
#include "missions/SupportMission.h"

namespace {

constexpr uint16_t UNIT_COUNT = 1000;

void StepSupportUnits(benchmark::State& state)
{
    bench::MissionBenchWorld world;

    auto side = std::make_unique<Side>(1);
    IDList points;
    bench::MissionBenchWorld::AddEightPoints(*side, points);
    SupportMission support(SupportMission::KIND_RECON_SHIP, "Screen", &points, side.get());
    world.AddShips(support, UNIT_COUNT, [](uint16_t id) -> int16_t {
        return id % 2 ? SupportState::TRAVEL : SupportState::ADDED;
    });

    uint16_t next = 1;
    for (auto _ : state) {
        support.StepUnit(next, 0);
        if (++next > UNIT_COUNT) {
            next = 1;
            state.PauseTiming();
            world.EmptyQueue();
            state.ResumeTiming();
        }
    }
}

} // namespace

BENCHMARK(StepSupportUnits)->Unit(benchmark::kMicrosecond);
