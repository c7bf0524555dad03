// transit.cpp: the cost of the transit mission's two busy paths: one unit
// step of a travelling ship over a mission of 1,000 units (a destination
// drawn from ten reference points, the leg point, altitude, speed and
// emitter orders and a one-point path; goal: at most 20 µs a call), and one
// pass sending 20 free aircraft after 20 intercept tasks (goal: at most
// 5 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>

#include "bench/BenchInterceptor.h"
#include "bench/MissionBenchWorld.h"
#include "core/Event.h"
#include "core/Units.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "engagement/SideEntry.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/TransitMission.h"
#include "tests/support/UnitsCallsGroups.h"
#include "units/PropulsionPlant.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"

namespace {

constexpr uint16_t RECORD_KEY = 10;
constexpr uint16_t UNIT_COUNT = 1000;
constexpr int POINT_COUNT = 10;
constexpr int AIRCRAFT_COUNT = 20;
constexpr int TARGET_COUNT = 20;
constexpr uint16_t FIRST_TARGET = 2000;

void DropPath(uint16_t, const PositionNode*) {}

struct Scene : bench::MissionBenchWorld {
    Scene() : side(1)
    {
        MakeSensorEvents();
        UnitsCalls bridge = WithoutUnitBridge(UnitsCallsSeam().Get());
        bridge.setUnitPath = DropPath;
        bridge.legValidForUnit = [](uint16_t, const LatLonPoint&, const LatLonPoint&) { return true; };
        previousBridge.emplace(UnitsCallsSeam(), bridge);
        side.AddRelation(new SideEntry(2, 1));
        record = new SideContacts(RECORD_KEY);
        records.Insert(record);
        IDList points;
        for (int i = 0; i < POINT_COUNT; ++i)
            points.Insert(new IDNode(side.AddPoint({(100 + 10 * i) * RANGE_PER_NM, 50 * RANGE_PER_NM})));
        mission = new TransitMission(TransitMission::KIND, "Bench", &points, &side);
        mission->SetKey(3);
        points.DeleteAll();
    }
    ~Scene()
    {
        EmptyQueue();
        delete mission;
        previousBridge.reset();
    }
    void Add(Unit* unit, const LatLonPoint& at)
    {
        unit->SetPosition(at);
        unit->sideEntryID = RECORD_KEY;
        units.Insert(unit);
        record->ownUnits.Insert(new IDNode(unit->GetID()));
        mission->units.Insert(new MissionUnitRec(unit->GetID()));
    }

    SideContacts* record = nullptr;
    Side side;
    TransitMission* mission = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
};

void BM_TransitStepTravel(benchmark::State& bench)
{
    Scene scene;
    for (uint16_t id = 1; id <= UNIT_COUNT; ++id) {
        auto* ship = new BenchShip();
        ship->SetKey(id);
        scene.Add(ship, {(id % 40) * RANGE_PER_NM, (id / 40) * RANGE_PER_NM});
    }
    uint32_t steps = 0;
    uint16_t id = 1;
    for (auto _ : bench) {
        MissionUnitRec* const r = scene.mission->units.Find(id);
        r->state = TransitState::TRAVEL;
        r->markBits = 0;
        scene.mission->StepUnit(id, 0);
        id = static_cast<uint16_t>(id % UNIT_COUNT + 1);
        if (++steps % 1000 == 0) {
            bench.PauseTiming();
            scene.EmptyQueue();
            bench.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TransitStepTravel)->Unit(benchmark::kMicrosecond);

void BM_TransitInterceptorPass(benchmark::State& bench)
{
    Scene scene;
    for (int i = 0; i < AIRCRAFT_COUNT; ++i)
        scene.Add(new bench::Interceptor(static_cast<uint16_t>(1 + i), 50), {i * RANGE_PER_NM, 0});
    for (int i = 0; i < TARGET_COUNT; ++i) {
        auto* c = new Contact();
        c->SetKey(static_cast<uint16_t>(FIRST_TARGET + i));
        c->SetTypeFlags(0x1);
        c->SetPosition({(40 + i) * RANGE_PER_NM, (i % 5) * RANGE_PER_NM});
        c->sideId = 2;
        scene.record->contacts.Insert(c);
    }
    int sent = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        // Every aircraft free, every contact wanting two aircraft with its
        // intercept task kept, no interceptor marks, an empty queue.
        for (MissionUnitRec* r = scene.mission->units.First(); r != nullptr; r = r->GetNext())
            r->SetState(TransitState::TRAVEL, 0, 0);
        scene.mission->keptTasks.DeleteAll();
        for (Contact* c = scene.record->contacts.First(); c != nullptr; c = c->GetNext()) {
            c->stickyFlags = 0;
            c->threat[2] = c->threat[3] = c->threat[4] = 3;
            scene.mission->keptTasks.Append(new MissionTask(c->GetKey()));
        }
        scene.EmptyQueue();
        bench.ResumeTiming();
        scene.mission->OnSideScanned(scene.record);
    }
    // Aircraft sent in the last pass: proves the pass assigned them.
    for (const MissionUnitRec* r = scene.mission->units.First(); r != nullptr; r = r->GetNext())
        sent += r->state == TransitState::INTERCEPT ? 1 : 0;
    bench.counters["sent"] = sent;
}
BENCHMARK(BM_TransitInterceptorPass)->Unit(benchmark::kMillisecond);

} // namespace
