// scenariofile.cpp: saving and loading the demo scenario `large` (about
// 1,000 units of three sides, built into SCENARIO/large.scn of the sample
// data set): the time of one SaveScenarioFile of the loaded world (a
// temporary written, synced and renamed over the target) and of one
// LoadScenarioFile of the file, with the file's bytes. Goal: a save under
// 50 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "annex/AnnexTables.h"
#include "bridge/BridgeFills.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "engagement/Contact.h"
#include "engagement/EngagementFills.h"
#include "engagement/SensorClasses.h"
#include "engagement/UnitDetection.h"
#include "engagement/WeaponRun.h"
#include "missions/DoctrineDir.h"
#include "missions/MissionsFills.h"
#include "missions/unit2gam.h"
#include "simulation/Arena.h"
#include "simulation/EventFactory.h"
#include "simulation/IniFile.h"
#include "simulation/ScenarioFile.h"
#include "simulation/SimulationFills.h"
#include "units/UnitClasses.h"

namespace fs = std::filesystem;

namespace {

const std::string DATA = std::string(TESSARN_DATA_DIR) + "/";

void Quiet(const char*) {}

// What the program installs before it opens a scenario, the data set's
// folders, and a scratch folder as the working directory (the copy of the
// file is opened there: opening writes the GIS log beside it). Answers the
// path of the copy; "" when the data set has no `large`.
std::string PrepareOnce()
{
    static std::string path = [] {
        const std::string built = DATA + "SCENARIO/large.scn";
        if (!fs::exists(built))
            return std::string();
        CoreCalls calls = CoreCallsSeam().Get();
        calls.fatal = &Quiet;
        calls.error = &Quiet;
        calls.post = &Quiet;
        CoreCallsSeam().Set(calls);
        const fs::path scratch = fs::temp_directory_path() / "tessarn_bench_scenariofile";
        fs::create_directories(scratch);
        fs::current_path(scratch);
        std::atexit([] {
            std::error_code ignored;
            fs::current_path(fs::temp_directory_path(), ignored);
            fs::remove_all(fs::temp_directory_path() / "tessarn_bench_scenariofile", ignored);
        });
        fs::copy_file(built, scratch / "large.scn", fs::copy_options::overwrite_existing);
        gIniSettings.mapDir = DATA + "MAPS/";
        Annex::SetAnnexDir(DATA + "ANNEX/");
        SetDoctrineDir(DATA + "DOCTRINE/");
        InstallEngagementSeams();
        InstallSimulationSeams();
        InstallGroupCalls();
        InstallVictoryBridge();
        RegisterUnitClasses();
        return (scratch / "large.scn").string();
    }();
    return path;
}

bool LoadLarge(benchmark::State& state)
{
    const std::string path = PrepareOnce();
    if (path.empty()) {
        state.SkipWithError("SCENARIO/large.scn is not built");
        return false;
    }
    if (!LoadScenarioFile(path.c_str())) {
        state.SkipWithError("large.scn was refused");
        return false;
    }
    return true;
}

void BM_SaveLarge(benchmark::State& state)
{
    if (!LoadLarge(state))
        return;
    for (auto _ : state) {
        if (!SaveScenarioFile("saved.scn")) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size("saved.scn"));
    std::remove("saved.scn");
}
BENCHMARK(BM_SaveLarge)->Unit(benchmark::kMillisecond);

void BM_LoadLarge(benchmark::State& state)
{
    if (!LoadLarge(state))
        return;
    const std::string path = PrepareOnce();
    for (auto _ : state) {
        if (!LoadScenarioFile(path.c_str())) {
            state.SkipWithError("large.scn was refused");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(BM_LoadLarge)->Unit(benchmark::kMillisecond);

}  // namespace
