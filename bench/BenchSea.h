// BenchSea.h: what the map window benchmarks' scenes share around their
// sample sea (tests/support/SampleSea.h): skipping a benchmark whose sea did
// not load, taking a scene's window off its desktop at the end, and
// SeaScene, the base of a scene that holds its sea and its desk.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchDesk.h"
#include "tests/support/SampleSea.h"
#include "widgets/UI_WINDOW.h"

// Whether the scene's sea loaded; if not, the benchmark is skipped with the
// loader's reason behind prefix.
inline bool SeaReady(const SampleSea& sea, benchmark::State& state, const std::string& prefix)
{
    if (sea.map)
        return true;
    state.SkipWithError((prefix + sea.error).c_str());
    return false;
}

// Takes the window off the desk's desktop and deletes it; nothing for null.
template <class Desk, class Window>
void CloseBenchWindow(Desk& desk, Window* window)
{
    if (window != nullptr) {
        desk.desktop.Remove(window);
        delete window;
    }
}

// The base of a benchmark scene over the sample sea: the sea and the desk,
// the sea first so that the map outlives the desk. The derived scene
// installs the sea and restores it.
class SeaScene {
public:
    SeaScene() = default;
    SeaScene(const SeaScene&) = delete;
    SeaScene& operator=(const SeaScene&) = delete;

    // Whether the sea loaded; if not, the benchmark is skipped with the
    // loader's reason.
    bool Ready(benchmark::State& state) const { return SeaReady(sea, state, ""); }

    SampleSea sea;
    BenchDesk desk;
};
