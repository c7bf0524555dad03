// PairBounds.cpp: a position's point on the unit sphere.
#include "engagement/PairBounds.h"

#include <cmath>

// Kept out of line, so that the pair step's test of a point still good, which
// nearly every question ends at, is taken in line with no frame of its own.
[[gnu::noinline]] void PlaceSpherePoint(SpherePoint& point, const LatLonPoint& position)
{
    constexpr double RADIANS_PER_ANGLE = 3.14159265358979323846 / ANGLE_HALF;
    const double lat = position.lat * RADIANS_PER_ANGLE;
    const double lon = position.lon * RADIANS_PER_ANGLE;
    point.lat = position.lat;
    point.lon = position.lon;
    point.x = std::cos(lat) * std::cos(lon);
    point.y = std::cos(lat) * std::sin(lon);
    point.z = std::sin(lat);
}
