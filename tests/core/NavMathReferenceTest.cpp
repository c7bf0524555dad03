// Tests that the navigation maths and the fixed-point trigonometry beneath it
// answer exactly as their first, plainer implementations did. Those are kept
// here, frozen, in namespace `reference`: the fixed-point multiply and divide,
// the sine and tangent tables with their bucket-indexed searches, and every
// NavMath function. Each live function is compared with its reference over a
// dense sweep (every table cell and its neighbours, and whole ranges of Q23
// values) and millions of random inputs from fixed seeds; reports must match
// too, but for the line number they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/Geometry.h"
#include "core/LatLonRect.h"
#include "core/LongMath.h"
#include "core/NavMath.h"
#include "core/Sine.h"
#include "core/Tangent.h"
#include "core/TrigSeries.h"
#include "core/Units.h"
#include "support/ReportCapture.h"
#include "support/Sanitizers.h"

namespace {

// The unoptimised builds (the sanitizers' among them) run a sixteenth of the
// random inputs and of the exhaustive value ranges; the table sweeps stay whole.
#if defined(NDEBUG) && !defined(TESSARN_UNDER_SANITIZERS)
constexpr int SWEEP_DIVISOR = 1;
#else
// The value serves both as a divisor of loop counts and as the step of the value sweeps: 1'000'000
// random inputs become 62'500, and a sweep over Q23 values tries each sixteenth one.
constexpr int SWEEP_DIVISOR = 16;
#endif

// ======================================================================
// The reference implementations, as they stood before the speed work.
// Do not change them: they are what the live code must answer.
// ======================================================================
namespace reference {

// ------------------------------------------------------------ LongMath

[[gnu::noinline]] void ReportFromCaller(const char* what, const char* source, int32_t line)
{
    // snprintf cuts the text to 255 characters and ends it, so a long source name cannot run past
    // the buffer. A null source prints as nothing, and the line is cast to long to match %ld.
    char text[256];
    std::snprintf(text, sizeof text, "%sCalled from %s at line # %ld\n", what,
                  source != nullptr ? source : "", static_cast<long>(line));
    FatalError(text);
}

// The value is widened before it is negated, so INT32_MIN gives 2^31, which a 32-bit negation
// could not hold.
uint64_t Magnitude(int32_t v)
{
    return v < 0 ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(v))
                 : static_cast<uint64_t>(v);
}

// Keeps the low 32 bits and negates them in unsigned arithmetic, which wraps instead of
// overflowing. A magnitude of 2^31 with negative set comes out as INT32_MIN.
int32_t Signed(uint64_t magnitude, bool negative)
{
    const uint32_t low = static_cast<uint32_t>(magnitude);
    return static_cast<int32_t>(negative ? 0u - low : low);
}

// The negative side reaches one further than the positive: a magnitude of 2^31 fits as INT32_MIN
// but not as a positive number.
bool FitsInt32(uint64_t magnitude, bool negative)
{
    return magnitude <= uint64_t{INT32_MAX} + (negative ? 1 : 0);
}

bool FitsInt32(int64_t v)
{
    return v >= INT32_MIN && v <= INT32_MAX;
}

// Multiplies the magnitudes, shifts, and puts the sign back last, so the result is cut toward zero
// for either sign. For example 3 times a half is 1 and -3 times a half is -1, where shifting the
// signed product would give -2.
int32_t LongMulLong(int32_t a, int32_t b, bool check, const char* source, int32_t line)
{
    const bool negative = (a < 0) != (b < 0);
    const uint64_t product = Magnitude(a) * Magnitude(b);
    const uint64_t magnitude = product >> FIXED_SHIFT;
    if (!FitsInt32(magnitude, negative)) {
        // The two modes answer an overflow differently. Unchecked, it silently returns
        // OVERFLOW_VALUE; checked, it reports and goes on with the low 32 bits. For example 2^30
        // times 2^30 gives 2^37 after the shift, whose low 32 bits are 0.
        if (!check)
            return LongMath::OVERFLOW_VALUE;
        ReportFromCaller("Multiplication: overflow error.  ", source, line);
        return Signed(magnitude & 0xFFFFFFFFu, negative);
    }
    return Signed(magnitude, negative);
}

int32_t LongDivLong_TableShiftLeft(int32_t a, int32_t b, bool check, const char* source,
                                   int32_t line)
{
    // A zero divisor is reported whatever check says, while an overflowing quotient below is
    // reported only when check is set. Both return OVERFLOW_VALUE.
    if (b == 0) {
        ReportFromCaller("LongMath::LongDivLong_TableShiftLeft: divide by zero error.  ", source,
                         line);
        return LongMath::OVERFLOW_VALUE;
    }
    // The dividend is scaled up before the division so that the quotient is itself in Q23: 1
    // divided by 2 gives half of FIXED_ONE. Its magnitude is at most 2^31 times 2^23, or 2^54,
    // which fits in 64 bits. The division cuts toward zero.
    const int64_t quotient = (int64_t{a} * FIXED_ONE) / b;
    if (!FitsInt32(quotient)) {
        if (check)
            ReportFromCaller("LongMath::LongDivLong_TableShiftLeft:  OverFlow Error.  ", source,
                             line);
        return LongMath::OVERFLOW_VALUE;
    }
    return static_cast<int32_t>(quotient);
}

int32_t LongAbs(int32_t v)
{
    // INT32_MIN has no positive counterpart in 32 bits, so it is answered with the nearest value,
    // INT32_MAX.
    if (v == INT32_MIN)
        return INT32_MAX;
    return v < 0 ? -v : v;
}

// --------------------------------------------------------- TableSearch

int64_t Interpolate(int64_t value, const int32_t* table, const int32_t* low)
{
    // The position of the cell in the table is its whole arc-minutes; the rest of the method adds
    // the fraction of the cell. The entry after low is read, so low must not be the table's last
    // entry.
    const int64_t index = low - table;
    // The difference is taken in 64 bits, because neighbouring entries of a caller's own table may
    // lie further apart than 32 bits can hold.
    const int64_t step = int64_t{low[1]} - low[0];
    // Two equal neighbours give no slope to divide by, so the answer is the start of the cell.
    if (step == 0)
        return index * ANGLE_PER_MINUTE;
    const int64_t above = value - low[0];
    // The bound on above keeps the product with ANGLE_PER_MINUTE within 32 unsigned bits, so a
    // narrow division gives the same quotient as the wide one below. The bound depends on the size
    // of ANGLE_PER_MINUTE and has to be checked again if that changes.
    if (above >= 0 && above < (int64_t{1} << 19) && step < (int64_t{1} << 31)) {
        const uint32_t quotient = static_cast<uint32_t>(above * ANGLE_PER_MINUTE) / static_cast<uint32_t>(step);
        return quotient + index * ANGLE_PER_MINUTE;
    }
    // A value outside the cell is carried on along the cell's slope: below low[0] the fraction is
    // negative, above low[1] it is more than a whole arc-minute.
    return above * ANGLE_PER_MINUTE / step + index * ANGLE_PER_MINUTE;
}

// Finds the last cell whose lower entry is not above value, in an ascending table of at least two
// entries. There are count - 1 cells, so low[1] can always be read at the end. A value below the
// table stays in the first cell and one above it ends in the last, and Interpolate extrapolates
// from there.
int64_t Bisect(int64_t value, const int32_t* table, int32_t count)
{
    const int32_t* low = table;
    int32_t candidates = count - 1;
    while (candidates > 1) {
        // The cell sought stays among the candidates that start at low. Taking half away whichever
        // way the comparison goes makes the number of steps depend on count alone: 5 candidates go
        // to 3, 2 and 1.
        const int32_t half = candidates / 2;
        low = low[half] <= value ? low + half : low;
        candidates -= half;
    }
    return Interpolate(value, table, low);
}

// A bucket covers 2^12, or 4096, neighbouring Q23 values, so its number is simply the value
// shifted right.
constexpr int BUCKET_SHIFT = 12;
// The values below 1.0 fill 2048 buckets, and the one added takes 1.0 itself.
constexpr int32_t BUCKET_COUNT = (FIXED_ONE >> BUCKET_SHIFT) + 1;

// Records for each bucket the table cell in which the bucket's lower edge falls, so that a search
// can begin there instead of at the whole table.
template <std::size_t N>
struct BucketIndex {
    // The index points to its table and does not copy it, so the table has to live as long as the
    // index.
    const std::array<int32_t, N>* table;
    // One entry more than there are buckets, because the search reads the entry after its own
    // bucket's to know where to stop.
    std::array<uint16_t, BUCKET_COUNT + 1> firstInterval;
};

// One pass is enough, since the table ascends and interval therefore never has to move back. The
// count is passed apart from the array size because the sine table carries an extra entry that is
// not to be searched.
template <std::size_t N>
constexpr BucketIndex<N> BuildBucketIndex(const std::array<int32_t, N>& table, std::size_t count)
{
    BucketIndex<N> index{&table, {}};
    std::size_t interval = 0;
    for (int32_t b = 0; b <= BUCKET_COUNT; ++b) {
        const int64_t edge = int64_t{b} << BUCKET_SHIFT;
        // The first condition keeps the cell's upper entry inside the counted table. The <= must
        // agree with the one in Lookup: with a < here, an edge equal to an entry would start one
        // cell early.
        while (interval + 2 < count && table[interval + 1] <= edge)
            ++interval;
        index.firstInterval[b] = static_cast<uint16_t>(interval);
    }
    return index;
}

// Gives the answer Bisect would give, but searches just the cells that overlap the value's bucket.
template <std::size_t N>
int64_t Lookup(int64_t value, const BucketIndex<N>& index, int32_t count)
{
    const int32_t* table = index.table->data();
    // The buckets reach from 0 to a little past 1.0; anything outside them has no index entry and
    // takes the full search, which can extrapolate.
    if (value < 0 || value >= (int64_t{BUCKET_COUNT} << BUCKET_SHIFT))
        return Bisect(value, table, count);
    const int32_t b = static_cast<int32_t>(value >> BUCKET_SHIFT);
    const int32_t* low = table + index.firstInterval[b];
    // The cell of the next bucket's edge is still a candidate, because this bucket can reach into
    // it; hence the 1 added. Entries of 10 and 12 leave the three cells 10, 11 and 12.
    int32_t candidates = index.firstInterval[b + 1] - index.firstInterval[b] + 1;
    while (candidates > 1) {
        const int32_t half = candidates / 2;
        low = low[half] <= value ? low + half : low;
        candidates -= half;
    }
    return Interpolate(value, table, low);
}

// ---------------------------------------------------------------- Sine

constexpr int16_t SINE_COUNT = 5401;
// There is one entry for each arc-minute from 0 to 90 degrees, so the last, 5400, is 90 times 60.
constexpr int32_t SINE_LAST = SINE_COUNT - 1;

constexpr std::array<int32_t, SINE_COUNT + 1> BuildSineTable()
{
    std::array<int32_t, SINE_COUNT + 1> table{};
    for (int32_t k = 0; k <= SINE_LAST; ++k) {
        const TrigSeries::Wide q62 = TrigSeries::SineQ62(k);
        // The shift from the series' scale down to Q23 drops the low bits, so entries are cut and
        // not rounded to the nearest.
        table[k] = static_cast<int32_t>(q62 >> (TrigSeries::ONE_SHIFT - FIXED_SHIFT));
    }
    // Entry 1800 is 30 degrees, whose sine is a half. It is set by hand to one below a half,
    // whatever the series gives, and the live table has to hold the same value.
    table[1800] = FIXED_HALF - 1;
    table[SINE_LAST] = FIXED_ONE;
    // The extra entry lets SineInTurn read k + 1 at exactly 90 degrees. It equals its neighbour,
    // so nothing is added there.
    table[SINE_LAST + 1] = FIXED_ONE;
    return table;
}

constexpr std::array<int32_t, SINE_COUNT + 1> SINE_TABLE = BuildSineTable();
// The count given is SINE_COUNT and not the array's size, which keeps the flat pair at the end
// from becoming a cell of the arcsine search.
constexpr auto kSineIndex = BuildBucketIndex(SINE_TABLE, SINE_COUNT);

// In C++ the remainder takes the sign of the dividend, so -1 stays -1 and needs a turn added to
// become ANGLE_FULL - 1. The 64-bit argument leaves room for the quarter turn that Int_cos adds.
int32_t FoldIntoTurn(int64_t angle)
{
    int64_t folded = angle % ANGLE_FULL;
    if (folded < 0)
        folded += ANGLE_FULL;
    return static_cast<int32_t>(folded);
}

// Expects an angle from 0 up to but not including ANGLE_FULL, and mirrors it into the first
// quarter, which is all the table holds. 150 degrees reads the entry for 30; 210 reads 30 and 300
// reads 60, both with the sign turned.
int32_t SineInTurn(int32_t angle)
{
    int32_t sign = 1;
    if (angle <= ANGLE_HALF) {
        if (angle > ANGLE_RIGHT)
            angle = ANGLE_HALF - angle;
    } else {
        sign = -1;
        angle = angle > ANGLE_THREE_QUARTERS ? ANGLE_FULL - angle : angle - ANGLE_HALF;
    }
    // k is the whole arc-minute and f what is left of it. At 90 degrees k is 5400 and f is 0.
    const int32_t k = angle / ANGLE_PER_MINUTE;
    const int32_t f = angle % ANGLE_PER_MINUTE;
    const int32_t low = SINE_TABLE[k];
    // The shift by 12 divides by 4096, so f has to count in 4096ths of an arc-minute. The sign is
    // applied after the shift, which makes an angle and its mirror image cut the same way.
    const int32_t value = low + (((SINE_TABLE[k + 1] - low) * f) >> 12);
    return sign * value;
}

int32_t HoldInRange(int64_t v)
{
    return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v));
}

