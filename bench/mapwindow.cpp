// mapwindow.cpp: the map windows' share of a map redraw on the program's own
// display over a 1024 by 768 memory screen: a conversion each way between map
// units and pixels; a circle of 24 chords round a point of the sample sea;
// the selection boxes round 500 selected units; and 500 range circles, as
// the unit drawing asks for them with every ring on. Goals: a conversion at
// most 10 ns, a circle at most 20 us, the boxes at most 1 ms; the range
// circles are reported.
//
// The whole redraw of a 1024 by 768 overview window over the sample sea on
// the game display (back buffer and refresh included), through the real map
// drawing and the unit drawing: forced, with 100, 500 and 1,000 own ships
// spread over the window and unit-drawing option 0 or 0x3F (six range rings
// each), goal at 500 ships and option 0 at most 8 ms; the 256 by 192
// rectangle a closing window uncovers, 500 ships, at most 1.5 ms; an
// unforced call within the 15 game seconds, at most 1 us; one symbol with its
// data block, at most 8 us.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/InterfaceState.h"
#include "bridge/MapSymbolRecord.h"
#include "bridge/Notice.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "core/NameString.h"
#include "core/IDList.h"
#include "engagement/SideContacts.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapDraw.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MapwinFills.h"
#include "simulation/Arena.h"
#include "simulation/TimeCompression.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "windows/GameDisplay.h"
#include "world/Environment.h"
#include "world/Nav2Game.h"

#include "bench/BenchDesk.h"
#include "bench/BenchSea.h"
#include "tests/support/FramedMapWindow.h"
#include "tests/support/NoticeTaker.h"
#include "tests/support/PlayerSide.h"
#include "tests/support/SampleMap.h"

namespace {

constexpr int32_t NM = 4096;   // range units to the nautical mile
constexpr int32_t UNITS = 500;

using playerside::StubUnit;

// Whether a scene's sample map loaded; if not, the benchmark is skipped with
// the loader's reason.
bool MapLoaded(const SampleSea& sea, benchmark::State& state)
{
    return SeaReady(sea, state, "no sample map: ");
}

// The desk, the sample sea as gMap, a full-screen map window over it round
// (74 N, 1 E) at 200 map units a pixel, and the player's 500 ships spread
// over the window, every one selected.
class Scene {
public:
    Scene()
    {
        if (!sea.Install(samplemap::LoadSampleMap(sea.error, &samplemap::FlatSea), false))
            return;
        window = new FramedMapWindow(0, 22, 1024, 746, true, 0x18887u, 0u, 0);
        desk.desktop.Add(window);
        centre = Nav2Game::LatLonToXY(samplemap::At(74, 1));
        ShowRound(*window, centre, 200);
        window->Redraw();

        arena = std::make_unique<Arena>();
        record = playerside::Start(*arena);
        for (int32_t i = 0; i < UNITS; ++i) {
            const auto id = static_cast<uint16_t>(i + 1);
            auto* unit = new StubUnit();
            unit->SetStateFlags(0x1000);
            unit->UpdateXY();
            unit->SetXY(window->PixelToMap(20 + (i % 25) * 40, 40 + (i / 25) * 34));
            playerside::AddOwn(*arena, record, unit, id);
            gSelectedObjects.Insert(new IDNode(id));
        }
        gCurrentObjectID = 1;
    }
    ~Scene()
    {
        gSelectedObjects.DeleteAll();
        gCurrentObjectID = 0;
        if (arena)
            playerside::End();
        CloseBenchWindow(desk, window);
        sea.Restore();
    }

