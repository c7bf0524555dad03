// SegmentCrossing.h: SegmentCrossing, one segment met with many others, as
// an outline is walked edge by edge against it: Geometry::Segment_Intersection
// with the fixed segment's share of the work (its rectangle, its slope and
// its line's intercept) done once instead of for every edge.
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

private:
    XYPoint a1;
    XYPoint a2;
    XYRect boundsA;
    bool verticalA;
    double dyA;
    double dxA;
    double cA;       // the line's y at x = 0; not set for a vertical segment
    double slopeA;   // likewise
};
