// MountListReach.h: the longest reach over a whole mount list against a
// target mask, which a moving object asks for its weapon reach. The
// engagement model installs a walk of the list with its mount reach in line
// (one call per list rather than two per mount); the mount operations
// themselves are Mount.h.
#pragma once

#include <cstdint>

#include "units/Mount.h"

namespace MountListReach {

using LongestWalk = uint16_t (*)(const Mount::MountList& mounts, uint32_t targetMask);

// Installs the walk, which must answer as Longest's own walk of the mounts
// under the mount operations installed at that moment; answers the walk it
// replaces. The walk is dropped once another mount reach call
// (UnitsCalls::getLongestReach) than the one installed with it is
// installed, so a walk never outlives the operations it was made for.
LongestWalk SetLongestWalk(LongestWalk walk);

// The largest Mount::GetLongestReach over the list, in its order; 0 for an
// empty list. The installed walk answers when there is one.
uint16_t Longest(const Mount::MountList& mounts, uint32_t targetMask);

// Several target masks at once: longest[i] becomes Longest(mounts,
// masks[i]) for each of the `count` masks. The engagement model installs a
// single walk of the list for them; it stands down with the operations it
// was made for, as the walk for one mask does.
using LongestEachWalk = void (*)(const Mount::MountList& mounts, const uint32_t* masks, uint16_t* longest,
                                 int count);
LongestEachWalk SetLongestEachWalk(LongestEachWalk walk);
void LongestEach(const Mount::MountList& mounts, const uint32_t* masks, uint16_t* longest, int count);

}  // namespace MountListReach
