// LoadSeed.cpp: the seed of the Arena's generator after every load.
#include "simulation/LoadSeed.h"

#include "simulation/Arena.h"

namespace {

std::optional<uint32_t> gLoadSeed;

} // namespace

void SetLoadSeed(std::optional<uint32_t> seed)
{
    gLoadSeed = seed;
}

std::optional<uint32_t> GetLoadSeed()
{
    return gLoadSeed;
}

void ApplyLoadSeed()
{
    if (gLoadSeed.has_value() && gArena != nullptr)
        gArena->Generator().SetSeed(*gLoadSeed);
}
