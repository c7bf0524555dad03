// mainwindow.cpp: the cost of the main window's window menu on a 1024 by 768
// display over a memory screen, with the sample data's menu texts: listing
// one more window among 100 listed (AddWindowMenuItem, which also brings the
// main window to the front and draws it), and forgetting the last of 100
// (RemoveWindowMenuItem, which walks the whole menu first).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchDesk.h"
#include "bench/BenchResourceLoader.h"
#include "core/ResourceLoader.h"
#include "mapwin/Main_Window.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/UI_WINDOW.h"

namespace {

constexpr int32_t LISTED = 100;
constexpr uint16_t FIRST_TYPE = 1000;

// The main window on the desktop with LISTED zoom windows of types 1000 on
// in its window menu (the windows themselves are kept off the desktop), and
// one more window, not listed.
class ListedWindows {
public:
    ListedWindows()
        : loader_(MakeBenchResourceLoader("/tmp/tessarn_bench_mainwindow.ini", TESSARN_DATA_DIR "/RESOURCE"))
    {
        previous_ = TheResourceLoader;
        TheResourceLoader = loader_.get();
        main = new Main_Window(&desk.display);
        desk.desktop.Add(main);
        for (int32_t i = 0; i <= LISTED; ++i) {
            auto window = std::make_unique<UI_WINDOW>(10, 30, 300, 200);
            window->windowType = static_cast<uint16_t>(FIRST_TYPE + i);
            window->Add(new UI_TITLE_BAR(("Zoom Window " + std::to_string(i + 1)).c_str()));
            windows.push_back(std::move(window));
        }
        for (int32_t i = 0; i < LISTED; ++i)
            main->AddWindowMenuItem(windows[static_cast<size_t>(i)].get());
    }
    ~ListedWindows() { TheResourceLoader = previous_; }
    ListedWindows(const ListedWindows&) = delete;
    ListedWindows& operator=(const ListedWindows&) = delete;

    BenchDesk desk;
    Main_Window* main = nullptr;   // the desktop's
    std::vector<std::unique_ptr<UI_WINDOW>> windows;

private:
    std::unique_ptr<ResourceLoader> loader_;
    ResourceLoader* previous_ = nullptr;
};

void BM_AddWindowMenuItemAmong100(benchmark::State& state)
{
    ListedWindows listed;
    UI_WINDOW* const extra = listed.windows.back().get();
    for (auto _ : state) {
        listed.main->AddWindowMenuItem(extra);
        state.PauseTiming();
        listed.main->RemoveWindowMenuItem(extra->windowType);
        state.ResumeTiming();
    }
    if (listed.main->FindWindowMenuItem(extra->windowType) != nullptr)
        state.SkipWithError("the extra entry stayed");
}
BENCHMARK(BM_AddWindowMenuItemAmong100)->Unit(benchmark::kMicrosecond);

void BM_RemoveWindowMenuItemAmong100(benchmark::State& state)
{
    ListedWindows listed;
    UI_WINDOW* const last = listed.windows[LISTED - 1].get();
    for (auto _ : state) {
        listed.main->RemoveWindowMenuItem(last->windowType);
        state.PauseTiming();
        listed.main->AddWindowMenuItem(last);
        state.ResumeTiming();
    }
    if (listed.main->FindWindowMenuItem(last->windowType) == nullptr)
        state.SkipWithError("the last entry went");
}
BENCHMARK(BM_RemoveWindowMenuItemAmong100)->Unit(benchmark::kMicrosecond);

}  // namespace