int32_t Int_sin(int32_t angle)
{
    return SineInTurn(FoldIntoTurn(angle));
}

// The cosine is the sine a quarter turn further on. The sum is made in 64 bits, because angles
// near INT32_MAX would wrap in 32.
int32_t Int_cos(int32_t angle)
{
    return SineInTurn(FoldIntoTurn(int64_t{angle} + ANGLE_RIGHT));
}

// Looks up the magnitude and puts the sign back afterwards, so opposite inputs give opposite
// angles. The magnitude is 64-bit for the sake of INT32_MIN.
int32_t Int_arcsin(int32_t x)
{
    const int64_t magnitude = x < 0 ? -int64_t{x} : x;
    // Beyond 1.0 the lookup runs on along the last cell's slope, and HoldInRange stops it at
    // INT32_MAX. The angle is never negative here, so negating it cannot overflow.
    const int32_t angle = HoldInRange(Lookup(magnitude, kSineIndex, SINE_COUNT));
    return x < 0 ? -angle : angle;
}

// For an x far below -1.0 the arcsine is near the lower limit, and subtracting that from a right
// angle would pass INT32_MAX, so the difference is wide and then held.
int32_t Int_arccos(int32_t x)
{
    return HoldInRange(int64_t{ANGLE_RIGHT} - Int_arcsin(x));
}

// ------------------------------------------------------------- Tangent

constexpr int16_t TANGENT_COUNT = 2701;
// The table ends at 45 degrees, 2700 arc-minutes; steeper angles are found by swapping the legs in
// Int_arctan.
constexpr int32_t TANGENT_LAST = TANGENT_COUNT - 1;

constexpr std::array<int32_t, TANGENT_COUNT> BuildTangentTable()
{
    std::array<int32_t, TANGENT_COUNT> table{};
    for (int32_t k = 0; k <= TANGENT_LAST; ++k) {
        const TrigSeries::Wide sine = TrigSeries::SineQ62(k);
        const TrigSeries::Wide cosine = TrigSeries::CosineQ62(k);
        // The sine is scaled up before the division so that the quotient comes out in Q23. The
        // quotient is cut, not rounded.
        table[k] = static_cast<int32_t>((sine << FIXED_SHIFT) / cosine);
    }
    // Entry 1800, for 30 degrees, is fixed by hand in place of the quotient, as in the sine table.
    table[1800] = 4843164;
    // One below 1.0 is also the largest ratio ArctanBelowOne can form, since a smaller leg over a
    // larger one is cut below 1.0. Legs of INT32_MAX - 1 and INT32_MAX give just this value, and
    // so exactly 45 degrees.
    table[TANGENT_LAST] = FIXED_ONE - 1;
    return table;
}

constexpr std::array<int32_t, TANGENT_COUNT> TANGENT_TABLE = BuildTangentTable();
constexpr auto kTangentIndex = BuildBucketIndex(TANGENT_TABLE, TANGENT_COUNT);

