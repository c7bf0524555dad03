// windowlayout.cpp: the cost of the window layout section on a 1024 by 768
// display over a memory screen with 30 windows that have records (a full
// message log, game clock, unit status and Order of Battle windows, zoom and
// formation windows): its save, and its load, which closes the game windows
// and rebuilds all 30. Goal: under 1 ms each.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "bench/BenchDesk.h"
#include "core/StreamFields.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/MessageLogWindow.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLayoutRecord.h"
#include "windows/WindowsCalls.h"

namespace {

constexpr int32_t WINDOWS = 30;

// A bordered window of a type at a rectangle in pixels.
class TypedWindow : public UI_WINDOW {
public:
    TypedWindow(uint16_t type, int32_t left, int32_t top) : UI_WINDOW(0, 0, 0, 0, UI_FLAG_BORDER)
    {
        windowType = type;
        status |= UI_STATUS_IN_PIXELS;
        givenRect = UI_RECT{left, top, left + 240, top + 120};
        screenRect = givenRect;
    }
};

// A map window's record: its type and one word of its own.
struct MapValues : MapWindowLayoutValues {
    uint16_t scale = 0;
    bool Write(std::ostream& out) const override { return static_cast<bool>(SaveField(out, scale)); }
};

std::unique_ptr<MapWindowLayoutValues> ReadMap(std::istream& in, uint16_t)
{
    auto values = std::make_unique<MapValues>();
    return LoadField(in, values->scale) ? std::move(values) : nullptr;
}

UI_WINDOW* BuildMap(const MapWindowLayoutValues&, uint16_t type)
{
    return new TypedWindow(type, 0, 22);
}

bool SaveMap(const UI_WINDOW& window, std::ostream& out)
{
    SaveField(out, window.windowType);
    SaveField(out, uint16_t{100});
    return static_cast<bool>(out);
}

// The desktop with a full log and 29 further windows of records.
struct LayoutDesk : BenchDesk {
    LayoutDesk()
    {
        WindowsCalls calls = WindowsCallsSeam().Get();
        calls.readZoomLayout = calls.readFormationLayout = &ReadMap;
        calls.buildZoomLayout = calls.buildFormationLayout = &BuildMap;
        calls.saveZoomLayout = calls.saveFormationLayout = &SaveMap;
        WindowsCallsSeam().Set(calls);

        auto* log = new MessageLogWindow(&display);
        desktop.Add(log);
        for (int32_t i = 0; std::char_traits<char>::length(log->Text()) < 3900; ++i)
            log->AddLine(("Contact " + std::to_string(1000 + i) + " detected bearing " + std::to_string(i * 5)).c_str());
        const uint16_t types[] = {WINDOW_GAME_CLOCK, WINDOW_UNIT_STATUS, WINDOW_ORDER_OF_BATTLE, 1000, 30000};
        for (int32_t w = 1; w < WINDOWS; ++w) {
            uint16_t type = types[w % 5];
            if (type >= 1000)
                type = static_cast<uint16_t>(type + w);
            desktop.Add(new TypedWindow(type, (w % 6) * 120, 30 + (w / 6) * 100));
        }
    }
};

void BM_SaveLayout(benchmark::State& state)
{
    LayoutDesk desk;
    size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out(std::ios::binary);
        Interface::Save(out);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveLayout)->Unit(benchmark::kMicrosecond);

void BM_LoadLayout(benchmark::State& state)
{
    LayoutDesk desk;
    std::ostringstream out(std::ios::binary);
    Interface::Save(out);
    const std::string section = out.str();
    for (auto _ : state) {
        std::istringstream in(section, std::ios::binary);
        benchmark::DoNotOptimize(Interface::Load(in));
    }
    int32_t windows = 0;
    for (UI_WIDGET* w = desk.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
        ++windows;
    state.counters["windows"] = windows;
}
BENCHMARK(BM_LoadLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
