// patrolstep.cpp: the cost of PatrolMission::StepUnit for a patrol of 1,000
// patrolling ships over eight reference points: each step picks a point,
// draws a point along the leg and gives the unit its leg with altitude and
// speed orders (queued events; the path hand-over itself is the bridge's and
// not counted). The queue is emptied, untimed, after every pass over the
// units. Goal: at most 20 microseconds a call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/MissionBenchWorld.h"
#include "missions/PatrolMission.h"

namespace {

constexpr uint16_t UNIT_COUNT = 1000;

void StepPatrollingUnits(benchmark::State& state)
{
    bench::MissionBenchWorld world;

    auto side = std::make_unique<Side>(1);
    IDList points;
    bench::MissionBenchWorld::AddEightPoints(*side, points);
    PatrolMission patrol(PatrolMission::KIND_AAW, "Barrier", &points, side.get());
    world.AddShips(patrol, UNIT_COUNT, [](uint16_t) -> int16_t { return PatrolState::PATROLLING; });

    uint16_t next = 1;
    for (auto _ : state) {
        patrol.StepUnit(next, 0);
        if (++next > UNIT_COUNT) {
            next = 1;
            state.PauseTiming();
            world.EmptyQueue();
            state.ResumeTiming();
        }
    }
}

} // namespace

BENCHMARK(StepPatrollingUnits)->Unit(benchmark::kMicrosecond);
