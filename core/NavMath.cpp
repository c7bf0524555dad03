// NavMath.cpp: great-circle and local-plane navigation, and the conversions
// between flat-plane bearings and real directions, all in integer fixed point.
#include "core/NavMath.h"

#include "core/ErrorReport.h"
#include "core/Geometry.h"
#include "core/LatLonRect.h"
#include "core/LongMath.h"
#include "core/Sine.h"
#include "core/Tangent.h"

namespace NavMath {

namespace {

// The source name the fixed-point reports of this file give.
constexpr const char* SOURCE_NAME = "NAVMATH";

// The probe step of the real-angle conversions: about 24.4 nm.
constexpr int32_t PROBE_STEP = 100000;

// Q23 product and quotient, reporting trouble with this file's name and the
// caller's line (the default argument takes the line of the call).
int32_t Mul(int32_t a, int32_t b, int32_t line = __builtin_LINE())
{
    return LongMath::LongMulLong(a, b, true, SOURCE_NAME, line);
}

int32_t Div(int32_t a, int32_t b, int32_t line = __builtin_LINE())
{
    return LongMath::LongDivLong_TableShiftLeft(a, b, true, SOURCE_NAME, line);
}

// The Q23 product of two values of at most 1.0 in size, as sines and
// cosines are: it is at most 1.0 too, so Mul's overflow test is left out.
// Needs: |a| <= FIXED_ONE and |b| <= FIXED_ONE.
int32_t MulWithinOne(int32_t a, int32_t b)
{
    return static_cast<int32_t>(int64_t{a} * b / FIXED_ONE);
}

// Coordinate sums and differences wrap as 32-bit arithmetic does; valid
// positions never come near the limits.
int32_t Plus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(int64_t{a} + b);
}

int32_t Minus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(int64_t{a} - b);
}

// Half of v, rounded down (an arithmetic shift).
int32_t Half(int32_t v)
{
    return v >> 1;
}


// The sum of two angles, brought into [0, ANGLE_FULL).
int32_t TurnBy(int32_t angle, int32_t delta)
{
    int64_t sum = (int64_t{angle} + delta) % ANGLE_FULL;
    if (sum < 0)
        sum += ANGLE_FULL;
    return static_cast<int32_t>(sum);
}

// All ones when the condition holds, else zero: for choosing by the signs of
// coordinate differences, which come in any order, without a branch to
// mispredict.
int32_t MaskIf(bool condition)
{
    return -static_cast<int32_t>(condition);
}

// v, or -v where the mask is all ones; -2^31 stays, as 32-bit negation does.
int32_t NegateWhere(int32_t v, int32_t mask)
{
    return static_cast<int32_t>((static_cast<uint32_t>(v) ^ static_cast<uint32_t>(mask)) -
                                static_cast<uint32_t>(mask));
}

// The direction of the vector (adj, opp) over the whole circle, -180 to 180
// degrees: the principal arctangent folded by the signs of the legs. A leg
// to the west turns it half a turn, toward the side of opp; straight south
// (adj 0, opp negative) is the principal value negated.
int32_t FullArctan(int32_t opp, int32_t adj)
{
    const int32_t principal = Tangent::Int_arctan(opp, adj);
    const int32_t oppNegative = MaskIf(opp < 0);
    const int32_t halfTurn = NegateWhere(ANGLE_HALF, oppNegative) & MaskIf(adj < 0);
    return NegateWhere(principal + halfTurn, MaskIf(adj == 0) & oppNegative);
}

// A point past a pole goes back to where the line from `from` meets the edge
// of the world; any other point is answered as it is.
LatLonPoint ClipAtPole(LatLonPoint from, LatLonPoint to)
{
    if (to.lat <= ANGLE_RIGHT && to.lat >= -ANGLE_RIGHT)
        return to;
    return Geometry::Segment_Rect_Crossing_Point(LatLonRect::World(), from, to);
}

// Puts a range that came out negative (any leg to the west) the other way
// round, then adds the 1 that keeps the planar ranges from being 0.
NavVector FinishPlanar(int32_t range, int32_t bearing)
{
    const int32_t negative = MaskIf(range < 0);
    return {Plus(NegateWhere(range, negative), 1), bearing + (ANGLE_HALF & negative)};
}