// Negates in unsigned arithmetic, so INT32_MIN gives 2^31 without overflow. The results must stay
// unsigned, as that value does not fit in int32_t.
uint32_t LegMagnitude(int32_t v)
{
    return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

// Needs smaller to be strictly less than larger, which also keeps the divisor from being 0. The
// shifted leg is below 2^54, well within 64 bits.
int32_t ArctanBelowOne(uint32_t smaller, uint32_t larger)
{
    const int64_t ratio = static_cast<int64_t>((uint64_t{smaller} << FIXED_SHIFT) / larger);
    return static_cast<int32_t>(Lookup(ratio, kTangentIndex, TANGENT_COUNT));
}

// Works from the ratio of the legs, so the answer lies between -90 and 90 degrees and opposite
// directions share one angle; FullArctan and the callers sort out the direction.
int32_t Int_arctan(int32_t opp, int32_t adj)
{
    // An adj of 0 counts as having the sign of opp, so straight down gives +90 degrees, the same
    // as straight up. FullArctan undoes this for its callers.
    const bool adjNegative = adj < 0 || (adj == 0 && opp < 0);
    const bool oppNegative = opp < 0;
    const uint32_t o = LegMagnitude(opp);
    const uint32_t a = LegMagnitude(adj);
    // Equal legs keep this value without a lookup. That includes two zero legs, so an arctangent
    // of nothing over nothing is 45 degrees.
    int32_t angle = ANGLE_EIGHTH;
    // The table covers ratios below 1.0, so the smaller leg always goes on top. When opp is the
    // larger, the angle found is the one at the other corner, and its complement is the answer.
    if (o < a)
        angle = ArctanBelowOne(o, a);
    else if (a < o)
        angle = ANGLE_RIGHT - ArctanBelowOne(a, o);
    return adjNegative != oppNegative ? -angle : angle;
}

int32_t Table_Inverse(int32_t value, const int32_t* table, int16_t count)
{
    // Without a table or with fewer than two entries there is no cell to search or interpolate in,
    // so the answer is 0.
    if (table == nullptr || count < 2)
        return 0;
    // The plain search is used here because a caller's table has no bucket index.
    const int64_t position = Bisect(value, table, count);
    return static_cast<int32_t>(position < INT32_MIN ? INT32_MIN
                                : position > INT32_MAX ? INT32_MAX
                                                       : position);
}

// ------------------------------------------------------------- NavMath

constexpr const char* SOURCE_NAME = "NAVMATH";
// The length of the trial step that the two conversions between bearing and real angle take; it is
// in the same units as latitude and longitude.
constexpr int32_t PROBE_STEP = 100000;
// The two users treat the limit itself differently: Get_Vector goes planar strictly below it,
// Get_LatLonPoint_From_Vector also at it.
constexpr int32_t PLANAR_LIMIT = 10 * RANGE_PER_NM;

// As a default argument, __builtin_LINE gives the line of the call, so a report names the place in
// this file where Mul was used. WithoutLine takes that number out before reports are compared.
// Checking is on, so an overflow is reported and the wrapped product is used.
int32_t Mul(int32_t a, int32_t b, int32_t line = __builtin_LINE())
{
    return LongMulLong(a, b, true, SOURCE_NAME, line);
}

int32_t Div(int32_t a, int32_t b, int32_t line = __builtin_LINE())
{
    return LongDivLong_TableShiftLeft(a, b, true, SOURCE_NAME, line);
}

// Adds in 64 bits and then narrows, so a sum out of range wraps and never is a signed overflow.
// Minus does the same.
int32_t Plus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(int64_t{a} + b);
}

int32_t Minus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(int64_t{a} - b);
}

// The shift rounds down and not toward zero: -3 gives -2, where dividing by 2 would give -1.
int32_t Half(int32_t v)
{
    return v >> 1;
}

// Takes off or adds a single turn, enough for the difference of two longitudes in the world: 170
// less -170 is 340 degrees, which becomes -20. Exactly 180 either way is left as it is.
int32_t WrapLongitude(int32_t lon)
{
    if (lon > ANGLE_HALF)
        return lon - ANGLE_FULL;
    if (lon < -ANGLE_HALF)
        return lon + ANGLE_FULL;
    return lon;
}

// The sum is made in 64 bits and brought to 0 up to but not including ANGLE_FULL. With a delta of
// 0 it just folds the angle.
int32_t TurnBy(int32_t angle, int32_t delta)
{
    int64_t sum = (int64_t{angle} + delta) % ANGLE_FULL;
    if (sum < 0)
        sum += ANGLE_FULL;
    return static_cast<int32_t>(sum);
}

// Extends Int_arctan to the whole circle by the signs of the legs. For opp 1 and adj -1 the
// principal angle is -45 degrees, and half a turn more gives 135.
int32_t FullArctan(int32_t opp, int32_t adj)
{
    const int32_t principal = Int_arctan(opp, adj);
    if (adj < 0)
        return opp >= 0 ? principal + ANGLE_HALF : principal - ANGLE_HALF;
    // Int_arctan answers +90 degrees for straight down, so the sign is turned to give -90.
    if (adj == 0 && opp < 0)
        return -principal;
    return principal;
}

// A point within the poles passes unchanged. One beyond them is replaced by the crossing of the
// leg with the world's rectangle, which is why the starting point is needed as well.
LatLonPoint ClipAtPole(LatLonPoint from, LatLonPoint to)
{
    if (to.lat <= ANGLE_RIGHT && to.lat >= -ANGLE_RIGHT)
        return to;
    return Geometry::Segment_Rect_Crossing_Point(LatLonRect::World(), from, to);
}

// The planar methods find the bearing from a ratio, which cannot tell a direction from its
// opposite; a negative range marks that case, and half a turn puts it right.
NavVector FinishPlanar(int32_t range, int32_t bearing)
{
    if (range < 0) {
        bearing += ANGLE_HALF;
        range = static_cast<int32_t>(-int64_t{range});
    }
    // Each planar range gets 1 added, so it is 1 even between identical points. For those
    // Bearing_Planar has a bearing of 45 degrees, from the arctangent of two zero legs.
    return {Plus(range, 1), bearing};
}

// The spherical law of cosines: the product of the latitudes' sines, plus that of their cosines
// times the cosine of the longitude difference. No wrapping is needed, as a cosine ignores whole
// turns. Near zero range the cosine hardly changes, so short ranges come out coarse.
int32_t Range_GreatCircle(LatLonPoint from, LatLonPoint to)
{
    const int32_t cosRange =
        Mul(Int_sin(to.lat), Int_sin(from.lat)) +
        Mul(Mul(Int_cos(to.lat), Int_cos(from.lat)), Int_cos(Minus(to.lon, from.lon)));
    return Int_arccos(cosRange);
}

// Uses the sine rule: the sine of the bearing is the sine of the longitude difference times the
// cosine of the target's latitude, over the sine of the range. The range is taken as given and has
// to belong to the two points.
int32_t Bearing_GreatCircle(LatLonPoint from, LatLonPoint to, int32_t range)
{
    if (range == 0)
        return 0;
    const int32_t dlat = Minus(to.lat, from.lat);
    const int32_t dlon = Minus(to.lon, from.lon);
    // On one meridian the answer is due north or due south. Equal latitudes count as south here.
    if (dlon == 0)
        return dlat <= 0 ? ANGLE_HALF : 0;
    const int32_t sinRange = Int_sin(range);
    // The sine is 0 at a range of half a turn, between opposite points of the globe, where no
    // single bearing exists. It is reported and answered with 0 before the division can meet it.
    if (sinRange == 0) {
        FatalError("NavMath::Bearing_GreatCircle: sinrange == 0");
        return 0;
    }
    // An arcsine covers just the northern half, -90 to 90 degrees. The variable is 64-bit because
    // the arcsine of a ratio past 1.0 can be as large as INT32_MAX, and the next steps add to it.
    int64_t bearing = Int_arcsin(Div(Mul(Int_sin(dlon), Int_cos(to.lat)), sinRange));
    // A target to the south is mirrored into the southern half: 60 degrees to the east becomes
    // 120, and -60 to the west becomes -120, which the fold below turns into 240.
    if (dlat < 0)
        bearing = dlon > 0 ? ANGLE_HALF - bearing : -ANGLE_HALF - bearing;
    if (bearing < 0)
        bearing += ANGLE_FULL;
    return static_cast<int32_t>(bearing);
}

NavVector Bearing_Planar(LatLonPoint from, LatLonPoint to)
{
    const int32_t dlat = Minus(to.lat, from.lat);
    // The wrapped difference makes the leg take the short way round the 180-degree meridian.
    const int32_t dlon = WrapLongitude(Minus(to.lon, from.lon));
    int32_t bearing;
    int32_t range;
    // Due east or west the bearing's cosine is 0, so the range cannot come from dlat and is taken
    // from the longitude difference, shrunk by the latitude. To the west it is negative, and
    // FinishPlanar turns the bearing from 90 to 270 degrees.
    if (dlat == 0) {
        bearing = ANGLE_RIGHT - Int_arctan(dlat, dlon);
        range = Mul(Int_cos(from.lat), dlon);
    } else if (dlon == 0) {
        bearing = ANGLE_RIGHT - Int_arctan(dlat, dlon);
        range = dlat;
    } else {
        // The longitude difference is scaled by the cosine of the middle latitude, which stands
        // for the whole leg; that is close enough when the leg is short.
        const int32_t east = Mul(dlon, Int_cos(Half(Plus(from.lat, to.lat))));
        bearing = ANGLE_RIGHT - Int_arctan(dlat, east);
        const int32_t cosBearing = Int_cos(bearing);
        // When the target lies to the south-west, dlat is negative and the bearing found points
        // north-east, so the quotient is negative and FinishPlanar turns it round. A cosine of 0
        // would divide by zero, so dlat is used as it is.
        range = cosBearing != 0 ? Div(dlat, cosBearing) : dlat;
    }
    return FinishPlanar(range, bearing);
}

