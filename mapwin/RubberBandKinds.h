// RubberBandKinds.h: the kinds of a zoom window's rubber-band drag: what
// the press took hold of and the node the drag is anchored on. The press
// (ZoomwinPress.cpp) starts the drag with one; the drag and its release
// (RubberBand.cpp) work by it.
#pragma once

#include <cstdint>

namespace rubber_band {

constexpr int16_t MOVE_POINT = 1;      // a node with a successor; anchored on that successor
constexpr int16_t INSERT_IN_LEG = 2;   // the middle of a leg between two nodes; anchored on its end
constexpr int16_t INSERT_FIRST = 3;    // the middle of the leg from the object to the first node
constexpr int16_t MOVE_LAST = 4;       // the last node; anchored on itself

}  // namespace rubber_band
