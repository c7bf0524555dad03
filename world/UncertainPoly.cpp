// UncertainPoly.cpp: Uncertain_Poly, a contact's area of uncertainty: the
// ring, circle and sector it is built as, its saved form, growth, centre and
// the nearest crossing of a segment with its outline.
#include "world/UncertainPoly.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <memory>
#include <new>
#include <ostream>

#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/Geometry.h"
#include "core/LatLonRect.h"
#include "core/NavMath.h"
#include "core/NavVector.h"
#include "core/SegmentCrossing.h"
#include "core/Sine.h"
#include "core/StreamFields.h"
#include "core/Tangent.h"
#include "core/Units.h"
#include "world/Map.h"
#include "world/Nav2Game.h"

namespace {

// Angle between neighbouring points of the circle, and between the arc
// points on the outer edge of a sector: 15 degrees.
constexpr int32_t ARC_STEP = 15 * ANGLE_PER_DEGREE;   // 3686400

// The weight at which the centre stops being drawn towards the inside points.
constexpr int32_t CENTRE_WEIGHT_LIMIT = 32000;

// Outside -90..90 degrees latitude or -180..180 degrees longitude; the bounds
// themselves are in range.
bool IsOutOfCoordinateRange(const LatLonPoint& p)
{
    return p.lat < -ANGLE_RIGHT || p.lat > ANGLE_RIGHT || p.lon < -ANGLE_HALF || p.lon > ANGLE_HALF;
}

// A distance held wide, brought back into 32 bits at the nearer end: growing
// or shrinking a range never wraps round to the far side.
int32_t SaturateDistance(int64_t distance)
{
    if (distance > INT32_MAX)
        return INT32_MAX;
    if (distance < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(distance);
}

// Room for a ring of n points while it is worked out, before the area takes
// it: on the stack for the circles and the sectors of the usual widths, else
// from the pool. `points` is null (after the out-of-memory report) when
// none can be had.
class RingRoom {
public:
    explicit RingRoom(int16_t n)
        : points(n <= LOCAL_POINTS ? reinterpret_cast<LatLonPoint*>(local) : BlockPool::TakeArray<LatLonPoint>(n))
    {
        AllocationCheck(points);
    }
    ~RingRoom()
    {
        if (points != reinterpret_cast<LatLonPoint*>(local))
            BlockPool::GiveArray(points);
    }
    RingRoom(const RingRoom&) = delete;
    RingRoom& operator=(const RingRoom&) = delete;

    static constexpr int16_t LOCAL_POINTS = 40;
    // Left unwritten until the ring is: the positions' storage alone.
    alignas(LatLonPoint) unsigned char local[LOCAL_POINTS * sizeof(LatLonPoint)];
    LatLonPoint* const points;
};

int64_t AbsWide(int64_t v) { return v < 0 ? -v : v; }

// An angle turned by delta, both in angle units, brought into [0, ANGLE_FULL)
// as NavMath::Add_Real_Angle turns a real direction.
int32_t TurnAngle(int32_t angle, int32_t delta)
{
    int64_t sum = (int64_t{angle} + delta) % ANGLE_FULL;
    if (sum < 0)
        sum += ANGLE_FULL;
    return static_cast<int32_t>(sum);
}

// The rings of the sectors built lately, by what each was built from: a
// unit that stands still, detected again from an observer that does too,
// gives the same sector again and again. A sector's ring is a function of
// the six values it is built from alone: the NavMath steps read nothing
// else, and one that reports trouble ends the program (the game's and the
// headless fatal reports both), so a ring kept was worked out without a
// report. The usual widths are kept, one ring a slot; a slot takes the
// latest ring that falls to it.
struct SectorInputs {
    LatLonPoint origin;
    LatLonPoint target;
    int32_t halfWidth;
    int32_t rangeError;
    int32_t minRange;
    int32_t maxRange;

    bool operator==(const SectorInputs&) const = default;
    size_t Slot(size_t slots) const
    {
        uint64_t h = 0;
        for (const int32_t v : {origin.lat, origin.lon, target.lat, target.lon, halfWidth, rangeError, minRange,
                                maxRange}) {
            h = (h ^ static_cast<uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
        }
        return static_cast<size_t>(h >> 40) % slots;
    }
};

constexpr int16_t KEPT_SECTOR_POINTS = 16;
constexpr size_t KEPT_SECTOR_SLOTS = 8192;

// All that Nav2Game::IsInMap reads of the map while the map's area is a
// plain rectangle (one not across the 180-degree meridian, where the
// projection tests the point itself): whether there is a map and a
// projection, and the area. Two alike answer IsInMap alike for every point.
struct MapTerms {
    bool mapped = false;
    bool projected = false;
    LatLonRect area;

    bool operator==(const MapTerms&) const = default;
};

// The current map's terms; false when the map's test is the projection's
// own, which they do not cover.
bool CurrentMapTerms(MapTerms& terms)
{
    const Map* const map = gMap;
    terms.mapped = map != nullptr;
    terms.projected = map != nullptr && map->GetProjection() != nullptr;
    terms.area = map != nullptr ? map->Get_LatLonRect() : LatLonRect();
    return !(terms.projected && terms.area.east < 0 && terms.area.west > 0);
}

// With the ring, what the polygon stored of it: the points unwrapped against
// point 0 and their bounds, both functions of the ring alone; and the centre
// and frozen flag Compute_Center gave the stored points, functions of them
// and of the map's terms they were worked out under.
struct KeptSector {
    SectorInputs inputs;
    int16_t n = 0;   // 0: the slot is empty
    LatLonPoint ring[KEPT_SECTOR_POINTS];
    LatLonPoint stored[KEPT_SECTOR_POINTS];
    LatLonRect storedBounds;
    bool centreKept = false;   // centre and outOfRange hold for centreTerms
    MapTerms centreTerms;
    LatLonPoint centre;
    uint8_t outOfRange = 0;
};

// Per thread, made when a thread first builds a sector.
thread_local std::unique_ptr<KeptSector[]> keptSectors;

KeptSector& KeptSectorFor(const SectorInputs& inputs)
{
    if (keptSectors == nullptr)
        keptSectors = std::make_unique<KeptSector[]>(KEPT_SECTOR_SLOTS);
    return keptSectors[inputs.Slot(KEPT_SECTOR_SLOTS)];
}

// Legs shorter than this either way, and ranges below it, take the quick
// path of GrowPoint; every position on the earth is well within it.
constexpr int32_t QUICK_LIMIT = int32_t{1} << 30;


// Moves source point p `distance` further from `centre`: NavMath::Offset_Flat
// along NavMath::Vector_Flat from the centre, range plus distance, to the
// last unit. Both are worked here in the first quadrant, on the magnitudes of
// the legs, and the legs' signs put back at the end: the arctangent, the sine
// and cosine (odd and even, mirrored about 90 degrees, to the last unit) and
// the fixed-point products and quotients (truncated toward zero) all give
// mirror-image answers to mirror-image legs. There the cosine of the bearing
// is the sine already found for the range, and no angle needs folding. Legs,
// ranges and distances at the 32-bit ends, where a negation would not mirror,
// go the long way.
void GrowPoint(LatLonPoint& p, LatLonPoint centre, int32_t distance)
{
    const int32_t dlat = static_cast<int32_t>(int64_t{p.lat} - centre.lat);
    const int32_t dlon = NavMath::WrapLongitude(static_cast<int32_t>(int64_t{p.lon} - centre.lon));
    if (dlat > -QUICK_LIMIT && dlat < QUICK_LIMIT && dlon > -QUICK_LIMIT && dlon < QUICK_LIMIT) [[likely]] {
        const int32_t north = dlat < 0 ? -dlat : dlat;
        const int32_t east = dlon < 0 ? -dlon : dlon;
        const int32_t angle = Tangent::Int_arctan(north, east);   // 0 to 90 degrees
        const int32_t sine = Sine::SineInQuadrant(angle);
        const int64_t planar = sine != 0 ? (int64_t{north} << FIXED_SHIFT) / sine : east;
        const int64_t grown = planar + 1 + distance;
        if (planar < QUICK_LIMIT && grown > INT32_MIN && grown <= INT32_MAX) [[likely]] {
            const int64_t range = grown;
            const int32_t up = static_cast<int32_t>(range * sine / FIXED_ONE);
            const int32_t across =
                static_cast<int32_t>(range * Sine::SineInQuadrant(ANGLE_RIGHT - angle) / FIXED_ONE);
            const int32_t lat = static_cast<int32_t>(int64_t{centre.lat} + (dlat < 0 ? -up : up));
            const int32_t lon =
                NavMath::WrapLongitude(static_cast<int32_t>(int64_t{centre.lon} + (dlon < 0 ? -across : across)));
            // Stored field by field: a point put together in memory and read
            // back whole would wait for both halves to be written.
            if (lat <= ANGLE_RIGHT && lat >= -ANGLE_RIGHT) [[likely]] {
                p.lat = lat;
                p.lon = lon;
            } else {
                p = Geometry::Segment_Rect_Crossing_Point(LatLonRect::World(), centre, LatLonPoint(lat, lon));
            }
            return;
        }
    }
    const NavVector v = NavMath::Vector_Flat(centre, p);
    p = NavMath::Offset_Flat(centre, SaturateDistance(int64_t{v.range} + distance), v.bearing);
}

}  // namespace

// Most areas are merged away or built again before anyone draws or saves
// them: their projection waits until it is read (the source points are the
// lists the polygon is given).
Uncertain_Poly::Uncertain_Poly() : LatLon_Poly(uint8_t{1})
{
    ProjectWhenRead();
}

Uncertain_Poly::Uncertain_Poly(const LatLonPoint* pointlist, int16_t number_of_points) : Uncertain_Poly()
{
    Rebuild(pointlist, number_of_points);
}

void Uncertain_Poly::Rebuild(const LatLonPoint* pointlist, int16_t number_of_points)
{
    if (number_of_points <= 0) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "Uncertain_Poly::Uncertain_Poly(LatLonPoint *pointlist,INT16 number_of_points): "
                      "number_of_points = %d",
                      static_cast<int>(number_of_points));
        FatalError(text);
        MakeEmpty();
        return;
    }
    // The very ring the area stands built from: the points and bounds a
    // build would store are those held already, and only what follows them
    // is done again (the stored points' projection left to be worked out,
    // the centre worked out anew), as Build and Compute_Center do it. The
    // centre and frozen flag held are what Compute_Center gave these points
    // under the map's terms of then: under alike terms they stand.
    if (asBuilt != 0 && number_of_points == count && pointlist != nullptr
        && std::equal(pointlist, pointlist + number_of_points, Sources())) {
        xyPending = 1;
        colour = COLOUR_NEW;
        if (BuiltUnderCurrentMap())
            return;
        centre = LatLonPoint(0, 0);
        outOfRange = 0;
        Compute_Center();
        MarkAsBuilt();
        return;
    }
    if (Build(pointlist, number_of_points)) {
        Compute_Center();
        MarkAsBuilt();
    }
}

