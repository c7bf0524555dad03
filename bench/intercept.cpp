// intercept.cpp: the cost of the intercept mission's two busy paths: one
// assignment pass that sends 20 free aircraft after 20 kept targets (goal:
// at most 5 ms), and one unit step of an aircraft proceeding to its
// target's intercept point (goal: at most 20 µs a call).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>

#include "bench/BenchInterceptor.h"
#include "bench/MissionBenchWorld.h"
#include "core/Event.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "engagement/SideEntry.h"
#include "missions/InterceptMission.h"
#include "missions/Side.h"
#include "tests/support/UnitsCallsGroups.h"
#include "units/PropulsionPlant.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"

namespace {

// Times a mission's reaction to a side scan and its step for a single unit, both on one prepared
// scene. The scene puts 20 contacts in a side's record and 20 aircraft in the unit list, and
// enters each aircraft in the mission too. Both benchmarks call Reset before the mission runs,
// because it sets the idle aircraft and kept targets they start from. Each reports a counter read
// from the unit records, showing that the intended path ran.
constexpr uint16_t RECORD_KEY = 10;
constexpr int AIRCRAFT_COUNT = 20;
constexpr int TARGET_COUNT = 20;
constexpr uint16_t FIRST_TARGET = 1000;

struct Scene : bench::MissionBenchWorld {
    Scene() : bench::MissionBenchWorld(false), side(1)
    {
        UnitsCalls bridge = WithoutUnitBridge(UnitsCallsSeam().Get());
        // Accepts every leg, so no route is turned down whatever the positions.
        bridge.legValidForUnit = [](uint16_t, const LatLonPoint&, const LatLonPoint&) { return true; };
        previousBridge.emplace(UnitsCallsSeam(), bridge);
        side.AddRelation(new SideEntry(2, 1));
        record = new SideContacts(RECORD_KEY);
        records.Insert(record);
        gam2arena::SetCurrentSide(record);
        IDList targetIDs;
        for (int i = 0; i < TARGET_COUNT; ++i) {
            auto* c = new Contact();
            c->SetKey(static_cast<uint16_t>(FIRST_TARGET + i));
            c->SetTypeFlags(0x1);
            // Targets lie 40 to 59 nm along the first coordinate and the aircraft 0 to 19, so even
            // the closest pair, aircraft 20 and target 1000, starts 21 nm apart.
            c->SetPosition({(40 + i) * RANGE_PER_NM, (i % 5) * RANGE_PER_NM});
            c->sideId = 2;
            record->contacts.Insert(c);
            targetIDs.Insert(new IDNode(c->GetKey()));
        }
        mission = new InterceptMission(InterceptMission::KIND, "Bench", &targetIDs, &side);
        mission->SetKey(3);
        for (int i = 0; i < AIRCRAFT_COUNT; ++i) {
            auto* plane = new bench::Interceptor(static_cast<uint16_t>(1 + i));
            plane->SetPosition({i * RANGE_PER_NM, 0});
            plane->sideEntryID = RECORD_KEY;
            units.Insert(plane);
            record->ownUnits.Insert(new IDNode(plane->GetID()));
            mission->units.Insert(new MissionUnitRec(plane->GetID()));
        }
    }
    ~Scene()
    {
        // The mission was built with a pointer to side, so it goes first, while side and the
        // record still exist.
        delete mission;
        gam2arena::SetCurrentSide(nullptr);
        previousBridge.reset();
    }

    // Every aircraft free, every target kept with a strength of 3 (two
    // aircraft each), no interceptor marks, an empty queue.
    void Reset()
    {
        for (MissionUnitRec* r = mission->units.First(); r != nullptr; r = r->GetNext())
            r->SetState(MissionUnitState::IDLE, 0, 0);
        // Emptied before the refill: a second Reset would otherwise leave 40 tasks for 20 targets.
        mission->keptTasks.DeleteAll();
        for (Contact* c = record->contacts.First(); c != nullptr; c = c->GetNext()) {
            c->stickyFlags = 0;
            c->threat[2] = c->threat[3] = c->threat[4] = 3;
            mission->keptTasks.Append(new MissionTask(c->GetKey()));
        }
        EmptyQueue();
    }

    SideContacts* record = nullptr;
    Side side;
    InterceptMission* mission = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
};

void BM_AssignmentPass(benchmark::State& bench)
{
    Scene scene;
    for (auto _ : bench) {
        // Reset stays off the clock, but has to run each time, or later passes would meet aircraft
        // already sent out.
        bench.PauseTiming();
        scene.Reset();
        bench.ResumeTiming();
        scene.mission->OnSideScanned(scene.record);
    }
    // Aircraft sent in the last pass: proves the pass assigned them.
    int sent = 0;
    // At two aircraft a target, 20 targets would want 40; with 20 records the count cannot pass
    // 20.
    for (const MissionUnitRec* r = scene.mission->units.First(); r != nullptr; r = r->GetNext())
        sent += r->state == InterceptState::PROCEEDING ? 1 : 0;
    bench.counters["sent"] = sent;
}
BENCHMARK(BM_AssignmentPass)->Unit(benchmark::kMillisecond);

void BM_StepUnit(benchmark::State& bench)
{
    Scene scene;
    scene.Reset();
    MissionUnitRec* const record = scene.mission->units.Find(1);
    // Set by hand, without an assignment pass: aircraft 1 at 0 nm heads for target 1000 at 40 nm.
    record->SetState(InterceptState::PROCEEDING, FIRST_TARGET, 0x1);
    for (auto _ : bench) {
        scene.mission->StepUnit(1, 0);
        benchmark::DoNotOptimize(record->state);
    }
    // Reads 1 if the aircraft was still proceeding after the last step; 0 means some steps may
    // have timed another state.
    bench.counters["proceeding"] = record->state == InterceptState::PROCEEDING ? 1 : 0;
}
BENCHMARK(BM_StepUnit)->Unit(benchmark::kMicrosecond);

}  // namespace
