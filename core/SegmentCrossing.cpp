// SegmentCrossing.cpp: the crossing of a fixed segment with each of many,
// worked as Geometry::XY_Segment_Intersection works it (Geometry.cpp): any
// change there is to be made here too, and SegmentCrossingTest holds the two
// to the same answers.
#include "core/SegmentCrossing.h"

#include <cmath>

#include "core/Geometry.h"

namespace {

LatLonPoint SegmentCrossingToLatLon(const XYPoint& p)
{
    return p.IsNone() ? LatLonPoint::None() : LatLonPoint(p.y, p.x);
}

}  // namespace

SegmentCrossing::SegmentCrossing(const LatLonPoint& p1, const LatLonPoint& p2)
    : a1(p1.lon, p1.lat), a2(p2.lon, p2.lat), boundsA(Geometry::XYRect_From_Points(a1, a2)),
      verticalA(a1.x == a2.x), dyA(static_cast<double>(a1.y) - a2.y), dxA(static_cast<double>(a1.x) - a2.x),
      cA(0.0), slopeA(0.0)
{
    if (!verticalA) {
        cA = a1.y - dyA * a1.x / dxA;
        slopeA = dyA / dxA;
    }
}

LatLonPoint SegmentCrossing::With(const LatLonPoint& q1, const LatLonPoint& q2) const
{
    const XYPoint b1(q1.lon, q1.lat);
    const XYPoint b2(q2.lon, q2.lat);
    const XYRect boundsB = Geometry::XYRect_From_Points(b1, b2);
    if (boundsB.left > boundsA.right || boundsA.left > boundsB.right || boundsB.bottom > boundsA.top
        || boundsA.bottom > boundsB.top)
        return LatLonPoint::None();
    if (verticalA || b1.x == b2.x)
        return SegmentCrossingToLatLon(Geometry::XY_Segment_Intersection(a1, a2, b1, b2));

    const double dyB = static_cast<double>(b1.y) - b2.y;
    const double dxB = static_cast<double>(b1.x) - b2.x;
    const double cB = b1.y - dyB * b1.x / dxB;
    const double slopeB = dyB / dxB;
    return Meet(b1, b2, boundsB, dyB, dxB, cB, slopeB);
}

SegmentCrossing::Edge::Edge(const LatLonPoint& q1, const LatLonPoint& q2)
    : b1(q1.lon, q1.lat), b2(q2.lon, q2.lat), bounds(Geometry::XYRect_From_Points(b1, b2)), vertical(b1.x == b2.x)
{
}

LatLonPoint SegmentCrossing::With(Edge& edge) const
{
    const XYRect& boundsB = edge.bounds;
    if (boundsB.left > boundsA.right || boundsA.left > boundsB.right || boundsB.bottom > boundsA.top
        || boundsA.bottom > boundsB.top)
        return LatLonPoint::None();
    return WithOverlapping(edge);
}

LatLonPoint SegmentCrossing::WithOverlapping(Edge& edge) const
{
    const XYRect& boundsB = edge.bounds;
    if (verticalA || edge.vertical)
        return SegmentCrossingToLatLon(Geometry::XY_Segment_Intersection(a1, a2, edge.b1, edge.b2));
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

LatLonPoint SegmentCrossing::Meet(const XYPoint& b1, const XYPoint& b2, const XYRect& boundsB, double dyB,
                                  double dxB, double cB, double slopeB) const
{
    if ((slopeA == 0.0 && slopeB == 0.0) || slopeA == slopeB)
        return SegmentCrossingToLatLon(Geometry::XY_Segment_Intersection(a1, a2, b1, b2));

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
