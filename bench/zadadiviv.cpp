// zadadiviv.cpp: a ZadadiViv of 1,000 scenarios: the file read alone, and
// read with the Scenario Selection window's scenario list filled from it on
// a 1024 by 768 desktop over a memory screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchDesk.h"
#include "simulation/IniFile.h"
#include "widgets/UI_LIST_BOX.h"
#include "windows/ScenarioSelectionWindow.h"
#include "windows/ZadadiViv.h"

namespace {

constexpr int32_t SCENARIOS = 1000;

// Cuts text longer than size and pads shorter text with zero bytes, so the result is exactly size
// bytes; text that fills the field has no terminating zero.
std::string Field(const std::string& text, size_t size)
{
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    return field;
}

// Low byte first, whatever the host's byte order: 1000 (0x03E8) gives E8 03.
std::string U16(uint32_t value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// A scratch scenario folder holding big.dsd, removed at the end.
struct ScratchSet {
    ScratchSet()
    {
        // A writable array, because mkdtemp replaces the X's in place.
        char name[] = "/tmp/tessarn_bench_XXXXXX";
        if (mkdtemp(name) != nullptr)
            folder = std::string(name) + "/";
        const std::string description(2000, 'd');
        // The header takes 25 + 2 + 2000 + 2 = 2029 bytes; each scenario then adds 36 + 255 = 291,
        // so 1,000 of them make a file of 293,029 bytes.
        std::string bytes = Field("A thousand scenarios", 25) + U16(2000) + description + U16(SCENARIOS);
        for (int32_t i = 0; i < SCENARIOS; ++i)
            bytes += Field("Scenario " + std::to_string(i), 36) + Field("s" + std::to_string(i) + ".scn", 255);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a benchmark reads it.
        std::ofstream(folder + "big.dsd", std::ios::binary) << bytes;
        path = folder + "big.dsd";
    }
    ~ScratchSet()
    {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::string path;
};

void BM_ReadZadadiViv(benchmark::State& state)
{
    ScratchSet set;
    for (auto _ : state) {
        // Fresh in each pass, so no read starts with the scenarios of the one before.
        zadadiviv::Contents contents;
        zadadiviv::ReadFile(set.path, contents);
        benchmark::DoNotOptimize(contents.scenarios.data());
    }
    state.SetItemsProcessed(state.iterations() * SCENARIOS);
}
BENCHMARK(BM_ReadZadadiViv)->Unit(benchmark::kMillisecond);

void BM_ListZadadiViv(benchmark::State& state)
{
    ScratchSet set;
    const std::string savedDir = gIniSettings.scenarioDir;
    // Set before the window is built, since its constructor already looks for the list; the saved
    // folder is put back after the loop.
    gIniSettings.scenarioDir = set.folder;
    BenchDesk desk;
    auto* window = new ScenarioSelectionWindow;   // lists big.dsd on opening
    desk.desktop.Add(window);
    for (auto _ : state) {
        window->LoadZadadiViv(set.path.c_str());
        benchmark::DoNotOptimize(window->ScenarioList()->First());
    }
    state.SetItemsProcessed(state.iterations() * SCENARIOS);
    gIniSettings.scenarioDir = savedDir;
}
BENCHMARK(BM_ListZadadiViv)->Unit(benchmark::kMillisecond);

}  // namespace
