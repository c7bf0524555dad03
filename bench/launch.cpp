// launch.cpp: twenty aircraft launched from one carrier among 1,000 units
// with 20,000 events queued (goal: each launch step under 1 ms).
// BM_LaunchTwentyAircraft: the twenty launch steps of one record of twenty
// aircraft in flights of four (an air group before each flight), each step
// posting its new units into the full queue. BM_LandingStep: one landing of
// a plane 29 seconds out on the carrier, which becomes an aircraft record.
// The posted events are taken out again outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "annex/AnnexTables.h"
#include "annex/PlaneAnnex.h"
#include "bench/BenchEvents.h"
#include "bench/BenchShip.h"
#include "bench/MissionBenchWorld.h"
#include "simulation/AircraftEvents.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/SimulationFills.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "units/Ship.h"

namespace {

constexpr int QUEUED = 20000;
constexpr uint16_t UNITS = 1000;
constexpr uint16_t CARRIER = 1;
constexpr uint16_t PLANE = 2000;
constexpr uint16_t FIGHTER = 21;
constexpr uint8_t AIRCRAFT = 20;
constexpr uint16_t FLIGHT = 4;
constexpr uint32_t NOW = 1000;

class BenchCarrier : public Ship {
public:
    uint32_t GetMaxAircraftSize(bool, bool) const override { return 8; }
    int32_t GetAircraftRoom(uint32_t) const override { return 100; }
};

struct LaunchWorld {
    bench::MissionBenchWorld world{true};
    BenchCarrier* carrier = nullptr;
    PlaneRec* record = nullptr;

    LaunchWorld()
    {
        Annex::Tables().Create();
        auto* fighter = new PlaneAnnex(FIGHTER);
        fighter->className.Set("Hornet");
        fighter->aircraftFlags = 0x1000 | 0x01000000;
        Annex::Tables().Planes()->Insert(fighter);
        InstallAircraftEventMakers();

        carrier = new BenchCarrier();
        carrier->SetKey(CARRIER);
        carrier->SetSideID(1);
        world.units.Insert(carrier);
        for (uint16_t id = 2; id <= UNITS; ++id) {
            auto* ship = new BenchShip();
            ship->SetKey(id);
            ship->SetPosition(LatLonPoint(id * 4096, 0));
            world.units.Insert(ship);
        }
        record = new PlaneRec(1);
        record->unitID = CARRIER;
        record->planeAnnexID = FIGHTER;
        carrier->aircraft.Insert(record);
        const uint8_t codes[] = {EventCode::SET_SPEED, EventCode::LAND, EventCode::UNIT_READY,
                                 EventCode::PROCESS_UNIT_PATH, EventCode::NEW_UNIT};
        for (int i = 0; i < QUEUED; ++i) {
            auto* event = new bench::BenchEvent(codes[i % 5], static_cast<uint16_t>(2 + i % (UNITS - 1)));
            event->SetDueTime(GameTime(static_cast<uint32_t>(1 + i)));
            world.arena.Queue().Add(event);
        }
        world.arena.SetGameTime(GameTime(NOW));
    }
    ~LaunchWorld() { Annex::Tables().Delete(); }

    // Takes out of the queue what the steps posted (the bench events stay).
    void TakePosted()
    {
        for (Event* e = world.arena.Queue().First(); e != nullptr;) {
            Event* const next = e->GetNext();
            if (dynamic_cast<bench::BenchEvent*>(e) == nullptr) {
                world.arena.Queue().Remove(e);
                delete e;
            }
            e = next;
        }
    }
};

void BM_LaunchTwentyAircraft(benchmark::State& state)
{
    LaunchWorld w;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.record->count = AIRCRAFT;
        w.record->flags = PlaneRec::READY_FLAGS;
        w.record->onStation = 0;
        state.ResumeTiming();
        LaunchAircraftEvent launch(CARRIER, 1, nullptr);
        launch.SetFlightSize(FLIGHT);
        steps = 0;
        for (uint32_t step = 0; step < AIRCRAFT; ++step) {
            w.world.arena.SetGameTime(GameTime(NOW + 120 * step));
            ++steps;
            if (!launch.HandleEvent())
                break;
        }
        state.PauseTiming();
        w.TakePosted();
        state.ResumeTiming();
    }
    if (steps != AIRCRAFT || w.record->count != 0)
        state.SkipWithError("not every aircraft left");
}
BENCHMARK(BM_LaunchTwentyAircraft)->Unit(benchmark::kMicrosecond);

void BM_LandingStep(benchmark::State& state)
{
    LaunchWorld w;
    for (auto _ : state) {
        state.PauseTiming();
        auto* plane = new Plane();
        plane->SetKey(PLANE);
        plane->SetAnnexID(FIGHTER);
        plane->cruiseSpeed = 360;
        plane->SetPosition(LatLonPoint(4096, 0));
        w.world.units.Insert(plane);
        state.ResumeTiming();
        LandEvent land(PLANE, CARRIER, GameTime(NOW));
        benchmark::DoNotOptimize(land.HandleEvent());
        state.PauseTiming();
        w.TakePosted();
        w.carrier->aircraft.DeleteAll();
        plane->ForgetMemberships();
        w.world.units.Remove(plane);
        delete plane;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LandingStep)->Unit(benchmark::kMicrosecond);

}  // namespace
