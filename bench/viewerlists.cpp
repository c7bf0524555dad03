// viewerlists.cpp: the cost of the database viewer's class lists and unit
// class panes: ListKnownShips over 1,000 selected ship units (goal 1 ms),
// and the ship, submarine and aircraft panes per call (goal 50 us each), on
// the sample database and on a generated one of 2,000 records per platform
// file written into a scratch folder. The panes run row after row: a
// different class each call, as a player picking rows does; the "FromFiles"
// runs find no class in the scenario's tables and read each from the files.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "annex/TempAnnex.h"
#include "bench/ReportBench.h"
#include "bench/ScratchAnnexFolder.h"
#include "core/ConfigurationFileIO.h"
#include "core/CoreCalls.h"
#include "core/ResourceLoader.h"
#include "core/gam2arena.h"
#include "units/Ship.h"
#include "windows/UnitClassPanes.h"
#include "windows/ViewerRecordLists.h"
#include "world/game2ui.h"

#include "tests/support/SampleAnnex.h"

namespace {

using sampleannex::SAMPLE_DIR;
constexpr uint16_t PLATFORM_RECORDS = 2000;
constexpr uint16_t PROPULSION_RECORDS = 500;
constexpr uint16_t SELECTED_UNITS = 1000;
constexpr uint16_t PANE_SIZE = 2048;

// The generated database: ship, sub and plane classes with a propulsion
// record each and names, every other file of empty records.
template <class T>
void FillClass(T& r, uint16_t id, const char* kind)
{
    r.propulsionIDs.Insert(new IDNode(static_cast<uint16_t>(id % PROPULSION_RECORDS + 1)));
    r.className.Set((std::string(kind) + " " + std::to_string(id)).c_str());
    r.secondName.Set("Generated Class");
    r.length = static_cast<uint16_t>(id % 3000);
    r.crew = static_cast<decltype(r.crew)>(id % 200);
}

// The classes carry their names; every other record stays empty.
void Fill(ShipAnnex& r, uint16_t id) { FillClass(r, id, "Ship"); }
void Fill(SubAnnex& r, uint16_t id) { FillClass(r, id, "Sub"); }
void Fill(PlaneAnnex& r, uint16_t id) { FillClass(r, id, "Plane"); }
template <class T>
void Fill(T&, uint16_t)
{
}

class GeneratedDatabase {
public:
    GeneratedDatabase() : folder_("tessarn_panes_bench")
    {
        const std::string& dir = folder_.Dir();
        if (dir.empty())
            return;
        constexpr uint16_t P = PLATFORM_RECORDS;
        AnnexCounts counts;
        counts.facility = P;
        counts.sensor = 10;
        counts.airFacility = 10;
        counts.comm = 10;
        counts.fuel = 10;
        counts.installation = 10;
        counts.loadout = 10;
        counts.mount = 10;
        counts.magazine = 10;
        counts.plane = P;
        counts.propulsion = PROPULSION_RECORDS;
        counts.ship = P;
        counts.sub = P;
        counts.weapon = P;
        counts.weaponRecord = 10;
        counts.warhead = 10;
        ok_ = WriteAnnexDatabase(dir, counts, [](auto& r, uint16_t id) { Fill(r, id); });
    }
    bool Ok() const { return ok_; }
    const std::string& Dir() const { return folder_.Dir(); }

private:
    ScratchAnnexFolder folder_;
    bool ok_ = false;
};

const GeneratedDatabase& Generated()
{
    static GeneratedDatabase database;
    return database;
}

// The scenario's tables from the sample or the generated database: every
// record, or none of the platform files' (everyone = false, the reference
// lists empty).
bool UseDatabase(benchmark::State& state, bool generated, bool everyRecord)
{
    if (generated && !Generated().Ok()) {
        state.SkipWithError("the generated database could not be written");
        return false;
    }
    UseDataSetTexts();
    const std::string dir = generated ? Generated().Dir() : SAMPLE_DIR;
    Annex::SetAnnexDir(dir);
    if (everyRecord)
        sampleannex::NameReferences(dir, 1);
    else
        Annex::ClearReferenceLists();
    if (!Annex::LoadDatabase(dir)) {
        state.SkipWithError("the database did not load");
        return false;
    }
    return true;
}

template <class T>
std::vector<uint16_t> ClassIDs(const std::string& dir, const char* fileName)
{
    std::vector<uint16_t> ids;
    AnnexTable<T> table(fileName);
    if (ReadAnnexFile(dir + fileName, table, true))
        for (const T* r = table.First(); r != nullptr; r = r->GetNext())
            ids.push_back(r->GetKey());
    return ids;
}

template <class T>
void RunPane(benchmark::State& state, bool (*pane)(uint16_t, char*, uint16_t), const char* fileName,
             bool generated, bool everyRecord)
{
    if (!UseDatabase(state, generated, everyRecord))
        return;
    const std::vector<uint16_t> ids = ClassIDs<T>(Annex::GetAnnexDir(), fileName);
    if (ids.empty()) {
        state.SkipWithError("no class");
        return;
    }
    char buffer[PANE_SIZE];
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pane(ids[next], buffer, PANE_SIZE));
        next = (next + 1) % ids.size();
    }
    FreeTempAnnex();
    Annex::FreeScenarioAnnex();
}

