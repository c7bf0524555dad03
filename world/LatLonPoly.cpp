// LatLonPoly.cpp: LatLon_Poly, the closed polygon on the sea map: building it
// from a list, a circle or a saved body, the longitude rule near the
// 180-degree meridian, the segment crossing tests and drawing.
#include "world/LatLonPoly.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <new>
#include <ostream>
#include <utility>

#include "core/AllocationCheck.h"
#include "core/BlockPool.h"
#include "core/Geometry.h"
#include "core/NavMath.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "world/Nav2Game.h"

namespace {

// Angle between two neighbouring points of the circle: 5 degrees.
constexpr int32_t CIRCLE_STEP = 5 * ANGLE_PER_DEGREE;   // 1228800

bool IsValid(const LatLonPoint& p) { return !p.IsNone(); }

// The block is laid out as arrays of positions: the projected points take
// the room of as many positions.
static_assert(sizeof(XYPoint) == sizeof(LatLonPoint) && alignof(XYPoint) == alignof(LatLonPoint));

}  // namespace

LatLon_Poly::LatLon_Poly() = default;

LatLon_Poly::LatLon_Poly(const LatLonPoint* pointlist, int16_t number_of_points)
{
    SetPoints(pointlist, number_of_points);
}

LatLon_Poly::LatLon_Poly(const LatLonPoint& centre, int32_t radius)
{
    LatLonPoint ring[CIRCLE_EDGES + 1];
    ring[0] = NavMath::Offset_Flat(centre, radius, 0);
    int32_t angle = 0;
    for (int k = 1; k < CIRCLE_EDGES; ++k) {
        angle = NavMath::Add_Real_Angle(centre, angle, CIRCLE_STEP);
        ring[k] = NavMath::Offset_Flat(centre, radius, angle);
    }
    ring[CIRCLE_EDGES] = ring[0];
    SetPoints(ring, CIRCLE_EDGES + 1);
}

LatLon_Poly::LatLon_Poly(std::istream& in) : LatLon_Poly(in, 0)
{
}

LatLon_Poly::LatLon_Poly(uint8_t extraArrays) : extra(extraArrays)
{
}

LatLon_Poly::LatLon_Poly(std::istream& in, uint8_t extraArrays) : extra(extraArrays)
{
    int16_t stored = 0;
    if (!LoadField(in, stored))
        return;
    // A ring needs a point 0: every crossing test unwraps against it.
    if (stored < 1) {
        in.setstate(std::ios::failbit);
        return;
    }
    // At most 32767 points: small enough to hold before reading, and a count
    // larger than the stream holds ends in a failed read below.
    if (!Reserve(stored)) {
        in.setstate(std::ios::failbit);
        return;
    }
    for (int16_t i = 0; i < stored && in; ++i)
        points[i].Load(in);
    for (int16_t i = 0; i < stored && in; ++i)
        xyPoints[i].Load(in);
    LatLonRect readBounds;
    XYRect readXYBounds;
    readBounds.Load(in);
    readXYBounds.Load(in);
    if (!in) {
        Clear();
        return;
    }
    count = stored;
    bounds = readBounds;
    xyBounds = readXYBounds;
}

LatLon_Poly::~LatLon_Poly()
{
    Clear();
}

void LatLon_Poly::Clear()
{
    BlockPool::Give(points);
    points = nullptr;
    xyPoints = nullptr;
    capacity = 0;
    count = 0;
    bounds = LatLonRect();
    xyBounds = XYRect();
    xyPending = 0;
}

bool LatLon_Poly::SetPoints(const LatLonPoint* pointlist, int16_t number_of_points)
{
    if (pointlist == nullptr || number_of_points < 1)
        return false;
    const int16_t n = number_of_points;
    const bool closed = pointlist[0] == pointlist[n - 1];
    if (!closed && n == INT16_MAX)
        return false;   // the closing point would not fit the count
    const int16_t newCount = closed ? n : static_cast<int16_t>(n + 1);

    // A list read from the block itself would be overwritten as it is
    // stored: the points then go to a new block, and the old one goes back
    // once they are in.
    if (InBlock(pointlist) || InBlock(pointlist + n - 1)) {
        LatLon_Poly fresh(extra);
        fresh.projectLater = projectLater;
        if (!fresh.SetPoints(pointlist, n))
            return false;
        std::swap(points, fresh.points);
        std::swap(xyPoints, fresh.xyPoints);
        std::swap(capacity, fresh.capacity);
        std::swap(count, fresh.count);
        std::swap(bounds, fresh.bounds);
        std::swap(xyBounds, fresh.xyBounds);
        std::swap(xyPending, fresh.xyPending);
        return true;
    }
    if (!Reserve(newCount))
        return false;
    count = newCount;
    if (closed) {
        StoreRing(pointlist, n);
    } else {
        StorePoints(pointlist, n);
        points[count - 1] = points[0];
        if (xyPending == 0)
            xyPoints[count - 1] = xyPoints[0];
    }
    return true;
}

