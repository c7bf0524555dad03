// LoadSeed.h: the seed that the Arena's generator takes after every load of
// a scenario or saved game ("--seed=N"), whichever way the file came: the
// command line, the scenario selection window or File > Open. Without one a
// loaded game draws from the calendar clock, as a new Arena seeds itself.
#pragma once

#include <cstdint>
#include <optional>

// Sets the seed (none: the clock's seed stays). At program start none.
void SetLoadSeed(std::optional<uint32_t> seed);
std::optional<uint32_t> GetLoadSeed();

// Seeds the generator of gArena with the load seed, when one is set and
// there is an Arena. ScenarioLoader calls it once a file has loaded whole;
// a new Arena takes it too, so that what the reading of a file draws is
// the same every time.
void ApplyLoadSeed();