void Uncertain_Poly::MarkAsBuilt()
{
    MapTerms terms;
    builtPlain = CurrentMapTerms(terms) ? 1 : 0;
    builtMapped = terms.mapped ? 1 : 0;
    builtProjected = terms.projected ? 1 : 0;
    builtArea = terms.area;
    asBuilt = 1;
}

bool Uncertain_Poly::BuiltUnderCurrentMap() const
{
    MapTerms terms;
    return CurrentMapTerms(terms) && builtPlain != 0 && terms.mapped == (builtMapped != 0)
           && terms.projected == (builtProjected != 0) && terms.area == builtArea;
}

bool Uncertain_Poly::Build(const LatLonPoint* ring, int16_t n)
{
    if (ring != nullptr && n > 0 && (InBlock(ring) || InBlock(ring + n - 1))) {
        // The list would go back with the block it lies in.
        const std::vector<LatLonPoint> copy(ring, ring + n);
        return Build(copy.data(), n);
    }
    if (!SetPoints(ring, n)) {
        MakeEmpty();
        return false;
    }
    LatLonPoint* const sources = Sources();
    for (int16_t i = 0; i < n; ++i)
        sources[i] = ring[i];
    if (count > n)
        sources[n] = ring[0];   // the closing point SetPoints added
    centre = LatLonPoint(0, 0);
    colour = COLOUR_NEW;
    outOfRange = 0;
    asBuilt = 0;   // the centre is still to be worked out
    return true;
}