NavVector Get_Vector(LatLonPoint from, LatLonPoint to)
{
    const int32_t range = Range_GreatCircle(from, to);
    // The great-circle range serves only to choose the method here; the planar method works out
    // its own.
    if (range < PLANAR_LIMIT)
        return Bearing_Planar(from, to);
    return {range, Bearing_GreatCircle(from, to, range)};
}

// Unlike Get_Vector this keeps to the great circle at short ranges, so its coarse short ranges are
// returned as they are.
NavVector Vector_GreatCircle(LatLonPoint from, LatLonPoint to)
{
    const int32_t range = Range_GreatCircle(from, to);
    return {range, Bearing_GreatCircle(from, to, range)};
}

// Neither wraps the longitude nor clips at a pole; Get_LatLonPoint_From_Vector does both
// afterwards.
LatLonPoint Get_LatLonPoint_From_Linear_Vector(LatLonPoint from, int32_t range, int32_t bearing)
{
    if (range == 0)
        return from;
    const int32_t dlat = Mul(range, Int_cos(bearing));
    // The leg's east part is turned into longitude at the latitude half way along, matching the
    // middle latitude in Bearing_Planar.
    const int32_t cosMidLat = Int_cos(Plus(from.lat, Half(dlat)));
    const int32_t east = Mul(range, Int_sin(bearing));
    const int32_t dlon = cosMidLat != 0 ? Div(east, cosMidLat) : east;
    return {Plus(from.lat, dlat), Plus(from.lon, dlon)};
}

LatLonPoint Get_LatLonPoint_GreatCircle(LatLonPoint from, int32_t range, int32_t bearing)
{
    if (range == 0)
        return from;
    const int32_t sinRange = Int_sin(range);
    const int32_t cosRange = Int_cos(range);
    const int32_t sinLat = Int_sin(from.lat);
    const int32_t cosLat = Int_cos(from.lat);
    const int32_t north = Mul(sinRange, Int_cos(bearing));
    // The sine of the new latitude is the sine of the old times the range's cosine, plus the
    // cosine of the old times the northward part of the range's sine.
    const int32_t lat = Int_arcsin(Mul(sinLat, cosRange) + Mul(cosLat, north));
    // The longitude change can pass 90 degrees, so the signs of both legs are needed. From
    // latitude 80 a range of 20 degrees due north crosses the pole: opp is 0 and adj negative,
    // which gives 180 degrees.
    const int32_t dlon = FullArctan(Mul(sinRange, Int_sin(bearing)),
                                    Mul(cosLat, cosRange) - Mul(sinLat, north));
    return {lat, Plus(from.lon, dlon)};
}

LatLonPoint Get_LatLonPoint_From_Vector(LatLonPoint from, int32_t range, int32_t bearing)
{
    // Negative ranges are below the limit too, so they take the planar method whatever their size.
    LatLonPoint to = range <= PLANAR_LIMIT ? Get_LatLonPoint_From_Linear_Vector(from, range, bearing)
                                           : Get_LatLonPoint_GreatCircle(from, range, bearing);
    // The longitude is wrapped before clipping, so the crossing is worked out with the wrapped end
    // point.
    to.lon = WrapLongitude(to.lon);
    return ClipAtPole(from, to);
}

// Treats latitude and longitude as a square grid, with no cosine for the latitude: at 60 degrees
// north a step due east moves the full distance in longitude, which is about half that on the
// ground. The angle is therefore a grid bearing, not a real one.
LatLonPoint Offset_Flat(LatLonPoint from, int32_t distance, int32_t angle)
{
    const LatLonPoint to(Plus(from.lat, Mul(distance, Int_cos(angle))),
                         WrapLongitude(Plus(from.lon, Mul(distance, Int_sin(angle)))));
    return ClipAtPole(from, to);
}

NavVector Vector_Flat(LatLonPoint from, LatLonPoint to)
{
    const int32_t dlat = Minus(to.lat, from.lat);
    const int32_t dlon = WrapLongitude(Minus(to.lon, from.lon));
    const int32_t angle = Int_arctan(dlat, dlon);
    const int32_t sinAngle = Int_sin(angle);
    // The range comes from the latitude difference over the angle's sine. Due east or west that
    // sine is 0 and the longitude difference is the range, negative to the west, which
    // FinishPlanar corrects.
    const int32_t range = sinAngle != 0 ? Div(dlat, sinAngle) : dlon;
    return FinishPlanar(range, ANGLE_RIGHT - angle);
}

int32_t Scale_By_Cos_Lat(LatLonPoint at, int32_t value)
{
    return Mul(value, Int_cos(at.lat));
}

// Steps a short way along the grid bearing, shrinks the eastward part by the cosine of the
// latitude reached, and takes the angle of what remains. At 60 degrees north a bearing of 45 gives
// roughly 26 degrees, since the eastward part is about halved.
int32_t Get_Real_Angle_From_Bearing(LatLonPoint at, int32_t bearing)
{
    // Taking 1 off before the remainder and adding it after folds into 1 to ANGLE_FULL, so two
    // whole turns become ANGLE_FULL and not 0. Negative bearings fold to 0 and up instead.
    if (bearing > ANGLE_FULL)
        bearing = (bearing - 1) % ANGLE_FULL + 1;
    else if (bearing < 0)
        bearing = TurnBy(bearing, 0);
    if (bearing == 0)
        return 0;
    const LatLonPoint probe = Offset_Flat(at, PROBE_STEP, bearing);
    // The size of the eastward part is taken without its sign, and the sign is then set from the
    // bearing, since bearings past half a turn point west.
    int32_t east = Scale_By_Cos_Lat(probe, LongAbs(WrapLongitude(Minus(probe.lon, at.lon))));
    if (bearing > ANGLE_HALF)
        east = -east;
    const int32_t north = Minus(probe.lat, at.lat);
    const int32_t angle = Int_arctan(north, east);
    // The arctangent is measured from due east or due west, so it is subtracted from 90 or 270
    // degrees. Equal steps north and west give -45, and so 315 degrees.
    if (east < 0)
        return ANGLE_THREE_QUARTERS - angle;
    if (east > 0)
        return ANGLE_RIGHT - angle;
    return north < 0 ? ANGLE_HALF : 0;
}

// Reverses the conversion above: it steps along the real angle, stretches the eastward part into
// longitude, and reads the grid bearing with Vector_Flat. The cosine is taken at the latitude
// reached, as it is there, so that the two undo each other.
int32_t Get_Bearing_From_Real_Angle(LatLonPoint at, int32_t realAngle)
{
    const int32_t east = Mul(PROBE_STEP, Int_sin(realAngle));
    const int32_t north = Mul(PROBE_STEP, Int_cos(realAngle));
    const int32_t lat = Plus(at.lat, north);
    const int32_t cosLat = Int_cos(lat);
    const int32_t dlon = cosLat != 0 ? Div(east, cosLat) : east;
    return Vector_Flat(at, LatLonPoint(lat, Plus(at.lon, dlon))).bearing;
}

int32_t Add_Real_Angle(LatLonPoint at, int32_t bearing, int32_t delta)
{
    // The delta is added between the two conversions, because a turn on the ground is a different
    // amount on the grid, depending on the latitude and the direction.
    return Get_Bearing_From_Real_Angle(at, TurnBy(Get_Real_Angle_From_Bearing(at, bearing), delta));
}

int32_t Real_Angle_Between(LatLonPoint at, int32_t bearing1, int32_t bearing2)
{
    if (bearing1 == bearing2)
        return 0;
    // The difference keeps its sign and is not folded: from a real angle of 350 degrees to one of
    // 10 it is -340.
    return Get_Real_Angle_From_Bearing(at, bearing2) - Get_Real_Angle_From_Bearing(at, bearing1);
}

}  // namespace reference

// ======================================================================
// Comparing the live functions with the reference.
// ======================================================================

// A report's text without the line number it names: the line of a call in a
// rewritten source cannot stay what it was.
std::string WithoutLine(const std::string& text)
{
    // Cuts out the digits right after the mark, so "at line # 42" and "at line # 57" both become
    // "at line # ". The rest, the source name included, is still compared.
    const std::string mark = "at line # ";
    const std::size_t at = text.find(mark);
    if (at == std::string::npos)
        return text;
    std::size_t end = at + mark.size();
    // The minus sign is accepted because the line is printed as a signed number.
    while (end < text.size() && (text[end] == '-' || (text[end] >= '0' && text[end] <= '9')))
        ++end;
    return text.substr(0, at + mark.size()) + text.substr(end);
}

std::vector<std::string> WithoutLines(const std::vector<std::string>& texts)
{
    std::vector<std::string> out;
    for (const std::string& t : texts)
        out.push_back(WithoutLine(t));
    return out;
}

