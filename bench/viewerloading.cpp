// viewerloading.cpp: the cost of the database viewer's page loads
// (LoadTempAnnexFacility ... LoadTempAnnexWeapon) on the sample platform
// database of the data set (ANNEX/) and on a generated one of 2,000 records
// in each platform file and 500 in each component file, written here with
// the program's own annex writer into a scratch folder removed at exit. Each
// load shows a different platform than the one before, as a player picking
// row after row does; "files" counts the files opened per load. Showing the
// same platform again must open none.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "annex/AnnexCalls.h"
#include "annex/AnnexTables.h"
#include "bench/ScratchAnnexFolder.h"
#include "annex/TempAnnex.h"

#include "tests/support/SampleAnnex.h"

namespace {

using sampleannex::SAMPLE_DIR;
constexpr uint16_t PLATFORM_RECORDS = 2000;
constexpr uint16_t COMPONENT_RECORDS = 500;
// One warhead in this many carries a weapon.
constexpr uint16_t CARRYING_WARHEAD_EVERY = 25;

// An ID in 1 .. range picked from a seed.
uint16_t Pick(uint32_t seed, uint16_t range)
{
    return static_cast<uint16_t>(seed * 2654435761u % range + 1);
}

// count component IDs (1 .. COMPONENT_RECORDS) for the record id.
template <class List, class Node>
void AddIDs(List& list, uint16_t id, uint32_t salt, int count)
{
    for (int i = 0; i < count; ++i)
        list.Insert(new Node(Pick(uint32_t{id} * 31u + salt * 7u + static_cast<uint32_t>(i), COMPONENT_RECORDS)));
}
void AddIDList(IDList& list, uint16_t id, uint32_t salt, int count)
{
    AddIDs<IDList, IDNode>(list, id, salt, count);
}
void AddIDRecords(IDRecordList& list, uint16_t id, uint32_t salt, int count)
{
    AddIDs<IDRecordList, IDRecord>(list, id, salt, count);
}

std::string NameOf(const char* kind, uint16_t id)
{
    return std::string(kind) + " " + std::to_string(id);
}

// One generated record of each class, its lists about the size of the
// sample's.
void Fill(FacilityAnnex& r, uint16_t id)
{
    AddIDList(r.airFacilityIDs, id, 1, 2);
    AddIDRecords(r.sensors, id, 2, 4);
    AddIDRecords(r.mounts, id, 3, 3);
    AddIDList(r.commIDs, id, 4, 2);
    AddIDList(r.magazineIDs, id, 5, 2);
    r.name.Set(NameOf("Facility", id).c_str());
}
void Fill(PlaneAnnex& r, uint16_t id)
{
    r.typeCode.Set("FTR");
    AddIDList(r.propulsionIDs, id, 1, 1);
    AddIDRecords(r.sensorIDs, id, 2, 4);
    AddIDRecords(r.mountIDs, id, 3, 2);
    AddIDs<NavIDList, NavIDNode>(r.loadouts, id, 4, 4);
    AddIDList(r.commIDs, id, 5, 2);
    r.className.Set(NameOf("Plane", id).c_str());
}
template <class Vessel>
void FillVessel(Vessel& r, uint16_t id, const char* kind)
{
    r.typeCode.Set("FFG");
    AddIDList(r.propulsionIDs, id, 1, 1);
    AddIDRecords(r.sensors, id, 2, 6);
    AddIDRecords(r.mounts, id, 3, 6);
    AddIDList(r.commIDs, id, 4, 3);
    AddIDList(r.magazineIDs, id, 5, 2);
    r.className.Set(NameOf(kind, id).c_str());
}
void Fill(SubAnnex& r, uint16_t id) { FillVessel(r, id, "Sub"); }
void Fill(ShipAnnex& r, uint16_t id) { FillVessel(r, id, "Ship"); }
void Fill(WeaponAnnex& r, uint16_t id)
{
    r.weaponKind = 1;
    AddIDList(r.warheadIDs, id, 1, 1);
    AddIDList(r.propulsionIDs, id, 2, 1);
    AddIDList(r.commIDs, id, 3, 1);
    r.className.Set(NameOf("Weapon", id).c_str());
}
void Fill(SensorAnnex& r, uint16_t id) { r.sensorType = id % 17 + 1; r.name.Set(NameOf("Sensor", id).c_str()); }
void Fill(MountAnnex& r, uint16_t id)
{
    AddIDList(r.weaponRecIDs, id, 1, 3);
    r.name.Set(NameOf("Mount", id).c_str());
}
void Fill(LoadoutAnnex& r, uint16_t id)
{
    AddIDList(r.weaponRecIDs, id, 1, 3);
    r.name.Set(NameOf("Loadout", id).c_str());
}
void Fill(WeaponRec& r, uint16_t id) { r.weaponID = Pick(id, PLATFORM_RECORDS); r.shotsLeft = 8; }
void Fill(WarheadAnnex& r, uint16_t id)
{
    const bool carries = id % CARRYING_WARHEAD_EVERY == 0;
    r.warheadType = carries ? 2 : 0x20;
    r.damage = carries ? Pick(id, PLATFORM_RECORDS) : static_cast<uint16_t>(id % 300);
    r.name.Set(NameOf("Warhead", id).c_str());
}
void Fill(PropulsionAnnex& r, uint16_t id) { r.name.Set(NameOf("Plant", id).c_str()); }
void Fill(CommAnnex& r, uint16_t id) { r.commType = id % 6 + 1; r.name.Set(NameOf("Radio", id).c_str()); }
void Fill(AirFacilityAnnex& r, uint16_t id) { r.kindCode = id % 8 + 1; }

// The files the viewer does not read stay empty.
template <class T>
void Fill(T&, uint16_t)
{
}

// The generated database in a scratch folder, written on first use.
class GeneratedDatabase {
public:
    GeneratedDatabase() : folder_("tessarn_viewer_bench")
    {
        if (folder_.Dir().empty())
            return;
        const std::string& dir = folder_.Dir();
        constexpr uint16_t P = PLATFORM_RECORDS;
        constexpr uint16_t C = COMPONENT_RECORDS;
        AnnexCounts counts;
        counts.facility = P;
        counts.sensor = C;
        counts.airFacility = C;
        counts.comm = C;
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

const GeneratedDatabase& Generated()
{
    static GeneratedDatabase database;
    return database;
}

int64_t filesOpened = 0;
void CountOpened(const char*, bool opened)
{
    if (opened)
        ++filesOpened;
}

// The IDs of every record of a platform file, in file order.
template <class T>
std::vector<uint16_t> PlatformIDs(const std::string& dir, const char* fileName)
{
    std::vector<uint16_t> ids;
    AnnexTable<T> table(fileName);
    if (ReadAnnexFile(dir + fileName, table, true))
        for (const T* r = table.First(); r != nullptr; r = r->GetNext())
            ids.push_back(r->GetKey());
    return ids;
}

// The database a benchmark reads; false (the benchmark skipped) when it is
// not there.
bool UseDatabase(benchmark::State& state, bool generated)
{
    if (generated && !Generated().Ok()) {
        state.SkipWithError("the generated database could not be written");
        return false;
    }
    Annex::SetAnnexDir(generated ? Generated().Dir() : SAMPLE_DIR);
    return true;
}

// Page loads of platform after platform of one kind, each a full load.
template <class T>
void RunPageLoads(benchmark::State& state, void (*load)(uint16_t), const char* fileName, bool generated)
{
    if (!UseDatabase(state, generated))
        return;
    const std::vector<uint16_t> ids = PlatformIDs<T>(Annex::GetAnnexDir(), fileName);
    if (ids.empty()) {
        state.SkipWithError((std::string("no record in ") + fileName).c_str());
        return;
    }
    AnnexCallsSeam().SetMember(&AnnexCalls::tempAnnexOpened, &CountOpened);
    filesOpened = 0;
    size_t next = 0;
    uint16_t shown = ids.back();
    for (auto _ : state) {
        const uint16_t id = ids[next];
        next = (next + 1) % ids.size();
        if (id == shown)
            ClearTempAnnex();   // a file of one platform: show it afresh
        load(id);
        shown = id;
    }
    state.counters["files"] = benchmark::Counter(static_cast<double>(filesOpened), benchmark::Counter::kAvgIterations);
    AnnexCallsSeam().SetMember(&AnnexCalls::tempAnnexOpened, nullptr);
    FreeTempAnnex();
}

// The same platform shown again and again after one load.
void RunSameAgain(benchmark::State& state, bool generated)
{
    if (!UseDatabase(state, generated))
        return;
    const std::vector<uint16_t> ids = PlatformIDs<ShipAnnex>(Annex::GetAnnexDir(), ANNEX_SHIP);
    if (ids.empty()) {
        state.SkipWithError("no record in ship.dat");
        return;
    }
    LoadTempAnnexShip(ids.front());
    AnnexCallsSeam().SetMember(&AnnexCalls::tempAnnexOpened, &CountOpened);
    filesOpened = 0;
    for (auto _ : state)
        LoadTempAnnexShip(ids.front());
    state.counters["files"] = benchmark::Counter(static_cast<double>(filesOpened), benchmark::Counter::kAvgIterations);
    if (filesOpened != 0)
        state.SkipWithError("showing the same ship again opened a file");
    AnnexCallsSeam().SetMember(&AnnexCalls::tempAnnexOpened, nullptr);
    FreeTempAnnex();
}

void BM_SampleFacility(benchmark::State& s) { RunPageLoads<FacilityAnnex>(s, &LoadTempAnnexFacility, ANNEX_FACILITY, false); }
void BM_SamplePlane(benchmark::State& s) { RunPageLoads<PlaneAnnex>(s, &LoadTempAnnexPlane, ANNEX_PLANE, false); }
void BM_SampleSub(benchmark::State& s) { RunPageLoads<SubAnnex>(s, &LoadTempAnnexSub, ANNEX_SUB, false); }
void BM_SampleShip(benchmark::State& s) { RunPageLoads<ShipAnnex>(s, &LoadTempAnnexShip, ANNEX_SHIP, false); }
void BM_SampleWeapon(benchmark::State& s) { RunPageLoads<WeaponAnnex>(s, &LoadTempAnnexWeapon, ANNEX_WEAPON, false); }
void BM_SampleSameShipAgain(benchmark::State& s) { RunSameAgain(s, false); }
BENCHMARK(BM_SampleFacility)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SamplePlane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleSub)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleShip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleWeapon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleSameShipAgain)->Unit(benchmark::kMicrosecond);

void BM_GeneratedFacility(benchmark::State& s) { RunPageLoads<FacilityAnnex>(s, &LoadTempAnnexFacility, ANNEX_FACILITY, true); }
void BM_GeneratedPlane(benchmark::State& s) { RunPageLoads<PlaneAnnex>(s, &LoadTempAnnexPlane, ANNEX_PLANE, true); }
void BM_GeneratedSub(benchmark::State& s) { RunPageLoads<SubAnnex>(s, &LoadTempAnnexSub, ANNEX_SUB, true); }
void BM_GeneratedShip(benchmark::State& s) { RunPageLoads<ShipAnnex>(s, &LoadTempAnnexShip, ANNEX_SHIP, true); }
void BM_GeneratedWeapon(benchmark::State& s) { RunPageLoads<WeaponAnnex>(s, &LoadTempAnnexWeapon, ANNEX_WEAPON, true); }
void BM_GeneratedSameShipAgain(benchmark::State& s) { RunSameAgain(s, true); }
BENCHMARK(BM_GeneratedFacility)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedPlane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedSub)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedShip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedWeapon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedSameShipAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
