// gamedisplay.cpp: the cost of the program display's two busiest paths on a
// 640 by 480 memory screen: a full-screen picture drawn through the default
// colour map and unmapped, and a pointer move on its overlay page followed by
// the screen refresh that shows it (goal: under 50 microseconds).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tests/support/MemoryScreen.h"
#include "widgets/GraphicsSetup.h"
#include "windows/GameDisplay.h"

namespace {

constexpr int32_t WIDTH = 640;
constexpr int32_t HEIGHT = 480;

std::vector<uint8_t> Picture()
{
    std::vector<uint8_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 % 251);   // no 0xFF: every pixel drawn
    return pixels;
}

void BM_DrawPixelsMapped(benchmark::State& state)
{
    MemoryScreen screen;
    const std::array<uint8_t, 1024> palette{};
    GameDisplay display(0, palette.data());
    const std::vector<uint8_t> pixels = Picture();
    for (auto _ : state)
        display.DrawPixels(1, 0, 0, WIDTH, HEIGHT, pixels.data(), nullptr, nullptr);
    state.SetBytesProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_DrawPixelsMapped);

void BM_DrawPixelsUnmapped(benchmark::State& state)
{
    MemoryScreen screen;
    const std::array<uint8_t, 1024> palette{};
    GameDisplay display(0, palette.data());
    const std::vector<uint8_t> pixels = Picture();
    for (auto _ : state)
        display.DrawPixels(1, 0, 0, WIDTH, HEIGHT, pixels.data(), nullptr, nullptr, pixels.data());
    state.SetBytesProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_DrawPixelsUnmapped);

// The busy pointer's size (15 by 27) moving a pixel a pass, then the refresh
// that restores its old place and lays it at the new one.
void BM_PointerMoveAndRefresh(benchmark::State& state)
{
    MemoryScreen screen;
    const std::array<uint8_t, 1024> palette{};
    GameDisplay display(0, palette.data());
    std::vector<uint8_t> image(15 * 27, 15);
    for (size_t i = 0; i < image.size(); i += 3)
        image[i] = DEVICE_IMAGE_KEY;
    display.SetOverlay(UI_OVERLAY_POINTER, 0, 200, 15, 27, image.data());
    fg_refresh_screen();
    int32_t x = 0;
    for (auto _ : state) {
        x = (x + 1) % 600;
        display.MoveOverlay(UI_OVERLAY_POINTER, x, 200);
        fg_refresh_screen();
    }
}
BENCHMARK(BM_PointerMoveAndRefresh);

} // namespace
