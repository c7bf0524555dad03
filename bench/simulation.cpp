// simulation.cpp: the whole simulation. The demo scenario `large` (some
// 1,000 units, built under the data folder) is opened as the program opens a
// command-line file and run by the headless routine, unpaced at 1800x, for
// two game hours (the environment's TESSARN_GAME_SECONDS asks for another
// span), on the pass's own thread alone (threads:1), on two and six
// threads, and on the machine's cores, at most 8 (threads:0, the program's
// default), which work out the
// pair geometry and the merges' overlaps and merge the runs of contact
// updates. Reported: game seconds per wall second, the CPU seconds a game
// hour of the rows worked out ahead on the other threads and, in the
// timing build (cmake -DTESSARN_STEP_TIMING=ON), the split of the time by
// share, per pass and per 15-second cycle.
// Goals: on one thread at least three times the game seconds per wall second
// of the code before the work on its speed, with the threads at least six
// times; `medium`, half as many units at the same density, run beside it,
// at least 1,800 game seconds per wall second with the threads (real time at
// 1800x).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppFills.h"
#include "app/ProgramMain.h"
#include "core/ScenarioAdmin.h"
#include "engagement/PairGeometry.h"
#include "platform/HugePages.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StepTiming.h"

namespace {

// Two game hours; the environment's TESSARN_GAME_SECONDS asks for another span.
uint32_t GameSeconds()
{
    const char* const text = std::getenv("TESSARN_GAME_SECONDS");
    const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return value > 0 && value < INT32_MAX ? static_cast<uint32_t>(value) : 2 * 3600;
}
constexpr uint32_t SEED = 48;

// A run folder under the build tree with the ready INI file and a copy of
// the scenario, as scripts/run makes it; the working folder while it lives.
class RunFolder {
public:
    explicit RunFolder(const char* scenario)
    {
        namespace fs = std::filesystem;
        const fs::path data = TESSARN_DATA_DIR;
        folder = data.parent_path() / "bench-run";
        fs::create_directories(folder);
        fs::copy_file(data / "tessarn3.ini", folder / "tessarn3.ini", fs::copy_options::overwrite_existing);
        fs::copy_file(data / "SCENARIO" / scenario, folder / scenario, fs::copy_options::overwrite_existing);
        previous = fs::current_path();
        fs::current_path(folder);
    }
    ~RunFolder() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path folder;
    std::filesystem::path previous;
};

// The program's start-up without a screen up to the open scenario; false
// when the scenario could not be opened.
bool OpenWorld(const char* scenario)
{
    gAdmin = new ScenarioAdmin;
    LeaveOutTheScreen();
    SimulationCalls calls = SimulationCallsSeam().Get();
    calls.shutdownWorld = &ShutdownWorld;
    SimulationCallsSeam().Set(calls);
    char iniDirectory[255] = {};
    ReadIniFile(iniDirectory, sizeof iniDirectory);
    InstallStartupSeams(false);
    if (BuildWorld() != ExitCode::NORMAL || !OpenCommandLineScenario(scenario))
        return false;
    gArena->Generator().SetSeed(SEED);
    return true;
}

void PrintSplit(const HeadlessReport& report)
{
    const StepTimes& times = GatheredStepTimes();
    const double cycles = (report.endTime - report.startTime) / 15.0;
    uint64_t total = 0;
    for (uint64_t nanoseconds : times.nanoseconds)
        total += nanoseconds;
    std::printf("%-18s %10s %8s %12s %14s %12s\n", "share", "ms", "%", "passes", "ns per pass", "us per cycle");
    for (size_t share = 0; share < STEP_SHARE_COUNT; ++share) {
        const double ns = static_cast<double>(times.nanoseconds[share]);
        const uint64_t calls = times.calls[share];
        std::printf("%-18s %10.1f %8.1f %12llu %14.1f %12.1f\n", StepShareName(static_cast<StepShare>(share)),
                    ns / 1e6, total > 0 ? 100.0 * ns / static_cast<double>(total) : 0.0,
                    static_cast<unsigned long long>(calls), calls > 0 ? ns / static_cast<double>(calls) : 0.0,
                    cycles > 0 ? ns / 1e3 / cycles : 0.0);
    }
    std::printf("%-18s %10.1f %8.1f %12llu %14.1f %12.1f\n", "all", static_cast<double>(total) / 1e6, 100.0,
                static_cast<unsigned long long>(report.passes),
                report.passes > 0 ? static_cast<double>(total) / static_cast<double>(report.passes) : 0.0,
                cycles > 0 ? static_cast<double>(total) / 1e3 / cycles : 0.0);
    std::fflush(stdout);
}

// Runs `scenario` as the benchmarks below ask (unpaced at 1800x, two game
// hours or TESSARN_GAME_SECONDS, seed 48), sets the counters and prints the
// headless summary; false, with the benchmark skipped, when it did not open.
bool RunTwoGameHours(benchmark::State& state, const char* scenario, HeadlessReport& report)
{
    RunFolder folder(scenario);
    const unsigned threads =
        state.range(0) > 0 ? static_cast<unsigned>(state.range(0)) : PairGeometry::DefaultThreadCount();
    PairGeometry::SetThreadCount(threads);
    const uint64_t rowsBefore = PairGeometry::RowNanoseconds();
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenWorld(scenario)) {
            ShutdownWorld();
            PairGeometry::SetThreadCount(1);
            state.SkipWithError((std::string(scenario) + " could not be opened").c_str());
            return false;
        }
        ResetStepTimes();
        HeadlessOptions options;
        options.compression = 1800;
        options.gameSeconds = GameSeconds();
        options.unpaced = true;
        state.ResumeTiming();
        report = RunHeadless(options, scenario);
        state.PauseTiming();
        ShutdownWorld();
        state.ResumeTiming();
    }
    PairGeometry::SetThreadCount(1);
    const double gameSeconds = report.endTime - report.startTime;
    state.counters["threads"] = threads;
    state.counters["game_s_per_wall_s"] = report.wallSeconds > 0 ? gameSeconds / report.wallSeconds : 0.0;
    state.counters["ms_per_cycle"] = gameSeconds > 0 ? report.wallSeconds * 1e3 / (gameSeconds / 15.0) : 0.0;
    state.counters["passes"] = static_cast<double>(report.passes);
    state.counters["events"] = static_cast<double>(report.eventsHandled);
    // The CPU time of the rows worked out ahead on every thread (none on
    // one), which the timing build alone counts.
    if (StepTimingBuilt()) {
        const double rowSeconds = static_cast<double>(PairGeometry::RowNanoseconds() - rowsBefore) / 1e9;
        state.counters["rows_cpu_s_per_game_h"] = gameSeconds > 0 ? rowSeconds * 3600.0 / gameSeconds : 0.0;
    }
    PrintHeadlessReport(report);
    return true;
}