bool LatLon_Poly::Reserve(int16_t n)
{
    if (points != nullptr && n <= capacity)
        return true;
    const int16_t room = n;
    const std::size_t perPoint = sizeof(LatLonPoint) + sizeof(XYPoint) + std::size_t{extra} * sizeof(LatLonPoint);
    void* const block = BlockPool::TryTake(static_cast<std::size_t>(room) * perPoint);
    AllocationCheck(block);
    if (block == nullptr)
        return false;
    BlockPool::Give(points);
    points = static_cast<LatLonPoint*>(block);
    xyPoints = reinterpret_cast<XYPoint*>(points + room);
    capacity = room;
    return true;
}

bool LatLon_Poly::InBlock(const LatLonPoint* p) const
{
    if (points == nullptr)
        return false;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto first = reinterpret_cast<std::uintptr_t>(points);
    return at >= first && at < first + static_cast<std::size_t>(capacity) * (2 + extra) * sizeof(LatLonPoint);
}

void LatLon_Poly::ReplacePoints(const LatLonPoint* pointlist)
{
    if (pointlist == nullptr || count < 1)
        return;
    StoreRing(pointlist, count);
}

void LatLon_Poly::StoreRing(const LatLonPoint* pointlist, int16_t n)
{
    if (n < 2 || !(pointlist[n - 1] == pointlist[0])) {
        StorePoints(pointlist, n);
        return;
    }
    // The closing point is point 0 again: unwrapped against itself it stays
    // as it is, it projects as point 0 does and adds nothing to the bounds.
    StorePoints(pointlist, static_cast<int16_t>(n - 1));
    points[n - 1] = points[0];
    if (xyPending == 0)
        xyPoints[n - 1] = xyPoints[0];
}

void LatLon_Poly::StorePoints(const LatLonPoint* pointlist, int16_t n)
{
    if (projectLater != 0) {
        int32_t north = INT32_MIN, south = INT32_MAX, west = INT32_MAX, east = INT32_MIN;
        for (int16_t i = 0; i < n; ++i) {
            const LatLonPoint p = Unwrap_Lon(pointlist[i], pointlist[0]);
            points[i] = p;
            north = p.lat > north ? p.lat : north;
            south = p.lat < south ? p.lat : south;
            east = p.lon > east ? p.lon : east;
            west = p.lon < west ? p.lon : west;
        }
        bounds = LatLonRect(north, west, south, east);
        xyPending = 1;
        return;
    }
    int32_t north = INT32_MIN, south = INT32_MAX, west = INT32_MAX, east = INT32_MIN;
    int32_t left = INT32_MAX, right = INT32_MIN, top = INT32_MIN, bottom = INT32_MAX;
    for (int16_t i = 0; i < n; ++i) {
        const LatLonPoint p = Unwrap_Lon(pointlist[i], pointlist[0]);
        // The projection is that of the point as given, not unwrapped.
        const XYPoint xy = Nav2Game::LatLonToXY(pointlist[i]);
        points[i] = p;
        xyPoints[i] = xy;
        north = p.lat > north ? p.lat : north;
        south = p.lat < south ? p.lat : south;
        east = p.lon > east ? p.lon : east;
        west = p.lon < west ? p.lon : west;
        right = xy.x > right ? xy.x : right;
        left = xy.x < left ? xy.x : left;
        top = xy.y > top ? xy.y : top;
        bottom = xy.y < bottom ? xy.y : bottom;
    }
    bounds = LatLonRect(north, west, south, east);
    xyBounds = XYRect(left, top, right, bottom);
}

XYPoint LatLon_Poly::GetXYPoint(int16_t i) const
{
    if (i < 0 || i >= count)
        return XYPoint::None();
    ProjectPending();
    return xyPoints[i];
}

