// NavMath.h: range and bearing between positions and the position reached
// along a range and bearing, on the great circle for long legs and on a local
// plane for short ones; and conversions between directions in the flat
// latitude/longitude plane and real directions on the ground. Units are in
// core/Units.h; the value types in LatLonPoint.h and NavVector.h.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"
#include "core/NavVector.h"
#include "core/Units.h"

namespace NavMath {

// Brings a longitude or longitude difference into -180 to 180 degrees with at
// most one turn either way.
inline int32_t WrapLongitude(int32_t lon)
{
    if (lon > ANGLE_HALF)
        return lon - ANGLE_FULL;
    if (lon < -ANGLE_HALF)
        return lon + ANGLE_FULL;
    return lon;
}

// Legs shorter than this (10 nm) are solved on the local plane.
constexpr int32_t PLANAR_LIMIT = 10 * RANGE_PER_NM;   // 40960

// Range and bearing from one position to another. Solved on the great circle;
// when that range is below 10 nm (the great circle is coarse there) the local
// planar solution replaces it, so a point to itself gives range 1 and bearing
// 45 degrees. Antipodal points have no bearing: reported as
// "NavMath::Bearing_GreatCircle: sinrange == 0" (bearing 0 should it return).
NavVector Get_Vector(LatLonPoint from, LatLonPoint to);

// Get_Vector's range alone, the same to the unit, for callers that need no
// bearing: on the great circle the bearing is most of the work. Antipodal
// points are reported as Get_Vector reports them.
int32_t Get_Range(LatLonPoint from, LatLonPoint to);

// Get_Vector's range and bearing in two steps, for callers that read the
// bearing of only some legs: on the great circle its division and arcsine
// are a good part of the work. VectorLeavingBearing answers Get_Vector's
// vector, and reports antipodal points as and when Get_Vector does, but
// where the bearing would need that work it answers BEARING_LEFT (no bearing
// Get_Vector gives) and keeps what it needs for this thread.
// BearingOfLastVector then answers Get_Vector's bearing of the leg of the last
// VectorLeavingBearing on the same thread, as often as asked.
constexpr int32_t BEARING_LEFT = INT32_MIN;
NavVector VectorLeavingBearing(LatLonPoint from, LatLonPoint to);
int32_t BearingOfLastVector();

// Many legs tested against one limit without the arccosine of each long leg.
// LeastCosineWithin: the least cosine of a great-circle range (the Q23 value
// Get_Vector takes the arccosine of) whose range is at most `limit`, found by
// a search of about 24 arccosines, so callers keep it; the arccosine never
// rises as the cosine does. IsRangeWithin, given it: exactly whether
// Get_Range(from, to), read as unsigned, is at most `limit`, with its report
// of antipodal points.
int32_t LeastCosineWithin(uint32_t limit);
bool IsRangeWithin(LatLonPoint from, LatLonPoint to, uint32_t limit, int32_t leastCosine);

// The local planar solution at any distance (Bearing_Planar).
NavVector Get_Vector_Planar(LatLonPoint from, LatLonPoint to);

// The great-circle solution only: Range_GreatCircle, then Bearing_GreatCircle.
NavVector Vector_GreatCircle(LatLonPoint from, LatLonPoint to);

// Great-circle range, 0 to 180 degrees of arc in range units. Coarse near 0:
// coincident points give anything from 0 to about 4 nm.
int32_t Range_GreatCircle(LatLonPoint from, LatLonPoint to);

// Initial great-circle bearing, 0 to 360 degrees, given the range between the
// points. Range 0 gives 0; points on one meridian give 0 (north) or 180
// degrees (south, or the same latitude).
int32_t Bearing_GreatCircle(LatLonPoint from, LatLonPoint to, int32_t range);

// The local planar solution: the east-west leg scaled by the cosine of the
// mean latitude. The range is one more than the plane gives, so never 0; the
// bearing lies from 0 to 360 degrees, 45 degrees for coincident points.
NavVector Bearing_Planar(LatLonPoint from, LatLonPoint to);

// The position at range and bearing from `from`: on the local plane up to and
// including 10 nm, on the great circle beyond. The longitude is wrapped into
// -180 to 180 degrees; a latitude past a pole is clipped onto the pole along
// the line from `from` (the first crossing with the world rectangle).
LatLonPoint Get_LatLonPoint_From_Vector(LatLonPoint from, int32_t range, int32_t bearing);

// A range with its sine and cosine, for many positions reached along it from
// different places (the great-circle step needs both of the range).
struct RangeTrig {
    int32_t range = 0;
    int32_t sin = 0;   // Q23
    int32_t cos = 0;   // Q23
};
RangeTrig TrigOfRange(int32_t range);

// Get_LatLonPoint_From_Vector(from, range.range, bearing), to the unit.
LatLonPoint Get_LatLonPoint_From_Vector(LatLonPoint from, const RangeTrig& range, int32_t bearing);

// The local-plane step, neither wrapped nor clipped. A step whose midpoint
// lies exactly on a pole takes its east component unscaled.
LatLonPoint Get_LatLonPoint_From_Linear_Vector(LatLonPoint from, int32_t range, int32_t bearing);

// The great-circle step, neither wrapped nor clipped. The longitude change
// lies within -180 to 180 degrees, so the answer's longitude may lie up to a
// half turn outside -180 to 180 degrees.
LatLonPoint Get_LatLonPoint_GreatCircle(LatLonPoint from, int32_t range, int32_t bearing);

// `from` moved by distance along angle in the flat latitude/longitude plane
// (one unit of longitude counts as one of latitude); wrapped and clipped as
// Get_LatLonPoint_From_Vector.
LatLonPoint Offset_Flat(LatLonPoint from, int32_t distance, int32_t angle);

// Range and bearing in the flat latitude/longitude plane; the range is one
// more than the plane gives, so never 0.
NavVector Vector_Flat(LatLonPoint from, LatLonPoint to);

// The real direction on the ground of a flat-plane bearing at a position,
// 0 to 360 degrees. Bearings are first brought into 0 to 360 degrees (360
// itself stays); 0 and 360 degrees both give 0.
int32_t Get_Real_Angle_From_Bearing(LatLonPoint at, int32_t bearing);

// The flat-plane bearing of a real direction on the ground at a position. A
// probe that ends exactly on a pole takes its east component unscaled.
int32_t Get_Bearing_From_Real_Angle(LatLonPoint at, int32_t realAngle);

// A flat-plane bearing turned by delta as seen on the ground.
int32_t Add_Real_Angle(LatLonPoint at, int32_t bearing, int32_t delta);

// The real angle from bearing1 to bearing2 on the ground, not wrapped
// (-360 to 360 degrees); 0 when the bearings are equal.
int32_t Real_Angle_Between(LatLonPoint at, int32_t bearing1, int32_t bearing2);

// value times the cosine of the latitude of `at`.
int32_t Scale_By_Cos_Lat(LatLonPoint at, int32_t value);

}  // namespace NavMath