// The helpers of the range and bearing below are forced inline: each serves
// a few callers, and a call in the middle of their chain of dependent table
// reads would add to every pair of units in every pass. Their rare paths
// stay out of line.

// The sine and cosine of a latitude: plain table reads for any on the earth
// (within 90 degrees either side), the general functions for other values.
struct LatitudeTrig {
    int32_t sin;   // Q23
    int32_t cos;   // Q23
};

bool OnEarth(int32_t lat)
{
    return lat >= -ANGLE_RIGHT && lat <= ANGLE_RIGHT;
}

[[gnu::noinline]] LatitudeTrig TrigOfAnyLatitude(int32_t lat)
{
    return {Sine::Int_sin(lat), Sine::Int_cos(lat)};
}

[[gnu::always_inline]] inline LatitudeTrig TrigOfLatitude(int32_t lat)
{
    if (OnEarth(lat)) [[likely]]
        return {Sine::SineWithinRight(lat), Sine::CosineWithinRight(lat)};
    return TrigOfAnyLatitude(lat);
}

[[gnu::always_inline]] inline int32_t CosineOfLatitude(int32_t lat)
{
    if (OnEarth(lat)) [[likely]]
        return Sine::CosineWithinRight(lat);
    return TrigOfAnyLatitude(lat).cos;
}

// The Q23 cosine of the great-circle range between two latitudes whose
// longitudes differ by an angle of cosine cosDlon (Q23).
[[gnu::always_inline]] inline int32_t CosineOfRange(LatitudeTrig from, LatitudeTrig to,
                                                    int32_t cosDlon)
{
    return MulWithinOne(to.sin, from.sin) + MulWithinOne(MulWithinOne(to.cos, from.cos), cosDlon);
}

// The same for the longitude difference itself. The cosine is even and
// periodic, so dlon needs no wrap.
[[gnu::always_inline]] inline int32_t CosineOfRangeAcross(LatitudeTrig from, LatitudeTrig to,
                                                          int32_t dlon)
{
    return CosineOfRange(from, to, Sine::Int_cos(dlon));
}

// The largest cosine of a range of at least PLANAR_LIMIT: any greater
// cosine's arccosine is below it. The arcsine of the sine table's entry k is
// exactly k arc-minutes, and within the interval above it (less than one
// arc-minute, and there fewer than 4096 units wide) each unit more adds at
// least one angle unit; so the arccosine falls below 90 degrees less k
// arc-minutes exactly past the entry k.
int32_t PlanarCosine()
{
    static_assert(PLANAR_LIMIT % ANGLE_PER_MINUTE == 0, "the limit lies on a table entry");
    return Sine::SINE_TABLE[Sine::TABLE_COUNT - 1 - PLANAR_LIMIT / ANGLE_PER_MINUTE];
}

// The great-circle bearing of a leg of nonzero range off one meridian
// (dlon not 0) whose range has a nonzero sine, from the latitude and
// longitude differences and the sines below.
[[gnu::always_inline]] inline int32_t BearingOffMeridian(int32_t dlat, int32_t dlon, int32_t sinRange,
                                                         int32_t cosTo, int32_t sinDlon)
{
    const int64_t principal = Sine::Int_arcsin(Div(MulWithinOne(sinDlon, cosTo), sinRange));
    // The arcsine answers -90 to 90 degrees (more past 1.0); a destination to
    // the south lies in the other half, mirrored about east or west. Either
    // mirror comes to the same after the fold into 0 to 360 degrees.
    const int64_t mirror = NegateWhere(ANGLE_HALF, MaskIf(dlon <= 0));
    const int64_t bearing = principal + ((mirror - 2 * principal) & MaskIf(dlat < 0));
    return static_cast<int32_t>(bearing + (ANGLE_FULL & MaskIf(bearing < 0)));
}

