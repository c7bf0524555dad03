// sidecalls.cpp: the cost of the side questions the units and contacts ask
// through the bridge most often, per call: the relation of two sides
// (gam2side::AreHostile, AreFriendly; goal at most 30 ns) and the mission
// that holds a unit (gam2side::GetUnitMissionID: the unit found, its side
// found, the mission that last held it asked; goal at most 200 ns), in a game
// of 8 sides whose first side has 50 missions of 10 units each, and, for
// comparison, a unit that no mission holds (every mission is searched). None
// may allocate: the allocations per call are reported beside each figure.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCount.h"
#include "bench/BenchShip.h"
#include "bridge/BridgeFills.h"
#include "bridge/gam2side.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "missions/MissionRecord.h"
#include "missions/MissionUnitRec.h"
#include "missions/MissionsFills.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "units/UnitList.h"
#include "units/gam2side.h"

namespace {

constexpr uint16_t SIDES = 8;
constexpr uint16_t MISSIONS = 50;
constexpr uint16_t UNITS_PER_MISSION = 10;
constexpr uint16_t FIRST_UNIT = 1000;
constexpr uint16_t UNIT_COUNT = MISSIONS * UNITS_PER_MISSION;
constexpr uint16_t LAST_UNIT = FIRST_UNIT + UNIT_COUNT - 1;
constexpr uint16_t UNHELD_UNIT = LAST_UNIT + 1;

// A mission that only holds its units.
class HoldingOnly : public MissionRecord {
public:
    HoldingOnly(uint16_t id, Side* side) : MissionRecord(1, "bench", side) { SetKey(id); }
};

// Sides 1..8, every pair of them hostile when their ids differ by an odd
// number; side 1's missions 1..50 hold the units numbered on from
// FIRST_UNIT, every unit one of side 1's ships in the Arena's unit list.
struct Scene {
    Scene()
    {
        previousState = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        for (uint16_t id = 1; id <= SIDES; ++id)
            manager.AddSide(new Side("Side", id));
        for (uint16_t a = 1; a <= SIDES; ++a)
            for (uint16_t b = 1; b <= SIDES; ++b)
                if (a != b)
                    manager.GetSide(a)->SetRelation(b, (a + b) % 2 == 1 ? 1 : 2);
        InstallSideManagerCalls(&manager);
        InstallSideCalls();
        InstallSideMissionCalls();
        Side* const side = manager.GetSide(1);
        OpsStaff& staff = *side->GetOpsStaff();
        staff.DeleteAll();
        uint16_t unitID = FIRST_UNIT;
        for (uint16_t id = 1; id <= MISSIONS; ++id) {
            auto* mission = new HoldingOnly(id, side);
            for (uint16_t i = 0; i < UNITS_PER_MISSION; ++i, ++unitID) {
                mission->units.Insert(new MissionUnitRec(unitID));
                auto* const ship = new BenchShip();
                ship->SetKey(unitID);
                ship->SetSideID(1);
                units.Insert(ship);
            }
            staff.Insert(mission);
        }
        auto* const unheld = new BenchShip();
        unheld->SetKey(UNHELD_UNIT);
        unheld->SetSideID(1);
        units.Insert(unheld);
    }
    ~Scene()
    {
        UninstallSideMissionCalls();
        UninstallSideCalls();
        InstallSideManagerCalls(nullptr);
        units.DeleteAll();
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    ArenaState arena;
    UnitList units;
    SideManager manager;
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
};

void ReportAllocations(benchmark::State& state, int64_t allocations)
{
    state.counters["allocations_per_call"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// One relation question over every ordered pair of the sides in turn.
template <bool (*Relation)(uint16_t, uint16_t)>
void SideRelation(benchmark::State& state)
{
    Scene scene;
    uint16_t pair = 0;
    uint32_t answers = 0;
    benchalloc::Start();
    for (auto _ : state) {
        answers += Relation(static_cast<uint16_t>(1 + pair % SIDES), static_cast<uint16_t>(1 + (pair / SIDES) % SIDES));
        pair = static_cast<uint16_t>((pair + 1) % (SIDES * SIDES));
    }
    ReportAllocations(state, benchalloc::Stop());
    benchmark::DoNotOptimize(answers);
}

// One unit asked again and again: the unit of the last mission, the longest
// search when it has to be made, or a unit no mission holds.
template <uint16_t UNIT>
void GetUnitMissionIDOfOneUnit(benchmark::State& state)
{
    Scene scene;
    uint32_t sum = 0;
    benchalloc::Start();
    for (auto _ : state)
        sum += gam2side::GetUnitMissionID(UNIT);
    ReportAllocations(state, benchalloc::Stop());
    benchmark::DoNotOptimize(sum);
}

// Every unit in turn.
void GetUnitMissionIDOfEveryUnit(benchmark::State& state)
{
    Scene scene;
    uint32_t sum = 0;
    uint16_t next = 0;
    benchalloc::Start();
    for (auto _ : state) {
        sum += gam2side::GetUnitMissionID(static_cast<uint16_t>(FIRST_UNIT + next));
        next = static_cast<uint16_t>((next + 1) % UNIT_COUNT);
    }
    ReportAllocations(state, benchalloc::Stop());
    benchmark::DoNotOptimize(sum);
}

}  // namespace

BENCHMARK(SideRelation<&gam2side::AreHostile>)->Name("AreHostile");
BENCHMARK(SideRelation<&gam2side::AreFriendly>)->Name("AreFriendly");
BENCHMARK(GetUnitMissionIDOfOneUnit<LAST_UNIT>)->Name("GetUnitMissionIDOfLastMission");
BENCHMARK(GetUnitMissionIDOfOneUnit<UNHELD_UNIT>)->Name("GetUnitMissionIDOfUnheldUnit");
BENCHMARK(GetUnitMissionIDOfEveryUnit);
