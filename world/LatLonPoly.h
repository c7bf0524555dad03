// LatLonPoly.h: LatLon_Poly, a closed polygon on the sea map held both as
// positions and as projected map points, with the crossing tests of a segment
// against it and its saved body. Zones (AreaPolygon.h), contact areas and the
// overlay shapes derive from it.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "core/LatLonPoint.h"
#include "core/LatLonRect.h"
#include "core/XYPoint.h"
#include "core/Units.h"
#include "core/XYRect.h"

class LatLon_Poly {
public:
    // Edges of the circle built by the centre-and-radius constructor.
    static constexpr int16_t CIRCLE_EDGES = 72;

    // Empty polygon: count 0, no arrays, rectangles all zero.
    LatLon_Poly();
    // SetPoints on the list; a refused list leaves the polygon empty.
    LatLon_Poly(const LatLonPoint* pointlist, int16_t number_of_points);
    // A circle of 72 edges, 5 degrees apart, `radius` in range units
    // (NavMath::Offset_Flat) around `centre`; 73 points, the last repeating
    // the first.
    LatLon_Poly(const LatLonPoint& centre, int32_t radius);
    // Reads a saved body (see Save). A damaged body (a point count below 1,
    // or fewer bytes than the count announces) leaves the polygon empty and
    // the stream failed; callers test the stream.
    explicit LatLon_Poly(std::istream& in);

    virtual ~LatLon_Poly();

    LatLon_Poly(const LatLon_Poly&) = delete;
    LatLon_Poly& operator=(const LatLon_Poly&) = delete;

    // Builds the ring from n points: closed when the last equals the first,
    // else one closing point is added (count n + 1). Every longitude is stored
    // unwrapped against pointlist[0]; the projected points are those of the
    // points as given. Refused (false, polygon unchanged) when n < 1, when the
    // list is null, or when the closed ring would not fit a 16-bit count.
    bool SetPoints(const LatLonPoint* pointlist, int16_t number_of_points);

    // Moves all count points (closing point included) to those of pointlist,
    // which must hold count points: unwrapped against pointlist[0], projected,
    // bounds recomputed. The count does not change; no closing point is made.
    // Nothing happens for an empty polygon or a null list.
    void ReplacePoints(const LatLonPoint* pointlist);

    // Number of points, the closing point included.
    int16_t GetPointCount() const { return count; }
    // Point i with its longitude folded back by Wrap_Lon; the invalid point
    // (LatLonPoint::None) when i < 0 or i >= count. In line, as the two
    // longitude rules below: an overlap's walk reads them at every step.
    LatLonPoint GetLatLonPoint(int16_t i) const
    {
        if (i < 0 || i >= count)
            return LatLonPoint::None();
        return Wrap_Lon(points[i]);
    }
    // Projected point i; XYPoint::None when i < 0 or i >= count. The
    // projected points (and their bounds) of a polygon that leaves them to
    // be worked out (ProjectWhenRead) are worked out here, as by every
    // reader of them.
    XYPoint GetXYPoint(int16_t i) const;
    // All count points as stored (unwrapped against point 0); null when
    // the polygon is empty.
    const LatLonPoint* GetPoints() const { return points; }

    // The bounds of the stored (unwrapped) points and of the projected ones.
    const LatLonRect& GetBounds() const { return bounds; }
    const XYRect& GetXYBounds() const
    {
        ProjectPending();
        return xyBounds;
    }

    // p with its longitude moved by one turn towards ref when they lie more
    // than 180 degrees apart; exactly 180 degrees apart is left alone.
    static LatLonPoint Unwrap_Lon(LatLonPoint p, const LatLonPoint& ref)
    {
        const int64_t apart = static_cast<int64_t>(ref.lon) - p.lon;
        if (ref.lon < 0 && apart < -ANGLE_HALF)
            p.lon = ShiftLongitude(p.lon, -ANGLE_FULL);
        else if (ref.lon >= 0 && apart > ANGLE_HALF)
            p.lon = ShiftLongitude(p.lon, ANGLE_FULL);
        return p;
    }
    // p with a longitude above +180 degrees lowered, or below -180 raised, by
    // one turn (once only); +-180 themselves stay.
    static LatLonPoint Wrap_Lon(LatLonPoint p)
    {
        if (p.lon > ANGLE_HALF)
            p.lon = ShiftLongitude(p.lon, -ANGLE_FULL);
        else if (p.lon < -ANGLE_HALF)
            p.lon = ShiftLongitude(p.lon, ANGLE_FULL);
        return p;
    }