// Bearing_GreatCircle, given the sine of the range, the cosine of the
// destination's latitude and the sine of the longitude difference.
[[gnu::always_inline]] inline int32_t BearingOnGreatCircle(LatLonPoint from, LatLonPoint to,
                                                           int32_t range, int32_t sinRange,
                                                           int32_t cosTo, int32_t sinDlon)
{
    if (range == 0)
        return 0;
    const int32_t dlat = Minus(to.lat, from.lat);
    const int32_t dlon = Minus(to.lon, from.lon);
    if (dlon == 0)
        return dlat <= 0 ? ANGLE_HALF : 0;
    if (sinRange == 0) {
        FatalError("NavMath::Bearing_GreatCircle: sinrange == 0");
        return 0;
    }
    return BearingOffMeridian(dlat, dlon, sinRange, cosTo, sinDlon);
}

// The great-circle range and bearing, given the cosine of the range.
[[gnu::always_inline]] inline NavVector VectorFromCosine(LatLonPoint from, LatLonPoint to,
                                                        int32_t cosRange, int32_t cosTo, int32_t sinDlon)
{
    const Sine::AngleAndSine range = Sine::ArccosWithSine(cosRange);
    return {range.angle, BearingOnGreatCircle(from, to, range.angle, range.sine, cosTo, sinDlon)};
}

// What VectorLeavingBearing keeps per thread: BearingOffMeridian's inputs
// for BearingOfLastVector, and the last destination's latitude with its
// sine and cosine (the pair pass takes one unit against many in a row, as
// the destination each time). Held from the start for latitude 0.
struct KeptLeg {
    int32_t dlat = 0;           // angle units
    int32_t dlon = 0;           // angle units
    int32_t sinRange = 0;       // Q23
    int32_t cosTo = 0;          // Q23
    int32_t sinDlon = 0;        // Q23
    int32_t toLat = 0;          // angle units
    LatitudeTrig toTrig{0, FIXED_ONE};
};

thread_local KeptLeg kept;

}  // namespace

NavVector Get_Vector(LatLonPoint from, LatLonPoint to)
{
    // A short leg's range and bearing come from the plane, so its great-circle
    // range is not needed, only whether it is below the limit: the arccosine
    // never rises as the cosine does, so that is a bound on the cosine.
    // The longitude difference's sine and cosine come from one fold: the
    // bearing of a long leg reads the sine.
    const LatitudeTrig toTrig = TrigOfLatitude(to.lat);
    const Sine::SineAndCosine dlon = Sine::Int_sincos(Minus(to.lon, from.lon));
    const int32_t cosRange = CosineOfRange(TrigOfLatitude(from.lat), toTrig, dlon.cos);
    if (cosRange > PlanarCosine())
        return Bearing_Planar(from, to);
    return VectorFromCosine(from, to, cosRange, toTrig.cos, dlon.sin);
}

int32_t Get_Range(LatLonPoint from, LatLonPoint to)
{
    const LatitudeTrig toTrig = TrigOfLatitude(to.lat);
    const int32_t dlon = Minus(to.lon, from.lon);
    const int32_t cosRange = CosineOfRangeAcross(TrigOfLatitude(from.lat), toTrig, dlon);
    if (cosRange > PlanarCosine())
        return Bearing_Planar(from, to).range;
    const Sine::AngleAndSine range = Sine::ArccosWithSine(cosRange);
    // Where the sine is 0 Get_Vector's bearing reports antipodal points
    // (off one meridian): reported here alike, for the bearing's answer
    // is not needed.
    if (range.sine == 0) [[unlikely]]
        BearingOnGreatCircle(from, to, range.angle, range.sine, toTrig.cos, Sine::Int_sin(dlon));
    return range.angle;
}

