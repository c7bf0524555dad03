// annex.cpp: the cost of the scenario's annex load (Annex::LoadDatabase): the
// sample platform database of the data set (ANNEX/) and a synthetic database
// of 2,000 records in each of the sixteen files, each loaded whole (every
// record named by the reference lists) and against reference lists that name
// one record in twenty. The synthetic files are written here, through the
// records' own Save, into a scratch folder removed at exit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "annex/AnnexTables.h"
#include "bench/ScratchAnnexFolder.h"

#include "tests/support/SampleAnnex.h"

namespace {

using sampleannex::NameReferences;
using sampleannex::SAMPLE_DIR;
// Loads of an annex folder are timed, with the reference lists set beforehand to name all records
// or one in twenty. For the synthetic case, a Fill overload per record class supplies the
// contents, WriteSynthetic writes one file from it, and SyntheticDatabase writes all sixteen when
// first asked for. Component IDs come from a fixed hash, so each run gets the same database. The
// benchmarks all go through RunLoad, which names the references, repeats the load, counts what the
// tables hold and then frees them; that order matters, because the lists and tables are shared
// state outside this code.
constexpr uint16_t SYNTHETIC_RECORDS = 2000;
constexpr uint16_t REFERENCED_EVERY = 20;

// An ID in 1 .. SYNTHETIC_RECORDS picked from a seed, for component lists.
uint16_t Pick(uint32_t seed)
{
    // The product wraps at 32 bits, which is well defined for unsigned values and scatters
    // neighbouring seeds. Seed 1 gives 2654435761 % 2000 + 1 = 1762, and seed 2 wraps to
    // 1013904226 and gives 227. Adding 1 keeps 0 from ever being an ID.
    return static_cast<uint16_t>(seed * 2654435761u % SYNTHETIC_RECORDS + 1);
}

// The seeds are id * 31 + i, so records with neighbouring IDs share no seed while count is at most
// 31; record 5 with count 2 uses 155 and 156. Lists of one record filled through this function
// start from the same seed, so a ship's commIDs and fuelIDs begin with the same number, each meant
// for its own table.
void AddIDs(IDList& list, uint16_t id, int count)
{
    for (int i = 0; i < count; ++i)
        list.Insert(new IDNode(Pick(uint32_t{id} * 31u + static_cast<uint32_t>(i))));
}

// Works as AddIDs does, but the factor 17 gives a record other seeds here than there. Neighbouring
// records stay apart up to a count of 17; the largest used is 6.
void AddIDValues(IDRecordList& list, uint16_t id, int count)
{
    for (int i = 0; i < count; ++i)
        list.Insert(new IDRecord(Pick(uint32_t{id} * 17u + static_cast<uint32_t>(i)), 0xFFFFFFFF));
}

// The string is returned by value, so a c_str() taken from it in a call to Set is valid only until
// the end of that statement.
std::string NameOf(const char* kind, uint16_t id)
{
    return std::string(kind) + " " + std::to_string(id);
}

// One synthetic record of each class, filled much like the sample's.
void Fill(AirFacilityAnnex& r, uint16_t id) { r.kindCode = id % 8 + 1; r.value = 0x0120; }
// The remainder plus 1 keeps commType in 1 to 6: ID 5 gives 6, and ID 6 starts again at 1.
void Fill(CommAnnex& r, uint16_t id) { r.commType = id % 6 + 1; r.range = 200; r.name.Set(NameOf("Radio", id).c_str()); }
void Fill(FuelAnnex& r, uint16_t id) { r.fuelType = id % 9 + 1; r.capacity = 1000; }
// The damage runs from 0 to 299 and is 0 for every ID that is a multiple of 300.
void Fill(WarheadAnnex& r, uint16_t id) { r.warheadType = 0x20; r.damage = id % 300; r.name.Set(NameOf("Warhead", id).c_str()); }
// The weapon is picked by hash too, so record 1 refers to weapon 1762 and not to weapon 1.
void Fill(WeaponRec& r, uint16_t id) { r.weaponID = Pick(id); r.shotsLeft = 8; r.readyShots = 2; }
void Fill(SensorAnnex& r, uint16_t id)
{
    r.sensorType = id % 17 + 1;
    r.maxRange = 40;
    r.name.Set(NameOf("Sensor", id).c_str());
}
void Fill(FacilityAnnex& r, uint16_t id)
{
    AddIDs(r.airFacilityIDs, id, 1);
    AddIDValues(r.sensors, id, 3);
    AddIDValues(r.mounts, id, 2);
    AddIDs(r.commIDs, id, 2);
    AddIDs(r.magazineIDs, id, 1);
    AddIDs(r.fuelIDs, id, 1);
    r.name.Set(NameOf("Facility", id).c_str());
}
void Fill(InstallationAnnex& r, uint16_t id)
{
    // Five points with a seed step of 7 per record keep the seeds of neighbouring bases apart. The
    // coordinates depend on i alone, so each base has the same five, the first at 0, 0.
    for (int i = 0; i < 5; ++i)
        r.points.Insert(new IDPoint(Pick(uint32_t{id} * 7u + static_cast<uint32_t>(i)), LatLonPoint(i * 100, i * 200)));
    r.position = LatLonPoint(18000000, 100000);
    r.name.Set(NameOf("Base", id).c_str());
}
void Fill(LoadoutAnnex& r, uint16_t id)
{
    AddIDs(r.weaponRecIDs, id, 3);
    r.armingMinutes = 30;
    r.name.Set(NameOf("Loadout", id).c_str());
}
// This fill serves two files, ANNEX_MOUNT and ANNEX_MAGAZINE, as both are written from MountAnnex.
// A change here alters both.
void Fill(MountAnnex& r, uint16_t id)
{
    AddIDs(r.sensorIDs, id, 2);
    AddIDs(r.weaponRecIDs, id, 3);
    r.capacity = 16;
    r.name.Set(NameOf("Mount", id).c_str());
}
void Fill(PlaneAnnex& r, uint16_t id)
{
    r.typeCode.Set("FTR");
    AddIDs(r.propulsionIDs, id, 1);
    AddIDValues(r.sensorIDs, id, 4);
    AddIDValues(r.mountIDs, id, 2);
    for (int i = 0; i < 4; ++i)
        r.loadouts.Insert(new NavIDNode(Pick(uint32_t{id} * 13u + static_cast<uint32_t>(i)), 0));
    AddIDs(r.commIDs, id, 2);
    AddIDs(r.fuelIDs, id, 1);
    r.className.Set(NameOf("Plane", id).c_str());
    r.secondName.Set("Fighter");
}
void Fill(PropulsionAnnex& r, uint16_t id)
{
    // In each setting the bands join up: band 0 has 1000 and 0, band 1 has 2000 and 1000, so the
    // second number of a band is the first number of the band below. The third number depends on
    // the setting only, 300 for s = 2. The casts are required, since braces do not allow an int
    // variable to narrow silently.
    for (int s = 0; s < PropulsionAnnex::SETTINGS; ++s)
        for (int b = 0; b < PropulsionAnnex::BANDS; ++b)
            r.speedTable[s][b] = {static_cast<int16_t>(1000 * (b + 1)), static_cast<int16_t>(1000 * b),
                                  static_cast<uint16_t>(100 * (s + 1))};
    r.name.Set(NameOf("Plant", id).c_str());
}
// A ship carries 22 component references (2 + 1 + 6 + 6 + 3 + 2 + 2), more than any other class
// filled here.
void Fill(ShipAnnex& r, uint16_t id)
{
    r.typeCode.Set("FFG");
    AddIDs(r.airFacilityIDs, id, 2);
    AddIDs(r.propulsionIDs, id, 1);
    AddIDValues(r.sensors, id, 6);
    AddIDValues(r.mounts, id, 6);
    AddIDs(r.commIDs, id, 3);
    AddIDs(r.fuelIDs, id, 2);
    AddIDs(r.magazineIDs, id, 2);
    r.className.Set(NameOf("Ship", id).c_str());
    r.secondName.Set("Frigate");
}
void Fill(SubAnnex& r, uint16_t id)
{
    r.typeCode.Set("SSK");
    r.maxDepth = -30;
    AddIDs(r.propulsionIDs, id, 1);
    AddIDValues(r.sensors, id, 5);
    AddIDValues(r.mounts, id, 2);
    AddIDs(r.magazineIDs, id, 1);
    AddIDs(r.commIDs, id, 2);
    AddIDs(r.fuelIDs, id, 2);
    r.className.Set(NameOf("Sub", id).c_str());
    r.secondName.Set("Patrol Submarine");
}
void Fill(WeaponAnnex& r, uint16_t id)
{
    r.weaponKind = 1;
    r.targetMask = 0x0C;
    AddIDs(r.warheadIDs, id, 1);
    AddIDs(r.propulsionIDs, id, 1);
    AddIDValues(r.sensors, id, 1);
    r.maxRange = 250;
    r.className.Set(NameOf("Weapon", id).c_str());
    r.secondName.Set("SAM");
}

// Writes SYNTHETIC_RECORDS records of class T as the annex file fileName.
template <class T>
bool WriteSynthetic(const std::string& dir, const char* fileName)
{
    // The lambda lets the compiler choose the Fill overload for T; the bare name of an overloaded
    // function could not be passed. A new record class needs its own Fill before it can be
    // written.
    return WriteFilledAnnexFile<T>(dir, fileName, SYNTHETIC_RECORDS, [](T& r, uint16_t id) { Fill(r, id); });
}

// The synthetic database in a scratch folder, written on first use.
class SyntheticDatabase {
public:
    SyntheticDatabase() : folder_("tessarn_annex_bench")
    {
        // An empty path means there is no folder to write to; ok_ stays false and the benchmarks
        // report it.
        if (folder_.Dir().empty())
            return;
        const std::string& dir = folder_.Dir();
        // The && chain stops at the first file that fails, so ok_ is true only when all sixteen
        // were written.
        ok_ = WriteSynthetic<AirFacilityAnnex>(dir, ANNEX_AIRFACIL) && WriteSynthetic<CommAnnex>(dir, ANNEX_COMM)
            && WriteSynthetic<FacilityAnnex>(dir, ANNEX_FACILITY) && WriteSynthetic<FuelAnnex>(dir, ANNEX_FUEL)
            && WriteSynthetic<InstallationAnnex>(dir, ANNEX_INSTALLA)
            && WriteSynthetic<LoadoutAnnex>(dir, ANNEX_LOADOUT) && WriteSynthetic<MountAnnex>(dir, ANNEX_MOUNT)
            && WriteSynthetic<MountAnnex>(dir, ANNEX_MAGAZINE) && WriteSynthetic<PlaneAnnex>(dir, ANNEX_PLANE)
            && WriteSynthetic<PropulsionAnnex>(dir, ANNEX_PROPULS)
            && WriteSynthetic<SensorAnnex>(dir, ANNEX_SENSOR) && WriteSynthetic<ShipAnnex>(dir, ANNEX_SHIP)
            && WriteSynthetic<SubAnnex>(dir, ANNEX_SUB) && WriteSynthetic<WeaponAnnex>(dir, ANNEX_WEAPON)
            && WriteSynthetic<WeaponRec>(dir, ANNEX_WEAPREC) && WriteSynthetic<WarheadAnnex>(dir, ANNEX_WARHEAD);
    }

