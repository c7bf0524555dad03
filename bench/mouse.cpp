// mouse.cpp: the cost of a pointer move as the main loop meets it: the input
// manager's Get polls the mouse device, which reads the (scripted) mouse,
// queues a mouse event and moves the busy pointer's overlay on a 640 by 480
// display in a memory screen; then the screen refresh draws it. Goal: below
// 50 us a move. And an idle poll: the mouse standing still.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/ScreenRefresh.h"
#include "platform/Clock.h"
#include "tests/support/MemoryScreen.h"
#include "tests/support/ScriptedMouse.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "windows/MouseDevice.h"

namespace {

// The mode the sample INI asks for (SVGAMode 101): 640 by 480.
constexpr int32_t MODE_640X480 = 0x101;

struct PointerScene {
    PointerScene() : display(MODE_640X480), manager(&display, 100)
    {
        mouse.x = 100;
        mouse.y = 100;
        manager.AddDevice(new MouseDevice(UI_DEVICE_ON, UI_POINTER_BUSY));
        fg_set_full_refresh();
        fg_refresh_screen();
    }

    MemoryScreen screen;
    ScriptedMouse mouse;
    platform::FakeClock clock{1000};
    UI_FG_DISPLAY display;
    UI_INPUT_MANAGER manager;
};

void BM_PointerMoveAndRefresh(benchmark::State& state)
{
    PointerScene scene;
    UI_MESSAGE event;
    for (auto _ : state) {
        scene.mouse.x = 100 + (scene.mouse.x - 99) % 400;
        scene.clock.AdvanceMilliseconds(17);
        scene.manager.Get(&event, UI_GET_NO_WAIT);
        fg_refresh_screen();
    }
}
BENCHMARK(BM_PointerMoveAndRefresh);

void BM_PointerStillPoll(benchmark::State& state)
{
    PointerScene scene;
    UI_MESSAGE event;
    scene.clock.AdvanceMilliseconds(17);
    scene.manager.Get(&event, UI_GET_NO_WAIT);
    for (auto _ : state) {
        scene.clock.AdvanceMilliseconds(17);
        benchmark::DoNotOptimize(scene.manager.Get(&event, UI_GET_NO_WAIT));
    }
}
BENCHMARK(BM_PointerStillPoll);

} // namespace