// Both halves take in their sine, cosine and arcsine whole (flatten): they
// run for most pairs of units in every pass, and the calls cost more there
// than the inline copies.
[[gnu::flatten]] NavVector VectorLeavingBearing(LatLonPoint from, LatLonPoint to)
{
    // Get_Vector's steps, up to the bearing's division and arcsine.
    KeptLeg& keep = kept;
    if (to.lat != keep.toLat) {
        keep.toLat = to.lat;
        keep.toTrig = TrigOfLatitude(to.lat);
    }
    const LatitudeTrig toTrig = keep.toTrig;
    const int32_t dlon = Minus(to.lon, from.lon);
    const Sine::SineAndCosine dlonTrig = Sine::Int_sincos(dlon);
    const int32_t cosRange = CosineOfRange(TrigOfLatitude(from.lat), toTrig, dlonTrig.cos);
    if (cosRange > PlanarCosine())
        return Bearing_Planar(from, to);
    const Sine::AngleAndSine range = Sine::ArccosWithSine(cosRange);
    // A zero range, a leg along one meridian and antipodal points (with
    // their report, at the moment Get_Vector gives it) are answered whole.
    if (range.angle == 0 || dlon == 0 || range.sine == 0) [[unlikely]]
        return {range.angle, BearingOnGreatCircle(from, to, range.angle, range.sine, toTrig.cos, dlonTrig.sin)};
    keep.dlat = Minus(to.lat, from.lat);
    keep.dlon = dlon;
    keep.sinRange = range.sine;
    keep.cosTo = toTrig.cos;
    keep.sinDlon = dlonTrig.sin;
    return {range.angle, BEARING_LEFT};
}

[[gnu::flatten]] int32_t BearingOfLastVector()
{
    const KeptLeg& keep = kept;
    return BearingOffMeridian(keep.dlat, keep.dlon, keep.sinRange, keep.cosTo, keep.sinDlon);
}

int32_t LeastCosineWithin(uint32_t limit)
{
    // Searched among the cosines the table answers (the rare ones at or past
    // -1.0 are worked out in full by IsRangeWithin).
    const auto within = [limit](int32_t cosine) {
        return int64_t{Sine::ArccosWithSine(cosine).angle} <= int64_t{limit};
    };
    int32_t above = PlanarCosine();   // the greatest cosine of the great circle
    if (!within(above))
        return above + 1;             // no great-circle leg is within
    int32_t below = -FIXED_ONE + 1;
    if (within(below))
        return below;
    // within(above), !within(below)
    while (above - below > 1) {
        const int32_t middle = below + (above - below) / 2;
        if (within(middle))
            above = middle;
        else
            below = middle;
    }
    return above;
}

bool IsRangeWithin(LatLonPoint from, LatLonPoint to, uint32_t limit, int32_t leastCosine)
{
    const LatitudeTrig toTrig = TrigOfLatitude(to.lat);
    const int32_t cosRange = CosineOfRangeAcross(TrigOfLatitude(from.lat), toTrig, Minus(to.lon, from.lon));
    if (cosRange > PlanarCosine())
        return static_cast<uint32_t>(Bearing_Planar(from, to).range) <= limit;
    // Only at or past -1.0 can the sine of the range be 0: worked out in
    // full there, with Get_Range's report of antipodal points.
    if (cosRange <= -FIXED_ONE) [[unlikely]]
        return static_cast<uint32_t>(Get_Range(from, to)) <= limit;
    return cosRange >= leastCosine;
}

NavVector Get_Vector_Planar(LatLonPoint from, LatLonPoint to)
{
    return Bearing_Planar(from, to);
}

NavVector Vector_GreatCircle(LatLonPoint from, LatLonPoint to)
{
    const LatitudeTrig toTrig = TrigOfLatitude(to.lat);
    const Sine::SineAndCosine dlon = Sine::Int_sincos(Minus(to.lon, from.lon));
    const int32_t cosRange = CosineOfRange(TrigOfLatitude(from.lat), toTrig, dlon.cos);
    return VectorFromCosine(from, to, cosRange, toTrig.cos, dlon.sin);
}

int32_t Range_GreatCircle(LatLonPoint from, LatLonPoint to)
{
    const int32_t dlon = Minus(to.lon, from.lon);
    return Sine::Int_arccos(CosineOfRangeAcross(TrigOfLatitude(from.lat), TrigOfLatitude(to.lat), dlon));
}

int32_t Bearing_GreatCircle(LatLonPoint from, LatLonPoint to, int32_t range)
{
    return BearingOnGreatCircle(from, to, range, Sine::Int_sin(range), CosineOfLatitude(to.lat),
                                Sine::Int_sin(Minus(to.lon, from.lon)));
}

