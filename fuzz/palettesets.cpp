// palettesets.cpp: fuzz target of the default palette sets file
// (LoadDefaultPalette, the file the DefaultPalettes key names): sets read in
// turn up to the chosen one over the built-in colours, which every input
// starts from again. The tables then reached are written, read back over the
// built-in colours and written again: the two writes must be the same bytes.
// The seeds hold two of the sample's five sets: a set costs some 4 kB of
// reading, and more of the same sets would only slow every input.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "simulation/IniFile.h"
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

void RestoreBuiltIn()
{
    std::istringstream in(BuiltIn(), std::ios::binary);
    LoadPaletteFile(in);
}

std::string Written()
{
    std::ostringstream out(std::ios::binary);
    WritePaletteRecords(out);
    return out.str();
}

}  // namespace

// The input: byte 0 the set number (signed), the rest the sets file.
void FuzzSeeds(fuzz::Seeds& seeds)
{
    const std::string sample = fuzz::ReadFile(fuzz::DataDir() + "/pal.bin");
    const std::string sets = sample.substr(0, sample.size() * 2 / 5);
    seeds.Add("sample-set-0", std::string(1, '\0') + sets);
    seeds.Add("sample-set-1", std::string(1, '\1') + sets);
    seeds.Add("sample-past-the-end", std::string(1, '\x40') + sets);
    seeds.Add("negative", std::string(1, '\xff') + sets);
    seeds.Add("built-in-twice", std::string(1, '\1') + BuiltIn() + BuiltIn());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const std::string path = [] {
        BuiltIn();
        gIniSettings.defaultPalettes = fuzz::WorkDir() + "/pal.bin";
        return gIniSettings.defaultPalettes;
    }();
    if (!fuzz::WriteFile(path, fuzz::Bytes(data + 1, size - 1)))
        return 0;
    fuzz::Guarded([&] {
        RestoreBuiltIn();
        LoadDefaultPalette(static_cast<int8_t>(data[0]));
        const std::string first = Written();
        RestoreBuiltIn();
        std::istringstream again(first, std::ios::binary);
        LoadPaletteFile(again);
        if (Written() != first)
            std::abort();   // what was written does not read back the same
    });
    return 0;
}
