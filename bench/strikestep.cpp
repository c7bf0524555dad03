// strikestep.cpp: the cost of one strike unit step, StrikeMission::StepUnit,
// for a ship searching where its target contact was last placed: the
// contact lookup, the sensor settings, the altitude and speed orders and a
// one-point path with its wake-up. The queue is emptied outside the timing
// every 1,000 steps. Goal: at most 20 microseconds a call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "bench/MissionBenchWorld.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/StrikeMission.h"
#include "tests/support/UnitsCallsGroups.h"
#include "units/UnitsCalls.h"

namespace {

constexpr uint16_t UNIT_COUNT = 50;
constexpr uint16_t TARGET_ID = 900;
constexpr int32_t NM = 4096;

void DropPath(uint16_t, const PositionNode*) {}

void StrikeStepSearch(benchmark::State& state)
{
    bench::MissionBenchWorld world;
    world.MakeSensorEvents();
    UnitsCalls bridge = WithoutUnitBridge(UnitsCallsSeam().Get());
    bridge.setUnitPath = DropPath;
    std::optional<Seam<UnitsCalls>::Override> oldBridge(std::in_place, UnitsCallsSeam(), bridge);

    auto* record = new SideContacts(10);
    world.records.Insert(record);
    auto* contact = new Contact();
    contact->SetKey(TARGET_ID);
    contact->SetTypeFlags(0x1);
    contact->SetPosition(LatLonPoint{20 * NM, 20 * NM});
    record->contacts.Insert(contact);
    Side side(1);
    StrikeMission strike(11, "Strike", nullptr, &side);
    for (uint16_t id = 1; id <= UNIT_COUNT; ++id) {
        auto* ship = new BenchShip();
        ship->SetKey(id);
        ship->SetPosition(LatLonPoint{id * NM, 0});
        ship->sideEntryID = record->GetKey();
        world.units.Insert(ship);
        record->ownUnits.Insert(new IDNode(id));
        auto* r = new MissionUnitRec(id);
        r->targetID = TARGET_ID;
        r->targetClass = 0x1;
        strike.units.Insert(r);
    }

    uint32_t steps = 0;
    uint16_t id = 1;
    for (auto _ : state) {
        MissionUnitRec* const r = strike.units.Find(id);
        r->state = StrikeState::SEARCHING;
        r->markBits = 0;
        strike.StepUnit(id, 0);
        id = static_cast<uint16_t>(id % UNIT_COUNT + 1);
        if (++steps % 1000 == 0) {
            state.PauseTiming();
            world.EmptyQueue();
            state.ResumeTiming();
        }
    }
    world.EmptyQueue();
    oldBridge.reset();
}

} // namespace

BENCHMARK(StrikeStepSearch)->Unit(benchmark::kMicrosecond);