NavVector Bearing_Planar(LatLonPoint from, LatLonPoint to)
{
    const int32_t dlat = Minus(to.lat, from.lat);
    const int32_t dlon = WrapLongitude(Minus(to.lon, from.lon));
    int32_t bearing;
    int32_t range;
    if (dlat == 0) {
        bearing = ANGLE_RIGHT - Tangent::Int_arctan(dlat, dlon);   // 90, or 45 when dlon is 0 too
        range = Mul(CosineOfLatitude(from.lat), dlon);
    } else if (dlon == 0) {
        bearing = ANGLE_RIGHT - Tangent::Int_arctan(dlat, dlon);   // 0: due north or south
        range = dlat;
    } else {
        const int32_t east = Mul(dlon, CosineOfLatitude(Half(Plus(from.lat, to.lat))));
        const int32_t arctangent = Tangent::Int_arctan(dlat, east);   // -90 to 90 degrees
        bearing = ANGLE_RIGHT - arctangent;
        // The cosine of 90 degrees less an angle is the angle's sine, to the last unit.
        const int32_t cosBearing = Sine::SineWithinRight(arctangent);
        range = cosBearing != 0 ? Div(dlat, cosBearing) : dlat;
    }
    return FinishPlanar(range, bearing);
}

namespace {

// The great-circle step along a range of the given sine and cosine, the
// range not 0.
[[gnu::always_inline]] inline LatLonPoint GreatCircleStep(LatLonPoint from, int32_t sinRange, int32_t cosRange,
                                                          int32_t bearing)
{
    // Every product here is of sines and cosines, none above 1.0.
    const Sine::SineAndCosine course = Sine::Int_sincos(bearing);
    const auto [sinLat, cosLat] = TrigOfLatitude(from.lat);
    const int32_t north = MulWithinOne(sinRange, course.cos);
    const int32_t lat = Sine::Int_arcsin(MulWithinOne(sinLat, cosRange) + MulWithinOne(cosLat, north));
    // The longitude change takes the whole circle: a principal value alone
    // would put any point more than 90 degrees of longitude away (a long leg,
    // or any leg over a pole) on the wrong side of the earth.
    const int32_t dlon = FullArctan(MulWithinOne(sinRange, course.sin),
                                    MulWithinOne(cosLat, cosRange) - MulWithinOne(sinLat, north));
    return {lat, Plus(from.lon, dlon)};
}

}  // namespace

LatLonPoint Get_LatLonPoint_From_Vector(LatLonPoint from, int32_t range, int32_t bearing)
{
    LatLonPoint to = range <= PLANAR_LIMIT ? Get_LatLonPoint_From_Linear_Vector(from, range, bearing)
                                           : Get_LatLonPoint_GreatCircle(from, range, bearing);
    to.lon = WrapLongitude(to.lon);
    return ClipAtPole(from, to);
}

LatLonPoint Get_LatLonPoint_From_Linear_Vector(LatLonPoint from, int32_t range, int32_t bearing)
{
    if (range == 0)
        return from;
    const Sine::SineAndCosine course = Sine::Int_sincos(bearing);
    const int32_t dlat = Mul(range, course.cos);
    const int32_t cosMidLat = CosineOfLatitude(Plus(from.lat, Half(dlat)));
    const int32_t east = Mul(range, course.sin);
    // A step whose middle lies on a pole has no longitude scale there; its
    // east component is taken as it is (the point is clipped onto the pole).
    const int32_t dlon = cosMidLat != 0 ? Div(east, cosMidLat) : east;
    return {Plus(from.lat, dlat), Plus(from.lon, dlon)};
}

LatLonPoint Get_LatLonPoint_GreatCircle(LatLonPoint from, int32_t range, int32_t bearing)
{
    if (range == 0)
        return from;
    const auto [sinRange, cosRange] = Sine::Int_sincos(range);
    return GreatCircleStep(from, sinRange, cosRange, bearing);
}

RangeTrig TrigOfRange(int32_t range)
{
    const Sine::SineAndCosine trig = Sine::Int_sincos(range);
    return {range, trig.sin, trig.cos};
}

