// PairBounds.h: the cheap range bound of the pair step: a unit's position
// as a point on the unit sphere, and the test that the range worked out
// between two such points is sure to exceed a reach, or sure not to. The pair step
// (UnitDetection.cpp) and the pair geometry worked out ahead
// (PairGeometry.cpp) both ask it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/LatLonPoint.h"
#include "core/Units.h"

// A position as a point on the unit sphere, with the position it stands for.
struct SpherePoint {
    int32_t lat = NO_COORDINATE;
    int32_t lon = NO_COORDINATE;
    double x = 0, y = 0, z = 0;
};

// Works out the point of `position` into `point`.
void PlaceSpherePoint(SpherePoint& point, const LatLonPoint& position);

// Whether the range the pair step would work out between two points whose
// squared chord on the unit sphere is `chord2` is sure to exceed `reach`
// nautical miles: whether it exceeds BeyondChord2(reach), which rises with
// the reach and may be kept for it. The straight chord between the two points never exceeds
// the arc; the worked-out range runs on integer trigonometry, so the bound
// gives it a margin of 1/64 and 8 nautical miles before it answers true.
inline double BeyondChord2(int32_t reach)
{
    // A product rather than a quotient: the bound is asked of nearly every
    // pair, and its margins dwarf a rounding either way.
    constexpr double EARTH_RADIUS_NM = 10800.0 / 3.14159265358979323846;
    constexpr double PER_NM = 1.0 / (EARTH_RADIUS_NM * (1.0 - 1.0 / 64));
    const double limit = (reach + 9.0) * PER_NM;
    return limit * limit;
}
inline bool SurelyBeyond(double chord2, int32_t reach)
{
    return chord2 > BeyondChord2(reach);
}

// The longest chord of the unit sphere that SurelyWithin lets through for
// each reach (nautical miles, the index); -1 below its margins.
constexpr size_t WITHIN_CHORD_REACHES = 0x10000;
extern const std::array<double, WITHIN_CHORD_REACHES> gWithinChords;

// Whether the range worked out between two points whose squared chord is
// `chord2` is sure not to exceed `reach` nautical miles: the arc over the
// straight chord, with the same margins as SurelyBeyond the other way.
inline bool SurelyWithin(double chord2, uint16_t reach)
{
    const double chord = gWithinChords[reach];
    return chord >= 0 && chord2 <= chord * chord;
}

// The squared chord between two points of the unit sphere.
inline double SquaredChordOf(const SpherePoint& p, const SpherePoint& q)
{
    const double dx = p.x - q.x;
    const double dy = p.y - q.y;
    const double dz = p.z - q.z;
    return dx * dx + dy * dy + dz * dz;
}