    bool Ok() const { return ok_; }
    // The reference points into folder_ and is valid as long as this object lives.
    const std::string& Dir() const { return folder_.Dir(); }

private:
    ScratchAnnexFolder folder_;
    bool ok_ = false;
};

// The static is built on the first call, so a run limited to the sample benchmarks writes no
// files. Later calls get the same object, even after a failed write, which is not tried again.
const SyntheticDatabase& Synthetic()
{
    static SyntheticDatabase database;
    return database;
}

// Records the tables hold after a load.
int64_t TableRecords()
{
    const AnnexTables& t = Annex::Tables();
    const TreeList* tables[] = {t.AirFacilities(), t.Comms(), t.Facilities(), t.Fuels(), t.Installations(),
                                t.Loadouts(), t.Mounts(), t.Magazines(), t.Planes(), t.Propulsions(),
                                t.Sensors(), t.Ships(), t.Subs(), t.Weapons(), t.WeaponRecs(), t.Warheads()};
    int64_t count = 0;
    // A table that does not exist counts as empty.
    for (const TreeList* table : tables)
        for (const TreeListBase* node = table ? table->First() : nullptr; node; node = node->GetNext())
            ++count;
    return count;
}

// LoadDatabase takes only the folder, so the choice of records must be made by NameReferences
// before the loop. With every = 1 each record is named, with 20 one in twenty. Nothing is freed
// between iterations, so from the second one on a load starts with the previous load's tables in
// place.
void RunLoad(benchmark::State& state, const std::string& dir, int every)
{
    if (!NameReferences(dir, every)) {
        state.SkipWithError(("the annex files in " + dir + " cannot be read").c_str());
        return;
    }
    for (auto _ : state) {
        const bool loaded = Annex::LoadDatabase(dir);
        benchmark::DoNotOptimize(loaded);
    }
    // The count has to come before FreeScenarioAnnex. The synthetic files hold 16 x 2,000 = 32,000
    // records, the figure to compare it with.
    state.counters["kept"] = static_cast<double>(TableRecords());
    Annex::FreeScenarioAnnex();
}

void BM_SampleWhole(benchmark::State& state)
{
    RunLoad(state, SAMPLE_DIR, 1);
}
BENCHMARK(BM_SampleWhole)->Unit(benchmark::kMicrosecond);

void BM_SampleReferenced(benchmark::State& state)
{
    RunLoad(state, SAMPLE_DIR, REFERENCED_EVERY);
}
BENCHMARK(BM_SampleReferenced)->Unit(benchmark::kMicrosecond);

void BM_Synthetic2000Whole(benchmark::State& state)
{
    // The first call writes the whole database. It happens here, before the timed loop in RunLoad,
    // so the writing is not measured.
    if (!Synthetic().Ok()) {
        state.SkipWithError("the synthetic database could not be written");
        return;
    }
    RunLoad(state, Synthetic().Dir(), 1);
}
BENCHMARK(BM_Synthetic2000Whole)->Unit(benchmark::kMillisecond);

void BM_Synthetic2000Referenced(benchmark::State& state)
{
    if (!Synthetic().Ok()) {
        state.SkipWithError("the synthetic database could not be written");
        return;
    }
    // The files are the same as in BM_Synthetic2000Whole and only the reference lists differ, so
    // the two times can be compared directly.
    RunLoad(state, Synthetic().Dir(), REFERENCED_EVERY);
}
BENCHMARK(BM_Synthetic2000Referenced)->Unit(benchmark::kMillisecond);

}  // namespace