LatLonPoint Get_LatLonPoint_From_Vector(LatLonPoint from, const RangeTrig& range, int32_t bearing)
{
    // Past the plane's limit the range is not 0 (which the step answers with from).
    LatLonPoint to = range.range <= PLANAR_LIMIT ? Get_LatLonPoint_From_Linear_Vector(from, range.range, bearing)
                                                 : GreatCircleStep(from, range.sin, range.cos, bearing);
    to.lon = WrapLongitude(to.lon);
    return ClipAtPole(from, to);
}

LatLonPoint Offset_Flat(LatLonPoint from, int32_t distance, int32_t angle)
{
    const Sine::SineAndCosine direction = Sine::Int_sincos(angle);
    const LatLonPoint to(Plus(from.lat, Mul(distance, direction.cos)),
                         WrapLongitude(Plus(from.lon, Mul(distance, direction.sin))));
    return ClipAtPole(from, to);
}

NavVector Vector_Flat(LatLonPoint from, LatLonPoint to)
{
    const int32_t dlat = Minus(to.lat, from.lat);
    const int32_t dlon = WrapLongitude(Minus(to.lon, from.lon));
    const int32_t angle = Tangent::Int_arctan(dlat, dlon);
    const int32_t sinAngle = Sine::Int_sin(angle);      // 0 for |angle| <= 1 unit
    const int32_t range = sinAngle != 0 ? Div(dlat, sinAngle) : dlon;
    return FinishPlanar(range, ANGLE_RIGHT - angle);
}

int32_t Get_Real_Angle_From_Bearing(LatLonPoint at, int32_t bearing)
{
    if (bearing > ANGLE_FULL)
        bearing = (bearing - 1) % ANGLE_FULL + 1;       // whole turns off; 360 stays
    else if (bearing < 0)
        bearing = TurnBy(bearing, 0);
    if (bearing == 0)
        return 0;
    const LatLonPoint probe = Offset_Flat(at, PROBE_STEP, bearing);
    // The probe's longitude was wrapped; so is the difference, else a probe
    // over the 180-degree meridian would look a whole turn wide.
    int32_t east = Scale_By_Cos_Lat(probe, LongMath::LongAbs(WrapLongitude(Minus(probe.lon, at.lon))));
    if (bearing > ANGLE_HALF)
        east = -east;
    const int32_t north = Minus(probe.lat, at.lat);
    const int32_t angle = Tangent::Int_arctan(north, east);
    if (east < 0)
        return ANGLE_THREE_QUARTERS - angle;
    if (east > 0)
        return ANGLE_RIGHT - angle;
    return north < 0 ? ANGLE_HALF : 0;
}

int32_t Get_Bearing_From_Real_Angle(LatLonPoint at, int32_t realAngle)
{
    const Sine::SineAndCosine direction = Sine::Int_sincos(realAngle);
    const int32_t east = Mul(PROBE_STEP, direction.sin);
    const int32_t north = Mul(PROBE_STEP, direction.cos);
    const int32_t lat = Plus(at.lat, north);
    const int32_t cosLat = CosineOfLatitude(lat);
    // A probe ending on a pole has no longitude scale there: as in the
    // local-plane step, its east component is taken as it is.
    const int32_t dlon = cosLat != 0 ? Div(east, cosLat) : east;
    return Vector_Flat(at, LatLonPoint(lat, Plus(at.lon, dlon))).bearing;
}

int32_t Add_Real_Angle(LatLonPoint at, int32_t bearing, int32_t delta)
{
    return Get_Bearing_From_Real_Angle(at, TurnBy(Get_Real_Angle_From_Bearing(at, bearing), delta));
}

int32_t Real_Angle_Between(LatLonPoint at, int32_t bearing1, int32_t bearing2)
{
    if (bearing1 == bearing2)
        return 0;
    return Get_Real_Angle_From_Bearing(at, bearing2) - Get_Real_Angle_From_Bearing(at, bearing1);
}

int32_t Scale_By_Cos_Lat(LatLonPoint at, int32_t value)
{
    return Mul(value, CosineOfLatitude(at.lat));
}

}  // namespace NavMath
