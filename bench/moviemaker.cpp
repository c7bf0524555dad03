// moviemaker.cpp: the cost of one timed picture of a 640 by 480 screen with
// 0, 100 and 5,000 pictures of the scenario already in its folder (goal: 5,000
// within twice the cost of none), of the per-name probing that the one
// listing replaces, and of a tick when no picture is due.
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/ArenaState.h"
#include "platform/Path.h"
#include "simulation/UserOptions.h"
#include "tests/support/MemoryScreen.h"
#include "widgets/GraphicsSetup.h"
#include "windows/MovieMaker.h"

namespace {

namespace fs = std::filesystem;

// A scratch working directory, a 640 by 480 mode with something drawn on its
// page, a game clock and a movie maker named "Bench" with the given number of
// empty picture files already in its folder; all undone when it goes.
class MovieScene {
public:
    explicit MovieScene(uint32_t present)
    {
        char name[] = "/tmp/tessarn_movie_XXXXXX";
        if (mkdtemp(name) == nullptr)
            return;
        root_ = name;
        saved_ = fs::current_path();
        fs::current_path(root_);
        if (fg_init_640x480() != 1)
            return;
        BITMAP* const page = fg_get_page(FG_PAGE_DRAW);
        clear_to_color(page, 3);
        for (int32_t y = 0; y < 480; y += 16)
            hline(page, 0, y, 639, y & 0xFF);
        rectfill(page, 100, 100, 300, 200, 200);
        gam2arena::SetArenaState(&arena);
        optionWas_ = gUserOptionFlags[USER_OPTION_MOVIE_MAKER];
        gUserOptionFlags[USER_OPTION_MOVIE_MAKER] = 1;
        StartMovieMaker("Bench");
        if (gMovieMaker == nullptr)
            return;
        for (uint32_t n = 1; n <= present; ++n)
            std::ofstream(Native(n), std::ios::binary);
        ready_ = true;
    }
    ~MovieScene()
    {
        StopMovieMaker();
        gUserOptionFlags[USER_OPTION_MOVIE_MAKER] = optionWas_;
        gam2arena::SetArenaState(nullptr);
        if (!saved_.empty())
            fs::current_path(saved_);
        std::error_code ignored;
        if (!root_.empty())
            fs::remove_all(root_, ignored);
    }
    MovieScene(const MovieScene&) = delete;
    MovieScene& operator=(const MovieScene&) = delete;

    bool Ready() const { return ready_; }
    // The Linux path of picture n.
    static std::string Native(uint32_t n)
    {
        return platform::NativePathForCreate(MoviePictureName(gMovieMaker->PathPrefix(), n));
    }

    ArenaState arena;

private:
    MemoryScreen memory_;
    std::string root_;
    fs::path saved_;
    uint8_t optionWas_ = 0;
    bool ready_ = false;
};

// One picture with state.range(0) pictures present; the new one is removed
// again outside the timing, so every picture finds as many before it.
void BM_SnapshotWithPicturesPresent(benchmark::State& state)
{
    const auto present = static_cast<uint32_t>(state.range(0));
    MovieScene scene(present);
    if (!scene.Ready()) {
        state.SkipWithError("no scratch folder or mode");
        return;
    }
    const std::string written = MovieScene::Native(present + 1);
    for (auto _ : state) {
        gMovieMaker->TakeSnapshot();
        state.PauseTiming();
        if (std::remove(written.c_str()) != 0)
            state.SkipWithError("the picture was not written under the next number");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SnapshotWithPicturesPresent)->Arg(0)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

// For comparison: opening every present picture's file from number 1 up, as
// a picture would without the listing.
void BM_ProbeOpensOnly(benchmark::State& state)
{
    const auto present = static_cast<uint32_t>(state.range(0));
    MovieScene scene(present);
    if (!scene.Ready()) {
        state.SkipWithError("no scratch folder or mode");
        return;
    }
    for (auto _ : state) {
        uint32_t n = 1;
        for (;; ++n) {
            const std::string path = platform::NativePath(MoviePictureName(gMovieMaker->PathPrefix(), n));
            FILE* const file = std::fopen(path.c_str(), "rb");
            if (file == nullptr)
                break;
            std::fclose(file);
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ProbeOpensOnly)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

// A tick between two pictures.
void BM_TickNotDue(benchmark::State& state)
{
    MovieScene scene(0);
    if (!scene.Ready()) {
        state.SkipWithError("no scratch folder or mode");
        return;
    }
    MovieMaker::Tick();   // the first picture; the next is due at 15
    scene.arena.SetGameTime(1);
    for (auto _ : state)
        MovieMaker::Tick();
    if (gMovieMaker->NextShotTime() != 15)
        state.SkipWithError("a picture was taken");
}
BENCHMARK(BM_TickNotDue);

}  // namespace