void LatLon_Poly::Project() const
{
    // As StorePoints projects the list it is given: the list is kept in
    // ExtraArray(0), the closing point included, whose projection is point
    // 0's and adds nothing to the bounds.
    const LatLonPoint* const given = ExtraArray(0);
    const int16_t n = count >= 2 && given[count - 1] == given[0] ? static_cast<int16_t>(count - 1) : count;
    int32_t left = INT32_MAX, right = INT32_MIN, top = INT32_MIN, bottom = INT32_MAX;
    for (int16_t i = 0; i < n; ++i) {
        const XYPoint xy = Nav2Game::LatLonToXY(given[i]);
        xyPoints[i] = xy;
        right = xy.x > right ? xy.x : right;
        left = xy.x < left ? xy.x : left;
        top = xy.y > top ? xy.y : top;
        bottom = xy.y < bottom ? xy.y : bottom;
    }
    if (n < count)
        xyPoints[count - 1] = xyPoints[0];
    xyBounds = XYRect(left, top, right, bottom);
    xyPending = 0;
}

bool LatLon_Poly::Even_Crossings(LatLonPoint& a, LatLonPoint& b) const
{
    if (count < 1)
        return true;
    const LatLonPoint* const P = points;
    const int16_t n = count;
    a = Unwrap_Lon(a, P[0]);
    b = Unwrap_Lon(b, P[0]);

    // Crossings so far; a touch at a vertex adds two, so only the parity
    // tells. Held wide: it can step below zero and never overflows.
    int32_t crossings = 0;
    // A crossing at the end vertex of the previous edge, counted (or not)
    // by the edge that starts there.
    LatLonPoint pending = LatLonPoint::None();
    bool along = false;

    for (int16_t i = 1; i < n; ++i) {
        const LatLonPoint& A = P[i - 1];
        const LatLonPoint& B = P[i];
        const LatLonPoint X = Geometry::Segment_Intersection(a, b, A, B);
        if (!IsValid(X))
            continue;
        if (IsValid(pending) && X != pending)
            ++crossings;
        pending = LatLonPoint::None();

        const LatLonPoint& beforeA = i == 1 ? P[n - 2] : P[i - 2];
        if (X == A) {
            if (IsValid(Geometry::Line_Segment_Intersection(a, b, B, B)))
                along = true;
            // The outline passes through the segment's line at A when the
            // vertices either side of A lie on opposite sides of it.
            if (IsValid(Geometry::Line_Segment_Intersection(a, b, beforeA, B)))
                crossings += 1;
            else
                crossings += 2;
        } else if (X == B) {
            if (IsValid(Geometry::Line_Segment_Intersection(a, b, A, A)))
                along = true;
            pending = X;
        } else {
            crossings += 1;
        }

        if (along) {
            // An edge lying along the segment: the outline crosses only when
            // the vertices beyond both its ends lie on opposite sides.
            const LatLonPoint& afterB = i == n - 1 ? P[1] : P[i + 1];
            if (IsValid(Geometry::Line_Segment_Intersection(a, b, afterB, beforeA)))
                crossings -= 1;
            along = false;
        }
    }
    if (IsValid(pending)) {
        const LatLonPoint X = Geometry::Segment_Intersection(a, b, P[0], P[1]);
        if (IsValid(X) && X != pending)
            ++crossings;
    }
    return crossings % 2 == 0;
}

LatLonPoint LatLon_Poly::First_Crossing(LatLonPoint& a, LatLonPoint& b) const
{
    if (count < 1)
        return LatLonPoint::None();
    a = Unwrap_Lon(a, points[0]);
    b = Unwrap_Lon(b, points[0]);
    if (!Geometry::Segment_Crosses_LatLonRect(bounds, a, b))
        return LatLonPoint::None();
    for (int16_t i = 1; i < count; ++i) {
        const LatLonPoint X = Geometry::Segment_Intersection(a, b, points[i - 1], points[i]);
        if (IsValid(X))
            return X;
    }
    return LatLonPoint::None();
}

void LatLon_Poly::Draw(const XYRect& view, int16_t colour)
{
    ProjectPending();
    if (count < 1 || !XYRect::Overlaps(view, xyBounds))
        return;
    Nav2Game::MapMoveTo(xyPoints[0]);
    for (int16_t i = 1; i < count; ++i)
        Nav2Game::MapLineTo(xyPoints[i], colour);
}

bool LatLon_Poly::Save(std::ostream& out) const
{
    if (out.fail() || out.rdbuf() == nullptr)
        return false;
    ProjectPending();
    SaveField<int16_t>(out, count);
    for (int16_t i = 0; i < count; ++i)
        points[i].Save(out);
    for (int16_t i = 0; i < count; ++i)
        xyPoints[i].Save(out);
    bounds.Save(out);
    xyBounds.Save(out);
    return true;
}
