// facilityreports.cpp: the cost of one facility or sensor page of the
// database viewer, on the sample platform database of the data set and on a
// generated one of 2,000 facilities and 500 sensors and air facilities,
// written with the program's own annex writer into a scratch folder. The
// records are loaded as the scenario's tables (and, for the facility page of
// a record only the files hold, shown again from the viewer's tables); each
// call shows the next record. The description texts come from the data set's
// resource files.
#include <benchmark/benchmark.h>

#include <cstdint>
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
#include "windows/FacilityReport.h"
#include "windows/SensorReport.h"

#include "tests/support/SampleAnnex.h"

namespace {

using sampleannex::SAMPLE_DIR;
constexpr uint16_t FACILITIES = 2000;
constexpr uint16_t COMPONENTS = 500;

uint16_t Pick(uint32_t seed, uint16_t range)
{
    return static_cast<uint16_t>(seed * 2654435761u % range + 1);
}

std::string NameOf(const char* kind, uint16_t id)
{
    return std::string(kind) + " " + std::to_string(id);
}

void Fill(FacilityAnnex& r, uint16_t id)
{
    for (uint32_t i = 0; i < id % 5u; ++i)
        r.airFacilityIDs.Insert(new IDNode(Pick(uint32_t{id} * 31u + i, COMPONENTS)));
    r.damagePoints = static_cast<uint16_t>(id % 900 + 10);
    r.textNumber = id;
    r.name.Set(NameOf("Facility", id).c_str());
}
void Fill(SensorAnnex& r, uint16_t id)
{
    r.sensorType = id % 19;
    r.capabilities = uint32_t{id} * 37u & 0x3FF;
    r.maxRange = static_cast<uint16_t>(id % 300);
    r.textNumber = id;
    r.name.Set(NameOf("Sensor", id).c_str());
}
void Fill(AirFacilityAnnex& r, uint16_t id)
{
    r.kindCode = id % 8 + 1;
    r.value = static_cast<uint16_t>((id % 9) << 8 | 1u << (id % 8));
}
template <class T>
void Fill(T&, uint16_t)
{
}

// The generated database: the files the reports read filled, the other
// annex files empty so that the scenario load finds every file.
class GeneratedDatabase {
public:
    GeneratedDatabase() : folder_("tessarn_facility_bench")
    {
        const std::string& dir = folder_.Dir();
        if (dir.empty())
            return;
        AnnexCounts counts;
        counts.facility = FACILITIES;
        counts.sensor = COMPONENTS;
        counts.airFacility = COMPONENTS;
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

const std::string& DirOf(int64_t which)
{
    return which == 0 ? SAMPLE_DIR : Generated().Dir();
}

// Loads every record of the database the benchmark names as the scenario's
// tables; false (the benchmark skipped) when that cannot be done.
bool Prepare(benchmark::State& state)
{
    UseDataSetTexts();
    if (state.range(0) != 0 && !Generated().Ok()) {
        state.SkipWithError("the generated database could not be written");
        return false;
    }
    const std::string& dir = DirOf(state.range(0));
    Annex::SetAnnexDir(dir);
    if (!sampleannex::NameReferences(dir, 1) || !Annex::LoadDatabase(dir)) {
        state.SkipWithError(("the annex files in " + dir + " cannot be read").c_str());
        return false;
    }
    return true;
}

void BM_FacilityReport(benchmark::State& state)
{
    if (Prepare(state))
        RunPages(state, KeysOf(Annex::Tables().Facilities()), FacilityReport);
    Annex::FreeScenarioAnnex();
}

void BM_SensorReport(benchmark::State& state)
{
    if (Prepare(state))
        RunPages(state, KeysOf(Annex::Tables().Sensors()), SensorReport);
    Annex::FreeScenarioAnnex();
}

// A facility only the files hold, shown again: the viewer loader finds it
// already loaded and the page comes from the viewer's tables.
void BM_FacilityReportFromFiles(benchmark::State& state)
{
    UseDataSetTexts();
    if (state.range(0) != 0 && !Generated().Ok()) {
        state.SkipWithError("the generated database could not be written");
        return;
    }
    Annex::SetAnnexDir(DirOf(state.range(0)));
    Annex::FreeScenarioAnnex();
    char buffer[REPORT_PAGE_BYTES];
    FacilityReport(1, buffer, REPORT_PAGE_BYTES);
    for (auto _ : state) {
        const bool found = FacilityReport(1, buffer, REPORT_PAGE_BYTES);
        benchmark::DoNotOptimize(found);
        benchmark::ClobberMemory();
    }
    FreeTempAnnex();
}

BENCHMARK(BM_FacilityReport)->Arg(0)->Arg(1);
BENCHMARK(BM_SensorReport)->Arg(0)->Arg(1);
BENCHMARK(BM_FacilityReportFromFiles)->Arg(0)->Arg(1);

}  // namespace