bool Uncertain_Poly::BuildKept(const LatLonPoint* ring, const LatLonPoint* stored, const LatLonRect& storedBounds,
                               int16_t n)
{
    // SetPoints of a closed ring: room for n points, no closing point added;
    // StoreRing would unwrap the points into `stored` and span `storedBounds`.
    if (!Reserve(n)) {
        MakeEmpty();
        return false;
    }
    count = n;
    std::copy(stored, stored + n, points);
    bounds = storedBounds;
    xyPending = 1;
    std::copy(ring, ring + n, Sources());
    centre = LatLonPoint(0, 0);
    colour = COLOUR_NEW;
    outOfRange = 0;
    asBuilt = 0;   // the centre is still to be worked out
    return true;
}

Uncertain_Poly::Uncertain_Poly(const LatLonPoint& centrePoint, int32_t radius) : Uncertain_Poly()
{
    RingRoom room(CIRCLE_EDGES + 1);
    LatLonPoint* const ring = room.points;
    if (ring == nullptr) {
        MakeEmpty();
        return;
    }
    ring[0] = NavMath::Offset_Flat(centrePoint, radius, 0);
    int32_t angle = 0;
    for (int16_t k = 1; k < CIRCLE_EDGES; ++k) {
        angle = NavMath::Add_Real_Angle(centrePoint, angle, ARC_STEP);
        ring[k] = NavMath::Offset_Flat(centrePoint, radius, angle);
    }
    ring[CIRCLE_EDGES] = ring[0];
    if (!Build(ring, CIRCLE_EDGES + 1))
        return;
    centre = centrePoint;   // the given centre, on the map or not
}