    // True when segment a-b crosses the outline an even number of times (both
    // ends on the same side). A vertex the segment passes through counts once
    // where the outline crosses the segment's line there and twice where it
    // only touches it. a and b are first unwrapped against point 0, and the
    // caller sees them changed. An empty polygon answers true.
    bool Even_Crossings(LatLonPoint& a, LatLonPoint& b) const;
    // The crossing of a-b with the first edge (in edge order, not the one
    // nearest a) that it crosses; the invalid point when a-b misses the bounds
    // or crosses nothing. a and b are unwrapped as in Even_Crossings.
    LatLonPoint First_Crossing(LatLonPoint& a, LatLonPoint& b) const;

    // Draws the outline on the main map window in map colour `colour` when
    // its projected bounds overlap `view`; nothing is filled.
    virtual void Draw(const XYRect& view, int16_t colour);

    // Saved body, little-endian:
    //   count      i16              points, closing point included
    //   points     count x 8 bytes  i32 lat, i32 lon (angle units, unwrapped)
    //   xyPoints   count x 8 bytes  i32 x, i32 y
    //   bounds     LatLonRect       i32 north, west, south, east
    //   xyBounds   XYRect           i32 left, top, right, bottom
    // Writes nothing and answers false when the stream is failed or has no
    // buffer; true otherwise.
    bool Save(std::ostream& out) const;

protected:
    // Moves a longitude by delta angle units. A stored longitude may already
    // lie beyond +-180 degrees; values from a damaged file may lie anywhere,
    // so the sum wraps explicitly instead of overflowing.
    static int32_t ShiftLongitude(int32_t lon, int32_t delta)
    {
        return static_cast<int32_t>(static_cast<int64_t>(lon) + delta);
    }

    // A polygon whose block also holds `extraArrays` arrays of positions of
    // a derived class, `capacity` each, after the projected points (see
    // ExtraArray); empty, or read from a saved body as LatLon_Poly(in).
    explicit LatLon_Poly(uint8_t extraArrays);
    LatLon_Poly(std::istream& in, uint8_t extraArrays);

    // Gives the block back and clears count and rectangles.
    void Clear();
    // From now on the projected points and their bounds are worked out only
    // when first read (GetXYPoint, GetXYBounds, Draw, Save, ProjectPending),
    // from ExtraArray(0), which the derived class keeps holding the list
    // given to the last SetPoints or ReplacePoints (with the closing point
    // SetPoints added) from the moment either returns. The projection of the
    // map the polygon belongs to gives the same points then as at the build.
    // For polygons most of which are dropped, or built again, before anyone
    // reads their projection.
    void ProjectWhenRead() { projectLater = 1; }
    // Works the projected points and their bounds out if they are pending.
    void ProjectPending() const
    {
        if (xyPending != 0)
            Project();
    }
    // Stores pointlist[0..n-1] unwrapped against pointlist[0] and projected
    // (or the projection left pending, see ProjectWhenRead), and sets both
    // bounds to their extremes. Needs: 1 <= n <= count.
    void StorePoints(const LatLonPoint* pointlist, int16_t n);
    // StorePoints, with a last point that repeats the first (a closed ring)
    // taken from point 0 rather than worked out again.
    void StoreRing(const LatLonPoint* pointlist, int16_t n);
    // Makes room for n points (1 <= n): the block kept when its capacity
    // holds them, else a new one of exactly n points whose contents are
    // unspecified (the old block goes back; a block just large enough keeps
    // the arrays of a small ring on the fewest cache lines). The count and
    // rectangles do not change. False, and nothing changed, when memory runs
    // out.
    bool Reserve(int16_t n);
    // Whether p lies in the block: a list handed to SetPoints from there
    // would be overwritten while it is read.
    bool InBlock(const LatLonPoint* p) const;
    // Array k (0 <= k < the extraArrays given) of the block, `capacity`
    // positions; null without a block.
    LatLonPoint* ExtraArray(uint8_t k) const
    {
        return points == nullptr ? nullptr : points + capacity * (2 + k);
    }

    LatLonRect bounds;             // of points[0..count-1], angle units
    mutable XYRect xyBounds;       // of xyPoints[0..count-1], map units
    int16_t count = 0;             // closing point included
    int16_t capacity = 0;          // points the block has room for (count or more)
    uint8_t extra = 0;             // extra arrays in the block, fixed at construction
    uint8_t projectLater = 0;      // 1: ProjectWhenRead
    mutable uint8_t xyPending = 0; // 1: xyPoints and xyBounds are still to be worked out
    // One BlockPool block holds, `capacity` elements each, the points, the
    // projected points and the extra arrays; null with no point.
    LatLonPoint* points = nullptr; // count points, unwrapped against points[0]
    XYPoint* xyPoints = nullptr;   // count projected points, index for index

private:
    // Works out the pending projected points and bounds from ExtraArray(0).
    void Project() const;
};
