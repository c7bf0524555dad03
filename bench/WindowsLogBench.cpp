// WindowsLogBench.cpp: the cost of the message log on a 1024 by 768 display
// over a memory screen: 10,000 lines added to a full log window on the
// desktop, alone and through the report gateway (PostToMessageLog) with 20
// windows on the desktop and the log behind them all; and the look-up of a
// window by type among 100.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/BenchDesk.h"
#include "core/ErrorReport.h"
#include "widgets/UI_WINDOW.h"
#include "windows/ErrorServices.h"
#include "windows/MessageLogWindow.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsFills.h"

namespace {

constexpr int32_t LINES = 10000;

// Lines of 30 to 70 characters, as the game posts them.
std::vector<std::string> Lines()
{
    std::vector<std::string> lines;
    for (int32_t i = 0; i < 64; ++i)
        lines.push_back("Contact " + std::to_string(1000 + i) + " detected bearing " + std::to_string(i * 5) +
                        std::string(static_cast<size_t>(i % 40), '.'));
    return lines;
}

// The log window on the desktop behind `others` plain windows, filled up.
struct LogDesk : BenchDesk {
    explicit LogDesk(int32_t others)
    {
        log = new MessageLogWindow(&display);
        desktop.Add(log);
        for (int32_t w = 0; w < others; ++w)
            desktop.Add(new UI_WINDOW((w % 5) * 20, (w / 5) * 8, 30, 6, UI_FLAG_BORDER));
        for (const std::string& line : lines)
            log->AddLine(line.c_str());
        while (std::char_traits<char>::length(log->Text()) < 3900)
            log->AddLine(lines[0].c_str());
    }
    MessageLogWindow* log;
    std::vector<std::string> lines = Lines();
};

void BM_AddLineFullLog(benchmark::State& state)
{
    LogDesk desk(0);
    for (auto _ : state) {
        for (int32_t i = 0; i < LINES; ++i)
            desk.log->AddLine(desk.lines[static_cast<size_t>(i) % desk.lines.size()].c_str());
        benchmark::DoNotOptimize(desk.log->Text());
    }
    state.SetItemsProcessed(state.iterations() * LINES);
}
BENCHMARK(BM_AddLineFullLog)->Unit(benchmark::kMillisecond);

void BM_PostToMessageLog20Windows(benchmark::State& state)
{
    LogDesk desk(19);
    const CoreCalls previous = InstallWindowReports();
    for (auto _ : state) {
        for (int32_t i = 0; i < LINES; ++i)
            PostToMessageLog(desk.lines[static_cast<size_t>(i) % desk.lines.size()].c_str());
        benchmark::DoNotOptimize(desk.log->Text());
    }
    CoreCallsSeam().Set(previous);
    state.SetItemsProcessed(state.iterations() * LINES);
}
BENCHMARK(BM_PostToMessageLog20Windows)->Unit(benchmark::kMillisecond);

// 100 windows, the one looked for at the back of the list.
void BM_FindWindowByType100(benchmark::State& state)
{
    BenchDesk desk;
    auto* wanted = new UI_WINDOW(0, 0, 10, 3);
    wanted->windowType = 21;
    desk.desktop.Add(wanted);
    for (int32_t w = 0; w < 99; ++w) {
        auto* window = new UI_WINDOW((w % 10) * 8, (w / 10) * 4, 10, 3);
        window->windowType = static_cast<uint16_t>(1000 + w);
        desk.desktop.Add(window);
    }
    for (auto _ : state) {
        UI_WIDGET* found = nullptr;
        benchmark::DoNotOptimize(FindWindowByType(&desk.desktop, 21, found));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindWindowByType100)->Unit(benchmark::kNanosecond);

}  // namespace
