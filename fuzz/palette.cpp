// palette.cpp: fuzz target of a palette file (LoadPaletteFile): the screen
// record, the window rows and the map entries read over the built-in colours,
// which every input starts from again; then written back.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "windows/PaletteFile.h"

namespace {

// The built-in colours as a palette file, written before any input is read.
const std::string& BuiltIn()
{
    static const std::string bytes = [] {
        std::ostringstream out(std::ios::binary);
        WritePaletteRecords(out);
        return out.str();
    }();
    return bytes;
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("builtin", BuiltIn());
    seeds.Add("contrast", fuzz::ReadFile(fuzz::DataDir() + "/contrast.pal"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& builtIn = BuiltIn();
    fuzz::Guarded([&] {
        std::istringstream reset(builtIn, std::ios::binary);
        LoadPaletteFile(reset);
        std::istringstream in(fuzz::Bytes(data, size), std::ios::binary);
        LoadPaletteFile(in);
        std::ostringstream out(std::ios::binary);
        WritePaletteRecords(out);
    });
    return 0;
}