// One overload for each type that Check is given as an argument or gets as an answer; a comparison
// with a new type needs its own overload here.
std::string Describe(int32_t v) { return std::to_string(v); }
std::string Describe(LatLonPoint p) { return "(" + std::to_string(p.lat) + ", " + std::to_string(p.lon) + ")"; }
std::string Describe(NavVector v) { return "{" + std::to_string(v.range) + ", " + std::to_string(v.bearing) + "}"; }
std::string Describe(const int32_t*) { return "table"; }   // Table_Inverse's: the address says nothing
std::string Describe(std::pair<int32_t, int32_t> p) { return "<" + std::to_string(p.first) + ", " + std::to_string(p.second) + ">"; }

// Joins the arguments with commas, 5 and 7 becoming "5, 7", so that a failure message reads like
// the call that caused it.
template <typename First, typename... Rest>
std::string DescribeAll(const First& first, const Rest&... rest)
{
    std::string text = Describe(first);
    ((text += ", " + Describe(rest)), ...);
    return text;
}

// Runs a live function and its reference on the same arguments, and keeps
// the first differences in answer or in report. The reports of both go to
// the test's one capture (captures do not nest), and are compared only
// after calls that made one, so that the sweeps stay fast.
class Comparison {
public:
    // Holds the capture by reference, so the capture must be declared before the comparison and
    // outlive it. Several comparisons in one test can share it.
    Comparison(std::string name, ReportCapture& capture) : name_(std::move(name)), capture_(capture) {}

    template <typename Live, typename Reference, typename... Args>
    void Check(Live live, Reference ref, Args... args)
    {
        ++calls_;
        // The live function has to run first: what the capture gains up to the next count is its
        // share, and whatever comes after belongs to the reference.
        const std::size_t before = capture_.fatals.size();
        const auto got = live(args...);
        const std::size_t liveReports = capture_.fatals.size() - before;
        const auto want = ref(args...);
        // The second condition catches a reference that reported while the live function stayed
        // silent, which is a difference too.
        if (liveReports != 0 || capture_.fatals.size() != before) {
            const std::vector<std::string> all(capture_.fatals.begin() + static_cast<std::ptrdiff_t>(before),
                                               capture_.fatals.end());
            const std::vector<std::string> gotReports(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(liveReports));
            const std::vector<std::string> wantReports(all.begin() + static_cast<std::ptrdiff_t>(liveReports), all.end());
            ++reported_;
            if (WithoutLines(gotReports) != WithoutLines(wantReports))
                Note(DescribeAll(args...), "reports differ: " + std::to_string(gotReports.size()) +
                                               " against " + std::to_string(wantReports.size()) +
                                               (gotReports.empty() ? "" : ", first " + gotReports[0]) +
                                               (wantReports.empty() ? "" : ", reference " + wantReports[0]));
            // The capture is emptied once the texts have been copied, so it does not grow over
            // millions of calls and no report is counted again by the next one.
            capture_.Clear();
        }
        // Answers are compared even when the reports already differed, so one call can add two
        // mismatches.
        if (!(got == want))
            Note(DescribeAll(args...), Describe(got) + " against reference " + Describe(want));
    }

    // Expects no difference, and names the first few.
    void Expect() const
    {
        EXPECT_EQ(mismatches_, 0u) << name_ << ": " << mismatches_ << " of " << calls_
                                   << " calls differ" << firstFew_;
        // A sweep that never ran would otherwise pass with no differences.
        EXPECT_GT(calls_, 0u);
    }

    // Counts the calls in which either side reported, not the reports. A test uses it to show that
    // its inputs did reach the reporting paths.
    std::size_t Reported() const { return reported_; }

private:
    void Note(const std::string& args, const std::string& what)
    {
        // All differences are counted but only the first five are written out, which keeps the
        // message short when a whole sweep fails.
        if (++mismatches_ <= 5)
            firstFew_ += "\n  " + name_ + "(" + args + "): " + what;
    }

    std::string name_;
    ReportCapture& capture_;
    std::size_t calls_ = 0;
    std::size_t mismatches_ = 0;
    std::size_t reported_ = 0;
    std::string firstFew_;
};

// Random inputs from a fixed seed. Values are drawn at every scale: a random
// width of up to 31 bits, then a random value of that width and sign.
class Draws {
public:
    // The generator's sequence is fixed by the C++ standard, so the same seed gives the same
    // numbers in each run and a failure can be repeated.
    explicit Draws(uint64_t seed) : random_(seed) {}

    int32_t Any() { return static_cast<int32_t>(random_()); }

    // lowest to highest, both included.
    int32_t Between(int64_t lowest, int64_t highest)
    {
        // The 1 makes both ends reachable: -3 to 3 has a span of 7. The arithmetic is 64-bit so
        // that limits such as two turns either way, or the full 32-bit range, do not overflow.
        const uint64_t span = static_cast<uint64_t>(highest - lowest) + 1;
        return static_cast<int32_t>(lowest + static_cast<int64_t>(random_() % span));
    }

    // Any sign and any size, small ones as often as large ones.
    int32_t AnyScale()
    {
        // The width runs from 0 bits, which gives 0, to 31, which reaches INT32_MAX. INT32_MIN is
        // never drawn, so the negation is harmless, and the tests add that value by hand.
        const int bits = static_cast<int>(random_() % 32);
        const int32_t v = static_cast<int32_t>(random_() & ((uint64_t{1} << bits) - 1));
        return (random_() & 1) != 0 ? -v : v;
    }

    // A position anywhere on the world, poles and the 180-degree meridian included.
    LatLonPoint Position() { return {Between(-ANGLE_RIGHT, ANGLE_RIGHT), Between(-ANGLE_HALF, ANGLE_HALF)}; }

    // A position within about span of `from` either way in each coordinate,
    // the offset drawn at every scale up to span.
    LatLonPoint Near(LatLonPoint from, int32_t span)
    {
        // The width is at most 30 bits, and span limits what it allows. The sums are made in 64
        // bits and narrowed, so an offset past the end of the 32-bit range wraps round.
        const int bits = static_cast<int>(random_() % 31);
        const int32_t limit = static_cast<int32_t>(std::min<int64_t>(span, int64_t{1} << bits));
        return {static_cast<int32_t>(int64_t{from.lat} + Between(-limit, limit)),
                static_cast<int32_t>(int64_t{from.lon} + Between(-limit, limit))};
    }

private:
    std::mt19937_64 random_;
};

constexpr int32_t DEG = ANGLE_PER_DEGREE;
constexpr int32_t MIN = ANGLE_PER_MINUTE;

// The offsets around a table cell's edge that the sweeps try.
constexpr std::array<int32_t, 7> EDGE_OFFSETS = {-2, -1, 0, 1, 2, MIN / 2, MIN - 1};

// Live wrappers, so that the comparisons take them as values.
const auto liveSin = [](int32_t a) { return Sine::Int_sin(a); };
const auto liveCos = [](int32_t a) { return Sine::Int_cos(a); };
const auto liveArcsin = [](int32_t x) { return Sine::Int_arcsin(x); };
const auto liveArccos = [](int32_t x) { return Sine::Int_arccos(x); };
const auto liveArctan = [](int32_t o, int32_t a) { return Tangent::Int_arctan(o, a); };
const auto refSin = [](int32_t a) { return reference::Int_sin(a); };
const auto refCos = [](int32_t a) { return reference::Int_cos(a); };
const auto refArcsin = [](int32_t x) { return reference::Int_arcsin(x); };
const auto refArccos = [](int32_t x) { return reference::Int_arccos(x); };
const auto refArctan = [](int32_t o, int32_t a) { return reference::Int_arctan(o, a); };
const auto liveVector = [](LatLonPoint f, LatLonPoint t) { return NavMath::Get_Vector(f, t); };
const auto refVector = [](LatLonPoint f, LatLonPoint t) { return reference::Get_Vector(f, t); };
const auto livePoint = [](LatLonPoint f, int32_t r, int32_t b) { return NavMath::Get_LatLonPoint_From_Vector(f, r, b); };
const auto refPoint = [](LatLonPoint f, int32_t r, int32_t b) { return reference::Get_LatLonPoint_From_Vector(f, r, b); };

}  // namespace

TEST(NavMathReference, TablesAreTheReferenceTables)
{
    // The loop covers the extra entry after 90 degrees as well. ASSERT stops at the first wrong
    // entry, since a shifted table would otherwise give thousands of failures.
    for (std::size_t k = 0; k < reference::SINE_TABLE.size(); ++k)
        ASSERT_EQ(Sine::SINE_TABLE[k], reference::SINE_TABLE[k]) << "sine entry " << k;
    for (std::size_t k = 0; k < reference::TANGENT_TABLE.size(); ++k)
        ASSERT_EQ(Tangent::TANGENT_TABLE[k], reference::TANGENT_TABLE[k]) << "tangent entry " << k;
}

