// MountListReach.h: the longest reach over a whole mount list against a
// target mask, which a moving object asks for its weapon reach. The
// engagement model installs a walk of the list with its mount reach in line
// (one call per list rather than two per mount), beside its mount operations
// (UnitsCalls::longestWalk, longestEachWalk); the mount operations
// themselves are Mount.h.
#pragma once

#include <cstdint>

#include "units/Mount.h"

namespace MountListReach {

// The walk of a list for one mask (UnitsCalls::longestWalk), which must
// answer as Longest's own walk of the mounts under the mount reach call
// installed beside it (UnitsCalls::getLongestReach): what replaces that call
// clears the walk with it.
using LongestWalk = uint16_t (*)(const Mount::MountList& mounts, uint32_t targetMask);

// The largest Mount::GetLongestReach over the list, in its order; 0 for an
// empty list. The installed walk answers when there is one.
uint16_t Longest(const Mount::MountList& mounts, uint32_t targetMask);

// Several target masks at once: longest[i] becomes Longest(mounts,
// masks[i]) for each of the `count` masks. The engagement model installs a
// single walk of the list for them (UnitsCalls::longestEachWalk); it goes
// with the operations it was made for, as the walk for one mask does.
using LongestEachWalk = void (*)(const Mount::MountList& mounts, const uint32_t* masks, uint16_t* longest,
                                 int count);
void LongestEach(const Mount::MountList& mounts, const uint32_t* masks, uint16_t* longest, int count);

}  // namespace MountListReach
