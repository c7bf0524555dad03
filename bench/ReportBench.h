// ReportBench.h: what the benchmarks of the database viewer's pages share:
// the data set's resource files as the resource loader (for the description
// texts), the keys of a table, and one page call per iteration over them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/ScratchAnnexFolder.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"

// A page the viewer shows fits this buffer.
constexpr uint16_t REPORT_PAGE_BYTES = 4096;

// Makes the data set's resource folder the resource loader's, once per
// program (kept to its end).
inline void UseDataSetTexts()
{
    static ScratchAnnexFolder folder("tessarn_report_bench_ini");
    static std::unique_ptr<ResourceLoader> loader;
    if (loader != nullptr || folder.Dir().empty())
        return;
    const std::string ini = folder.Dir() + "tessarn3.ini";
    std::ofstream(ini) << "[Tessarn3]\nResDirCount 1\nResDir1 " << TESSARN_DATA_DIR << "/RESOURCE\n";
    ConfigurationFileIO file(ini.c_str());
    loader = std::make_unique<ResourceLoader>(file);
    TheResourceLoader = loader.get();
}

// The keys of a table in its order; none for a null table.
template <class Table>
std::vector<uint16_t> KeysOf(const Table* table)
{
    std::vector<uint16_t> keys;
    for (const auto* r = table ? table->First() : nullptr; r; r = r->GetNext())
        keys.push_back(r->GetKey());
    return keys;
}

// One page call per iteration, over the keys in turn.
template <class Report>
void RunPages(benchmark::State& state, const std::vector<uint16_t>& keys, Report report)
{
    if (keys.empty()) {
        state.SkipWithError("no records");
        return;
    }
    char buffer[REPORT_PAGE_BYTES];
    size_t next = 0;
    for (auto _ : state) {
        const bool found = report(keys[next], buffer, REPORT_PAGE_BYTES);
        benchmark::DoNotOptimize(found);
        benchmark::ClobberMemory();
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    state.counters["records"] = static_cast<double>(keys.size());
}