TEST(NavMathReference, LongMathMultiplyAndDivide)
{
    ReportCapture capture;
    Comparison mul("LongMulLong", capture), mulQuiet("LongMulLong unchecked", capture), div("LongDivLong_TableShiftLeft", capture),
        divQuiet("LongDivLong_TableShiftLeft unchecked", capture), abs("LongAbs", capture);
    const auto liveMul = [](int32_t a, int32_t b) { return LongMath::LongMulLong(a, b, true, "TEST", 7); };
    const auto refMul = [](int32_t a, int32_t b) { return reference::LongMulLong(a, b, true, "TEST", 7); };
    // The unchecked form is compared separately because its overflow path is silent and gives
    // another answer than the checked one.
    const auto liveMulQuiet = [](int32_t a, int32_t b) { return LongMath::LongMulLong(a, b, false, "TEST", 7); };
    const auto refMulQuiet = [](int32_t a, int32_t b) { return reference::LongMulLong(a, b, false, "TEST", 7); };
    const auto liveDiv = [](int32_t a, int32_t b) { return LongMath::LongDivLong_TableShiftLeft(a, b, true, "TEST", 7); };
    const auto refDiv = [](int32_t a, int32_t b) { return reference::LongDivLong_TableShiftLeft(a, b, true, "TEST", 7); };
    const auto liveDivQuiet = [](int32_t a, int32_t b) { return LongMath::LongDivLong_TableShiftLeft(a, b, false, "TEST", 7); };
    const auto refDivQuiet = [](int32_t a, int32_t b) { return reference::LongDivLong_TableShiftLeft(a, b, false, "TEST", 7); };
    const auto check = [&](int32_t a, int32_t b) {
        mul.Check(liveMul, refMul, a, b);
        mulQuiet.Check(liveMulQuiet, refMulQuiet, a, b);
        div.Check(liveDiv, refDiv, a, b);
        divQuiet.Check(liveDivQuiet, refDivQuiet, a, b);
    };
    const int32_t edges[] = {0, 1, -1, 2, -2, FIXED_ONE, -FIXED_ONE, FIXED_ONE - 1, FIXED_HALF,
                             LongMath::OVERFLOW_VALUE, 255, 256, -256, 65535, 65536, -65536,
                             INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, 1 << 30, -(1 << 30)};
    for (int32_t a : edges) {
        abs.Check([](int32_t v) { return LongMath::LongAbs(v); }, [](int32_t v) { return reference::LongAbs(v); }, a);
        // All pairs are tried, so each value also meets 0 as a divisor and INT32_MIN on either
        // side.
        for (int32_t b : edges)
            check(a, b);
    }
    Draws draws(11);
    for (int i = 0; i < 1'000'000 / SWEEP_DIVISOR; ++i) {
        // C++ leaves open which of the two draws is made first, but Check receives finished
        // values, so both sides still see the same pair.
        check(draws.AnyScale(), draws.AnyScale());
        abs.Check([](int32_t v) { return LongMath::LongAbs(v); }, [](int32_t v) { return reference::LongAbs(v); },
                  draws.AnyScale());
    }
    for (Comparison* c : {&mul, &mulQuiet, &div, &divQuiet, &abs})
        c->Expect();
    EXPECT_GT(mul.Reported(), 0u);   // the overflow reports were compared too
    EXPECT_GT(div.Reported(), 0u);
}

TEST(NavMathReference, SineAndCosineOverEveryCell)
{
    ReportCapture capture;
    Comparison sin("Int_sin", capture), cos("Int_cos", capture);
    // Every arc-minute of two turns either way, at and around its edge.
    for (int64_t k = -4 * 21600; k <= 4 * 21600; ++k)
        for (int32_t offset : EDGE_OFFSETS) {
            // The offsets place the angle just before and after the cell's edge, on it, in the
            // middle of the cell, and on the last unit before the next edge.
            const int32_t angle = static_cast<int32_t>(k * MIN + offset);
            sin.Check(liveSin, refSin, angle);
            cos.Check(liveCos, refCos, angle);
        }
    // The ends of the 32-bit range, whose folds lose whole turns.
    for (int32_t angle : {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1, INT32_MAX - ANGLE_RIGHT,
                          INT32_MAX - ANGLE_RIGHT + 1, INT32_MIN + ANGLE_RIGHT}) {
        // INT32_MAX - ANGLE_RIGHT is the last angle whose sum with a quarter turn still fits in 32
        // bits, and the one after it the first that does not, so a cosine that adds in 32 bits
        // would fail here.
        sin.Check(liveSin, refSin, angle);
        cos.Check(liveCos, refCos, angle);
    }
    Draws draws(12);
    for (int i = 0; i < 2'000'000 / SWEEP_DIVISOR; ++i) {
        const int32_t any = draws.Any();
        // A draw over the whole 32-bit range seldom falls within the first turns, so these are
        // drawn separately.
        const int32_t turn = draws.Between(-2 * int64_t{ANGLE_FULL}, 2 * int64_t{ANGLE_FULL});
        sin.Check(liveSin, refSin, any);
        cos.Check(liveCos, refCos, any);
        sin.Check(liveSin, refSin, turn);
        cos.Check(liveCos, refCos, turn);
    }
    sin.Expect();
    cos.Expect();
}

TEST(NavMathReference, SineAndCosineAtOnceAsEachAlone)
{
    // Int_sincos folds the angle once for both: angles within a turn either
    // way (each fold's branch) at an odd stride, so that every fraction of a
    // cell comes up, sixteen times as wide in the unoptimised builds; then
    // the cells' edges and random angles of any size against the references.
    int64_t differ = 0;
    int64_t first = 0;
    // Setting the lowest bit keeps the stride odd for either divisor: 17 in the optimised builds,
    // and 272 made into 273 in the others.
    const int64_t stride = (17 * SWEEP_DIVISOR) | 1;
    for (int64_t angle = -int64_t{ANGLE_FULL} + 1; angle < ANGLE_FULL; angle += stride) {
        const auto a = static_cast<int32_t>(angle);
        const Sine::SineAndCosine both = Sine::Int_sincos(a);
        // Compares live code with live code, without a Comparison, because this loop makes a great
        // many calls. The references come in below, so a fault shared by both live forms is still
        // found.
        if (both.sin != Sine::Int_sin(a) || both.cos != Sine::Int_cos(a)) {
            if (differ++ == 0)
                first = angle;
        }
    }
    EXPECT_EQ(differ, 0) << "first at angle " << first;

    ReportCapture capture;
    Comparison sin("Int_sincos sine", capture), cos("Int_sincos cosine", capture);
    // Each wrapper keeps one half of the pair, so the sine and the cosine are each held against
    // their own reference.
    const auto liveSinOfBoth = [](int32_t a) { return Sine::Int_sincos(a).sin; };
    const auto liveCosOfBoth = [](int32_t a) { return Sine::Int_sincos(a).cos; };
    for (int64_t k = -4 * 21600; k <= 4 * 21600; ++k)
        for (int32_t offset : EDGE_OFFSETS) {
            const int32_t angle = static_cast<int32_t>(k * MIN + offset);
            sin.Check(liveSinOfBoth, refSin, angle);
            cos.Check(liveCosOfBoth, refCos, angle);
        }
    for (int32_t angle : {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1, -ANGLE_FULL, ANGLE_FULL,
                          -ANGLE_HALF, ANGLE_HALF, -ANGLE_RIGHT, ANGLE_RIGHT, ANGLE_THREE_QUARTERS}) {
        sin.Check(liveSinOfBoth, refSin, angle);
        cos.Check(liveCosOfBoth, refCos, angle);
    }
    Draws draws(19);
    for (int i = 0; i < 1'000'000 / SWEEP_DIVISOR; ++i) {
        const int32_t any = draws.Any();
        sin.Check(liveSinOfBoth, refSin, any);
        cos.Check(liveCosOfBoth, refCos, any);
    }
    sin.Expect();
    cos.Expect();
}

