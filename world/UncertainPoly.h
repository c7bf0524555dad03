// UncertainPoly.h: Uncertain_Poly, the area within which a contact is believed
// to be: a LatLon_Poly that also keeps its ring as built, an estimated centre
// and a colour that steps as the area grows. The contact code owns, saves and
// merges these areas; the base polygon and its crossing tests are in
// LatLonPoly.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <new>
#include <vector>

#include "core/BlockPool.h"
#include "core/LatLonPoint.h"
#include "core/LatLonRect.h"
#include "core/SegmentCrossing.h"
#include "core/XYRect.h"
#include "world/LatLonPoly.h"

class Uncertain_Poly : public LatLon_Poly {
public:
    // Map colour of a new area, and the colour at which growth stops stepping it.
    static constexpr int16_t COLOUR_NEW = 43;
    static constexpr int16_t COLOUR_OLDEST = 46;
    // Edges of the circle built by the centre-and-radius constructor, 15
    // degrees apart.
    static constexpr int16_t CIRCLE_EDGES = 24;

    // An arbitrary ring of number_of_points points, closed as LatLon_Poly::
    // SetPoints closes it; the source points are the list as given plus the
    // closing point when one was added. The centre is computed from (0, 0).
    // A count of zero or less is reported through FatalError
    // ("...: number_of_points = -3") and nothing is read; the area is then
    // empty (no points) and frozen, as it is when the list itself is refused.
    Uncertain_Poly(const LatLonPoint* pointlist, int16_t number_of_points);

    // A circle of 24 edges around `centre`, radius in the distance units of
    // NavMath::Offset_Flat; 25 points, the last repeating the first. The
    // centre is the one given, even off the map.
    Uncertain_Poly(const LatLonPoint& centre, int32_t radius);

    // The area seen from a sensor at `origin` that detected something at
    // `target` with a bearing error of +-halfWidth (angle units) and a range
    // error of +-rangeError (a negative rangeError: range not measured, the
    // area runs from minRange to maxRange). The inner radius is at least
    // minRange, the outer at most maxRange. m = (2 halfWidth - 1) / 15 degrees
    // arc points lie on the outer edge; the ring has m + 7 points, or m + 6
    // when the inner radius is 0 (the origin itself is then a corner). A
    // negative halfWidth is taken as giving no arc points.
    Uncertain_Poly(const LatLonPoint& origin, const LatLonPoint& target, int32_t halfWidth,
                   int32_t rangeError, int32_t minRange, int32_t maxRange);

    // Reads a saved area (see Save); the centre is recomputed from (0, 0) and
    // the out-of-range flag cleared. A damaged record (no point, fewer bytes
    // than the count announces, a source point outside -90..90 degrees
    // latitude or -180..180 longitude, a colour that is not 43 to 46) leaves the
    // area empty and frozen and the stream failed; the caller tests the stream.
    explicit Uncertain_Poly(std::istream& in);

    ~Uncertain_Poly() override;

    Uncertain_Poly(const Uncertain_Poly&) = delete;
    Uncertain_Poly& operator=(const Uncertain_Poly&) = delete;

