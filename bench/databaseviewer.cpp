// databaseviewer.cpp: the cost of the database viewer's pages on a generated
// database of 2,000 ship classes (and as many of each other platform kind),
// written into a scratch folder: the platform page with "Show All" (rows
// built and sorted, the first row's report; goal 50 ms), a page change
// between a mount's page and its weapons' (goal 20 ms a change), and
// ShowUnit over 1,000 selected ship units of the player's (goal 20 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "annex/TempAnnex.h"
#include "bench/BenchDesk.h"
#include "bench/ReportBench.h"
#include "bench/ScratchAnnexFolder.h"
#include "core/CoreCalls.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "units/Ship.h"
#include "windows/DatabaseViewer.h"
#include "world/game2ui.h"

#include "tests/support/SampleAnnex.h"

namespace {

constexpr uint16_t PLATFORM_RECORDS = 2000;
constexpr uint16_t COMPONENT_RECORDS = 500;
constexpr uint16_t SELECTED_UNITS = 1000;

uint16_t Pick(uint32_t seed, uint16_t range)
{
    return static_cast<uint16_t>(seed * 2654435761u % range + 1);
}

template <class T>
void FillPlatform(T& r, uint16_t id)
{
    for (int i = 0; i < 6; ++i) {
        r.sensors.Insert(new IDRecord(Pick(uint32_t{id} * 31u + static_cast<uint32_t>(i), COMPONENT_RECORDS)));
        r.mounts.Insert(new IDRecord(Pick(uint32_t{id} * 17u + static_cast<uint32_t>(i), COMPONENT_RECORDS)));
    }
    r.propulsionIDs.Insert(new IDNode(Pick(id, COMPONENT_RECORDS)));
    // Names out of order, so that the list box sorts.
    r.className.Set(("Class " + std::to_string(Pick(id, 60000))).c_str());
    r.secondName.Set("Generated");
}

// The platforms carry their components and the components a name; every
// other record stays empty.
void Fill(ShipAnnex& r, uint16_t id) { FillPlatform(r, id); }
void Fill(SubAnnex& r, uint16_t id) { FillPlatform(r, id); }
void Fill(WeaponAnnex& r, uint16_t id) { r.className.Set(("Weapon " + std::to_string(id)).c_str()); }
void Fill(SensorAnnex& r, uint16_t id)
{
    r.sensorType = id % 17 + 1;
    r.name.Set(("Sensor " + std::to_string(id)).c_str());
}
void Fill(MountAnnex& r, uint16_t id)
{
    for (uint32_t i = 0; i < 3; ++i)
        r.weaponRecIDs.Insert(new IDNode(Pick(id * 7u + i, COMPONENT_RECORDS)));
    r.name.Set(("Mount " + std::to_string(id)).c_str());
}
void Fill(WeaponRec& r, uint16_t id)
{
    r.weaponID = Pick(id, PLATFORM_RECORDS);
    r.shotsLeft = 8;
}
template <class T>
void Fill(T&, uint16_t)
{
}

class GeneratedDatabase {
public:
    GeneratedDatabase() : folder_("tessarn_viewer_pages_bench")
    {
        const std::string& dir = folder_.Dir();
        if (dir.empty())
            return;
        constexpr uint16_t P = PLATFORM_RECORDS;
        constexpr uint16_t C = COMPONENT_RECORDS;
        AnnexCounts counts;
        counts.facility = P;
        counts.sensor = C;
        counts.airFacility = C;
        counts.comm = C;
        counts.fuel = C;
        counts.installation = C;
        counts.loadout = C;
        counts.mount = C;
        counts.magazine = C;
        counts.plane = P;
        counts.propulsion = C;
        counts.ship = P;
        counts.sub = P;
        counts.weapon = P;
        counts.weaponRecord = C;
        counts.warhead = C;
        ok_ = WriteAnnexDatabase(dir, counts, [](auto& r, uint16_t id) { Fill(r, id); });
    }
    bool Ok() const { return ok_; }
    const std::string& Dir() const { return folder_.Dir(); }

private:
    ScratchAnnexFolder folder_;
    bool ok_ = false;
};

// The scenario's tables and platform lists from the generated database,
// with a desktop; gone again at the end of the benchmark.
class ViewerScene {
public:
    explicit ViewerScene(benchmark::State& state)
    {
        static GeneratedDatabase database;
        if (!database.Ok()) {
            state.SkipWithError("the generated database could not be written");
            return;
        }
        UseDataSetTexts();
        Annex::SetAnnexDir(database.Dir());
        sampleannex::NameReferences(database.Dir(), 1);
        if (!Annex::LoadDatabase(database.Dir())) {
            state.SkipWithError("the database did not load");
            return;
        }
        Annex::LoadPlatformLists(database.Dir());
        ok_ = true;
    }
    ~ViewerScene()
    {
        CloseDatabaseViewers();
        FreeTempAnnex();
        Annex::FreeScenarioAnnex();
    }
    bool Ok() const { return ok_; }

