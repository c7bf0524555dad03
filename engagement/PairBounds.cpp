// PairBounds.cpp: a position's point on the unit sphere, and the chords of
// SurelyWithin.
#include "engagement/PairBounds.h"

#include <cmath>
#include <cstddef>

namespace {

// The longest chord between two points of the unit sphere whose worked-out
// range is sure not to exceed each reach (nautical miles, the index): the
// arc of the reach less the margins of SurelyBeyond, as a chord; -1 below
// the margins. Worked out once for every reach as the program starts, so
// that the test needs no trigonometry and no guard of a function's static.
std::array<double, WITHIN_CHORD_REACHES> WithinChords()
{
    constexpr double PI = 3.14159265358979323846;
    constexpr double EARTH_RADIUS_NM = 10800.0 / PI;
    std::array<double, WITHIN_CHORD_REACHES> table{};
    for (size_t nm = 0; nm < table.size(); ++nm) {
        const double arc = (static_cast<double>(nm) - 9.0) / (1.0 + 1.0 / 64);
        table[nm] = arc < 0 ? -1.0 : arc >= PI * EARTH_RADIUS_NM ? 2.0 : 2 * std::sin(arc / (2 * EARTH_RADIUS_NM));
    }
    return table;
}

}  // namespace

const std::array<double, WITHIN_CHORD_REACHES> gWithinChords = WithinChords();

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
