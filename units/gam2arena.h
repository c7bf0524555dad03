// gam2arena.h: the unit model's question to the Arena's sides, which lie
// above it: whether the side of a number exists. A wrapper of a UnitsCalls
// member (UnitsCalls.h); until it is filled no side exists. The Arena's
// own accessors are core/gam2arena.h's.
#pragma once

#include <cstdint>

namespace gam2arena {
// Whether the Side of that number exists.
bool SideExists(uint16_t sideNumber);
}  // namespace gam2arena
