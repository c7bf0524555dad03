// Geometry.cpp: rectangle tests and the line and segment intersections.
#include "core/Geometry.h"

#include <cmath>

namespace Geometry {

namespace {

// Where collinear lines a1-a2 and b1-b2 meet. alongY orders the points by y
// (vertical lines), else by x.
XYPoint CollinearMeeting(const XYPoint& a1, const XYPoint& a2, const XYPoint& b1,
                         const XYPoint& b2, bool alongY)
{
    const XYRect boundsB = XYRect_From_Points(b1, b2);
    if (!XYRect::Overlaps(XYRect_From_Points(a1, a2), boundsB))
        return XYPoint::None();
    if (Point_In_XYRect(boundsB, a1))
        return a1;
    const auto order = [alongY](const XYPoint& p) { return alongY ? p.y : p.x; };
    const bool b2First = order(b2) < order(b1);         // b2 has the smaller value
    if (order(a1) <= order(a2))
        return b2First ? b2 : b1;                       // running up: the smaller end
    return b2First ? b1 : b2;                           // running down: the larger end
}

XYPoint ToXY(const LatLonPoint& p)
{
    return {p.lon, p.lat};
}

LatLonPoint GeometryToLatLon(const XYPoint& p)
{
    return p.IsNone() ? LatLonPoint::None() : LatLonPoint(p.y, p.x);
}

}  // namespace

XYPoint XY_Line_Intersection(const XYPoint& a1, const XYPoint& a2, const XYPoint& b1,
                             const XYPoint& b2)
{
    const bool verticalA = a1.x == a2.x;
    const bool verticalB = b1.x == b2.x;
    // Differences in double: exact for any two 32-bit coordinates.
    const double dyA = static_cast<double>(a1.y) - a2.y;
    const double dxA = static_cast<double>(a1.x) - a2.x;
    const double dyB = static_cast<double>(b1.y) - b2.y;
    const double dxB = static_cast<double>(b1.x) - b2.x;

    if (verticalA && verticalB)
        return CollinearMeeting(a1, a2, b1, b2, true);
    if (verticalA) {
        const double cB = b1.y - dyB * b1.x / dxB;
        return RoundPoint(a1.x, dyB * a1.x / dxB + cB);
    }
    const double cA = a1.y - dyA * a1.x / dxA;
    if (verticalB)
        return RoundPoint(b1.x, dyA * b1.x / dxA + cA);

    const double cB = b1.y - dyB * b1.x / dxB;
    const double slopeA = dyA / dxA;
    const double slopeB = dyB / dxB;
    if (slopeA == 0.0 && slopeB == 0.0)
        return CollinearMeeting(a1, a2, b1, b2, false);
    if (slopeA == slopeB) {
        if (cA != cB)
            return XYPoint::None();                     // parallel
        return CollinearMeeting(a1, a2, b1, b2, false);
    }
    if (slopeA == 0.0)
        return RoundPoint((a1.y - cB) * dxB / dyB, a1.y);
    if (slopeB == 0.0)
        return RoundPoint((b1.y - cA) * dxA / dyA, b1.y);

    // x = (cB - cA) / (slopeA - slopeB), with slopeA - slopeB = det / P; the
    // smaller of the two ratios is formed first to keep precision.
    const double det = dxB * dyA - dyB * dxA;
    const double p = dxA * dxB;
    const double x = std::fabs(det) < std::fabs(p) ? (cB - cA) * (p / det) : (cB - cA) / (det / p);
    return RoundPoint(x, dyA * x / dxA + cA);
}

XYPoint XY_Line_Segment_Intersection(const XYPoint& a1, const XYPoint& a2, const XYPoint& b1,
                                     const XYPoint& b2)
{
    const XYPoint meeting = XY_Line_Intersection(a1, a2, b1, b2);
    if (meeting.IsNone() || !Point_In_XYRect(XYRect_From_Points(b1, b2), meeting))
        return XYPoint::None();
    return meeting;
}

XYPoint XY_Segment_Intersection(const XYPoint& a1, const XYPoint& a2, const XYPoint& b1,
                                const XYPoint& b2)
{
    // The answer must lie in both segments' rectangles (edges included):
    // when the rectangles share no point there is none, and the line
    // intersection, with its divisions, need not be worked. Outlines tested
    // edge by edge meet mostly such pairs.
    const XYRect boundsA = XYRect_From_Points(a1, a2);
    const XYRect boundsB = XYRect_From_Points(b1, b2);
    if (boundsB.left > boundsA.right || boundsA.left > boundsB.right || boundsB.bottom > boundsA.top ||
        boundsA.bottom > boundsB.top)
        return XYPoint::None();
    const XYPoint meeting = XY_Line_Intersection(a1, a2, b1, b2);
    if (meeting.IsNone() || !Point_In_XYRect(boundsA, meeting) || !Point_In_XYRect(boundsB, meeting))
        return XYPoint::None();
    return meeting;
}

LatLonPoint Line_Segment_Intersection(const LatLonPoint& p1, const LatLonPoint& p2,
                                      const LatLonPoint& q1, const LatLonPoint& q2)
{
    return GeometryToLatLon(XY_Line_Segment_Intersection(ToXY(p1), ToXY(p2), ToXY(q1), ToXY(q2)));
}

LatLonPoint Segment_Intersection(const LatLonPoint& p1, const LatLonPoint& p2,
                                 const LatLonPoint& q1, const LatLonPoint& q2)
{
    return GeometryToLatLon(XY_Segment_Intersection(ToXY(p1), ToXY(p2), ToXY(q1), ToXY(q2)));
}

LatLonPoint Segment_Rect_Crossing_Point(const LatLonRect& rect, const LatLonPoint& p1,
                                        const LatLonPoint& p2)
{
    const LatLonPoint nw(rect.north, rect.west);
    const LatLonPoint ne(rect.north, rect.east);
    const LatLonPoint se(rect.south, rect.east);
    const LatLonPoint sw(rect.south, rect.west);
    const LatLonPoint edges[4][2] = {{nw, ne}, {ne, se}, {se, sw}, {sw, nw}};
    for (const auto& edge : edges) {
        const LatLonPoint crossing = Segment_Intersection(p1, p2, edge[0], edge[1]);
        if (!crossing.IsNone())
            return crossing;
    }
    return LatLonPoint::None();
}

bool Segment_Crosses_LatLonRect(const LatLonRect& rect, const LatLonPoint& p1,
                                const LatLonPoint& p2)
{
    // The cheap half first: a p1 inside answers without the four crossings.
    return Point_In_LatLonRect(rect, p1) || !Segment_Rect_Crossing_Point(rect, p1, p2).IsNone();
}

}  // namespace Geometry