void BM_SampleShipPane(benchmark::State& s) { RunPane<ShipAnnex>(s, ShipDataText, ANNEX_SHIP, false, true); }
void BM_SampleSubPane(benchmark::State& s) { RunPane<SubAnnex>(s, SubDataText, ANNEX_SUB, false, true); }
void BM_SamplePlanePane(benchmark::State& s) { RunPane<PlaneAnnex>(s, PlaneDataText, ANNEX_PLANE, false, true); }
void BM_SampleShipPaneFromFiles(benchmark::State& s) { RunPane<ShipAnnex>(s, ShipDataText, ANNEX_SHIP, false, false); }
void BM_GeneratedShipPane(benchmark::State& s) { RunPane<ShipAnnex>(s, ShipDataText, ANNEX_SHIP, true, true); }
void BM_GeneratedSubPane(benchmark::State& s) { RunPane<SubAnnex>(s, SubDataText, ANNEX_SUB, true, true); }
void BM_GeneratedPlanePane(benchmark::State& s) { RunPane<PlaneAnnex>(s, PlaneDataText, ANNEX_PLANE, true, true); }
void BM_GeneratedShipPaneFromFiles(benchmark::State& s) { RunPane<ShipAnnex>(s, ShipDataText, ANNEX_SHIP, true, false); }
BENCHMARK(BM_SampleShipPane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleSubPane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SamplePlanePane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleShipPaneFromFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedShipPane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedSubPane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedPlanePane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedShipPaneFromFiles)->Unit(benchmark::kMicrosecond);

// 1,000 selected ship units, every one of the player's view, their classes
// spread over the database's ship classes.
std::vector<std::unique_ptr<Ship>> units;
Unit* FindBenchUnit(uint16_t unitID)
{
    return unitID >= 1 && unitID <= units.size() ? units[unitID - 1].get() : nullptr;
}

void RunKnownShips(benchmark::State& state, bool generated)
{
    if (!UseDatabase(state, generated, true))
        return;
    const std::vector<uint16_t> classes = ClassIDs<ShipAnnex>(Annex::GetAnnexDir(), ANNEX_SHIP);
    units.clear();
    IDList selection;
    for (uint16_t id = 1; id <= SELECTED_UNITS; ++id) {
        units.push_back(std::make_unique<Ship>());
        units.back()->SetAnnexID(classes[id % classes.size()]);
        game2ui::SetContactOfPlayer(id, true);
        selection.Insert(new IDNode(id));
    }
    const gam2arena::UnitLookup previous = CoreCallsSeam().SetMember(&CoreCalls::findUnit, FindBenchUnit);
    for (auto _ : state) {
        Chain<StringNode>* const list = ListKnownShips(0, &selection);
        benchmark::DoNotOptimize(list->First());
        delete list;
    }
    CoreCallsSeam().SetMember(&CoreCalls::findUnit, previous);
    game2ui::ClearContactsOfPlayer();
    units.clear();
    Annex::FreeScenarioAnnex();
}

void BM_SampleKnownShips1000(benchmark::State& s) { RunKnownShips(s, false); }
void BM_GeneratedKnownShips1000(benchmark::State& s) { RunKnownShips(s, true); }
BENCHMARK(BM_SampleKnownShips1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedKnownShips1000)->Unit(benchmark::kMicrosecond);

}  // namespace
