// doctrine.cpp: fuzz target of a doctrine file (Doctrine::LoadFile) read over
// tables loaded before: a file that loads replaces them whole, any other
// leaves them as they were; decisions are then asked of the doctrine. The
// sample file is written once. A file may announce 65,535 curves a table,
// whose tables (about 1.5 MB each) are made before their records are read:
// such inputs hold the target near a hundred inputs a second.
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "missions/Doctrine.h"
#include "missions/DoctrineDir.h"
#include "missions/SortedIDList.h"

namespace {

// Decisions over the first keys of both tables, each value as its key.
void AskDecisions(const Doctrine& doctrine)
{
    SortedIDList factors;
    SortedIDList options;
    for (uint16_t key = 0; key < 12; ++key) {
        factors.InsertSorted(key, key * 9u);
        options.InsertSorted(key, key);
    }
    (void)doctrine.ChooseOption(factors, options);
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("default", fuzz::ReadFile(fuzz::DataDir() + "/DOCTRINE/default.dtr"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string dir = fuzz::WorkDir() + "/";
    static const bool sampleWritten =
        fuzz::WriteFile(dir + "sample.dtr", fuzz::ReadFile(fuzz::DataDir() + "/DOCTRINE/default.dtr"));
    if (!sampleWritten || !fuzz::WriteFile(dir + "input.dtr", fuzz::Bytes(data, size)))
        return 0;
    fuzz::Guarded([&] {
        SetDoctrineDir(dir);
        Doctrine doctrine(0, 0);
        doctrine.SetFileName("sample.dtr");
        doctrine.LoadFile();
        doctrine.SetFileName("input.dtr");
        doctrine.LoadFile();
        AskDecisions(doctrine);
    });
    return 0;
}
