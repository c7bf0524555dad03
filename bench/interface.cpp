// interface.cpp: the Interface's share of each main-loop pass on a 1024 by
// 768 display over a memory screen: an idle Step (the devices polled, nothing
// queued), and UpdateWindows over 100 windows on the desktop (map windows of
// every kind, memory statistics, others).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchDesk.h"
#include "windows/GameWindow.h"
#include "windows/Interface.h"

namespace {

// A map window whose update does nothing: the walk is what is measured.
class QuietMapWindow : public GameWindow {
public:
    explicit QuietMapWindow(uint16_t type) : GameWindow(0, 2, 10, 4) { windowType = type; }
    void MapUpdate(uint8_t flag) override { benchmark::DoNotOptimize(flag); }
};

void BM_IdleStep(benchmark::State& state)
{
    BenchDesk desk;
    desk.desktop.Add(new QuietMapWindow(WINDOW_MAIN));
    for (auto _ : state)
        benchmark::DoNotOptimize(Interface::Step());
}
BENCHMARK(BM_IdleStep)->Unit(benchmark::kNanosecond);

void BM_UpdateWindows100(benchmark::State& state)
{
    BenchDesk desk;
    const uint16_t types[] = {10, 1001, 30001, 13, 2, 22, 4, 1002, 30002, 6};
    for (int32_t i = 0; i < 100; ++i)
        desk.desktop.Add(new QuietMapWindow(types[i % 10]));
    for (auto _ : state)
        Interface::UpdateWindows(0);
}
BENCHMARK(BM_UpdateWindows100)->Unit(benchmark::kMicrosecond);

}  // namespace
