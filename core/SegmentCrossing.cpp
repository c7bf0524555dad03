// SegmentCrossing.cpp: the crossing of a fixed segment with each of many,
// worked as Geometry::XY_Segment_Intersection works it (Geometry.cpp): any
// change there is to be made here too, and in the parts taken in line at the
// foot of SegmentCrossing.h; SegmentCrossingTest holds them to the same
// answers.
#include "core/SegmentCrossing.h"

#include <cmath>

#include "core/Geometry.h"

LatLonPoint SegmentCrossing::With(const LatLonPoint& q1, const LatLonPoint& q2) const
{
    const XYPoint b1(q1.lon, q1.lat);
    const XYPoint b2(q2.lon, q2.lat);
    const XYRect boundsB = Geometry::XYRect_From_Points(b1, b2);
    if (boundsB.left > boundsA.right || boundsA.left > boundsB.right || boundsB.bottom > boundsA.top
        || boundsA.bottom > boundsB.top)
        return LatLonPoint::None();
    if (verticalA || b1.x == b2.x)
        return ToLatLon(Geometry::XY_Segment_Intersection(a1, a2, b1, b2));

    const double dyB = static_cast<double>(b1.y) - b2.y;
    const double dxB = static_cast<double>(b1.x) - b2.x;
    const double cB = b1.y - dyB * b1.x / dxB;
    const double slopeB = dyB / dxB;
    return Meet(b1, b2, boundsB, dyB, dxB, cB, slopeB);
}

LatLonPoint SegmentCrossing::With(Edge& edge) const
{
    const XYRect& boundsB = edge.bounds;
    if (boundsB.left > boundsA.right || boundsA.left > boundsB.right || boundsB.bottom > boundsA.top
        || boundsA.bottom > boundsB.top)
        return LatLonPoint::None();
    return WithOverlapping(edge);
}
