// weaponreports.cpp: the cost of one weapon, mount or loadout page and of
// one mount status table (the unit status window redraws it on every
// refresh), on the sample platform database of the data set and on a
// generated one of 2,000 weapons and 500 records in each component file,
// written with the program's own annex writer into a scratch folder. The
// records are loaded as the scenario's tables; each call shows the next
// record, as a player stepping down the viewer's list does. The description
// texts come from the data set's resource files.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "bench/ReportBench.h"
#include "bench/ScratchAnnexFolder.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "units/Mount.h"
#include "windows/LoadoutReport.h"
#include "windows/MountReport.h"
#include "windows/WeaponReport.h"

#include "tests/support/SampleAnnex.h"

namespace {

using sampleannex::SAMPLE_DIR;
constexpr uint16_t WEAPONS = 2000;
constexpr uint16_t COMPONENTS = 500;
constexpr uint16_t STATUS_ENTRIES = 20;

uint16_t Pick(uint32_t seed, uint16_t range)
{
    return static_cast<uint16_t>(seed * 2654435761u % range + 1);
}

void AddIDs(IDList& list, uint16_t id, uint32_t salt, int count, uint16_t range)
{
    for (int i = 0; i < count; ++i)
        list.Insert(new IDNode(Pick(uint32_t{id} * 31u + salt * 7u + static_cast<uint32_t>(i), range)));
}

std::string NameOf(const char* kind, uint16_t id)
{
    return std::string(kind) + " " + std::to_string(id);
}

void Fill(WeaponAnnex& r, uint16_t id)
{
    r.weaponKind = 1;
    r.targetMask = 0x7 | (uint32_t{id} << 3 & 0x1F8);
    AddIDs(r.warheadIDs, id, 1, 2, COMPONENTS);
    AddIDs(r.propulsionIDs, id, 2, 1, COMPONENTS);
    r.length = static_cast<uint16_t>(id % 90 + 10);
    r.weight = static_cast<uint16_t>(id % 900 + 100);
    r.surfaceChance = 70;
    r.airChance = 40;
    r.maxRange = uint32_t{id} * 3;
    r.climbRate = id % 3 == 0 ? 0 : 250;
    r.textNumber = id;
    r.className.Set(NameOf("Weapon", id).c_str());
    r.secondName.Set(id % 2 == 0 ? "Mod" : "");
}
void Fill(MountAnnex& r, uint16_t id)
{
    AddIDs(r.weaponRecIDs, id, 1, 3, COMPONENTS);
    r.rateOfFire = static_cast<uint8_t>(id % 5 == 0 ? -2 : id % 7);
    r.capacity = static_cast<uint16_t>(id % 40 + 2);
    r.name.Set(NameOf("Mount", id).c_str());
}
void Fill(LoadoutAnnex& r, uint16_t id)
{
    AddIDs(r.weaponRecIDs, id, 1, 4, COMPONENTS);
    r.name.Set(NameOf("Loadout", id).c_str());
}
void Fill(WeaponRec& r, uint16_t id)
{
    r.weaponID = Pick(id, WEAPONS);
    r.shotsLeft = static_cast<uint16_t>(id % 12 + 1);
}
void Fill(WarheadAnnex& r, uint16_t id)
{
    r.warheadType = 0x20;
    r.damage = static_cast<uint16_t>(id % 300 + 1);
    r.name.Set(NameOf("Warhead", id).c_str());
}
void Fill(PropulsionAnnex& r, uint16_t id)
{
    r.speedTable[1][1].speed = static_cast<uint16_t>(id % 800 + 20);
    r.name.Set(NameOf("Plant", id).c_str());
}
template <class T>
void Fill(T&, uint16_t)
{
}

// The generated database: the files the reports read filled, the other
// annex files empty so that the scenario load finds every file.
class GeneratedDatabase {
public:
    GeneratedDatabase() : folder_("tessarn_report_bench")
    {
        const std::string& dir = folder_.Dir();
        if (dir.empty())
            return;
        AnnexCounts counts;
        counts.loadout = COMPONENTS;
        counts.mount = COMPONENTS;
        counts.magazine = COMPONENTS;
        counts.propulsion = COMPONENTS;
        counts.weapon = WEAPONS;
        counts.weaponRecord = COMPONENTS;
        counts.warhead = COMPONENTS;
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
    static const GeneratedDatabase database;
    return database;
}

// Loads every record of dir as the scenario's tables; false when the files
// cannot be read.
bool LoadScenario(benchmark::State& state, const std::string& dir)
{
    UseDataSetTexts();
    if (!sampleannex::NameReferences(dir, 1) || !Annex::LoadDatabase(dir)) {
        state.SkipWithError(("the annex files in " + dir + " cannot be read").c_str());
        return false;
    }
    return true;
}

const std::string& DirOf(int which)
{
    return which == 0 ? SAMPLE_DIR : Generated().Dir();
}

bool Prepare(benchmark::State& state)
{
    if (state.range(0) != 0 && !Generated().Ok()) {
        state.SkipWithError("the generated database could not be written");
        return false;
    }
    return LoadScenario(state, DirOf(static_cast<int>(state.range(0))));
}

void BM_WeaponReport(benchmark::State& state)
{
    if (Prepare(state))
        RunPages(state, KeysOf(Annex::Tables().Weapons()), WeaponReport);
    Annex::FreeScenarioAnnex();
}

void BM_MountReport(benchmark::State& state)
{
    if (Prepare(state))
        RunPages(state, KeysOf(Annex::Tables().Mounts()), MountReport);
    Annex::FreeScenarioAnnex();
}

void BM_LoadoutReport(benchmark::State& state)
{
    if (Prepare(state))
        RunPages(state, KeysOf(Annex::Tables().Loadouts()), LoadoutReport);
    Annex::FreeScenarioAnnex();
}

// A weapon page the viewer read from the files, shown again: the loader
// finds it already there, so this is the report's own cost.
void BM_WeaponReportViewerAgain(benchmark::State& state)
{
    if (!Generated().Ok()) {
        state.SkipWithError("the generated database could not be written");
        return;
    }
    Annex::FreeScenarioAnnex();
    Annex::SetAnnexDir(Generated().Dir());
    char buffer[REPORT_PAGE_BYTES];
    for (auto _ : state) {
        const bool found = WeaponReport(WEAPONS / 2, buffer, REPORT_PAGE_BYTES);
        benchmark::DoNotOptimize(found);
        benchmark::ClobberMemory();
    }
    FreeTempAnnex();
}

// The status table of a mount of the generated database holding 20 weapon
// entries, each a different weapon.
void BM_MountStatusText20(benchmark::State& state)
{
    if (!Prepare(state))
        return;
    Mount mount;
    const MountAnnex* record = Annex::Tables().Mounts()->First();
    mount.mountAnnexID = record->GetKey();
    for (uint16_t i = 1; i <= STATUS_ENTRIES; ++i) {
        auto* entry = new WeaponRec(i);
        entry->weaponID = Pick(i, WEAPONS);
        entry->shotsLeft = i;
        entry->secondValue = 40;
        mount.weapons.Insert(entry);
    }
    char buffer[REPORT_PAGE_BYTES];
    for (auto _ : state) {
        const bool found = MountStatusText(mount, buffer, REPORT_PAGE_BYTES);
        benchmark::DoNotOptimize(found);
        benchmark::ClobberMemory();
    }
    Annex::FreeScenarioAnnex();
}

// Argument 0: the sample database; 1: the generated one.
BENCHMARK(BM_WeaponReport)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MountReport)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadoutReport)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaponReportViewerAgain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MountStatusText20)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
