// resource.cpp: fuzz target of the resource loader: the input is the one
// ".RES" file of the resource folder; the loader indexes it and every block
// of the first indexes is validated, fetched and released as the texts are.
// A file of ID 1 gives the start-up palette block (LoadStartupPalette): a
// palette taken must hold 6-bit components. A file of ID 2 gives the two map
// symbol sets (LoadSymbolSet), each glyph then drawn at its three sizes:
// with the sample's symbol file among the seeds, the inputs are larger and
// each of ID 2 draws 462 glyphs, so that the target runs about 80 inputs a
// second (on a loaded machine) where it ran over 300.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/RecordingDisplay.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/SymbolSet.h"

namespace {

// The start-up palette of the loader's file of ID 1, when it has one.
void CheckStartupPalette(ResourceLoader& loader)
{
    ResourceLoader* const previous = TheResourceLoader;
    TheResourceLoader = &loader;
    std::array<uint8_t, 1024> palette{};
    const bool loaded = LoadStartupPalette(palette);
    TheResourceLoader = previous;
    for (size_t entry = 0; loaded && entry < 256; ++entry)
        for (size_t c = 0; c < 3; ++c)
            if (palette[entry * 4 + c] > 63)
                std::abort();
}

// Both symbol sets of the loader's file of ID 2, every glyph drawn at each
// size on a display that writes the lines down.
void DrawSymbolSets(ResourceLoader& loader)
{
    static RecordingDisplay display;
    static UI_WINDOW window(0, 0, 0, 0, 0);
    UI_SCREEN* const previousScreen = UI_WIDGET::screen;
    ResourceLoader* const previous = TheResourceLoader;
    UI_WIDGET::screen = &display;
    TheResourceLoader = &loader;
    for (uint8_t set : {1, 2}) {
        LoadSymbolSet(set);
        for (uint16_t glyph = 0; glyph < SYMBOL_GLYPHS; ++glyph)
            for (int32_t size : {1, 2, 3})
                DrawSymbolGlyph(window, glyph, XYPoint{100, 100}, size);
        display.calls.clear();
    }
    FreeSymbolSet();
    TheResourceLoader = previous;
    UI_WIDGET::screen = previousScreen;
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("TEXT.RES", fuzz::ReadFile(fuzz::DataDir() + "/RESOURCE/TEXT.RES"));
    seeds.Add("PICTURES.RES", fuzz::ReadFile(fuzz::DataDir() + "/RESOURCE/PICTURES.RES"));
    seeds.Add("SYMBOLS.RES", fuzz::ReadFile(fuzz::DataDir() + "/RESOURCE/SYMBOLS.RES"));
    ResourceWriter paletteOnly(1);
    std::string block(4, '\0');
    for (int entry = 0; entry < 256 * 3; ++entry)
        block.push_back(static_cast<char>(entry));
    paletteOnly.AddBlock(8, block);
    std::ostringstream out(std::ios::binary);
    paletteOnly.Write(out);
    seeds.Add("palette-only", out.str());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        const std::string dir = fuzz::WorkDir() + "/RES";
        std::filesystem::create_directories(dir);
        fuzz::WriteFile(fuzz::WorkDir() + "/res.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + dir + "\n");
        return dir;
    }();
    fuzz::WriteFile(folder + "/FUZZ.RES", fuzz::Bytes(data, size));
    const uint32_t fileID = size >= 2 ? data[0] | uint32_t{data[1]} << 8 : 0;
    fuzz::Guarded([&] {
        ConfigurationFileIO ini((fuzz::WorkDir() + "/res.ini").c_str());
        ResourceLoader loader(ini);
        for (uint32_t index = 0; index < 64; ++index) {
            const auto number = static_cast<int32_t>(fileID << 16 | index);
            if (loader.ValidateResource(number) > 0 && loader.Get(number) != nullptr)
                loader.Free(number);
        }
        loader.Purge(0);
        if (fileID == 1)
            CheckStartupPalette(loader);
        if (fileID == 2)
            DrawSymbolSets(loader);
    });
    return 0;
}
