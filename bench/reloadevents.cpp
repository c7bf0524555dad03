// reloadevents.cpp: the cost of the logistics events' steps with 20,000
// events queued (goal: each under 1 ms). BM_ReloadStep: one step of a
// transfer from a magazine into a mount. BM_ReloadStepFullMount: a step
// into a full mount, which looks through the queue for a transfer emptying
// that mount (found at the tail, so the whole queue is walked).
// BM_ReadinessStep: the first handling of an aircraft record's readiness,
// which looks through the queue for a twin of the same record (at the tail)
// and takes it out. The queue holds events of several types for other
// units, the reload and readiness codes among them.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchEvents.h"
#include "bench/BenchShip.h"
#include "bench/MissionBenchWorld.h"
#include "simulation/ReloadEvents.h"
#include "units/Mount.h"
#include "units/PlaneRec.h"

namespace {

constexpr int QUEUED = 20000;
constexpr uint16_t SHIP = 1;
constexpr uint16_t MAGAZINE_KEY = 1;
constexpr uint16_t MOUNT_KEY = 2;
constexpr uint16_t STOCK_KEY = 3;
constexpr uint16_t LOADED_KEY = 4;
constexpr uint32_t LATE = 100000;   // due after every queued event

class BenchCarrier : public BenchShip {
public:
    PlaneRecList* GetPlaneRecList() override { return &records; }
    PlaneRecList records;
};

// A ship with a hold feeding a launcher and an aircraft record, among
// 20,000 queued events of other units.
struct LogisticsWorld {
    bench::MissionBenchWorld world{false};
    BenchCarrier* ship = nullptr;
    Mount* magazine = nullptr;
    Mount* mount = nullptr;
    WeaponRec* stock = nullptr;
    WeaponRec* loaded = nullptr;
    PlaneRec* record = nullptr;

    LogisticsWorld()
    {
        ship = new BenchCarrier();
        ship->SetKey(SHIP);
        world.units.Insert(ship);
        magazine = AddStore(ship->magazines, MAGAZINE_KEY);
        stock = AddWeapon(*magazine, STOCK_KEY);
        mount = AddStore(ship->mounts, MOUNT_KEY);
        loaded = AddWeapon(*mount, LOADED_KEY);
        record = new PlaneRec(1);
        record->unitID = SHIP;
        record->count = 2;
        ship->records.Insert(record);
        const uint8_t codes[] = {EventCode::SET_SPEED, EventCode::RELOAD, EventCode::UNIT_READY,
                                 EventCode::PROCESS_UNIT_PATH, EventCode::SET_SENSORS};
        for (int i = 0; i < QUEUED; ++i) {
            auto* event = new bench::BenchEvent(codes[i % 5], static_cast<uint16_t>(100 + i % 2000));
            event->SetDueTime(GameTime(static_cast<uint32_t>(1 + i)));
            world.arena.Queue().Add(event);
        }
    }

    static Mount* AddStore(Mount::MountList& list, uint16_t key)
    {
        auto* store = new Mount(key);
        store->state = Mount::STATE_BUSY;
        store->capacity = 1000;
        list.Insert(store);
        return store;
    }

    static WeaponRec* AddWeapon(Mount& store, uint16_t key)
    {
        auto* weapon = new WeaponRec(key);
        weapon->secondValue = 1000;
        weapon->fireInterval = -2;
        store.weapons.Insert(weapon);
        return weapon;
    }

    // The stores as a transfer of `count` finds them: the hold full of
    // missiles, the launcher empty with `room` free, both busy and reserved
    // for it.
    void ResetStores(uint16_t count, uint16_t room)
    {
        stock->shotsLeft = 500;
        stock->readyShots = 4;
        loaded->shotsLeft = 0;
        mount->emptySpace = room;
        for (Mount* store : {magazine, mount}) {
            store->inTransfer = count;
            store->state = Mount::STATE_BUSY;
        }
        for (WeaponRec* weapon : {stock, loaded})
            weapon->thirdValue = count;
    }
};

void BM_ReloadStep(benchmark::State& state)
{
    LogisticsWorld w;
    for (auto _ : state) {
        w.ResetStores(20, 100);
        ReloadEvent reload(20, MOUNT_KEY, LOADED_KEY, SHIP, false, MAGAZINE_KEY, STOCK_KEY, 0, true);
        benchmark::DoNotOptimize(reload.HandleEvent());
    }
    if (w.loaded->shotsLeft != 4)
        state.SkipWithError("the step moved nothing");
}
BENCHMARK(BM_ReloadStep)->Unit(benchmark::kMicrosecond);

void BM_ReloadStepFullMount(benchmark::State& state)
{
    LogisticsWorld w;
    // At the tail: a transfer that empties the launcher back into the hold.
    auto* emptying = new ReloadEvent(5, MAGAZINE_KEY, STOCK_KEY, SHIP, true, MOUNT_KEY, LOADED_KEY, 0, false);
    emptying->SetDueTime(GameTime(LATE));
    w.world.arena.Queue().Add(emptying);
    w.ResetStores(20, 0);
    ReloadEvent reload(20, MOUNT_KEY, LOADED_KEY, SHIP, false, MAGAZINE_KEY, STOCK_KEY, 0, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(reload.HandleEvent());   // waits for the launcher to empty
    if (reload.GetToMove() != 20)
        state.SkipWithError("the transfer did not wait");
}
BENCHMARK(BM_ReloadStepFullMount)->Unit(benchmark::kMicrosecond);

void BM_ReadinessStep(benchmark::State& state)
{
    LogisticsWorld w;
    for (auto _ : state) {
        auto* twin = new UnitReadyEvent(w.record->GetKey(), 0, SHIP, 30);
        twin->SetDueTime(GameTime(LATE));
        w.world.arena.Queue().Add(twin);
        UnitReadyEvent ready(w.record->GetKey(), 0, SHIP, 30);
        benchmark::DoNotOptimize(ready.HandleEvent());   // finds the twin at the tail
    }
    for (Event* e = w.world.arena.Queue().First(); e != nullptr; e = e->GetNext()) {
        if (dynamic_cast<UnitReadyEvent*>(e) != nullptr) {
            state.SkipWithError("a twin was left queued");
            break;
        }
    }
}
BENCHMARK(BM_ReadinessStep)->Unit(benchmark::kMicrosecond);

}  // namespace
