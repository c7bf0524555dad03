// zadadiviv.cpp: fuzz target of a ZadadiViv file: the title read for the
// list, then the whole file (description, count, records).
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/DirSearch.h"
#include "windows/ZadadiViv.h"

void FuzzSeeds(fuzz::Seeds& seeds)
{
    const std::string folder = fuzz::DataDir() + "/SCENARIO/";
    platform::DirSearch search;
    for (bool found = search.FindFirst(folder + "*.dsd"); found; found = search.FindNext())
        seeds.Add(search.Current().name, fuzz::ReadFile(folder + search.Current().name));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Guarded([&] {
        const std::string bytes = fuzz::Bytes(data, size);
        std::istringstream title(bytes, std::ios::binary);
        std::string text;
        zadadiviv::ReadTitle(title, text);
        std::istringstream in(bytes, std::ios::binary);
        zadadiviv::Contents contents;
        zadadiviv::Read(in, contents);
    });
    return 0;
}