    BenchDesk desk;
    SampleSea sea;
    FramedMapWindow* window = nullptr;
    XYPoint centre;
    std::unique_ptr<Arena> arena;
    SideContacts* record = nullptr;
};

void BM_MapToPixel(benchmark::State& state)
{
    Map_Window window(0, 0, 1024, 768, false, 0u, 0u, 0);
    window.SetShownArea(XYRect(-512000, 384000, 512000, -384000));
    window.drawingArea = XYRect(0, 22, 1024, 768);
    window.ComputeScale();
    XYPoint point(-400000, 300000);
    for (auto _ : state) {
        const XYPoint pixel = window.MapToPixel(point);
        benchmark::DoNotOptimize(pixel);
        point.x = point.x < 500000 ? point.x + 1733 : -500000;
        point.y = point.y > -380000 ? point.y - 1291 : 380000;
    }
}
BENCHMARK(BM_MapToPixel);

void BM_PixelToMap(benchmark::State& state)
{
    Map_Window window(0, 0, 1024, 768, false, 0u, 0u, 0);
    window.SetShownArea(XYRect(-512000, 384000, 512000, -384000));
    window.drawingArea = XYRect(0, 22, 1024, 768);
    window.ComputeScale();
    XYPoint pixel(300, 200);
    for (auto _ : state) {
        const XYPoint map = window.PixelToMap(pixel);
        benchmark::DoNotOptimize(map);
        pixel.x = (pixel.x + 7) & 1023;
        pixel.y = (pixel.y + 5) & 511;
    }
}
BENCHMARK(BM_PixelToMap);

void BM_DrawArc(benchmark::State& state)
{
    Scene scene;
    if (!MapLoaded(scene.sea, state))
        return;
    for (auto _ : state)
        MapDraw::DrawArc(*scene.window, scene.centre, 0, 0, 20 * NM, 12, false);
}
BENCHMARK(BM_DrawArc)->Unit(benchmark::kMicrosecond);

void BM_SelectionBoxes(benchmark::State& state)
{
    Scene scene;
    if (!MapLoaded(scene.sea, state))
        return;
    for (auto _ : state)
        MapDraw::DrawPointOfInterest(*scene.window, XYPoint(), MapDraw::MARK_SELECTION_BOXES, 0);
}
BENCHMARK(BM_SelectionBoxes)->Unit(benchmark::kMicrosecond);

// 500 range circles of 10 to 59 nautical miles, one round each unit.
void BM_RangeCircles(benchmark::State& state)
{
    Scene scene;
    if (!MapLoaded(scene.sea, state))
        return;
    for (auto _ : state) {
        for (uint16_t id = 1; id <= UNITS; ++id)
            MapDraw::DrawUnitArc(*scene.window, id, 0, 0, (10 + id % 50) * NM, 41);
    }
}
BENCHMARK(BM_RangeCircles)->Unit(benchmark::kMillisecond);

// A ship with sensor and weapon reaches, so that every range ring draws.
class RingedUnit : public StubUnit {
public:
    uint16_t GetSensorReach(uint32_t) const override { return 30; }
};

uint64_t gIconsDrawn = 0;

// The game display over a memory screen, the sample sea as gMap with an
// empty environment, the map windows' calls, an unpaused game at time 1000,
// and a 1024 by 746 overview window at (0, 22) showing the whole sample sea
// with the 1-degree grid, the player's `count` ships spread over it.
class RedrawScene {
public:
    RedrawScene(int32_t count, uint32_t unitOption)
    {
        if (!sea.Install(samplemap::LoadSampleMap(sea.error, &samplemap::FlatSea), true))
            return;
        previousWindowCalls = WindowCallsSeam().Get();
        InstallMapWindowSeams();
        // The map windows' main window above the overview, which takes the
        // bridge's symbols and rings, and a counter of them among the map
        // windows behind it.
        counter = new NoticeTaker(
            NoticeCode::MAP_ICON, [](const UI_MESSAGE&) { ++gIconsDrawn; }, WINDOW_ZOOM_LAST);
        desktop.Add(counter);
        main = new Main_Window(&display);
        desktop.Add(main);

        window = new FramedMapWindow(0, 22, 1024, 746, true, 0x18887u, unitOption, GRID_1_DEGREE);
        window->windowType = WINDOW_MAIN_ZOOM;
        desktop.Add(window);
        window->SetShownArea(sea.map->Get_XYRect());
        window->Layout(nullptr);
        client = *window->GetClientRegion();

        arena = std::make_unique<Arena>();
        arena->SetGameTime(1000);
        record = playerside::Start(*arena);
        const int32_t across = 40;
        const int32_t rows = (count + across - 1) / across;
        const int32_t width = client.right - client.left;
        const int32_t height = client.bottom - client.top;
        for (int32_t i = 0; i < count; ++i) {
            const auto id = static_cast<uint16_t>(i + 1);
            auto* unit = new RingedUnit();
            unit->SetStateFlags(0x1000);
            unit->passiveSonarReach = 10;
            unit->weaponReach1 = 40;
            unit->weaponReach2 = 8;
            unit->weaponReach4 = 25;
            unit->speed = static_cast<uint16_t>(10 + i % 20);
            unit->course = (i * 37 % 360) * ANGLE_PER_DEGREE;
            const XYPoint at = window->PixelToMap(client.left + 10 + (i % across) * (width - 20) / across,
                                                  client.top + 10 + (i / across) * (height - 20) / rows);
            unit->SetPosition(Nav2Game::XYToLatLon(at));
            unit->UpdateXY();
            playerside::AddOwn(*arena, record, unit, id);
        }
        gCurrentObjectID = 1;
    }
    ~RedrawScene()
    {
        gCurrentObjectID = 0;
        if (arena)
            playerside::End();
        if (window != nullptr) {
            desktop.Remove(window);
            delete window;
        }
        for (UI_WINDOW* w : {static_cast<UI_WINDOW*>(main), counter}) {
            if (w != nullptr) {
                desktop.Remove(w);
                delete w;
            }
        }
        if (sea.map)
            WindowCallsSeam().Set(previousWindowCalls);
        sea.Restore();
    }

