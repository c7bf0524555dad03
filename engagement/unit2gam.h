// unit2gam.h: the game clock as the contact records read it: the clock
// record of a game time, from the Arena's clock (core/gam2arena.h).
#pragma once

#include <cstdint>

#include "core/gam2arena.h"

namespace unit2gam {
// The clock record of the game time `seconds`; false (record untouched)
// without a game clock.
bool GetGameDate(uint32_t seconds, GameClockRecord& record);
}  // namespace unit2gam
