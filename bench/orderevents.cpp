// orderevents.cpp: the cost of two unit orders with 20,000 events queued: a
// sensor order for a group of 20, whose members' older orders of its type go
// in one walk of the queue before each member gets its copy, and a unit
// sharing its side record's picture (20 contacts) among 1,000 friendly units
// in 100 records. Goal: each under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "bench/BenchEvents.h"
#include "bench/BenchShip.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "simulation/ShareContactsEvent.h"
#include "simulation/UnitOrderEvents.h"
#include "units/DatalinkRecord.h"
#include "units/Group.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"

namespace {

constexpr int QUEUED = 20000;
constexpr int32_t NM = 4096;

// A game clock and queue, the unit list and the side records, installed for
// one benchmark.
class World {
public:
    World()
        : previousArena(gam2arena::SetArenaState(&arena)),
          previousUnits(UnitList::SetArenaList(&units)),
          previousRecords(SideContactsList::SetArenaList(&records))
    {
        UnitsCalls calls = UnitsCallsSeam().Get();
        calls.areFriendly = [](uint16_t a, uint16_t b) { return a == b; };
        previousBridge.emplace(UnitsCallsSeam(), calls);
    }
    ~World()
    {
        while (Event* e = arena.Queue().First()) {
            arena.Queue().Remove(e);
            delete e;
        }
        for (Unit* u = units.First(); u != nullptr; u = u->GetNext())
            u->ForgetMemberships();
        previousBridge.reset();
        SideContactsList::SetArenaList(previousRecords);
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousArena);
    }

    BenchShip& AddShip(uint16_t id, uint16_t side, uint16_t record, const LatLonPoint& at)
    {
        auto* ship = new BenchShip();
        ship->SetKey(id);
        ship->SetSideID(side);
        ship->sideEntryID = record;
        ship->SetPosition(at);
        units.Insert(ship);
        return *ship;
    }

    // QUEUED events due over the next hours: every fourth a radar order of
    // a unit, the others plain orders.
    void FillQueue()
    {
        for (int i = 0; i < QUEUED; ++i) {
            const auto subject = static_cast<uint16_t>(2000 + i % 3000);
            Event* event = nullptr;
            if (i % 4 == 0) {
                auto* order = new SetSensorsEvent();
                order->SetSubject(subject);
                order->SetMode(SetSensorsEvent::MODE_ACTIVE);
                order->SetValue(SetSensorsEvent::TYPE_RADAR);
                event = order;
            } else {
                event = new bench::BenchEvent(EventCode::SET_SPEED, subject);
            }
            event->SetDueTime(GameTime(static_cast<uint32_t>(1 + i)));
            arena.Queue().Add(event);
        }
    }

    ArenaState arena;
    UnitList units;
    SideContactsList records;

private:
    ArenaState* previousArena;
    UnitList* previousUnits;
    SideContactsList* previousRecords;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
};

void BM_GroupSensorOrder(benchmark::State& state)
{
    World world;
    auto* group = new Group();
    group->SetKey(1);
    world.units.Insert(group);
    for (uint16_t member = 10; member < 30; ++member) {
        group->members.Insert(new GroupEntry(member));
        world.AddShip(member, 1, 0, LatLonPoint(60 * 60 * NM, 0));
    }
    world.FillQueue();
    SetSensorsEvent order;
    order.SetSubject(1);
    order.SetMode(SetSensorsEvent::MODE_PASSIVE);
    order.SetValue(SetSensorsEvent::TYPE_RADAR);
    // Each pass deletes the 20 copies of the pass before and posts 20 new.
    for (auto _ : state)
        benchmark::DoNotOptimize(order.HandleEvent());
}
BENCHMARK(BM_GroupSensorOrder)->Unit(benchmark::kMicrosecond);

void BM_ShareContactsAmongAThousandUnits(benchmark::State& state)
{
    World world;
    const LatLonPoint home(60 * 60 * NM, 0);
    BenchShip& reporter = world.AddShip(1, 1, 1, home);
    auto* link = new DatalinkRecord();
    link->SetKey(1);
    link->channelFlags = DatalinkRecord::FLAG_NEEDS_LINK_FLAG;
    link->linkRange = 200;
    reporter.datalinks.Insert(link);
    for (uint16_t key = 1; key <= 100; ++key)
        world.records.Insert(new SideContacts(key));
    SideContacts* const own = world.records.Find(1);
    own->AddUnit(1);
    // 1,000 friendly ships in records 2..100, within 150 nm; 20 hostile ones
    // the reporter's record holds contacts on.
    for (uint16_t id = 2; id <= 1001; ++id) {
        const LatLonPoint at(home.lat + (id % 150) * NM, home.lon + (id % 7) * NM);
        world.AddShip(id, 1, static_cast<uint16_t>(2 + id % 99), at);
    }
    for (uint16_t id = 1100; id < 1120; ++id) {
        BenchShip& hostile = world.AddShip(id, 2, 0, LatLonPoint(home.lat - (id % 50) * NM, home.lon));
        Contact* seen = new Contact(hostile, 1);
        own->MergeContact(&seen);
    }
    world.FillQueue();
    ShareContactsEvent share(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(share.HandleEvent());
}
BENCHMARK(BM_ShareContactsAmongAThousandUnits)->Unit(benchmark::kMicrosecond);

}  // namespace
