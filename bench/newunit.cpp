// newunit.cpp: the cost of units entering play by the new-unit event in a
// running game of 1,000 ships (each with its own side record) and 20,000
// queued events. BM_MissileSalvo: a salvo of 32 missiles of the sample
// database, each handled from its event (goal: under 2 ms for the salvo).
// BM_ShipEntersPlay: one ship, registered with its side (Side::AddUnit
// offers it to every unit of the side). What the arrivals leave behind is
// taken out again with the timer stopped.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "annex/AnnexTables.h"
#include "bench/BenchEvents.h"
#include "bench/BenchShip.h"
#include "core/gam2arena.h"
#include "engagement/SensorClasses.h"
#include "missions/Side.h"
#include "simulation/Arena.h"
#include "simulation/NewUnitEvent.h"
#include "units/PositionNode.h"
#include "units/UnitEvents.h"

#include "tests/support/SampleAnnex.h"

namespace {

constexpr int SHIPS = 1000;
constexpr int QUEUED = 20000;
constexpr int SALVO = 32;
constexpr uint16_t MISSILE = 3;   // weapon.dat "Farsk"
constexpr uint16_t SHIP = 2;      // ship.dat "Kaldrum"

// 1,000 ships of sides 1 and 2 with their side records, the sample
// database, and 20,000 events of other kinds queued.
class SalvoWorld {
public:
    SalvoWorld()
    {
        arena = std::make_unique<Arena>();
        sampleannex::NameReferences(sampleannex::SAMPLE_DIR, 1);
        Annex::LoadDatabase(sampleannex::SAMPLE_DIR);
        SideManager& sides = arena->GetSideManager();
        sides.AddSide(new Side("Blue", 1));
        sides.AddSide(new Side("Red", 2));
        sides.SetPlayerSide(sides.GetSide(1));
        SideContactsList& entries = arena->GetEntryList();
        for (int i = 0; i < SHIPS; ++i) {
            auto* ship = new BenchShip();
            ship->SetKey(arena->GetUnitList().NewKey());
            ship->SetSideID(static_cast<uint16_t>(1 + i % 2));
            ship->SetPosition(LatLonPoint(18000000 + 4096 * (i / 40), 4096 * (i % 40)));
            auto* entry = new SideContacts(entries.NewKey());
            entries.Insert(entry);
            entry->AddUnit(ship->GetID());
            ship->sideEntryID = entry->GetKey();
            arena->GetUnitList().Insert(ship);
        }
        arena->GetEntryList().SetCurrent(arena->GetEntryList().First());
        for (int i = 0; i < QUEUED; ++i) {
            auto* event = new bench::BenchEvent(EventCode::SET_SPEED, static_cast<uint16_t>(1 + i % SHIPS));
            event->SetDueTime(GameTime(static_cast<uint32_t>(100 + i)));
            arena->Queue().Add(event);
        }
        baseline = arena->GetUnitList().Last()->GetID();
    }

    ~SalvoWorld()
    {
        arena.reset();
        Annex::Tables().Delete();
        Annex::ClearReferenceLists();
    }

    // Takes out the units that entered, their side records and the events
    // their arrival posted (none of the queued bench events is of those
    // kinds).
    void TakeOutArrivals()
    {
        for (const uint8_t code : {EventCode::CONTACT_UPDATE, EventCode::CONTACT_AREA, EventCode::SET_SENSORS,
                                   EventCode::SET_ALTITUDE, EventCode::DELETE_UNIT, EventCode::REMOVE_EMPTY_ENTRY}) {
            while (Event* const e = gam2arena::FindEvent(nullptr, code)) {
                arena->Queue().Remove(e);
                delete e;
            }
        }
        UnitList& units = arena->GetUnitList();
        while (units.Last() != nullptr && units.Last()->GetID() > baseline) {
            Unit* const unit = units.Last();
            if (SideContacts* const entry = arena->GetEntryList().Find(unit->sideEntryID)) {
                if (entry->GetKey() > SHIPS) {
                    arena->GetEntryList().Remove(entry);
                    delete entry;
                }
            }
            unit->sideEntryID = 0;
            units.Remove(unit);
            delete unit;
        }
    }

    std::unique_ptr<Arena> arena;
    uint16_t baseline = 0;
};

PositionNode* FlightPath(const LatLonPoint& from, const LatLonPoint& to)
{
    auto* first = new PositionNode(from, 30);
    auto* second = new PositionNode(to, 0);
    first->SetNext(second);
    second->SetPrev(first);
    return first;
}

void BM_MissileSalvo(benchmark::State& state)
{
    SalvoWorld world;
    const Unit* const shooter = world.arena->FindUnit(1);
    const Unit* const target = world.arena->FindUnit(2);
    std::vector<NewUnitEvent*> salvo;
    for (auto _ : state) {
        state.PauseTiming();
        salvo.clear();
        for (int i = 0; i < SALVO; ++i)
            salvo.push_back(new NewUnitEvent("", 'W', 1, MISSILE, 1,
                                             FlightPath(shooter->GetPosition(), target->GetPosition()),
                                             shooter->GetID(), target->GetID(), 0, 0));
        state.ResumeTiming();
        for (NewUnitEvent* event : salvo) {
            event->HandleEvent();
            delete event;
        }
        state.PauseTiming();
        int entered = 0;
        for (const Unit* u = world.arena->GetUnitList().Last(); u != nullptr && u->GetID() > world.baseline;
             u = u->GetPrev())
            ++entered;
        if (entered != SALVO) {
            state.SkipWithError("the salvo did not enter play");
            break;
        }
        world.TakeOutArrivals();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MissileSalvo)->Unit(benchmark::kMicrosecond);

void BM_ShipEntersPlay(benchmark::State& state)
{
    SalvoWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        auto* event = new NewUnitEvent("", 'S', 1, SHIP, 0, new PositionNode(LatLonPoint(18000000, 0)), 0, 0, 0, 0);
        state.ResumeTiming();
        event->HandleEvent();
        delete event;
        state.PauseTiming();
        world.TakeOutArrivals();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShipEntersPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
