// legend.cpp: the cost of painting the symbol legend into the draw page of a
// 1024 by 768 display: the two panels and the 63 symbols alone, and the
// whole redraw of the window (frame, title, labels, then the legend).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchDesk.h"
#include "bench/BenchResourceLoader.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "mapwin/SymbolLegendWindow.h"
#include "windows/SymbolSet.h"

namespace {

// A glyph the size of the real ones: a twelve-sided outline of radius 6
// reached with the pen up, then a stroke across it.
std::string Glyph()
{
    std::string strokes;
    auto pair = [&](int dx, int dy) {
        strokes.push_back(static_cast<char>(dx));
        strokes.push_back(static_cast<char>(dy));
    };
    pair(-128, 0);
    pair(6, 0);
    pair(-128, 0);
    int x = 6;
    int y = 0;
    for (int i = 1; i <= 12; ++i) {
        const double angle = i * 3.14159265358979 / 6;
        const int nx = static_cast<int>(std::lround(6 * std::cos(angle)));
        const int ny = static_cast<int>(std::lround(6 * std::sin(angle)));
        pair(nx - x, ny - y);
        x = nx;
        y = ny;
    }
    pair(-12, 0);
    pair(-128, -127);
    return strokes;
}

// The legend's texts, icon and symbol set in a scratch folder, and their
// loader.
class LegendResources {
public:
    LegendResources()
    {
        char name[] = "/tmp/tessarn_legendbench_XXXXXX";
        if (mkdtemp(name) != nullptr)
            folder_ = name;
        ResourceWriter texts(0x7B);
        texts.AddText(0x63, "Symbol Legend");
        texts.WriteFile(folder_ + "/TEXT123.RES");
        std::string icon = {32, 0, 24, 0};
        icon.append(768, '\0');
        icon.append(32 * 24, '\7');
        ResourceWriter pictures(3);
        pictures.AddBlock(8, icon);
        pictures.WriteFile(folder_ + "/ICONS.RES");
        ResourceWriter symbols(SYMBOL_RESOURCE_FILE);
        const std::string glyph = Glyph();
        for (uint16_t b = 0; b <= 90; ++b)
            symbols.AddBlock(b, glyph);
        symbols.WriteFile(folder_ + "/SYMBOLS.RES");
        loader_ = MakeBenchResourceLoader(folder_ + "/bench.ini", folder_);
        previous_ = TheResourceLoader;
        TheResourceLoader = loader_.get();
        FreeSymbolSet();
        LoadSymbolSet(1);
    }
    ~LegendResources()
    {
        FreeSymbolSet();
        TheResourceLoader = previous_;
        loader_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LegendResources(const LegendResources&) = delete;
    LegendResources& operator=(const LegendResources&) = delete;

private:
    std::string folder_;
    std::unique_ptr<ResourceLoader> loader_;
    ResourceLoader* previous_ = nullptr;
};

struct LegendDesk : BenchDesk {
    LegendDesk() : legend(new SymbolLegendWindow()) { desktop.Add(legend); }
    LegendResources resources;
    SymbolLegendWindow* legend;   // the desktop's
};

void BM_PaintLegend(benchmark::State& state)
{
    LegendDesk desk;
    for (auto _ : state)
        desk.legend->PaintLegend();
}
BENCHMARK(BM_PaintLegend)->Unit(benchmark::kMicrosecond);

void BM_RedrawLegendWindow(benchmark::State& state)
{
    LegendDesk desk;
    for (auto _ : state) {
        UI_MESSAGE draw(UI_CODE_DRAW_CURRENT);
        desk.legend->Event(&draw);
    }
}
BENCHMARK(BM_RedrawLegendWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