    // Nearly every detection builds an area and most are dropped within the
    // step: the area's memory, like its point arrays', is recycled
    // (BlockPool).
    static void* operator new(std::size_t bytes) { return BlockPool::Take(bytes); }
    static void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
    {
        return BlockPool::TryTake(bytes);
    }
    static void operator delete(void* block) noexcept { BlockPool::Give(block); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept { BlockPool::Give(block); }

    // The estimated position of the contact.
    LatLonPoint Get_Center() const { return centre; }
    // Map colour the area is drawn in: 43 new, one more per growth, up to 46.
    int16_t GetColour() const { return colour; }
    // True once the area has left the valid coordinate range or has no point
    // inside the map: it then no longer grows and its centre stays.
    bool IsOutOfRange() const { return outOfRange != 0; }
    // Source point i, the ring as built (longitudes not unwrapped), index for
    // index with the polygon's points; LatLonPoint::None when i < 0 or
    // i >= count. The contact code reads these when it merges two areas.
    LatLonPoint GetSourcePoint(int16_t i) const;
    // All count source points, null when the area has no point.
    const LatLonPoint* GetSourcePoints() const { return Sources(); }

    // Makes this area what Uncertain_Poly(pointlist, number_of_points) would
    // build: the same points, source points, centre, colour (new) and frozen
    // flag, with the same report and empty frozen area for a count below 1
    // or a refused list. The points stay in the block the area holds when it
    // has room for them; the list may be the area's own source points.
    void Rebuild(const LatLonPoint* pointlist, int16_t number_of_points);

    // An area alike in every part of this one's state: points, projected
    // points, both rectangles, source points, centre, colour and the frozen
    // flag (a ring built again from the source points would start a new
    // colour and centre instead). Null when memory runs out.
    std::unique_ptr<Uncertain_Poly> ExactCopy() const;
    // True when the two areas are alike in every part of that state, so that
    // growing either by the same distance gives the same result.
    bool SameStateAs(const Uncertain_Poly& other) const;
    // Takes on every part of other's state, and with it whether it is as
    // built from its source points. When memory runs out this one is left as
    // it was and the answer is false.
    bool TakeStateOf(const Uncertain_Poly& other);

    // True while every part of the state is what Rebuild(GetSourcePoints(),
    // GetPointCount()) would make it on the map it was built on: from a
    // build from a list (the list constructor, Rebuild) or a sector that
    // succeeded, until anything else changes the area. A circle (its centre
    // is the one given), a loaded, grown or emptied area answers false.
    bool IsAsBuiltFromSources() const { return asBuilt != 0; }

    // Draws the outline in the area's own colour when it overlaps `view`.
    void Draw(const XYRect& view);
    using LatLon_Poly::Draw;

    // Saved form, little-endian:
    //   body     the LatLon_Poly body (LatLon_Poly::Save): i16 count n,
    //            n points, n projected points, LatLonRect, XYRect
    //   sources  n x 8 bytes   i32 lat, i32 lon (angle units, as built)
    //   colour   i16           map colour
    // The centre and the out-of-range flag are not saved. Writes nothing and
    // answers false when the stream is failed; else the body's answer.
    bool Save(std::ostream& out) const;

    // Moves every source point `distance` further from the centre (flat
    // plane), rebuilds the polygon from them, recomputes the centre and steps
    // the colour (at most 46). Does nothing when the area is frozen, or
    // becomes frozen because a point lies outside -90..90 degrees latitude or
    // -180..180 degrees longitude (bounds included), or has no points.
    void Grow(int32_t distance);

    // The mean of all points (point 0 counted twice through the closing
    // point), drawn towards the points inside the map: while the mean lies off
    // the map and the weight is below 32000, every inside point is added once
    // more. Freezes the area, centre unchanged, when no point lies inside the
    // map or when a point off the map lies out of the coordinate range; a
    // frozen area keeps its centre once an outside point is met.
    void Compute_Center();

    // The crossing of a-b with the outline nearest to a, for walking along
    // the outline: a and b are first unwrapped against point 0 (the caller
    // sees them changed); `edge` names on entry an edge to skip (edge e runs
    // from point e to point e + 1) and on return the edge crossed, or -1. A
    // crossing at a itself (distance 0) is never chosen; equal distances keep
    // the lower edge. No crossing gives LatLonPoint::None. Distance is the sum
    // of the latitude and longitude differences from a.
    LatLonPoint Nearest_Crossing(LatLonPoint& a, LatLonPoint& b, int16_t& edge) const;

    // Whether Nearest_Crossing(a, b) with no edge skipped finds a crossing
    // other than b itself: the same answer, found with fewer segment tests
    // where a crossing lies nearer to a than b does. a and b are not changed.
    bool Meets_Before(LatLonPoint a, LatLonPoint b) const;

    // The outline's edges made ready for many crossing tests: edge e runs
    // from point e to point e + 1, count - 1 of them (none for fewer than
    // two points). `edges` is filled anew.
    void PrepareEdges(std::vector<SegmentCrossing::Edge>& edges) const;
    // Nearest_Crossing and Meets_Before with the edges PrepareEdges gave for
    // this outline as it stands: the same answers, with each edge's share of
    // the work done once for all the segments a merge meets with it (the
    // edges keep what they have worked out).
    LatLonPoint Nearest_Crossing(LatLonPoint& a, LatLonPoint& b, int16_t& edge,
                                 std::vector<SegmentCrossing::Edge>& prepared) const;
    bool Meets_Before(LatLonPoint a, LatLonPoint b, std::vector<SegmentCrossing::Edge>& prepared) const;

    // Segments from one point a met with the outline one after another: a
    // unwrapped against point 0 and whether it lies within the bounds,
    // worked out once for them all. Valid while the outline stands.
    struct Fan {
        LatLonPoint a;
        bool within = false;
    };
    Fan FanFrom(const LatLonPoint& a) const;
    // Meets_Before(a, b, prepared) for the fan's a: the same answer.
    bool Meets_Before(const Fan& fan, LatLonPoint b, std::vector<SegmentCrossing::Edge>& prepared) const;

private:
    // The rectangle spanned by a segment, edges included: a crossing with
    // the segment lies within it, so an edge whose own rectangle shares no
    // point with it meets no segment test.
    struct SegmentSpan {
        int32_t west, east, south, north;
        SegmentSpan(const LatLonPoint& a, const LatLonPoint& b)
            : west(std::min(a.lon, b.lon)), east(std::max(a.lon, b.lon)), south(std::min(a.lat, b.lat)),
              north(std::max(a.lat, b.lat))
        {
        }
        bool Apart(const LatLonPoint& p, const LatLonPoint& q) const
        {
            return std::min(p.lon, q.lon) > east || west > std::max(p.lon, q.lon) || std::min(p.lat, q.lat) > north
                   || south > std::max(p.lat, q.lat);
        }
    };
    // Whether the segment a-b (unwrapped) may cross the outline at all, by
    // the bounds.
    bool MayCross(const SegmentSpan& span, const LatLonPoint& a, const LatLonPoint& b) const;

    // The edges as the crossing tests read them: from the points each time
    // (PointEdges) or made ready beforehand (PreparedEdges). Crossing(e)
    // answers LatLonPoint::None when edge e's rectangle is apart from the
    // span, else the crossing's With.
    struct PointEdges;
    struct PreparedEdges;
    template <class Edges>
    LatLonPoint NearestCrossingOf(LatLonPoint& a, LatLonPoint& b, int16_t& edge, const Edges& edges) const;
    // Meets_Before for a already unwrapped, `within` telling whether it lies
    // within the bounds; needs a point 0.
    template <class Edges>
    bool MeetsBeforeOf(const LatLonPoint& a, bool within, LatLonPoint b, const Edges& edges) const;

    // No points and not frozen: only ever filled by TakeStateOf.
    Uncertain_Poly();
    // Gives back the block of the points and source points; the area is then
    // empty, frozen and of the new colour.
    void MakeEmpty();
    // Sets the polygon from the ring of n points (SetPoints; the list may
    // lie in the block) and the source points from it, the closing point
    // added included; centre (0, 0), colour new, not frozen. The centre is
    // left to the caller. A refused ring leaves the area empty and frozen
    // (false).
    bool Build(const LatLonPoint* ring, int16_t n);
    // Build of a closed ring whose stored points (unwrapped against point 0)
    // and their bounds are known from an earlier build of the same ring: they
    // are taken as they are, the projection left pending. Needs: an empty
    // area that projects when read, 2 <= n, ring[n - 1] == ring[0], and
    // neither list in the block.
    bool BuildKept(const LatLonPoint* ring, const LatLonPoint* stored, const LatLonRect& storedBounds, int16_t n);
    // Sets asBuilt, with the terms of the current map its centre was just
    // worked out under (UncertainPoly.cpp, MapTerms).
    void MarkAsBuilt();
    // Whether the current map's terms are plain and those the centre was
    // worked out under while asBuilt: Compute_Center would give the stored
    // points the centre and frozen flag they hold.
    bool BuiltUnderCurrentMap() const;
    // The source points: the block's extra array.
    LatLonPoint* Sources() const { return ExtraArray(0); }
    // Sets the flag when any polygon point lies outside -90..90 degrees
    // latitude or -180..180 degrees longitude.
    void CheckCoordinateRange();
    // The base's ways of setting the points directly would leave the source
    // points and the centre behind: an area changes its points only by the
    // builds and the growth above.
    using LatLon_Poly::ReplacePoints;
    using LatLon_Poly::SetPoints;

    LatLonPoint centre;                    // angle units
    int16_t colour = COLOUR_NEW;           // map colour index
    uint8_t outOfRange = 0;                // 1: frozen
    uint8_t asBuilt = 0;                   // 1: IsAsBuiltFromSources
    // With asBuilt: the map's terms the centre was worked out under (is
    // there a map, a projection, its area) and whether they were plain.
    uint8_t builtMapped = 0;
    uint8_t builtProjected = 0;
    uint8_t builtPlain = 0;
    LatLonRect builtArea;
};