Uncertain_Poly::Uncertain_Poly(const LatLonPoint& origin, const LatLonPoint& target, int32_t halfWidth,
                               int32_t rangeError, int32_t minRange, int32_t maxRange)
    : Uncertain_Poly()
{
    const SectorInputs inputs{origin, target, halfWidth, rangeError, minRange, maxRange};
    KeptSector& kept = KeptSectorFor(inputs);
    // Compute_Center of the slot's stored points, just built: taken from the
    // slot when it holds what Compute_Center gave them under a map that
    // answers every point alike, else worked out and kept there.
    const auto centreFromSlot = [this, &kept]() {
        MapTerms terms;
        const bool plain = CurrentMapTerms(terms);
        if (plain && kept.centreKept && kept.centreTerms == terms) {
            centre = kept.centre;
            outOfRange = kept.outOfRange;
        } else {
            Compute_Center();
            kept.centreKept = plain;
            kept.centreTerms = terms;
            kept.centre = centre;
            kept.outOfRange = outOfRange;
        }
        MarkAsBuilt();
    };
    if (kept.n > 0 && kept.inputs == inputs) {
        if (BuildKept(kept.ring, kept.stored, kept.storedBounds, kept.n))
            centreFromSlot();
        return;
    }

    const NavVector seen = NavMath::Vector_Flat(origin, target);

    // Radii held wide: a range error near the 32-bit limit must not wrap.
    int64_t inner = minRange;
    if (rangeError >= 0) {
        inner = int64_t{seen.range} - rangeError;
        if (inner < minRange)
            inner = minRange;
    }
    int64_t outer = rangeError >= 0 ? int64_t{seen.range} + rangeError : int64_t{maxRange};
    if (outer > maxRange)
        outer = maxRange;

    // Arc points strictly inside the outer edge, 15 degrees apart.
    int64_t arcPoints = (2 * int64_t{halfWidth} - 1) / ARC_STEP;
    if (arcPoints < 0)
        arcPoints = 0;
    if (inner <= 0)
        inner = 0;
    const int16_t n = static_cast<int16_t>(arcPoints + (inner == 0 ? 6 : 7));

    const int32_t r1 = static_cast<int32_t>(inner);
    const int32_t r2 = static_cast<int32_t>(outer);
    const int32_t middle = static_cast<int32_t>((inner + outer) / 2);
    // Both edges turn the same real direction (NavMath::Add_Real_Angle from
    // seen.bearing), which is worked out once.
    const int32_t seenReal = NavMath::Get_Real_Angle_From_Bearing(origin, seen.bearing);
    const int32_t leftEdge =
        NavMath::Get_Bearing_From_Real_Angle(origin, TurnAngle(seenReal, static_cast<int32_t>(-int64_t{halfWidth})));
    const int32_t rightEdge = NavMath::Get_Bearing_From_Real_Angle(origin, TurnAngle(seenReal, halfWidth));

    RingRoom room(n);
    LatLonPoint* const ring = room.points;
    if (ring == nullptr) {
        MakeEmpty();
        return;
    }
    int16_t k = 0;
    if (r1 > 0) {
        ring[k++] = NavMath::Offset_Flat(origin, r1, rightEdge);
        ring[k++] = NavMath::Offset_Flat(origin, r1, leftEdge);
    } else {
        ring[k++] = origin;
    }
    ring[k++] = NavMath::Offset_Flat(origin, middle, leftEdge);
    ring[k++] = NavMath::Offset_Flat(origin, r2, leftEdge);
    // Each arc point turns the last by 15 degrees (NavMath::Add_Real_Angle),
    // the first the left edge; no turn is worked out past the last.
    int32_t angle = leftEdge;
    for (int64_t i = 0; i < arcPoints; ++i) {
        angle = NavMath::Add_Real_Angle(origin, angle, ARC_STEP);
        ring[k++] = NavMath::Offset_Flat(origin, r2, angle);
    }
    ring[k++] = NavMath::Offset_Flat(origin, r2, rightEdge);
    ring[k++] = NavMath::Offset_Flat(origin, middle, rightEdge);
    ring[k] = ring[0];

    // The ring is closed: Rebuild of the source points makes what this build
    // makes.
    if (!Build(ring, n))
        return;
    // Kept once stored, so that a slot never holds a ring without its points.
    if (n <= KEPT_SECTOR_POINTS) {
        kept.inputs = inputs;
        kept.n = n;
        std::copy(ring, ring + n, kept.ring);
        std::copy(points, points + n, kept.stored);
        kept.storedBounds = bounds;
        kept.centreKept = false;
        centreFromSlot();
        return;
    }
    Compute_Center();
    MarkAsBuilt();
}

