// arena.cpp: the cost of the Arena's step itself, with the units' movement
// and sensing stubbed: unpaced cycles (a millisecond clock that moves a
// second per reading) over the sample map with 100 and 1,000 units of two
// hostile sides, giving the calls per cycle and the time per call, the time
// per call of each phase, the time per pair treated in the pair pass, and the
// contact upkeep over 1,000 unit entries of 20 contacts each. Goal: the
// Arena's own work (dispatch, cursors, slot test, pair selection) under
// 20 ns a call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engagement/Contact.h"
#include "missions/Side.h"
#include "platform/Clock.h"
#include "simulation/Arena.h"
#include "simulation/UnpacedClock.h"
#include "world/Map.h"

#include "tests/support/SampleMap.h"

namespace {

int64_t gPairs = 0;

// A unit whose movement and sensing do nothing but count.
class StubUnit : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    void Move(uint8_t) override {}
    bool DetectUnit(Unit&) override
    {
        ++gPairs;
        return false;
    }
    void UpdatePairDetection(Unit&) override { ++gPairs; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
};

// The sample map as gMap and an Arena with `units` stub units, alternately
// of side 1 and side 2 (hostile), a quarter of them with the status bit that
// pairs with every unit of its kind, half with the one that is sensed, and a
// quarter with the one that pairs between friends; compression 15.
class World {
public:
    World(benchmark::State& state, int units)
    {
        std::string error;
        map = samplemap::LoadSampleMap(error, &samplemap::FlatSea);
        if (!map) {
            state.SkipWithError(("no sample map: " + error).c_str());
            return;
        }
        previousMap = gMap;
        gMap = map.get();
        ResetArenaStepState();
        arena = std::make_unique<Arena>();
        auto* blue = new Side("Blue", 1);
        auto* red = new Side("Red", 2);
        arena->GetSideManager().AddSide(blue);
        arena->GetSideManager().AddSide(red);
        blue->SetRelation(2, 1);
        red->SetRelation(1, 1);
        for (int i = 0; i < units; ++i) {
            auto* unit = new StubUnit();
            unit->SetKey(static_cast<uint16_t>(i + 1));
            unit->SetSideID(static_cast<uint16_t>(1 + i % 2));
            if (i % 4 == 0)
                unit->SetFlags(0x2000);
            if (i % 2 == 1)
                unit->SetFlags(0x1000);
            if (i % 4 == 2)
                unit->SetFlags(0x4000);
            arena->GetUnitList().Insert(unit);
        }
        arena->SetTimeCompression(15);
        // One cycle first, so that the step length and remainders are those
        // of a running game.
        RunCycle();
    }
    ~World()
    {
        arena.reset();
        if (map)
            gMap = previousMap;
    }
    bool Ready() const { return map != nullptr; }

    // One cycle from phase 0; answers the calls it took.
    int64_t RunCycle()
    {
        int64_t calls = 0;
        do {                                   // phase 0 may take many calls
            arena->Step();
            ++calls;
        } while (arena->GetPhase() == 0);
        while (arena->GetPhase() != 0) {
            arena->Step();
            ++calls;
        }
        return calls;
    }

    UnpacedClock clock;
    std::unique_ptr<Arena> arena;

private:
    std::unique_ptr<Map> map;
    Map* previousMap = nullptr;
};

void ArenaCycle(benchmark::State& state)
{
    World world(state, static_cast<int>(state.range(0)));
    if (!world.Ready())
        return;
    int64_t calls = 0;
    for (auto _ : state)
        calls += world.RunCycle();
    state.counters["calls_per_cycle"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    state.counters["time_per_call"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ArenaCycle)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The calls of one phase, timed by hand around the phase; the other phases
// run untimed. For a phase of one call the figure includes a clock reading.
void ArenaPhase(benchmark::State& state)
{
    const auto phase = static_cast<uint8_t>(state.range(0));
    World world(state, static_cast<int>(state.range(1)));
    if (!world.Ready())
        return;
    Arena& arena = *world.arena;
    int64_t calls = 0;
    gPairs = 0;
    for (auto _ : state) {
        while (arena.GetPhase() != phase)
            arena.Step();
        const auto start = std::chrono::steady_clock::now();
        do {
            arena.Step();
            ++calls;
        } while (arena.GetPhase() == phase);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    state.counters["time_per_call"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (phase == Arena::PHASE_PAIRS && gPairs > 0)
        state.counters["time_per_pair"] = benchmark::Counter(static_cast<double>(gPairs),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ArenaPhase)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {100, 1000}})
    ->ArgNames({"phase", "units"})
    ->UseManualTime()
    ->Iterations(300)   // each iteration runs a whole cycle untimed
    ->Unit(benchmark::kMicrosecond);

// The 15-second contact upkeep over 1,000 entries of 20 contacts each.
void ArenaUpdateContacts(benchmark::State& state)
{
    World world(state, 0);
    if (!world.Ready())
        return;
    const LatLonPoint sea = samplemap::At(74, 1);
    SideContactsList& entries = world.arena->GetEntryList();
    for (uint16_t e = 1; e <= 1000; ++e) {
        auto* entry = new SideContacts(e);
        for (uint16_t c = 1; c <= 20; ++c) {
            auto* contact = new Contact();
            contact->SetKey(c);
            contact->typeLetter = 'S';
            contact->targetMask = 1;
            contact->lastDetection = GameTime(0);
            contact->SetPosition({sea.lat + c * 4096, sea.lon + (e % 40) * 4096});
            contact->UpdateXY();
            entry->contacts.Insert(contact);
        }
        entries.Insert(entry);
    }
    for (auto _ : state)
        world.arena->UpdateContacts();
    state.counters["contacts"] = 20000;
}
BENCHMARK(ArenaUpdateContacts)->Unit(benchmark::kMicrosecond);

} // namespace
