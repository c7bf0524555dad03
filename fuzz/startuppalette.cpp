// startuppalette.cpp: fuzz target of the start-up palette block
// (LoadStartupPalette, resource 0x10008, read before the Interface is made):
// the input is the resource file of ID 1, indexed by the loader as at the
// start; the block's palette, when taken, must come out in 6-bit components.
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
#include "windows/Interface.h"

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("PICTURES.RES", fuzz::ReadFile(fuzz::DataDir() + "/RESOURCE/PICTURES.RES"));
    ResourceWriter small(1);
    std::string block(4, '\0');
    for (int entry = 0; entry < 256 * 3; ++entry)
        block.push_back(static_cast<char>(entry));
    small.AddBlock(8, block);
    std::ostringstream out(std::ios::binary);
    small.Write(out);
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
    fuzz::WriteFile(folder + "/PICT.RES", fuzz::Bytes(data, size));
    fuzz::Guarded([&] {
        ConfigurationFileIO ini((fuzz::WorkDir() + "/res.ini").c_str());
        ResourceLoader loader(ini);
        ResourceLoader* const previous = TheResourceLoader;
        TheResourceLoader = &loader;
        std::array<uint8_t, 1024> palette{};
        const bool loaded = LoadStartupPalette(palette);
        TheResourceLoader = previous;
        if (!loaded)
            return;
        for (size_t entry = 0; entry < 256; ++entry)
            for (size_t c = 0; c < 3; ++c)
                if (palette[entry * 4 + c] > 63)
                    std::abort();
    });
    return 0;
}
