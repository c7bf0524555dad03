// SegmentCrossing.h: SegmentCrossing, one segment met with many others, as
// an outline is walked edge by edge against it: Geometry::Segment_Intersection
// with the fixed segment's share of the work (its rectangle, its slope and
// its line's intercept) done once instead of for every edge; and
// SegmentCrossing::Edge, an outline's edge with its own share done once for
// the many segments met with it.
#pragma once

#include <cstdint>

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
    LatLonPoint WithOverlapping(Edge& edge) const;

private:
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
