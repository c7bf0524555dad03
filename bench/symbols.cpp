// symbols.cpp: the cost of the map's two small drawing operations on a 1024
// by 768 memory screen: one map symbol of the sample symbol set drawn at
// sizes 1 to 3 (goal: a glyph under 5 microseconds), and a map rectangle
// filled with its colour index repeated and alternating (a new conversion at
// each fill).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "tests/support/MemoryScreen.h"
#include "tests/support/TempTree.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_WIDGET.h"
#include "windows/GameDisplay.h"
#include "windows/MapCanvas.h"
#include "windows/SymbolSet.h"

namespace {

// The sample data's symbol set 1 loaded, drawn on a 1024 by 768 display.
class SymbolScene {
public:
    SymbolScene() : display_(UI_MODE_1024X768, palette_.data())
    {
        tree_.File("tessarn3.ini",
                   std::string("[Tessarn3]\nResDirCount 1\nResDir1 ") + TESSARN_DATA_DIR + "/RESOURCE\n");
        ConfigurationFileIO ini((tree_.root + "/tessarn3.ini").c_str());
        loader_ = new ResourceLoader(ini);
        TheResourceLoader = loader_;
        LoadSymbolSet(1);
        UI_WIDGET::screen = &display_;
        object.screenNumber = UI_ALL_SCREENS;
        object.clipRect = UI_RECT{0, 0, display_.width - 1, display_.height - 1};
    }
    ~SymbolScene()
    {
        FreeSymbolSet();
        UI_WIDGET::screen = nullptr;
        TheResourceLoader = nullptr;
        delete loader_;
    }
    SymbolScene(const SymbolScene&) = delete;
    SymbolScene& operator=(const SymbolScene&) = delete;

    GameDisplay& Display() { return display_; }
    // Whether the screen came up at 1024 by 768 with the set's glyphs.
    bool Ready() const { return display_.width == 1024 && display_.height == 768 && CurrentSymbolSet() == 1; }
    UI_WIDGET object{0, 0, 10, 10};

private:
    MemoryScreen screen_;
    std::array<uint8_t, 1024> palette_{};
    GameDisplay display_;
    TempTree tree_;
    ResourceLoader* loader_ = nullptr;
};

// Every glyph in turn, across the screen.
void BM_DrawSymbolGlyph(benchmark::State& state)
{
    SymbolScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("no 1024 by 768 screen or no symbol set");
        return;
    }
    const int32_t size = static_cast<int32_t>(state.range(0));
    uint16_t glyph = 0;
    int32_t x = 20;
    for (auto _ : state) {
        DrawSymbolGlyph(scene.object, glyph, XYPoint(x, 300), size);
        glyph = static_cast<uint16_t>((glyph + 1) % SYMBOL_GLYPHS);
        x = x >= 1000 ? 20 : x + 13;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawSymbolGlyph)->Arg(1)->Arg(2)->Arg(3);

// A 16 by 16 fill, the same colour index each time.
void BM_FillRectSameIndex(benchmark::State& state)
{
    SymbolScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("no 1024 by 768 screen or no symbol set");
        return;
    }
    MapCanvas canvas(scene.Display());
    for (auto _ : state)
        canvas.FillRect(4, 100, 100, 115, 115);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillRectSameIndex);

// The same fill with two colour indexes in turn.
void BM_FillRectAlternating(benchmark::State& state)
{
    SymbolScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("no 1024 by 768 screen or no symbol set");
        return;
    }
    MapCanvas canvas(scene.Display());
    int32_t index = 4;
    for (auto _ : state) {
        canvas.FillRect(index, 100, 100, 115, 115);
        index = index == 4 ? 5 : 4;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillRectAlternating);

} // namespace