    MemoryScreen memory;
    GameDisplay display{static_cast<uint16_t>(UI_MODE_1024X768), nullptr};
    UI_INPUT_MANAGER manager{&display, 100};
    UI_DESKTOP desktop{&display, &manager};
    SampleSea sea;
    WindowCalls previousWindowCalls;
    Main_Window* main = nullptr;
    UI_WINDOW* counter = nullptr;
    FramedMapWindow* window = nullptr;
    UI_RECT client{};
    std::unique_ptr<Arena> arena;
    SideContacts* record = nullptr;
};

// Forced whole redraws: args ships, unit-drawing option.
void BM_ForcedRedraw(benchmark::State& state)
{
    RedrawScene scene(static_cast<int32_t>(state.range(0)), static_cast<uint32_t>(state.range(1)));
    if (!MapLoaded(scene.sea, state))
        return;
    // How much of the window one redraw paints (all of it when it works).
    const UI_RECT& q = scene.client;
    clear_to_color(fg_get_draw_page(), scene.memory.untouched);
    scene.window->MapUpdate_Window(nullptr, true);
    const int32_t left = CountPageColour(fg_get_draw_page(), scene.memory.untouched, q.left, q.top, q.right, q.bottom);
    gIconsDrawn = 0;
    for (auto _ : state)
        scene.window->MapUpdate_Window(nullptr, true);
    state.counters["icons"] = benchmark::Counter(static_cast<double>(gIconsDrawn), benchmark::Counter::kAvgIterations);
    state.counters["unpainted"] = static_cast<double>(left);
}
BENCHMARK(BM_ForcedRedraw)
    ->ArgsProduct({{100, 500, 1000}, {0, 0x3F}})
    ->ArgNames({"ships", "option"})
    ->Unit(benchmark::kMillisecond);

// The 256 by 192 rectangle a closing window uncovers, 500 ships.
void BM_UncoveredRedraw(benchmark::State& state)
{
    RedrawScene scene(500, 0);
    if (!MapLoaded(scene.sea, state))
        return;
    const UI_RECT uncovered{scene.client.left + 384, scene.client.top + 280, scene.client.left + 639,
                            scene.client.top + 471};
    gIconsDrawn = 0;
    for (auto _ : state)
        scene.window->MapUpdate_Window(&uncovered, true);
    state.counters["icons"] = benchmark::Counter(static_cast<double>(gIconsDrawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UncoveredRedraw)->Unit(benchmark::kMicrosecond);

// The step refresh within 15 game seconds of the last redraw: skipped.
void BM_UnforcedRedrawSkipped(benchmark::State& state)
{
    RedrawScene scene(500, 0);
    if (!MapLoaded(scene.sea, state))
        return;
    scene.window->MapUpdate_Window(nullptr, true);
    scene.arena->SetGameTime(1010);
    for (auto _ : state)
        scene.window->MapUpdate_Window(nullptr, false);
    if (scene.window->lastRedrawTime != 1000)
        state.SkipWithError("the unforced redraw was not skipped");
}
BENCHMARK(BM_UnforcedRedrawSkipped)->Unit(benchmark::kNanosecond);

// One ship's symbol with its speed leader and its four-line data block.
void BM_DrawIconWithDataBlock(benchmark::State& state)
{
    RedrawScene scene(1, 0);
    if (!MapLoaded(scene.sea, state))
        return;
    scene.window->SetDisplayOptions(0x18887u | MapOption::ALL_DATA_BLOCKS);
    scene.window->MapUpdate_Window(nullptr, true);
    NameString name;
    name.Set("FFG-7 Kestrel  12kt  090");
    MapSymbolRecord record;
    record.icon = 10;
    record.point = scene.window->PixelToMap(500, 400);
    record.name = &name;
    record.speed = 20;
    record.course = 45 * ANGLE_PER_DEGREE;
    record.id = 1;
    for (auto _ : state)
        scene.window->DrawIcon(record);
}
BENCHMARK(BM_DrawIconWithDataBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