Uncertain_Poly::Uncertain_Poly(std::istream& in) : LatLon_Poly(in, uint8_t{1})
{
    ProjectWhenRead();   // for the growths to come: the record's own projection is read
    // The body refuses a count below 1 and a short read itself.
    if (!in || count < 1) {
        in.setstate(std::ios::failbit);
        MakeEmpty();
        return;
    }
    LatLonPoint* const ring = Sources();
    // Sources are grown from: one off the globe would overflow the next
    // growth step's arithmetic, so it damages the record as a short read does.
    for (int16_t i = 0; i < count && in; ++i) {
        ring[i].Load(in);
        if (in && IsOutOfCoordinateRange(ring[i]))
            in.setstate(std::ios::failbit);
    }
    int16_t storedColour = 0;
    LoadField(in, storedColour);
    // Growth only ever gives 43 to 46; anything else is a damaged record.
    if (in && (storedColour < COLOUR_NEW || storedColour > COLOUR_OLDEST))
        in.setstate(std::ios::failbit);
    if (!in) {
        MakeEmpty();
        return;
    }
    centre = LatLonPoint(0, 0);
    colour = storedColour;
    outOfRange = 0;
    Compute_Center();
}

Uncertain_Poly::~Uncertain_Poly() = default;

void Uncertain_Poly::MakeEmpty()
{
    Clear();
    centre = LatLonPoint(0, 0);
    colour = COLOUR_NEW;
    outOfRange = 1;
    asBuilt = 0;
}

LatLonPoint Uncertain_Poly::GetSourcePoint(int16_t i) const
{
    if (i < 0 || i >= count || points == nullptr)
        return LatLonPoint::None();
    return Sources()[i];
}