TEST(NavMathReference, SineAndCosineOfLatitudesAsTableReads)
{
    // The folds that latitudes, and angles known to lie within 90 degrees
    // either side, skip; and the cosine of 90 degrees less such an angle,
    // which is its sine.
    ReportCapture capture;
    Comparison sin("SineWithinRight", capture), cos("CosineWithinRight", capture),
        complement("SineWithinRight against the cosine of its complement", capture);
    const auto liveSinRight = [](int32_t a) { return Sine::SineWithinRight(a); };
    const auto liveCosRight = [](int32_t a) { return Sine::CosineWithinRight(a); };
    // For angles within 90 degrees either side the complement lies between 0 and 180 degrees, so
    // the subtraction cannot overflow.
    const auto refComplement = [](int32_t a) { return reference::Int_cos(ANGLE_RIGHT - a); };
    const auto check = [&](int32_t angle) {
        sin.Check(liveSinRight, refSin, angle);
        cos.Check(liveCosRight, refCos, angle);
        complement.Check(liveSinRight, refComplement, angle);
    };
    for (int32_t k = -90 * 60; k <= 90 * 60; ++k)
        for (int32_t offset : EDGE_OFFSETS) {
            const int32_t angle = k * MIN + offset;
            // At the first and last arc-minute some offsets step outside 90 degrees, where these
            // functions, which do no folding, are not meant to be called.
            if (angle >= -ANGLE_RIGHT && angle <= ANGLE_RIGHT)
                check(angle);
        }
    Draws draws(19);
    for (int i = 0; i < 1'000'000 / SWEEP_DIVISOR; ++i)
        check(draws.Between(-ANGLE_RIGHT, ANGLE_RIGHT));
    sin.Expect();
    cos.Expect();
    complement.Expect();
}

TEST(NavMathReference, ArcsineAndArccosineOverEveryValue)
{
    ReportCapture capture;
    Comparison arcsin("Int_arcsin", capture), arccos("Int_arccos", capture),
        withSine("ArccosWithSine", capture);
    const auto liveWithSine = [](int32_t x) {
        const Sine::AngleAndSine got = Sine::ArccosWithSine(x);
        // The two results are packed into a pair because that type has both an equality and a
        // Describe overload, so one Check covers the angle and its sine.
        return std::pair(got.angle, got.sine);
    };
    const auto refWithSine = [](int32_t x) {
        const int32_t angle = reference::Int_arccos(x);
        // The expected sine is taken of the arccosine as returned, after it was held within range,
        // and not worked out from x directly.
        return std::pair(angle, reference::Int_sin(angle));
    };
    const auto check = [&](int32_t x) {
        arcsin.Check(liveArcsin, refArcsin, x);
        arccos.Check(liveArccos, refArccos, x);
        withSine.Check(liveWithSine, refWithSine, x);
    };
    // Every Q23 value from -1.0 to 1.0 and a little past (every sixteenth in
    // the unoptimised builds), then every table entry and its neighbours.
    constexpr int32_t PAST = 1 << 16;
    // The range goes 65536 past 1.0 on both sides, which crosses from the bucketed lookup, ending
    // 4096 past it, to the full search.
    for (int32_t x = -FIXED_ONE - PAST; x <= FIXED_ONE + PAST; x += SWEEP_DIVISOR)
        check(x);
    for (int32_t entry : reference::SINE_TABLE)
        for (int32_t offset : {-2, -1, 0, 1, 2}) {
            // These repeat values from the sweep above in the optimised builds, but with a step of
            // 16 that sweep misses most table entries, where one cell gives way to the next.
            check(entry + offset);
            check(-entry - offset);
        }
    // Far past 1.0, where the answers extrapolate and are held at the limits.
    for (int32_t x : {INT32_MAX, INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, 1 << 30, -(1 << 30)})
        check(x);
    Draws draws(13);
    for (int i = 0; i < 2'000'000 / SWEEP_DIVISOR; ++i)
        check(draws.AnyScale());
    arcsin.Expect();
    arccos.Expect();
    withSine.Expect();
}

TEST(NavMathReference, ArctangentOverEveryCellAndScale)
{
    ReportCapture capture;
    Comparison arctan("Int_arctan", capture);
    // Every ratio below 1.0 at one scale (every sixteenth in the unoptimised
    // builds), in each of the four sign combinations and both ways round.
    for (int32_t opp = 0; opp <= FIXED_ONE; opp += SWEEP_DIVISOR) {
        // With FIXED_ONE as the larger leg the ratio is opp itself, so the sweep walks through the
        // table's values one by one. The second call swaps the legs and changes a sign.
        arctan.Check(liveArctan, refArctan, opp, FIXED_ONE);
        arctan.Check(liveArctan, refArctan, FIXED_ONE, -opp);
    }
    // Every table entry and its neighbours, at two scales and all signs.
    for (int32_t entry : reference::TANGENT_TABLE)
        for (int32_t offset : {-2, -1, 0, 1, 2})
            for (int32_t adj : {FIXED_ONE, -FIXED_ONE})
                for (int32_t sign : {1, -1}) {
                    const int32_t opp = sign * (entry + offset);
                    arctan.Check(liveArctan, refArctan, opp, adj);
                    arctan.Check(liveArctan, refArctan, adj, opp);
                    // Scaling both legs by 64 leaves the ratio as it was, so the angle should not
                    // change. The largest leg is then about 2^29, still within 32 bits.
                    arctan.Check(liveArctan, refArctan, opp * 64, adj * 64);
                }
    // Zero, equal and extreme legs.
    const int32_t edges[] = {0, 1, -1, 2, -2, 40960, -40960, FIXED_ONE, -FIXED_ONE, INT32_MAX, INT32_MIN,
                             INT32_MAX - 1, INT32_MIN + 1};
    for (int32_t opp : edges)
        for (int32_t adj : edges)
            arctan.Check(liveArctan, refArctan, opp, adj);
    Draws draws(14);
    for (int i = 0; i < 2'000'000 / SWEEP_DIVISOR; ++i) {
        arctan.Check(liveArctan, refArctan, draws.AnyScale(), draws.AnyScale());
        const int32_t leg = draws.AnyScale();
        arctan.Check(liveArctan, refArctan, leg, static_cast<int32_t>(leg + draws.Between(-3, 3)));
    }
    arctan.Expect();
}

TEST(NavMathReference, TableInverseOnAnyTable)
{
    ReportCapture capture;
    Comparison inverse("Table_Inverse", capture);
    const auto live = [](int32_t v, const int32_t* t, int16_t n) { return Tangent::Table_Inverse(v, t, n); };
    const auto ref = [](int32_t v, const int32_t* t, int16_t n) { return reference::Table_Inverse(v, t, n); };
    // The first and last cells are about 2^30 high and those between just 1, so the draws meet
    // both ways of dividing in Interpolate, and values beyond both ends.
    const int32_t steep[] = {INT32_MIN / 2, 0, 1, 2, 3, INT32_MAX / 2};
    Draws draws(15);
    for (int i = 0; i < 200'000 / SWEEP_DIVISOR; ++i) {
        const int32_t v = draws.AnyScale();
        inverse.Check(live, ref, v, Sine::SINE_TABLE.data(), Sine::TABLE_COUNT);
        inverse.Check(live, ref, v, Tangent::TANGENT_TABLE.data(), Tangent::TABLE_COUNT);
        // Counts of 0 and 1 take the early answer of 0, and 6 is the whole array. Smaller counts
        // in between make values beyond the shortened table extrapolate.
        inverse.Check(live, ref, v, steep, static_cast<int16_t>(draws.Between(0, 6)));
    }
    inverse.Expect();
}

TEST(NavMathReference, GetVectorOverEveryRangeCell)
{
    ReportCapture capture;
    Comparison vector("Get_Vector", capture);
    // From a few latitudes, out along the meridian, the parallel and a
    // diagonal, one arc-minute at a time to the far side of the world, at and
    // around each edge: the range's cosine visits every cell of the table.
    for (int32_t lat : {0, 30 * DEG, -45 * DEG, 60 * DEG, 89 * DEG + 59 * MIN})
        for (int32_t k = 0; k <= 180 * 60; ++k)
            for (int32_t offset : EDGE_OFFSETS) {
                const int32_t step = k * MIN + offset;
                const LatLonPoint from(lat, 10 * DEG);
                // Starting at 10 degrees east, the last ten degrees of this sweep go past 180, so
                // the wrapping of longitudes is tried as well.
                vector.Check(liveVector, refVector, from, LatLonPoint(lat, 10 * DEG + step));
                // From each of these latitudes the sweep goes on beyond the south pole, so
                // latitudes out of the world are compared too.
                vector.Check(liveVector, refVector, from, LatLonPoint(lat - step, 10 * DEG));
                vector.Check(liveVector, refVector, from, LatLonPoint(lat - step / 2, 10 * DEG - step / 2));
            }
    vector.Expect();
}

