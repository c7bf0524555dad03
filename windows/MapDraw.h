// MapDraw.h: the map windows' drawing helpers that the picture buttons
// share with them. ConvertSegment decides whether a segment between two
// geographic points can be drawn as one straight stretch of the map.
#pragma once

#include "core/LatLonPoint.h"

namespace MapDraw {

// The two ends of a segment, in and out. True when they can be joined on
// the map as they stand: their longitudes lie at most 180 degrees (44236800
// angle units) apart, so that the straight line between them is the short
// way. False when they lie further apart: joined as they stand the line
// would run the long way round the world, across the whole map; the caller
// leaves the segment out. Neither point is changed.
bool ConvertSegment(LatLonPoint& first, LatLonPoint& second);

}  // namespace MapDraw
