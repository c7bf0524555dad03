// MountListReach.h: the longest reach over a whole mount list against a
// target mask, which a moving object asks for its weapon reach: one walk of
// the list with the mount reach in line (one call per list rather than two
// per mount), defined beside the mount operations
// (engagement/MountOperations.cpp); the mount operations themselves are
// Mount.h.
#pragma once

#include <cstdint>

#include "units/Mount.h"

namespace MountListReach {

// The largest Mount::GetLongestReach over the list, in its order; 0 for an
// empty list.
uint16_t Longest(const Mount::MountList& mounts, uint32_t targetMask);

// Several target masks at once: longest[i] becomes Longest(mounts,
// masks[i]) for each of the `count` masks, in a single walk of the list.
void LongestEach(const Mount::MountList& mounts, const uint32_t* masks, uint16_t* longest, int count);

}  // namespace MountListReach