// One run on the pass's own thread alone (threads:1), on two and six
// threads (a small machine's and a workstation's share of cores) and on the
// program's default (threads:0), timed by the wall clock.
void OneRunAtEachThreadCount(benchmark::internal::Benchmark* run)
{
    run->ArgName("threads")->Arg(1)->Arg(2)->Arg(6)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

void BM_LargeTwoGameHours(benchmark::State& state)
{
    HeadlessReport report;
    if (!RunTwoGameHours(state, "large.scn", report))
        return;
    if (StepTimingBuilt())
        PrintSplit(report);
    else
        std::printf("(the split by share needs the timing build: cmake -DTESSARN_STEP_TIMING=ON)\n");
}
BENCHMARK(BM_LargeTwoGameHours)->Apply(OneRunAtEachThreadCount);

// `medium`: about 500 units spread as thickly as large's, run the same way.
// At the same density a unit has about as many neighbours as in large, so
// the two figures side by side show what the count of units alone costs.
// Goal: real time at 1800x, at least 1,800 game seconds per wall second.
void BM_MediumTwoGameHours(benchmark::State& state)
{
    HeadlessReport report;
    if (RunTwoGameHours(state, "medium.scn", report) && StepTimingBuilt())
        PrintSplit(report);
}
BENCHMARK(BM_MediumTwoGameHours)->Apply(OneRunAtEachThreadCount);

}  // namespace

// As the program's own main, with the heap in huge pages where the kernel
// gives them only when asked.
int main(int argc, char** argv)
{
    platform::HeapInHugePages(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
