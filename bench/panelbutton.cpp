// panelbutton.cpp: the cost of a hot key over a strip of 13 picture buttons
// of a map window: the key reaches the first button of the strip, which
// walks the strip to the last one, whose key it is; that button's command
// runs (the station pick armed, then given up) on every second press, the
// other presses only arm it again. Over a 1024 by 768 display on a memory
// screen, without pictures and without sound.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchDesk.h"
#include "bridge/InterfaceState.h"
#include "core/CoreCalls.h"
#include "core/SoundPlayer.h"
#include "widgets/UI_TOOL_BAR.h"
#include "windows/PanelButton.h"
#include "windows/ToolBarWindow.h"

namespace {

constexpr int32_t STRIP_LENGTH = 13;
constexpr int32_t HOT_KEY = 0x3D00;   // F3

class BenchMap : public ToolBarWindow {
public:
    BenchMap() : ToolBarWindow(0, 22, 800, 600, 0, 0) { windowType = 1003; }
    void Redraw() override { ++redraws; }
    void RedrawForced() override {}
    uint32_t GetScale() override { return 1; }
    XYRect GetShownArea() override { return {}; }
    void SetShownArea(const XYRect&) override {}
    int64_t redraws = 0;
};

bool Silent(uint32_t)
{
    return true;
}

void BM_HotKeyOverAStripOf13(benchmark::State& state)
{
    BenchDesk desk;
    const SoundPlayer previous = CoreCallsSeam().SetMember(&CoreCalls::playSound, Silent);
    auto* map = new BenchMap;
    auto* strip = new UI_TOOL_BAR(0, 0, 100, 2);
    map->Add(strip);
    const int16_t kinds[] = {8, 1, 6, 7, 2};
    PanelButton* first = nullptr;
    for (int32_t i = 0; i < STRIP_LENGTH; ++i) {
        const bool last = i == STRIP_LENGTH - 1;
        auto* button = new PanelButton(last ? HOT_KEY : 0x3B00 + i, static_cast<int16_t>(i * 20),
                                       last ? PANEL_STATION_PICK : kinds[i % 5], 0);
        strip->Add(button);
        if (first == nullptr)
            first = button;
    }
    desk.desktop.Add(map);
    gMapMode = MAP_MODE_NORMAL;
    for (auto _ : state) {
        UI_MESSAGE key(UI_KEY_EVENT);
        key.code = HOT_KEY;
        benchmark::DoNotOptimize(first->Event(&key));
    }
    state.counters["redraws"] = static_cast<double>(map->redraws);
    desk.desktop.Remove(map);
    delete map;
    DisarmPick();
    CoreCallsSeam().SetMember(&CoreCalls::playSound, previous);
}
BENCHMARK(BM_HotKeyOverAStripOf13);

}  // namespace
