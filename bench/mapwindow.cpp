// mapwindow.cpp: the map windows' share of a map redraw on the program's own
// display over a 1024 by 768 memory screen: a conversion each way between map
// units and pixels; a circle of 24 chords round a point of the sample sea;
// the selection boxes round 500 selected units; and 500 range circles, as
// the unit drawing asks for them with every ring on. Goals: a conversion at
// most 10 ns, a circle at most 20 us, the boxes at most 1 ms; the range
// circles are reported.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjectCalls.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "mapwin/MapDraw.h"
#include "mapwin/Map_Window.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "world/Nav2Game.h"

#include "bench/BenchDesk.h"
#include "tests/support/SampleMap.h"

namespace {

constexpr int32_t NM = 4096;   // range units to the nautical mile
constexpr int32_t UNITS = 500;

int16_t FlatSea(bool, bool, int32_t, int32_t)
{
    return -200;
}

class StubUnit : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
};

// A map window that lets the framework lay it out, as every derived one does.
class FramedMap : public Map_Window {
public:
    using Map_Window::Map_Window;
    int32_t Event(UI_MESSAGE* event) override { return UI_WINDOW::Event(event); }
};

// The desk, the sample sea as gMap, a full-screen map window over it round
// (74 N, 1 E) at 200 map units a pixel, and the player's 500 ships spread
// over the window, every one selected.
class Scene {
public:
    Scene()
    {
        map = samplemap::LoadSampleMap(error, &FlatSea);
        if (!map)
            return;
        previousMap = gMap;
        gMap = map.get();
        window = new FramedMap(0, 22, 1024, 746, true, 0x18887u, 0u, 0);
        desk.desktop.Add(window);
        const UI_RECT& q = *window->GetClientRegion();
        centre = Nav2Game::LatLonToXY(samplemap::At(74, 1));
        const int32_t halfWidth = (q.right - q.left) / 2 * 200;
        const int32_t halfHeight = (q.bottom - q.top) / 2 * 200;
        window->SetShownArea(
            XYRect(centre.x - halfWidth, centre.y + halfHeight, centre.x + halfWidth, centre.y - halfHeight));
        window->Redraw();

        arena = std::make_unique<Arena>();
        auto* blue = new Side("Blue", 1);
        arena->GetSideManager().AddSide(blue);
        arena->GetSideManager().SetPlayerSide(blue);
        record = new SideContacts(10);
        arena->GetEntryList().Insert(record);
        gam2arena::SetCurrentSide(record);
        InstallMapObjectCalls();
        for (int32_t i = 0; i < UNITS; ++i) {
            const auto id = static_cast<uint16_t>(i + 1);
            auto* unit = new StubUnit();
            unit->SetKey(id);
            unit->SetSideID(1);
            unit->SetStateFlags(0x1000);
            unit->sideEntryID = 10;
            unit->UpdateXY();
            unit->SetXY(window->PixelToMap(20 + (i % 25) * 40, 40 + (i / 25) * 34));
            arena->GetUnitList().Insert(unit);
            record->ownUnits.Insert(new IDNode(id));
            gSelectedObjects.Insert(new IDNode(id));
        }
        gCurrentObjectID = 1;
    }
    ~Scene()
    {
        gSelectedObjects.DeleteAll();
        gCurrentObjectID = 0;
        if (arena) {
            UninstallMapObjectCalls();
            gam2arena::SetCurrentSide(nullptr);
        }
        if (window != nullptr) {
            desk.desktop.Remove(window);
            delete window;
        }
        if (map)
            gMap = previousMap;
    }

    BenchDesk desk;
    std::string error;
    std::unique_ptr<Map> map;
    Map* previousMap = nullptr;
    FramedMap* window = nullptr;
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
    if (!scene.map) {
        state.SkipWithError(("no sample map: " + scene.error).c_str());
        return;
    }
    for (auto _ : state)
        MapDraw::DrawArc(*scene.window, scene.centre, 0, 0, 20 * NM, 12, false);
}
BENCHMARK(BM_DrawArc)->Unit(benchmark::kMicrosecond);

void BM_SelectionBoxes(benchmark::State& state)
{
    Scene scene;
    if (!scene.map) {
        state.SkipWithError(("no sample map: " + scene.error).c_str());
        return;
    }
    for (auto _ : state)
        MapDraw::DrawPointOfInterest(*scene.window, XYPoint(), MapDraw::MARK_SELECTION_BOXES, 0);
}
BENCHMARK(BM_SelectionBoxes)->Unit(benchmark::kMicrosecond);

// 500 range circles of 10 to 59 nautical miles, one round each unit.
void BM_RangeCircles(benchmark::State& state)
{
    Scene scene;
    if (!scene.map) {
        state.SkipWithError(("no sample map: " + scene.error).c_str());
        return;
    }
    for (auto _ : state) {
        for (uint16_t id = 1; id <= UNITS; ++id)
            MapDraw::DrawUnitArc(*scene.window, id, 0, 0, (10 + id % 50) * NM, 41);
    }
}
BENCHMARK(BM_RangeCircles)->Unit(benchmark::kMillisecond);

}  // namespace
