// contactupkeep.cpp: the cost of the Arena's 15-second contact upkeep over
// 1,000 unit entries of 20 contacts each (20,000 contacts), in three
// pictures: every contact unseen lately (ageing only), every contact seen in
// each period but with its track restarted (the speed estimate and a draw for
// identification each), and every contact seen on a steady track, so that
// each one is refined (a fresh detection built and merged: the dearest case).
// 1,000 units of two sides lie 2 nm apart on a 40-column grid; entry i is
// unit i's picture and holds contacts on 20 units of the other side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/Units.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "simulation/ContactUpkeep.h"
#include "units/UnitList.h"
#include "world/UncertainPoly.h"

#include "BenchShip.h"

namespace {

constexpr int32_t NM = RANGE_PER_NM;
constexpr uint16_t UNITS = 1000;
constexpr int CONTACTS_PER_ENTRY = 20;
const LatLonPoint ORIGIN{40 * ANGLE_PER_DEGREE, 10 * ANGLE_PER_DEGREE};

LatLonPoint PlaceOf(uint16_t index)
{
    return {ORIGIN.lat + (index / 40) * 2 * NM, ORIGIN.lon + (index % 40) * 2 * NM};
}

enum class Picture { Unseen, Restarted, Steady };

// The units, the entries and the clock, installed for one benchmark.
class Theatre {
public:
    explicit Theatre(Picture picture) : picture_(picture)
    {
        previousState = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        previousEntries = SideContactsList::SetArenaList(&entries);
        arena.SetGameTime(GameTime(3600));
        arena.Generator().SetSeed(1234567);
        for (uint16_t i = 0; i < UNITS; ++i) {
            auto* ship = new BenchShip;
            ship->SetKey(static_cast<uint16_t>(i + 1));
            ship->SetSideID(i % 2 == 0 ? 1 : 2);
            ship->SetPosition(PlaceOf(i));
            ship->course = 45 * ANGLE_PER_DEGREE;
            ship->speed = 18;
            units.Insert(ship);
        }
        for (uint16_t i = 0; i < UNITS; ++i) {
            auto* entry = new SideContacts(static_cast<uint16_t>(i + 1));
            entries.Insert(entry);
            for (int k = 0; k < CONTACTS_PER_ENTRY; ++k) {
                // Units of the other side, spread over the grid.
                const uint16_t seen = static_cast<uint16_t>((i + 1 + 2 * k * 25) % UNITS + 1);
                Unit* unit = units.Find(seen);
                auto* c = new Contact(*unit, 1);
                c->observerId = static_cast<uint16_t>(i + 1);
                c->speed = 18;
                c->course = 45;
                c->signalValue = 80;
                entry->contacts.Insert(c);
                contacts.push_back(c);
            }
        }
        Refresh();
    }
    ~Theatre()
    {
        entries.DeleteAll();
        units.DeleteAll();
        SideContactsList::SetArenaList(previousEntries);
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }

    // Puts every contact back into the picture's state: histories, the
    // course last seen, and an area where the picture has one.
    void Refresh()
    {
        for (Contact* c : contacts) {
            switch (picture_) {
            case Picture::Unseen:
                c->detectionHistory = 0x1F0;
                c->trackHistory = 0x1F0;
                break;
            case Picture::Restarted:
                c->detectionHistory = 0xFFF;
                c->trackHistory = 0xFFF;
                c->course = 80;   // the unit has turned since
                break;
            case Picture::Steady:
                c->detectionHistory = 0xFF;
                c->trackHistory = 0x3F;
                break;
            }
            c->identifiedAs = 0;
            c->signalValue = 80;
            if (picture_ != Picture::Unseen && c->GetArea() == nullptr)
                c->SetArea(new Uncertain_Poly(c->PositionObject::GetPosition(), 3 * NM));
        }
        if (picture_ == Picture::Steady)
            RestoreObservers();
    }

    SideContactsList entries;

private:
    // A refinement's merge clears the detector id; a real detection would
    // bring it back with the next area.
    void RestoreObservers()
    {
        for (SideContacts* e = entries.First(); e != nullptr; e = e->GetNext())
            for (Contact* c = e->contacts.First(); c != nullptr; c = c->GetNext())
                c->observerId = e->GetKey();
    }

    Picture picture_;
    ArenaState arena;
    UnitList units;
    std::vector<Contact*> contacts;
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousEntries = nullptr;
};

void RunUpkeep(benchmark::State& state, Picture picture)
{
    Theatre theatre(picture);
    for (auto _ : state) {
        UpdateEntryContacts(theatre.entries);
        state.PauseTiming();
        theatre.Refresh();
        state.ResumeTiming();
    }
    state.counters["ns_per_contact"] = benchmark::Counter(
        static_cast<double>(UNITS) * CONTACTS_PER_ENTRY, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

void UpkeepUnseen1000x20(benchmark::State& state)
{
    RunUpkeep(state, Picture::Unseen);
}
BENCHMARK(UpkeepUnseen1000x20)->Unit(benchmark::kMicrosecond);

void UpkeepRestarted1000x20(benchmark::State& state)
{
    RunUpkeep(state, Picture::Restarted);
}
BENCHMARK(UpkeepRestarted1000x20)->Unit(benchmark::kMicrosecond);

void UpkeepSteadyTrack1000x20(benchmark::State& state)
{
    RunUpkeep(state, Picture::Steady);
}
BENCHMARK(UpkeepSteadyTrack1000x20)->Unit(benchmark::kMicrosecond);

}  // namespace