namespace {

// Two arrays of n elements hold the same elements (both absent counts too).
template <class Point>
bool SameArray(const Point* a, const Point* b, int16_t n)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    for (int16_t i = 0; i < n; ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

template <class Point>
void CopyArray(Point* to, const Point* from, int16_t n)
{
    for (int16_t i = 0; i < n; ++i)
        to[i] = from[i];
}

}  // namespace

std::unique_ptr<Uncertain_Poly> Uncertain_Poly::ExactCopy() const
{
    std::unique_ptr<Uncertain_Poly> copy(new (std::nothrow) Uncertain_Poly());
    if (copy == nullptr || !copy->TakeStateOf(*this))
        return nullptr;
    return copy;
}

bool Uncertain_Poly::SameStateAs(const Uncertain_Poly& other) const
{
    // Two pending projections are those of the source points, compared
    // below; a pending one and a worked out one are compared worked out.
    if (xyPending != other.xyPending) {
        ProjectPending();
        other.ProjectPending();
    }
    const bool projected = xyPending == 0;
    if (count != other.count || !(centre == other.centre) || colour != other.colour
        || outOfRange != other.outOfRange || !(bounds == other.bounds)
        || (projected && !(xyBounds == other.xyBounds)))
        return false;
    return SameArray(Sources(), other.Sources(), count) && SameArray(points, other.points, count)
           && (!projected || SameArray(xyPoints, other.xyPoints, count));
}

bool Uncertain_Poly::TakeStateOf(const Uncertain_Poly& other)
{
    if (&other == this)
        return true;
    const int16_t n = other.count;
    // The block is kept when it has room: between two states of one area
    // the count mostly stays.
    if (other.points == nullptr) {
        Clear();
    } else {
        if (!Reserve(n))
            return false;
        CopyArray(points, other.points, n);
        if (other.xyPending == 0)
            CopyArray(xyPoints, other.xyPoints, n);
        CopyArray(Sources(), other.Sources(), n);
    }
    count = n;
    bounds = other.bounds;
    xyBounds = other.xyBounds;
    xyPending = other.xyPending;   // pending: from the source points just copied
    centre = other.centre;
    colour = other.colour;
    outOfRange = other.outOfRange;
    asBuilt = other.asBuilt;
    builtMapped = other.builtMapped;
    builtProjected = other.builtProjected;
    builtPlain = other.builtPlain;
    builtArea = other.builtArea;
    return true;
}

void Uncertain_Poly::Draw(const XYRect& view)
{
    Draw(view, colour);
}

bool Uncertain_Poly::Save(std::ostream& out) const
{
    if (!LatLon_Poly::Save(out))
        return false;
    const LatLonPoint* const sources = Sources();
    for (int16_t i = 0; i < count; ++i)
        sources[i].Save(out);
    SaveField<int16_t>(out, colour);
    return true;
}

void Uncertain_Poly::CheckCoordinateRange()
{
    asBuilt = 0;
    for (int16_t i = 0; i < count; ++i) {
        if (IsOutOfCoordinateRange(points[i])) {
            outOfRange = 1;
            return;
        }
    }
}

void Uncertain_Poly::Grow(int32_t distance)
{
    asBuilt = 0;
    if (outOfRange == 0)
        CheckCoordinateRange();
    // Without points there is no point 0 to close the ring on.
    if (outOfRange != 0 || count < 1 || points == nullptr)
        return;
    LatLonPoint* const sources = Sources();
    for (int16_t i = 0; i < count - 1; ++i)
        GrowPoint(sources[i], centre, distance);
    sources[count - 1] = sources[0];
    ReplacePoints(sources);
    Compute_Center();
    if (colour < COLOUR_OLDEST)
        ++colour;
}

void Uncertain_Poly::Compute_Center()
{
    asBuilt = 0;   // the builds set it again once they are done
    if (count <= 0)
        return;
    int64_t latSum = 0;
    int64_t lonSum = 0;
    // The points inside the map, counted and summed once for every time the
    // mean is drawn towards them.
    int32_t inside = 0;
    int64_t insideLatSum = 0;
    int64_t insideLonSum = 0;
    bool rangeChecked = false;
    for (int16_t i = 0; i < count; ++i) {
        latSum += points[i].lat;
        lonSum += points[i].lon;
        if (Nav2Game::IsInMap(points[i])) {
            ++inside;
            insideLatSum += points[i].lat;
            insideLonSum += points[i].lon;
            continue;
        }
        // The points do not change here: one check of their range answers
        // for every point off the map.
        if (outOfRange == 0 && !rangeChecked) {
            CheckCoordinateRange();
            rangeChecked = true;
        }
        if (outOfRange != 0)
            return;   // frozen: the centre stays
    }
    if (inside == 0) {
        outOfRange = 1;
        return;
    }
    // The closing point repeats point 0, so point 0 weighs twice.
    int32_t weight = count;
    LatLonPoint mean(static_cast<int32_t>(latSum / weight), static_cast<int32_t>(lonSum / weight));
    while (!Nav2Game::IsInMap(mean) && weight < CENTRE_WEIGHT_LIMIT) {
        weight += inside;
        latSum += insideLatSum;
        lonSum += insideLonSum;
        mean = LatLonPoint(static_cast<int32_t>(latSum / weight), static_cast<int32_t>(lonSum / weight));
    }
    centre = mean;
}

struct Uncertain_Poly::PointEdges {
    const LatLonPoint* points;
    LatLonPoint Crossing(const SegmentSpan& span, const SegmentCrossing& crossing, int16_t e) const
    {
        if (span.Apart(points[e], points[e + 1]))
            return LatLonPoint::None();
        return crossing.With(points[e], points[e + 1]);
    }
};

struct Uncertain_Poly::PreparedEdges {
    SegmentCrossing::Edge* edges;
    LatLonPoint Crossing(const SegmentSpan& span, const SegmentCrossing& crossing, int16_t e) const
    {
        SegmentCrossing::Edge& edge = edges[e];
        if (edge.West() > span.east || span.west > edge.East() || edge.South() > span.north
            || span.south > edge.North())
            return LatLonPoint::None();
        // The span is the rectangle of the crossing's segment: the test is made.
        return crossing.WithOverlapping(edge);
    }
};

void Uncertain_Poly::PrepareEdges(std::vector<SegmentCrossing::Edge>& edges) const
{
    edges.clear();
    for (int16_t e = 0; e < count - 1; ++e)
        edges.emplace_back(points[e], points[e + 1]);
}

LatLonPoint Uncertain_Poly::Nearest_Crossing(LatLonPoint& a, LatLonPoint& b, int16_t& edge) const
{
    return NearestCrossingOf(a, b, edge, PointEdges{points});
}

LatLonPoint Uncertain_Poly::Nearest_Crossing(LatLonPoint& a, LatLonPoint& b, int16_t& edge,
                                             std::vector<SegmentCrossing::Edge>& prepared) const
{
    return NearestCrossingOf(a, b, edge, PreparedEdges{prepared.data()});
}

template <class Edges>
LatLonPoint Uncertain_Poly::NearestCrossingOf(LatLonPoint& a, LatLonPoint& b, int16_t& edge,
                                              const Edges& edges) const
{
    const int16_t skip = edge;
    edge = -1;
    if (count < 1)
        return LatLonPoint::None();
    a = Unwrap_Lon(a, points[0]);
    b = Unwrap_Lon(b, points[0]);
    const SegmentSpan span(a, b);
    if (!MayCross(span, a, b))
        return LatLonPoint::None();

    int64_t best = INT32_MAX;
    LatLonPoint nearest = LatLonPoint::None();
    const SegmentCrossing crossing(a, b);
    // The edges and their count held apart from the outline, and the span's
    // sides apart from the span given to MayCross: the loop reads them afresh
    // from memory otherwise, after every crossing test it might have changed.
    const Edges ready = edges;
    const SegmentSpan apart = span;
    const int last = count - 1;
    for (int e = 0; e < last; ++e) {
        if (e == skip)
            continue;
        const LatLonPoint X = ready.Crossing(apart, crossing, static_cast<int16_t>(e));
        if (X.IsNone())
            continue;
        // Measured wide: coordinates from a damaged file may lie a full
        // 32-bit range apart.
        const int64_t d = AbsWide(int64_t{X.lon} - a.lon) + AbsWide(int64_t{X.lat} - a.lat);
        // A crossing at a itself is where a walk along the outline stands.
        if (d != 0 && d < best) {
            best = d;
            nearest = X;
            edge = static_cast<int16_t>(e);
        }
    }
    if (nearest.IsNone())
        return nearest;
    return Wrap_Lon(nearest);
}

bool Uncertain_Poly::MayCross(const SegmentSpan& span, const LatLonPoint& a, const LatLonPoint& b) const
{
    // A segment starting within the bounds (as a merge's segments from the
    // contact's own position mostly do) needs no test of the bounds' edges.
    // An a within the bounds puts the span over them.
    return Geometry::Point_In_LatLonRect(bounds, a)
           || (!span.Apart(LatLonPoint(bounds.north, bounds.west), LatLonPoint(bounds.south, bounds.east))
               && Geometry::Segment_Crosses_LatLonRect(bounds, a, b));
}

bool Uncertain_Poly::Meets_Before(LatLonPoint a, LatLonPoint b) const
{
    if (count < 1)
        return false;
    a = Unwrap_Lon(a, points[0]);
    return MeetsBeforeOf(a, Geometry::Point_In_LatLonRect(bounds, a), b, PointEdges{points});
}

bool Uncertain_Poly::Meets_Before(LatLonPoint a, LatLonPoint b,
                                  std::vector<SegmentCrossing::Edge>& prepared) const
{
    return Meets_Before(FanFrom(a), b, prepared);
}

Uncertain_Poly::Fan Uncertain_Poly::FanFrom(const LatLonPoint& a) const
{
    if (count < 1)
        return {a, false};
    const LatLonPoint unwrapped = Unwrap_Lon(a, points[0]);
    return {unwrapped, Geometry::Point_In_LatLonRect(bounds, unwrapped)};
}

bool Uncertain_Poly::Meets_Before(const Fan& fan, LatLonPoint b, std::vector<SegmentCrossing::Edge>& prepared) const
{
    if (count < 1)
        return false;
    return MeetsBeforeOf(fan.a, fan.within, b, PreparedEdges{prepared.data()});
}

template <class Edges>
bool Uncertain_Poly::MeetsBeforeOf(const LatLonPoint& a, bool within, LatLonPoint b, const Edges& edges) const
{
    const LatLonPoint target = b;
    b = Unwrap_Lon(b, points[0]);
    const SegmentSpan span(a, b);
    // An a within the bounds puts the span over them: only a segment from
    // outside needs the bounds' edges tested (MayCross).
    if (!within && !MayCross(span, a, b))
        return false;

    // A crossing lies within the rectangle of a-b. While that spans less than
    // half the globe's longitude, the only crossing that wraps to the target
    // is b itself, at b's distance from a: a crossing nearer than that
    // settles the answer without the remaining edges.
    const int64_t lonApart = AbsWide(int64_t{b.lon} - a.lon);
    const int64_t targetDistance = lonApart + AbsWide(int64_t{b.lat} - a.lat);
    const bool settlesEarly = lonApart < ANGLE_HALF;
    int64_t best = INT32_MAX;
    LatLonPoint nearest = LatLonPoint::None();
    const SegmentCrossing crossing(a, b);   // a-b against every edge
    // Held apart as in NearestCrossingOf.
    const Edges ready = edges;
    const SegmentSpan apart = span;
    const int last = count - 1;
    for (int e = 0; e < last; ++e) {
        const LatLonPoint X = ready.Crossing(apart, crossing, static_cast<int16_t>(e));
        if (X.IsNone())
            continue;
        const int64_t d = AbsWide(int64_t{X.lon} - a.lon) + AbsWide(int64_t{X.lat} - a.lat);
        if (d == 0)
            continue;
        if (settlesEarly && d < targetDistance)
            return true;
        if (d < best) {
            best = d;
            nearest = X;
        }
    }
    return !(nearest.IsNone() || Wrap_Lon(nearest) == target);
}