    BenchDesk desk;

private:
    bool ok_ = false;
};

// Page 1 with "Show All" chosen: every ship class as a sorted row, the first
// row's report.
void BM_ShowAllPage(benchmark::State& state)
{
    ViewerScene scene(state);
    if (!scene.Ok())
        return;
    DatabaseViewer* const viewer = OpenDatabaseViewer(20, 40, nullptr, 0, false);
    for (auto _ : state) {
        viewer->Command(VIEWER_CMD_SHOW_ALL, nullptr);
        benchmark::DoNotOptimize(viewer->CurrentRecord());
    }
    state.counters["rows"] = PLATFORM_RECORDS;
}
BENCHMARK(BM_ShowAllPage)->Unit(benchmark::kMillisecond);

// A page change: from a mount's page to its weapons' and back (two changes
// an iteration).
void BM_MountWeaponsPageChanges(benchmark::State& state)
{
    ViewerScene scene(state);
    if (!scene.Ok())
        return;
    DatabaseViewer* const viewer = OpenDatabaseViewer(20, 40, nullptr, 0, false);
    viewer->Command(VIEWER_CMD_MOUNTS, nullptr);
    for (auto _ : state) {
        viewer->Command(VIEWER_CMD_WEAPONS, nullptr);
        viewer->Command(VIEWER_CMD_MOUNT, nullptr);
        benchmark::DoNotOptimize(viewer->CurrentRecord());
    }
    state.counters["changes"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MountWeaponsPageChanges)->Unit(benchmark::kMillisecond);

// The selected units, found by id.
std::vector<std::unique_ptr<Ship>> units;
Unit* FindBenchUnit(uint16_t unitID)
{
    return unitID >= 1 && unitID <= units.size() ? units[unitID - 1].get() : nullptr;
}

// ShowUnit with 1,000 selected ship units of the player's, one class each.
void BM_ShowUnit1000(benchmark::State& state)
{
    ViewerScene scene(state);
    if (!scene.Ok())
        return;
    SideContactsList sides;
    SideContactsList* const previousList = SideContactsList::SetArenaList(&sides);
    auto* const side = new SideContacts(1);
    sides.Insert(side);
    gam2arena::SetCurrentSide(side);
    units.clear();
    IDList selection;
    for (uint16_t id = 1; id <= SELECTED_UNITS; ++id) {
        units.push_back(std::make_unique<Ship>());
        units.back()->SetAnnexID(static_cast<uint16_t>(id * 2 - 1));
        game2ui::SetContactOfPlayer(id, true);
        if (id > 1)
            selection.Insert(new IDNode(id));
    }
    const gam2arena::UnitLookup previous = CoreCallsSeam().SetMember(&CoreCalls::findUnit, FindBenchUnit);
    DatabaseViewer* const viewer = OpenDatabaseViewer(20, 40, &selection, 1, false);
    for (auto _ : state) {
        viewer->ShowUnit(&selection, 1);
        benchmark::DoNotOptimize(viewer->CurrentRecord());
    }
    CloseDatabaseViewers();
    CoreCallsSeam().SetMember(&CoreCalls::findUnit, previous);
    gam2arena::SetCurrentSide(nullptr);
    SideContactsList::SetArenaList(previousList);
    game2ui::ClearContactsOfPlayer();
    units.clear();
}
BENCHMARK(BM_ShowUnit1000)->Unit(benchmark::kMillisecond);

}  // namespace
