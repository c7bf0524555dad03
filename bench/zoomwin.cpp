// zoomwin.cpp: the cost of the zoom window's mouse work on a 1024 by 768
// memory screen over the sample sea at 200 map units a pixel: the release of
// a selection rectangle that holds 1,000 of the player's 5,000 ships (the
// selection emptied and filled again, the reference points toggled, the
// outline drawn off); and a press among 1,000 ships that hits nothing, so
// that it goes through the whole pick chain (objects, zones, waypoints,
// reference points) and starts a selection rectangle. Goals: the rectangle
// at most 5 ms, the press at most 100 us.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/InterfaceState.h"
#include "core/IDList.h"
#include "engagement/SideContacts.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/Zoomwin.h"
#include "simulation/Arena.h"
#include "world/Game2UI2.h"
#include "world/Nav2Game.h"

#include "bench/BenchDesk.h"
#include "bench/BenchSea.h"
#include "tests/support/FramedMapWindow.h"
#include "tests/support/PlayerSide.h"
#include "tests/support/SampleMap.h"

namespace {

int64_t CountOf(const IDList& list)
{
    int64_t n = 0;
    for (const IDNode* node = list.First(); node != nullptr; node = node->GetNext())
        ++n;
    return n;
}

using playerside::StubUnit;

// Ships are laid out in columns 8 pixels apart and rows 12 apart from
// pixel (20, 40) of the screen.
constexpr int32_t FIRST_COLUMN = 20;
constexpr int32_t FIRST_LINE = 40;
constexpr int32_t COLUMN_STEP = 8;
constexpr int32_t LINE_STEP = 12;

// The desk, the sample sea as gMap, a zoom window over the whole screen
// round (74 N, 1 E) at 200 map units a pixel, and `units` ships of the
// player's in rows of `perRow`.
class Scene : public SeaScene {
public:
    Scene(int32_t units, int32_t perRow)
    {
        if (!sea.Install(samplemap::LoadSampleMap(sea.error, &samplemap::FlatSea), false))
            return;
        window = new Zoomwin(0, 22, 1024, 746, false, MapOption::ALWAYS_AT_START, 0u, 0);
        desk.desktop.Add(window);
        ShowRound(*window, Nav2Game::LatLonToXY(samplemap::At(74, 1)), 200);
        window->Redraw();

        arena = std::make_unique<Arena>();
        Game2UI2::SetCurrentSideID(playerside::SIDE);
        record = playerside::Start(*arena);
        for (int32_t i = 0; i < units; ++i) {
            const auto id = static_cast<uint16_t>(i + 1);
            auto* unit = new StubUnit();
            unit->SetStateFlags(0x1000);
            unit->UpdateXY();
            unit->SetXY(window->PixelToMap(FIRST_COLUMN + (i % perRow) * COLUMN_STEP,
                                           FIRST_LINE + (i / perRow) * LINE_STEP));
            playerside::AddOwn(*arena, record, unit, id);
        }
    }
    ~Scene()
    {
        ClearInterfaceSelection();
        gMapMode = MAP_MODE_NORMAL;
        if (arena)
            playerside::End();
        CloseBenchWindow(desk, window);
        sea.Restore();
    }

    Zoomwin* window = nullptr;
    std::unique_ptr<Arena> arena;
    SideContacts* record = nullptr;
};

UI_MESSAGE Mouse(int32_t code, int32_t column, int32_t line)
{
    UI_MESSAGE message(code);
    message.point = UI_POINT{column, line};
    return message;
}

void BM_SelectionRectangle1000Of5000(benchmark::State& state)
{
    Scene scene(5000, 100);   // 100 columns, 50 rows
    if (!scene.Ready(state))
        return;
    // Twenty columns of all fifty rows.
    const int32_t left = FIRST_COLUMN - COLUMN_STEP / 2;
    const int32_t top = FIRST_LINE - LINE_STEP / 2;
    const int32_t right = FIRST_COLUMN + 19 * COLUMN_STEP + COLUMN_STEP / 2;
    const int32_t bottom = FIRST_LINE + 49 * LINE_STEP + LINE_STEP / 2;
    UI_MESSAGE release = Mouse(UI_CODE_RELEASE, right, bottom);
    int64_t selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gMapMode = MAP_MODE_SELECTION_RECTANGLE;
        scene.window->StartDragOutline(left, top);
        state.ResumeTiming();
        scene.window->Event(&release);
        state.PauseTiming();
        selected += CountOf(gSelectedObjects);
        state.ResumeTiming();
    }
    state.counters["selected"] = static_cast<double>(selected) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SelectionRectangle1000Of5000)->Unit(benchmark::kMillisecond);

void BM_PressThroughThePickChainAmong1000(benchmark::State& state)
{
    Scene scene(1000, 100);   // 100 columns, 10 rows
    if (!scene.Ready(state))
        return;
    // Open sea below the ships: nothing is hit.
    UI_MESSAGE press = Mouse(UI_CODE_PRESS, 900, 600);
    int64_t rectangles = 0;
    for (auto _ : state) {
        gMapMode = MAP_MODE_NORMAL;
        scene.window->Event(&press);
        rectangles += gMapMode == MAP_MODE_SELECTION_RECTANGLE;
        // The rectangle's outline is drawn off again, as the release would.
        scene.window->DrawDragOutline();
    }
    state.counters["rectangles"] = static_cast<double>(rectangles) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PressThroughThePickChainAmong1000)->Unit(benchmark::kMicrosecond);

}  // namespace