TEST(NavMathReference, GetVectorOnRandomLegs)
{
    ReportCapture capture;
    Comparison vector("Get_Vector", capture);
    Draws draws(16);
    for (int i = 0; i < 700'000 / SWEEP_DIVISOR; ++i) {
        const LatLonPoint from = draws.Position();
        vector.Check(liveVector, refVector, from, draws.Position());           // mostly long legs
        vector.Check(liveVector, refVector, from, draws.Near(from, 4 * DEG));  // every scale up to 240 nm
        vector.Check(liveVector, refVector, from, draws.Near(from, 12 * MIN)); // about the planar limit
    }
    // Positions out of the world, up to the ends of the 32-bit range.
    for (int i = 0; i < 100'000 / SWEEP_DIVISOR; ++i) {
        const LatLonPoint from(draws.AnyScale(), draws.AnyScale());
        vector.Check(liveVector, refVector, from, LatLonPoint(draws.AnyScale(), draws.AnyScale()));
        vector.Check(liveVector, refVector, from, draws.Near(from, DEG));
    }
    // At and about the antipodes, where the bearing is reported as singular
    // (on the equator, always).
    for (int32_t lon : {0, 10 * DEG, -170 * DEG, 179 * DEG})
        vector.Check(liveVector, refVector, LatLonPoint(0, lon),
                     LatLonPoint(0, lon > 0 ? lon - ANGLE_HALF : lon + ANGLE_HALF));
    for (int i = 0; i < 20'000 / SWEEP_DIVISOR; ++i) {
        const LatLonPoint from = draws.Position();
        // The opposite point has its latitude turned and its longitude half a turn away, taken in
        // the direction that stays within 180 degrees either side.
        const LatLonPoint antipode(-from.lat, from.lon > 0 ? from.lon - ANGLE_HALF : from.lon + ANGLE_HALF);
        vector.Check(liveVector, refVector, from, antipode);
        // Points an arc-minute or less from the antipode lie around the place where the range's
        // sine reaches 0, so some calls report and others divide by a very small number.
        vector.Check(liveVector, refVector, from, draws.Near(antipode, MIN));
    }
    vector.Expect();
    EXPECT_GT(vector.Reported(), 0u);   // the reports were compared too
}

TEST(NavMathReference, GetLatLonPointFromVector)
{
    ReportCapture capture;
    Comparison point("Get_LatLonPoint_From_Vector", capture);
    // Each arc-minute of range out to past half the world, around each edge,
    // in eight directions, from two latitudes.
    for (int32_t lat : {20 * DEG, -70 * DEG})
        for (int32_t k = 0; k <= 200 * 60; k += 1)
            for (int32_t offset : {-1, 0, 1})
                for (int32_t bearing = 0; bearing < ANGLE_FULL; bearing += ANGLE_EIGHTH)
                    point.Check(livePoint, refPoint, LatLonPoint(lat, 170 * DEG), k * MIN + offset,
                                bearing + offset);
    // The planar limit, where the method changes.
    for (int32_t range = NavMath::PLANAR_LIMIT - 8; range <= NavMath::PLANAR_LIMIT + 8; ++range)
        for (int32_t bearing = 0; bearing < ANGLE_FULL; bearing += DEG)
            point.Check(livePoint, refPoint, LatLonPoint(45 * DEG, 0), range, bearing);
    Draws draws(17);
    for (int i = 0; i < 500'000 / SWEEP_DIVISOR; ++i) {
        const LatLonPoint from = draws.Position();
        const int32_t bearing = draws.Between(0, ANGLE_FULL - 1);
        point.Check(livePoint, refPoint, from, draws.Between(0, ANGLE_HALF), bearing);
        // Ranges up to twice the limit fall about equally on both sides of it, which draws over
        // half the world would hardly ever do.
        point.Check(livePoint, refPoint, from, draws.Between(0, 2 * NavMath::PLANAR_LIMIT), bearing);
        point.Check(livePoint, refPoint, from, draws.AnyScale(), draws.AnyScale());
    }
    point.Expect();
}

TEST(NavMathReference, EveryOtherNavigationFunction)
{
    ReportCapture capture;
    Comparison planar("Get_Vector_Planar", capture), great("Vector_GreatCircle", capture), bearing("Bearing_GreatCircle", capture),
        linear("Get_LatLonPoint_From_Linear_Vector", capture), greatPoint("Get_LatLonPoint_GreatCircle", capture),
        offset("Offset_Flat", capture), flat("Vector_Flat", capture), real("Get_Real_Angle_From_Bearing", capture),
        fromReal("Get_Bearing_From_Real_Angle", capture), add("Add_Real_Angle", capture), between("Real_Angle_Between", capture),
        scale("Scale_By_Cos_Lat", capture);
    Draws draws(18);
    for (int i = 0; i < 200'000 / SWEEP_DIVISOR; ++i) {
        // Half the inputs in the world, half anywhere at any scale.
        const bool wild = (i & 1) != 0;
        const LatLonPoint from = wild ? LatLonPoint(draws.AnyScale(), draws.AnyScale()) : draws.Position();
        // The second bit of i chooses the target and the first bit the start, so the four
        // combinations of near or far and in or out of the world come up in turn.
        const LatLonPoint to = (i & 2) != 0 ? draws.Near(from, 4 * DEG) : draws.Position();
        const int32_t range = wild ? draws.AnyScale() : draws.Between(0, ANGLE_HALF);
        // Angles from a turn below 0 to two turns above reach the folding branches for negative
        // and for over-large bearings.
        const int32_t angle = wild ? draws.AnyScale() : draws.Between(-ANGLE_FULL, 2 * int64_t{ANGLE_FULL});
        const int32_t angle2 = wild ? draws.AnyScale() : draws.Between(-ANGLE_FULL, 2 * int64_t{ANGLE_FULL});
        planar.Check([](LatLonPoint f, LatLonPoint t) { return NavMath::Get_Vector_Planar(f, t); },
                     [](LatLonPoint f, LatLonPoint t) { return reference::Bearing_Planar(f, t); }, from, to);
        great.Check([](LatLonPoint f, LatLonPoint t) { return NavMath::Vector_GreatCircle(f, t); },
                    [](LatLonPoint f, LatLonPoint t) { return reference::Vector_GreatCircle(f, t); }, from, to);
        // The range is drawn on its own and need not be the distance between the points, so the
        // ratio handed to the arcsine can pass 1.0 and the extrapolated bearings are compared as
        // well.
        bearing.Check([](LatLonPoint f, LatLonPoint t, int32_t r) { return NavMath::Bearing_GreatCircle(f, t, r); },
                      [](LatLonPoint f, LatLonPoint t, int32_t r) { return reference::Bearing_GreatCircle(f, t, r); },
                      from, to, range);
        linear.Check(
            [](LatLonPoint f, int32_t r, int32_t b) { return NavMath::Get_LatLonPoint_From_Linear_Vector(f, r, b); },
            [](LatLonPoint f, int32_t r, int32_t b) { return reference::Get_LatLonPoint_From_Linear_Vector(f, r, b); },
            from, range, angle);
        greatPoint.Check(
            [](LatLonPoint f, int32_t r, int32_t b) { return NavMath::Get_LatLonPoint_GreatCircle(f, r, b); },
            [](LatLonPoint f, int32_t r, int32_t b) { return reference::Get_LatLonPoint_GreatCircle(f, r, b); },
            from, range, angle);
        offset.Check([](LatLonPoint f, int32_t d, int32_t a) { return NavMath::Offset_Flat(f, d, a); },
                     [](LatLonPoint f, int32_t d, int32_t a) { return reference::Offset_Flat(f, d, a); },
                     from, range, angle);
        flat.Check([](LatLonPoint f, LatLonPoint t) { return NavMath::Vector_Flat(f, t); },
                   [](LatLonPoint f, LatLonPoint t) { return reference::Vector_Flat(f, t); }, from, to);
        real.Check([](LatLonPoint p, int32_t b) { return NavMath::Get_Real_Angle_From_Bearing(p, b); },
                   [](LatLonPoint p, int32_t b) { return reference::Get_Real_Angle_From_Bearing(p, b); },
                   from, angle);
        fromReal.Check([](LatLonPoint p, int32_t a) { return NavMath::Get_Bearing_From_Real_Angle(p, a); },
                       [](LatLonPoint p, int32_t a) { return reference::Get_Bearing_From_Real_Angle(p, a); },
                       from, angle);
        add.Check([](LatLonPoint p, int32_t b, int32_t d) { return NavMath::Add_Real_Angle(p, b, d); },
                  [](LatLonPoint p, int32_t b, int32_t d) { return reference::Add_Real_Angle(p, b, d); },
                  from, angle, angle2);
        // In half of the rounds both bearings are the same, which takes the early answer of 0;
        // independent draws would seldom be equal.
        between.Check([](LatLonPoint p, int32_t a, int32_t b) { return NavMath::Real_Angle_Between(p, a, b); },
                      [](LatLonPoint p, int32_t a, int32_t b) { return reference::Real_Angle_Between(p, a, b); },
                      from, angle, (i & 4) != 0 ? angle : angle2);
        scale.Check([](LatLonPoint p, int32_t v) { return NavMath::Scale_By_Cos_Lat(p, v); },
                    [](LatLonPoint p, int32_t v) { return reference::Scale_By_Cos_Lat(p, v); }, from, range);
    }
    // Each comparison is checked after the loop by a non-stopping EXPECT, so one differing
    // function does not hide the others.
    for (Comparison* c : {&planar, &great, &bearing, &linear, &greatPoint, &offset, &flat, &real, &fromReal,
                          &add, &between, &scale})
        c->Expect();
}
