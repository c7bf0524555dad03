// SegmentCrossing.h: SegmentCrossing, one segment met with many others, as
// an outline is walked edge by edge against it: Geometry::Segment_Intersection
// with the fixed segment's share of the work (its rectangle, its slope and
// its line's intercept) done once instead of for every edge; and
// SegmentCrossing::Edge, an outline's edge with its own share done once for
// the many segments met with it.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/Geometry.h"
#include "core/LatLonPoint.h"
#include "core/XYPoint.h"
#include "core/XYRect.h"

class SegmentCrossing {
public:
    // The fixed segment p1-p2 (positions: longitude as x, latitude as y).
    SegmentCrossing(const LatLonPoint& p1, const LatLonPoint& p2);

    // Geometry::Segment_Intersection(p1, p2, q1, q2) to the last unit: the
    // same double operations on the same values, so the same rounding. The
    // rare lines worked apart there (either segment vertical, both level,
    // parallel or one line twice) are handed to it whole.
    LatLonPoint With(const LatLonPoint& q1, const LatLonPoint& q2) const;

    // An edge q1-q2 made ready to be met with many fixed segments: its
    // rectangle, and its slope and intercept once the first segment met
    // with it needs them (never for a vertical edge).
    class Edge {
    public:
        Edge() = default;
        Edge(const LatLonPoint& q1, const LatLonPoint& q2);

        // The edge's rectangle, edges included (longitude as x, latitude as
        // y): a segment whose rectangle shares no point with it meets no
        // crossing test.
        int32_t West() const { return bounds.left; }
        int32_t East() const { return bounds.right; }
        int32_t South() const { return bounds.bottom; }
        int32_t North() const { return bounds.top; }

    private:
        friend class SegmentCrossing;
        XYPoint b1;
        XYPoint b2;
        XYRect bounds;
        bool vertical = false;
        bool lined = false;   // dy, dx, c and slope are set
        double dy = 0.0;
        double dx = 0.0;
        double c = 0.0;       // not set for a vertical edge
        double slope = 0.0;   // likewise
    };
    // With(q1, q2) for the edge's q1-q2, to the last unit; works out the
    // edge's line the first time a crossing needs it.
    LatLonPoint With(Edge& edge) const;
    // With(edge) for an edge whose rectangle the caller has found to share
    // a point with the fixed segment's (a rectangle apart gives none there).
    // In line, as Meet is: an area's crossing tests call it for most edges
    // they meet, a few hundred thousand times a game minute.
    LatLonPoint WithOverlapping(Edge& edge) const;

private:
    // A crossing found on the plane as a position; none stays none.
    static LatLonPoint ToLatLon(const XYPoint& p)
    {
        return p.IsNone() ? LatLonPoint::None() : LatLonPoint(p.y, p.x);
    }
    // The crossing of two lines neither vertical, the second given by its
    // points, rectangle and line; the lines worked apart are handed to
    // Geometry whole, as With says.
    LatLonPoint Meet(const XYPoint& b1, const XYPoint& b2, const XYRect& boundsB, double dyB, double dxB, double cB,
                     double slopeB) const;

    XYPoint a1;
    XYPoint a2;
    XYRect boundsA;
    bool verticalA;
    double dyA;
    double dxA;
    double cA;       // the line's y at x = 0; not set for a vertical segment
    double slopeA;   // likewise
};

// ---- in line ----

inline SegmentCrossing::SegmentCrossing(const LatLonPoint& p1, const LatLonPoint& p2)
    : a1(p1.lon, p1.lat), a2(p2.lon, p2.lat), boundsA(Geometry::XYRect_From_Points(a1, a2)),
      verticalA(a1.x == a2.x), dyA(static_cast<double>(a1.y) - a2.y), dxA(static_cast<double>(a1.x) - a2.x),
      cA(0.0), slopeA(0.0)
{
    if (!verticalA) {
        cA = a1.y - dyA * a1.x / dxA;
        slopeA = dyA / dxA;
    }
}

inline SegmentCrossing::Edge::Edge(const LatLonPoint& q1, const LatLonPoint& q2)
    : b1(q1.lon, q1.lat), b2(q2.lon, q2.lat), bounds(Geometry::XYRect_From_Points(b1, b2)), vertical(b1.x == b2.x)
{
}

inline LatLonPoint SegmentCrossing::WithOverlapping(Edge& edge) const
{
    const XYRect& boundsB = edge.bounds;
    if (verticalA || edge.vertical)
        return ToLatLon(Geometry::XY_Segment_Intersection(a1, a2, edge.b1, edge.b2));
    if (!edge.lined) {
        // The same operations on the same values as With(q1, q2) works them.
        edge.dy = static_cast<double>(edge.b1.y) - edge.b2.y;
        edge.dx = static_cast<double>(edge.b1.x) - edge.b2.x;
        edge.c = edge.b1.y - edge.dy * edge.b1.x / edge.dx;
        edge.slope = edge.dy / edge.dx;
        edge.lined = true;
    }
    return Meet(edge.b1, edge.b2, boundsB, edge.dy, edge.dx, edge.c, edge.slope);
}

inline LatLonPoint SegmentCrossing::Meet(const XYPoint& b1, const XYPoint& b2, const XYRect& boundsB, double dyB,
                                         double dxB, double cB, double slopeB) const
{
    if ((slopeA == 0.0 && slopeB == 0.0) || slopeA == slopeB)
        return ToLatLon(Geometry::XY_Segment_Intersection(a1, a2, b1, b2));

    XYPoint meeting;
    if (slopeA == 0.0) {
        meeting = Geometry::RoundPoint((a1.y - cB) * dxB / dyB, a1.y);
    } else if (slopeB == 0.0) {
        meeting = Geometry::RoundPoint((b1.y - cA) * dxA / dyA, b1.y);
    } else {
        const double det = dxB * dyA - dyB * dxA;
        const double p = dxA * dxB;
        const double x = std::fabs(det) < std::fabs(p) ? (cB - cA) * (p / det) : (cB - cA) / (det / p);
        meeting = Geometry::RoundPoint(x, dyA * x / dxA + cA);
    }
    if (meeting.IsNone() || !Geometry::Point_In_XYRect(boundsA, meeting)
        || !Geometry::Point_In_XYRect(boundsB, meeting))
        return LatLonPoint::None();
    return LatLonPoint(meeting.y, meeting.x);
}
