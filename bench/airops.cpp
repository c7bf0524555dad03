// airops.cpp: the cost of the air operations window on a 1024 by 768 display
// over a memory screen: opening it over 500 entries (rows made and sorted by
// their text, the window drawn), a split of one entry in that window (its
// row rebuilt, the new row sorted in), and the loadout view of an aircraft
// type of 20 loadouts counted against a stock of 50 entries (shown, then
// back to the main view). Goal: each within 20 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/PlaneAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "bench/BenchDesk.h"
#include "bridge/InterfaceState.h"
#include "core/CoreCalls.h"
#include "core/gam2arena.h"
#include "units/AircraftLogistics.h"
#include "units/LaunchEntry.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"
#include "widgets/UI_WINDOW.h"
#include "windows/AirOpsWindow.h"
#include "windows/DataButton.h"
#include "windows/ItemTableWindow.h"
#include "windows/WindowLookup.h"

namespace {

// HOLDER and PLANE may share the value 1 because one keys a unit and the other a plane annex,
// which are looked up in separate places.
constexpr uint16_t HOLDER = 1;
constexpr uint16_t PLANE = 1;
// The loops below count up to and including these limits in a uint16_t, so a limit of 65535 would
// never end.
constexpr uint16_t ENTRIES = 500;
constexpr uint16_t LOADOUTS = 20;
constexpr uint16_t STOCK_ENTRIES = 50;

class BenchHolder : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    bool LoadFields(std::istream&) override { return true; }
    void SaveFields(std::ostream&) const override {}
    PlaneRecList* GetPlaneRecList() override { return &records; }
    // Supplies the stock the loadout view counts against: weapons 1 to 50 with 10 rounds times the
    // number, so 10 for weapon 1 and 500 for weapon 50. The flag is ignored.
    void CollectWeaponEntries(StockChain& chain, bool) override
    {
        for (uint16_t weapon = 1; weapon <= STOCK_ENTRIES; ++weapon)
            chain.Append(new StockEntry(HOLDER, weapon, static_cast<uint16_t>(weapon * 10)));
    }
    PlaneRecList records;
};

// Global because the lookup below is a plain function with no state of its own. MakeWorld replaces
// it, so only one World may exist at a time.
std::unique_ptr<BenchHolder> gHolder;

Unit* FindBenchUnit(uint16_t id)
{
    return id == HOLDER ? gHolder.get() : nullptr;
}

// A type of LOADOUTS loadouts, each of two of the stock's weapons, and
// ENTRIES records of it with counts 1 to 12 and mixed loadouts.
void MakeWorld()
{
    Annex::Tables().Create();
    auto* plane = new PlaneAnnex(PLANE);
    plane->className.Set("F-9");
    plane->secondName.Set("Tiger");
    plane->usableRange = 500;
    for (uint16_t id = 1; id <= LOADOUTS; ++id) {
        plane->loadouts.Insert(new NavIDNode(id, static_cast<uint16_t>(300 + id)));
        auto* loadout = new LoadoutAnnex(id);
        // Names run against the ids: id 1 becomes "Load 20" and id 20 "Load 1".
        loadout->name.Set(("Load " + std::to_string(LOADOUTS + 1 - id)).c_str());
        for (uint16_t w = 0; w < 2; ++w) {
            // Loadout 1 gets weapons 3 and 4, loadout 20 gets 41 and 42, all within the holder's
            // 50. With 20 loadouts none repeats; from loadout 26 on the remainder would wrap onto
            // weapons already made, which the Find below keeps from being inserted twice.
            const auto weapon = static_cast<uint16_t>(1 + (id * 2 + w) % STOCK_ENTRIES);
            if (Annex::Tables().Weapons()->Find(weapon) == nullptr) {
                auto* annex = new WeaponAnnex(weapon);
                annex->weaponKind = WEAPON_KIND_MISSILE;
                Annex::Tables().Weapons()->Insert(annex);
            }
            auto* rec = new WeaponRec(static_cast<uint16_t>(id * 2 + w));
            rec->weaponID = weapon;
            rec->shotsLeft = 2;
            Annex::Tables().WeaponRecs()->Insert(rec);
            loadout->weaponRecIDs.Insert(new IDNode(rec->GetKey()));
        }
        Annex::Tables().Loadouts()->Insert(loadout);
    }
    Annex::Tables().Planes()->Insert(plane);
    gHolder = std::make_unique<BenchHolder>();
    gHolder->SetKey(HOLDER);
    for (uint16_t key = 1; key <= ENTRIES; ++key) {
        auto* record = new PlaneRec(key);
        record->unitID = HOLDER;
        record->planeAnnexID = PLANE;
        // Key 12 gives 1 and key 11 gives 12; the loadouts likewise cycle through 1 to 20, 25
        // records each. Every third record is left without the ready flags.
        record->count = static_cast<uint8_t>(1 + key % 12);
        record->loadoutID = static_cast<uint16_t>(1 + key % LOADOUTS);
        record->flags = key % 3 == 0 ? 0 : PlaneRec::READY_FLAGS;
        gHolder->records.Insert(record);
    }
}

