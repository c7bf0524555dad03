// MapDraw.cpp: the segment test of the map drawing.
#include "windows/MapDraw.h"

#include <cstdint>
#include <cstdlib>

#include "core/Units.h"

namespace MapDraw {

bool ConvertSegment(LatLonPoint& first, LatLonPoint& second)
{
    // In 64 bits: two longitudes of opposite sign near the ends of the range
    // differ by more than 32 bits hold.
    const int64_t apart = std::llabs(int64_t{first.lon} - int64_t{second.lon});
    return apart <= ANGLE_HALF;
}

}  // namespace MapDraw
