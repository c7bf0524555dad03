// resource.cpp: fuzz target of the resource loader: the input is the one
// ".RES" file of the resource folder; the loader indexes it and every block
// of the first indexes is validated, fetched and released as the texts are.
// A file of ID 1 gives the start-up palette block (LoadStartupPalette): a
// palette taken must hold 6-bit components.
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

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("TEXT.RES", fuzz::ReadFile(fuzz::DataDir() + "/RESOURCE/TEXT.RES"));
    seeds.Add("PICTURES.RES", fuzz::ReadFile(fuzz::DataDir() + "/RESOURCE/PICTURES.RES"));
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
    });
    return 0;
}