void FreeWorld()
{
    gHolder.reset();
    Annex::Tables().Delete();
}

// Makes a fresh list on each call, since the benchmarks hand it to the window and never delete it
// themselves.
LaunchList* FullList()
{
    auto* list = new LaunchList;
    for (const PlaneRec* record = gHolder->records.First(); record != nullptr; record = record->GetNext())
        list->Insert(new LaunchEntry(list->NewKey(), *record));
    return list;
}

void CloseAll(UI_DESKTOP& desktop)
{
    // Removing the front window brings up the next, so the loop ends when the desktop is empty.
    while (UI_WIDGET* window = desktop.First()) {
        desktop.Remove(window);
        delete window;
    }
}

struct World {
    World()
    {
        MakeWorld();
        previous = CoreCallsSeam().SetMember(&CoreCalls::findUnit, &FindBenchUnit);
    }
    ~World()
    {
        // Windows go first, while the lookup, the holder and the annex tables they were opened
        // over still exist.
        CloseAll(desk.desktop);
        CoreCallsSeam().SetMember(&CoreCalls::findUnit, previous);
        FreeWorld();
        AircraftLogistics::SetOn(false);
    }
    BenchDesk desk;
    gam2arena::UnitLookup previous = nullptr;
};

void BM_OpenOver500Entries(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        // Building the 500 launch entries is part of the measured time; closing the window is not.
        AirOpsWindow* window = OpenAirOpsWindow(FullList(), AIR_OPS_LAUNCH);
        benchmark::DoNotOptimize(window);
        state.PauseTiming();
        CloseAll(world.desk.desktop);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenOver500Entries)->Unit(benchmark::kMillisecond);

void BM_SplitIn500Entries(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        // A split changes the entries, so each pass starts from a new window over a full list.
        CloseAll(world.desk.desktop);
        AirOpsWindow* window = OpenAirOpsWindow(FullList(), AIR_OPS_LAUNCH);
        const uint16_t key = ENTRIES / 2 + 1;   // 12 aircraft
        window->Act(AirOpsWindow::CODE_ROW, window->RowOfKey(key));
        window->Act(AirOpsWindow::CODE_ORDER, nullptr);   // the prompt opens; its answer is given below
        UI_WIDGET* prompt = nullptr;
        // The prompt is discarded and SplitEntry called directly, which leaves only the split
        // itself in the timed part.
        if (FindWindowByType(&world.desk.desktop, WINDOW_ITEM_TABLE, prompt)) {
            world.desk.desktop.Remove(prompt);
            delete prompt;
        }
        state.ResumeTiming();
        window->SplitEntry(3, 0, 0);
        benchmark::DoNotOptimize(window->Entries()->Last());
    }
}
BENCHMARK(BM_SplitIn500Entries)->Unit(benchmark::kMillisecond);

void BM_LoadoutViewWith50StockEntries(benchmark::State& state)
{
    // Switched on before the window opens; World's destructor switches it off again for the next
    // benchmark.
    AircraftLogistics::SetOn(true);
    World world;
    AirOpsWindow* window = OpenAirOpsWindow(FullList(), AIR_OPS_LAUNCH);
    for (auto _ : state) {
        // The two acts form a pair: cancelling returns to the main view, from which the next pass
        // must start.
        window->Act(AirOpsWindow::CODE_READY, nullptr);
        benchmark::DoNotOptimize(window->LoadoutList());
        window->Act(AirOpsWindow::CODE_CANCEL, nullptr);
    }
    // Counted once after the timed loop, to show beside the time how many stock entries the window
    // holds.
    int32_t stockEntries = 0;
    for (const StockEntry* entry = window->Stocks().First(); entry != nullptr; entry = entry->GetNext())
        ++stockEntries;
    state.counters["stock"] = stockEntries;
}
BENCHMARK(BM_LoadoutViewWith50StockEntries)->Unit(benchmark::kMillisecond);

}  // namespace
