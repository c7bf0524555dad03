// UncertainPolyTest.cpp: a contact's area of uncertainty: rings, circles and
// sectors as built, the centre drawn into the map, growth and its colours,
// the nearest crossing used to walk the outline, drawing, and the saved form
// with its damaged records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Geometry.h"
#include "core/NavMath.h"
#include "core/Projection.h"
#include "core/SegmentCrossing.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "support/RecordingPen.h"
#include "support/ReportCapture.h"
#include "world/Map.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"
#include "world/UncertainPoly.h"

using maptest::At;
using maptest::Deg;

namespace {

// A Miller map over 10N-12N, 20E-22E installed as gMap for the test.
class UncertainPolyOnMap : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(seaMap.Install()); }

    maptest::InstalledSeaMap seaMap;
};

std::string SaveArea(const Uncertain_Poly& area)
{
    std::ostringstream out(std::ios::binary);
    EXPECT_TRUE(area.Save(out));
    return out.str();
}

std::vector<LatLonPoint> Points(const Uncertain_Poly& area)
{
    std::vector<LatLonPoint> all;
    for (int16_t i = 0; i < area.GetPointCount(); ++i)
        all.push_back(area.GetLatLonPoint(i));
    return all;
}

std::vector<LatLonPoint> Sources(const Uncertain_Poly& area)
{
    std::vector<LatLonPoint> all;
    for (int16_t i = 0; i < area.GetPointCount(); ++i)
        all.push_back(area.GetSourcePoint(i));
    return all;
}

// A refused area holds nothing and can be grown, centred, drawn and asked
// for points without reading or writing outside an array.
void ExpectEmptyAndFrozen(Uncertain_Poly& area)
{
    EXPECT_EQ(area.GetPointCount(), 0);
    EXPECT_TRUE(area.IsOutOfRange());
    EXPECT_TRUE(area.GetSourcePoint(0).IsNone());
    EXPECT_TRUE(area.GetSourcePoint(-1).IsNone());
    area.Grow(4096);
    area.Compute_Center();
    EXPECT_EQ(area.GetPointCount(), 0);
    EXPECT_EQ(area.GetColour(), Uncertain_Poly::COLOUR_NEW);
    LatLonPoint a = At(1, 1), b = At(2, 2);
    int16_t edge = 3;
    EXPECT_TRUE(area.Nearest_Crossing(a, b, edge).IsNone());
    EXPECT_EQ(edge, -1);
    RecordingPenScope pen;
    area.Draw(XYRect(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN));
    EXPECT_TRUE(pen.calls.empty());
}

// A Miller map over 10N-12N, 20E-20.97E, the sea map cut short of 21E, for
// areas whose centre depends on the map they are centred under; not
// installed.
struct CutSeaMap {
    bool Load()
    {
        maptest::SectionPlan plan;
        plan.area = LatLonRect(Deg(12), Deg(20), Deg(10), Deg(20.97));
        plan.projectionID = PROJECTION_MILLER;
        plan.FillCells(-100);
        if (!files.Write(plan, {}))
            return false;
        bool loaded = false;
        map = maptest::LoadMap(maptest::SectionBytes(plan), files.Directory(), &loaded);
        return loaded;
    }

    maptest::MapFiles files;
    std::unique_ptr<Map> map;
};

// ---- building ----

TEST(UncertainPolyRing, ClosesTheRingAndKeepsTheSourcePointsAsGiven)
{
    struct Row {
        const char* name;
        std::vector<LatLonPoint> list;
        int16_t count;
    };
    const Row rows[] = {
        {"open square", {At(10, 20), At(10, 21), At(11, 21), At(11, 20)}, 5},
        {"closed square", {At(10, 20), At(10, 21), At(11, 21), At(11, 20), At(10, 20)}, 5},
        {"one point", {At(10, 20)}, 1},
        {"across the date line", {At(10, 179), At(10, -179), At(11, -179), At(11, 179)}, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Uncertain_Poly area(r.list.data(), static_cast<int16_t>(r.list.size()));
        ASSERT_EQ(area.GetPointCount(), r.count);
        for (size_t i = 0; i < r.list.size(); ++i)
            EXPECT_EQ(area.GetSourcePoint(static_cast<int16_t>(i)), r.list[i]);
        EXPECT_EQ(area.GetSourcePoint(r.count - 1), r.list[0]);
        EXPECT_TRUE(area.GetSourcePoint(r.count).IsNone());
        EXPECT_EQ(area.GetColour(), Uncertain_Poly::COLOUR_NEW);
    }
    // The polygon stores the ring unwrapped; the source points stay as given.
    const LatLonPoint across[] = {At(10, 179), At(10, -179)};
    Uncertain_Poly area(across, 2);
    EXPECT_EQ(area.GetBounds().east, Deg(181));
    EXPECT_EQ(area.GetSourcePoint(1), At(10, -179));
}

TEST(UncertainPolyRing, ACountOfZeroOrLessIsFatalAndReadsNothing)
{
    for (int16_t n : {int16_t{0}, int16_t{-3}, int16_t{INT16_MIN}}) {
        SCOPED_TRACE(n);
        ReportCapture reports;
        Uncertain_Poly area(nullptr, n);   // a null list: nothing may be read
        ASSERT_EQ(reports.fatals.size(), 1u);
        EXPECT_EQ(reports.fatals[0],
                  "Uncertain_Poly::Uncertain_Poly(LatLonPoint *pointlist,INT16 number_of_points): "
                  "number_of_points = " + std::to_string(n));
        ExpectEmptyAndFrozen(area);
    }
}

TEST(UncertainPolyCircle, TwentyFourEdgesFifteenDegreesApartAroundTheGivenCentre)
{
    // No map: every point lies off it, yet the centre is the one given.
    ASSERT_EQ(gMap, nullptr);
    const LatLonPoint centre = At(40, -30);
    const int32_t radius = 20 * RANGE_PER_NM;
    Uncertain_Poly area(centre, radius);
    ASSERT_EQ(area.GetPointCount(), 25);
    EXPECT_EQ(area.Get_Center(), centre);
    EXPECT_FALSE(area.IsOutOfRange());
    EXPECT_EQ(area.GetSourcePoint(0), area.GetSourcePoint(24));
    EXPECT_EQ(area.GetSourcePoint(0), NavMath::Offset_Flat(centre, radius, 0));
    int32_t angle = 0;
    for (int16_t k = 1; k < 24; ++k) {
        angle = NavMath::Add_Real_Angle(centre, angle, 15 * ANGLE_PER_DEGREE);
        EXPECT_EQ(area.GetSourcePoint(k), NavMath::Offset_Flat(centre, radius, angle)) << k;
    }
    EXPECT_EQ(Points(area), Sources(area));
}

TEST(UncertainPolySector, PointCountFollowsTheHalfWidthAndTheInnerRadius)
{
    const LatLonPoint origin = At(11, 21);
    const LatLonPoint target = NavMath::Offset_Flat(origin, 50 * RANGE_PER_NM, Deg(60));
    const int32_t nm = RANGE_PER_NM;
    struct Row {
        double halfWidthDeg;
        int32_t extraUnits;   // added to the half-width, in angle units
        int32_t rangeError, minRange;
        int16_t count;
    };
    const Row rows[] = {
        // range error 5 nm: inner radius about 45 nm, above 0
        {30, 0, 5 * nm, 0, 10},      // m = (60 deg - 1) / 15 deg = 3
        {0, 0, 5 * nm, 0, 7},        // m = 0: a radial line
        {7.5, 0, 5 * nm, 0, 7},      // 2 hw - 1 falls just short of 15 degrees
        {7.5, 1, 5 * nm, 0, 8},      // one unit more reaches it
        {15, 0, 5 * nm, 0, 8},
        {90, 0, 5 * nm, 0, 18},      // m = 11
        // range error beyond the range: inner radius 0, the origin is a corner
        {30, 0, 60 * nm, 0, 9},
        {0, 0, 60 * nm, 0, 6},
        // range not measured: inner radius minRange
        {30, 0, -1, 0, 9},
        {30, 0, -1, 2 * nm, 10},
        // no meaning given to a negative half-width: no arc points, no overrun
        {-10, 0, 5 * nm, 0, 7},
        {-10, 0, -1, 0, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.halfWidthDeg << " deg + " << r.extraUnits << ", error "
                                        << r.rangeError << ", min " << r.minRange);
        Uncertain_Poly area(origin, target, Deg(r.halfWidthDeg) + r.extraUnits, r.rangeError, r.minRange,
                            100 * nm);
        ASSERT_EQ(area.GetPointCount(), r.count);
        EXPECT_EQ(area.GetSourcePoint(0), area.GetSourcePoint(r.count - 1));
        EXPECT_EQ(area.GetColour(), Uncertain_Poly::COLOUR_NEW);
    }
}

// The sector's edges are the seen bearing turned either way by the
// half-width as NavMath::Add_Real_Angle turns it, wherever the turn wraps:
// near north, across the 180-degree meridian, far north, and for half-widths
// of none, past half a turn and below zero.
TEST(UncertainPolySector, EdgesTurnTheSeenBearingAsAddRealAngleDoes)
{
    const int32_t nm = RANGE_PER_NM;
    struct Row {
        LatLonPoint origin;
        double bearingDeg;
        double halfWidthDeg;
    };
    const Row rows[] = {
        {At(11, 21), 60, 30},    {At(11, 21), 1, 5},       {At(11, 21), 359, 5},   {At(0, 179.9), 90, 20},
        {At(-30, -179.9), 270, 45}, {At(80, 10), 10, 80}, {At(11, 21), 200, 0},   {At(11, 21), 120, 200},
        {At(-60, 100), 300, -10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.bearingDeg << " deg, half-width " << r.halfWidthDeg);
        const LatLonPoint target = NavMath::Offset_Flat(r.origin, 50 * nm, Deg(r.bearingDeg));
        const NavVector seen = NavMath::Vector_Flat(r.origin, target);
        const int32_t hw = Deg(r.halfWidthDeg);
        // Range not measured, nothing nearer than 0: the origin is point 0.
        const Uncertain_Poly area(r.origin, target, hw, -1, 0, 80 * nm);
        const int16_t n = area.GetPointCount();
        ASSERT_GE(n, 6);
        const int32_t left = NavMath::Add_Real_Angle(r.origin, seen.bearing, -hw);
        const int32_t right = NavMath::Add_Real_Angle(r.origin, seen.bearing, hw);
        EXPECT_EQ(area.GetSourcePoint(2), NavMath::Offset_Flat(r.origin, 80 * nm, left));
        EXPECT_EQ(area.GetSourcePoint(static_cast<int16_t>(n - 3)), NavMath::Offset_Flat(r.origin, 80 * nm, right));
        // The arc points between, each turned 15 degrees from the last.
        int32_t angle = left;
        for (int16_t k = 3; k < n - 3; ++k) {
            angle = NavMath::Add_Real_Angle(r.origin, angle, Deg(15));
            EXPECT_EQ(area.GetSourcePoint(k), NavMath::Offset_Flat(r.origin, 80 * nm, angle)) << k;
        }
    }
}

TEST(UncertainPolySector, RadiiComeFromTheRangeErrorOrTheLimits)
{
    const LatLonPoint origin = At(11, 21);
    const int32_t nm = RANGE_PER_NM;
    const LatLonPoint target = NavMath::Offset_Flat(origin, 50 * nm, Deg(90));
    const NavVector seen = NavMath::Vector_Flat(origin, target);
    const int32_t hw = Deg(30);
    const int32_t left = NavMath::Add_Real_Angle(origin, seen.bearing, -hw);
    const int32_t right = NavMath::Add_Real_Angle(origin, seen.bearing, hw);
    auto at = [&](int32_t r, int32_t b) { return NavMath::Offset_Flat(origin, r, b); };

    {
        SCOPED_TRACE("range measured");
        Uncertain_Poly area(origin, target, hw, 5 * nm, 0, 100 * nm);
        const int32_t r1 = seen.range - 5 * nm, r2 = seen.range + 5 * nm;
        const std::vector<LatLonPoint> expected = {
            at(r1, right), at(r1, left), at((r1 + r2) / 2, left), at(r2, left),
            at(r2, NavMath::Add_Real_Angle(origin, left, Deg(15))),
            at(r2, NavMath::Add_Real_Angle(origin, NavMath::Add_Real_Angle(origin, left, Deg(15)), Deg(15))),
            at(r2, NavMath::Add_Real_Angle(
                       origin,
                       NavMath::Add_Real_Angle(origin, NavMath::Add_Real_Angle(origin, left, Deg(15)), Deg(15)),
                       Deg(15))),
            at(r2, right), at((r1 + r2) / 2, right), at(r1, right),
        };
        EXPECT_EQ(Sources(area), expected);
    }
    {
        SCOPED_TRACE("range not measured: from minRange to maxRange");
        Uncertain_Poly area(origin, target, hw, -1, 3 * nm, 70 * nm);
        ASSERT_EQ(area.GetPointCount(), 10);
        EXPECT_EQ(area.GetSourcePoint(0), at(3 * nm, right));
        EXPECT_EQ(area.GetSourcePoint(2), at((3 * nm + 70 * nm) / 2, left));
        EXPECT_EQ(area.GetSourcePoint(3), at(70 * nm, left));
    }
    {
        SCOPED_TRACE("limits clip the measured range");
        Uncertain_Poly area(origin, target, hw, 5 * nm, 46 * nm, 52 * nm);
        EXPECT_EQ(area.GetSourcePoint(0), at(46 * nm, right));
        EXPECT_EQ(area.GetSourcePoint(3), at(52 * nm, left));
    }
    {
        SCOPED_TRACE("range 10 units, error 20, minRange 0: the origin is the first point");
        const LatLonPoint near = NavMath::Offset_Flat(origin, 9, Deg(90));
        Uncertain_Poly area(origin, near, hw, 20, 0, 100 * nm);
        ASSERT_EQ(area.GetPointCount(), 9);
        EXPECT_EQ(area.GetSourcePoint(0), origin);
        EXPECT_EQ(area.GetSourcePoint(8), origin);
    }
    {
        SCOPED_TRACE("errors near the 32-bit limit do not wrap");
        Uncertain_Poly area(origin, target, hw, INT32_MAX, 0, 80 * nm);
        ASSERT_EQ(area.GetPointCount(), 9);
        EXPECT_EQ(area.GetSourcePoint(0), origin);
        EXPECT_EQ(area.GetSourcePoint(1), at(40 * nm, left));   // inner radius 0: one corner fewer
        EXPECT_EQ(area.GetSourcePoint(2), at(80 * nm, left));
    }
}

// ---- centre ----

TEST_F(UncertainPolyOnMap, CentreIsTheMeanWithPointZeroTwice)
{
    const LatLonPoint list[] = {At(10.5, 20.5), At(10.5, 21.5), At(11.5, 21.5), At(11.5, 20.7)};
    Uncertain_Poly area(list, 4);
    // (2 p0 + p1 + p2 + p3) / 5, truncated toward zero.
    const int64_t lat = 2 * int64_t{list[0].lat} + list[1].lat + list[2].lat + list[3].lat;
    const int64_t lon = 2 * int64_t{list[0].lon} + list[1].lon + list[2].lon + list[3].lon;
    EXPECT_EQ(area.Get_Center(), LatLonPoint(static_cast<int32_t>(lat / 5), static_cast<int32_t>(lon / 5)));
    EXPECT_FALSE(area.IsOutOfRange());
}

TEST_F(UncertainPolyOnMap, CentreOfAnAreaAcrossTheMapEdge)
{
    {
        SCOPED_TRACE("the mean lies inside: it is the centre");
        const LatLonPoint list[] = {At(11, 21), At(11, 22.5), At(11.5, 22.5), At(11.5, 21)};
        Uncertain_Poly area(list, 4);
        const int64_t lon = 2 * int64_t{list[0].lon} + list[1].lon + list[2].lon + list[3].lon;
        EXPECT_EQ(area.Get_Center().lon, static_cast<int32_t>(lon / 5));
        EXPECT_FALSE(area.IsOutOfRange());
    }
    {
        SCOPED_TRACE("the mean lies outside: drawn towards the inside points until inside");
        const LatLonPoint list[] = {At(11, 21.8), At(11, 24), At(11.5, 24), At(11.5, 21.8)};
        Uncertain_Poly area(list, 4);
        const LatLonPoint centre = area.Get_Center();
        EXPECT_TRUE(Nav2Game::IsInMap(centre));
        EXPECT_GT(centre.lon, Deg(21.8));   // still pulled east by the outside points
        EXPECT_FALSE(area.IsOutOfRange());
    }
    {
        SCOPED_TRACE("outside points far off: the centre stops where it stands at weight 32000");
        // Point 0 on the north-east corner (inside, and counted twice); three
        // points far north-east. Inside points: 0 and the closing point 4.
        const LatLonPoint list[] = {At(12, 22), At(40, 22), At(40, 50), At(12, 50)};
        Uncertain_Poly area(list, 4);
        int64_t lat = 2 * int64_t{list[0].lat} + list[1].lat + list[2].lat + list[3].lat;
        int64_t lon = 2 * int64_t{list[0].lon} + list[1].lon + list[2].lon + list[3].lon;
        int64_t weight = 5;
        while (weight < 32000) {
            weight += 2;
            lat += 2 * int64_t{list[0].lat};
            lon += 2 * int64_t{list[0].lon};
        }
        EXPECT_EQ(area.Get_Center(),
                  LatLonPoint(static_cast<int32_t>(lat / weight), static_cast<int32_t>(lon / weight)));
        EXPECT_FALSE(Nav2Game::IsInMap(area.Get_Center()));
        EXPECT_FALSE(area.IsOutOfRange());
    }
}

TEST_F(UncertainPolyOnMap, AreaWithNoPointOnTheMapIsFrozen)
{
    const LatLonPoint list[] = {At(30, 30), At(30, 31), At(31, 31)};
    Uncertain_Poly area(list, 3);
    EXPECT_TRUE(area.IsOutOfRange());
    EXPECT_EQ(area.Get_Center(), LatLonPoint(0, 0));
    const std::string before = SaveArea(area);
    area.Grow(10 * RANGE_PER_NM);
    EXPECT_EQ(SaveArea(area), before);   // no growth, no colour step
    EXPECT_EQ(area.GetColour(), Uncertain_Poly::COLOUR_NEW);
}

TEST_F(UncertainPolyOnMap, PointBeyondThePoleFreezesTheArea)
{
    // Point 0 lies on the map; the point past 90N is met off the map and
    // freezes the area before any centre is stored.
    const LatLonPoint list[] = {At(11, 21), LatLonPoint(ANGLE_RIGHT + 1, Deg(21)), At(11, 21.5)};
    Uncertain_Poly area(list, 3);
    EXPECT_TRUE(area.IsOutOfRange());
    EXPECT_EQ(area.Get_Center(), LatLonPoint(0, 0));
    const std::string before = SaveArea(area);
    area.Grow(RANGE_PER_NM);
    EXPECT_EQ(SaveArea(area), before);
}

// ---- growth ----

TEST_F(UncertainPolyOnMap, GrowthMovesTheRingOutAndStepsTheColour)
{
    const LatLonPoint centre = At(11, 21);
    Uncertain_Poly area(centre, 10 * RANGE_PER_NM);
    const int32_t distance = 3 * RANGE_PER_NM;
    const int16_t colours[] = {44, 45, 46, 46};
    for (int16_t expectedColour : colours) {
        SCOPED_TRACE(expectedColour);
        const std::vector<LatLonPoint> before = Sources(area);
        const LatLonPoint from = area.Get_Center();
        area.Grow(distance);
        EXPECT_EQ(area.GetColour(), expectedColour);
        ASSERT_EQ(area.GetPointCount(), 25);
        for (int16_t i = 0; i < 24; ++i) {
            const NavVector v = NavMath::Vector_Flat(from, before[i]);
            EXPECT_EQ(area.GetSourcePoint(i), NavMath::Offset_Flat(from, v.range + distance, v.bearing)) << i;
        }
        EXPECT_EQ(area.GetSourcePoint(24), area.GetSourcePoint(0));
        EXPECT_EQ(Points(area), Sources(area));   // the polygon follows the ring
        EXPECT_EQ(area.GetXYPoint(3), Nav2Game::LatLonToXY(area.GetSourcePoint(3)));
        EXPECT_TRUE(Nav2Game::IsInMap(area.Get_Center()));
    }
    // The recomputed centre of a symmetric ring stays near the circle's centre.
    EXPECT_LT(std::abs(area.Get_Center().lat - centre.lat), Deg(0.1));
    EXPECT_LT(std::abs(area.Get_Center().lon - centre.lon), Deg(0.1));
}

TEST_F(UncertainPolyOnMap, GrowthIntoTheMapEdgeKeepsTheCentreOnTheMap)
{
    const LatLonPoint list[] = {At(11.9, 21.9), At(11.9, 21.95), At(11.95, 21.95), At(11.95, 21.9)};
    Uncertain_Poly area(list, 4);
    for (int step = 0; step < 6; ++step) {
        area.Grow(20 * RANGE_PER_NM);
        ASSERT_FALSE(area.IsOutOfRange());
        EXPECT_TRUE(Nav2Game::IsInMap(area.Get_Center())) << step;
    }
}

// ---- nearest crossing ----

TEST(UncertainPolyNearestCrossing, NearestOtherThanTheSkippedEdgeAndThePointItself)
{
    // Edges: 0 south (10N from 20E to 21E), 1 east, 2 north, 3 west.
    const LatLonPoint square[] = {At(10, 20), At(10, 21), At(11, 21), At(11, 20)};
    const Uncertain_Poly area(square, 4);
    struct Row {
        const char* name;
        LatLonPoint a, b;
        int16_t skip;
        LatLonPoint expected;
        int16_t edge;
    };
    const Row rows[] = {
        {"from outside across", At(9, 20.5), At(12, 20.5), -1, At(10, 20.5), 0},
        {"nearest edge skipped", At(9, 20.5), At(12, 20.5), 0, At(11, 20.5), 2},
        {"starting on the outline", At(10, 20.5), At(12, 20.5), -1, At(11, 20.5), 2},
        {"from inside out", At(10.5, 20.5), At(10.5, 25), -1, At(10.5, 21), 1},
        {"through a vertex: lower edge", At(9, 22), At(11.5, 19.5), -1, At(10, 21), 0},
        {"through a vertex, edge 0 skipped", At(9, 22), At(11.5, 19.5), 0, At(10, 21), 1},
        {"misses the bounds", At(12, 20), At(13, 21), -1, LatLonPoint::None(), -1},
        {"ends short of the outline", At(10.2, 20.5), At(10.8, 20.5), -1, LatLonPoint::None(), -1},
        {"only the crossing at a", At(10, 20.5), At(10.5, 20.5), -1, LatLonPoint::None(), -1},
    };
    // The edges made ready once serve every row, each working out its line
    // on first use; they answer as the points do.
    std::vector<SegmentCrossing::Edge> prepared;
    area.PrepareEdges(prepared);
    EXPECT_EQ(prepared.size(), 4u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LatLonPoint a = r.a, b = r.b;
        int16_t edge = r.skip;
        const LatLonPoint found = area.Nearest_Crossing(a, b, edge);
        EXPECT_EQ(edge, r.edge);
        EXPECT_EQ(found.lat, r.expected.lat);
        if (!r.expected.IsNone()) {
            EXPECT_EQ(found, r.expected);
        }
        LatLonPoint preparedA = r.a, preparedB = r.b;
        int16_t preparedEdge = r.skip;
        const LatLonPoint preparedFound = area.Nearest_Crossing(preparedA, preparedB, preparedEdge, prepared);
        EXPECT_EQ(preparedEdge, edge);
        EXPECT_EQ(preparedA, a);
        EXPECT_EQ(preparedB, b);
        EXPECT_EQ(preparedFound.lat, found.lat);
        EXPECT_EQ(preparedFound.lon, found.lon);
    }
}

TEST(UncertainPolyNearestCrossing, RectangleRejectionsAgreeWithTestingEveryEdge)
{
    // The search skips edges (and whole areas) whose rectangle shares no
    // point with that of the segment. Worked the long way, testing every
    // edge, the answers agree, for segments that touch an edge's rectangle
    // or the bounds at their very edge and for those one unit short of them.
    const LatLonPoint ring[] = {At(10, 20), At(10, 21), At(10.5, 21.5), At(11, 21), At(11, 20)};
    const Uncertain_Poly area(ring, 5);
    const auto everyEdge = [&area](LatLonPoint a, LatLonPoint b, int16_t skip, int16_t& edge) {
        edge = -1;
        const int16_t n = area.GetPointCount();
        a = LatLon_Poly::Unwrap_Lon(a, area.GetLatLonPoint(0));
        b = LatLon_Poly::Unwrap_Lon(b, area.GetLatLonPoint(0));
        if (!Geometry::Segment_Crosses_LatLonRect(area.GetBounds(), a, b))
            return LatLonPoint::None();
        int64_t best = INT32_MAX;
        LatLonPoint nearest = LatLonPoint::None();
        for (int16_t e = 0; e + 1 < n; ++e) {
            if (e == skip)
                continue;
            const LatLonPoint x =
                Geometry::Segment_Intersection(a, b, area.GetLatLonPoint(e), area.GetLatLonPoint(e + 1));
            if (x.IsNone())
                continue;
            const int64_t d = std::llabs(int64_t{x.lon} - a.lon) + std::llabs(int64_t{x.lat} - a.lat);
            if (d != 0 && d < best) {
                best = d;
                nearest = x;
                edge = e;
            }
        }
        return nearest;
    };
    const LatLonPoint east = At(10.5, 21.5);   // the vertex farthest east
    struct Row { const char* name; LatLonPoint a, b; int16_t skip; bool crosses; };
    const Row rows[] = {
        {"ends on the east vertex", At(10.5, 23), east, -1, true},
        {"ends one unit east of it", At(10.5, 23), LatLonPoint(east.lat, east.lon + 1), -1, false},
        {"touches the bounds' north edge", At(11, 19), At(12, 19.5), -1, false},
        {"ends on the north-west corner", At(12, 19), At(11, 20), -1, true},
        {"ends one unit short of it", At(12, 19), LatLonPoint(At(11, 20).lat + 1, At(11, 20).lon - 1), -1, false},
        {"runs along the south edge", At(10, 19), At(10, 22), -1, true},
        {"one unit south of it", LatLonPoint(At(10, 19).lat - 1, At(10, 19).lon), LatLonPoint(At(10, 22).lat - 1, At(10, 22).lon), -1, false},
        {"from inside to the west", At(10.5, 20.5), At(10.5, 18), -1, true},
        {"from inside, west edge skipped", At(10.5, 20.5), At(10.5, 18), 4, false},
        {"inside the bounds, outside the ring", At(10.9, 21.4), At(10.95, 21.45), -1, false},
        {"across the east point", At(10, 21.5), At(11, 21.5), -1, true},
        {"a single point on the west edge", At(10.5, 20), At(10.5, 20), -1, false},
        {"from a point on the west edge outwards", At(10.5, 20), At(10.5, 19), -1, false},
        {"from a point on the west edge inwards", At(10.5, 20), At(10.5, 22), -1, true},
        {"a single point beyond the east vertex", LatLonPoint(east.lat, east.lon + 1), LatLonPoint(east.lat, east.lon + 1), -1, false},
    };
    std::vector<SegmentCrossing::Edge> prepared;
    area.PrepareEdges(prepared);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LatLonPoint a = r.a, b = r.b;
        int16_t edge = r.skip, expectedEdge = -1;
        const LatLonPoint found = area.Nearest_Crossing(a, b, edge);
        const LatLonPoint expected = everyEdge(r.a, r.b, r.skip, expectedEdge);
        EXPECT_EQ(found.IsNone(), !r.crosses);
        EXPECT_EQ(edge, expectedEdge);
        EXPECT_EQ(found.IsNone(), expected.IsNone());
        if (!expected.IsNone()) {
            EXPECT_EQ(found, LatLon_Poly::Wrap_Lon(expected));
        }
        // The edges made ready reject by the same rectangles.
        LatLonPoint preparedA = r.a, preparedB = r.b;
        int16_t preparedEdge = r.skip;
        const LatLonPoint preparedFound = area.Nearest_Crossing(preparedA, preparedB, preparedEdge, prepared);
        EXPECT_EQ(preparedEdge, edge);
        EXPECT_EQ(preparedFound.lat, found.lat);
        EXPECT_EQ(preparedFound.lon, found.lon);
        EXPECT_EQ(area.Meets_Before(r.a, r.b, prepared), area.Meets_Before(r.a, r.b));
    }
}

TEST(UncertainPolyNearestCrossing, UnwrapsTheSegmentAcrossTheDateLine)
{
    // A square over the 180-degree meridian, stored from 179E to 181E.
    const LatLonPoint square[] = {At(10, 179), At(10, -179), At(11, -179), At(11, 179)};
    const Uncertain_Poly area(square, 4);
    LatLonPoint a = At(10.5, -175), b = At(10.5, 175);
    int16_t edge = -1;
    const LatLonPoint found = area.Nearest_Crossing(a, b, edge);
    EXPECT_EQ(a, At(10.5, 185));   // the caller's points are changed
    EXPECT_EQ(b, At(10.5, 175));
    EXPECT_EQ(edge, 1);            // the east edge, at 181E stored
    EXPECT_EQ(found, At(10.5, -179));
}

TEST(UncertainPolyMeetsBefore, AgreesWithTheNearestCrossingForEveryVertexOfAnotherArea)
{
    // The merge's question, whether a vertex of one area is reached from a
    // point without first crossing the other area's outline: answered by
    // Meets_Before with an early stop, and by Nearest_Crossing in full.
    // Sectors and rings as the contact code builds them, overlapping, apart,
    // sharing vertices, across the date line and spanning more than half the
    // globe's longitude, seen from inside, outside and from their vertices.
    // With the area's edges made ready (once per area, as a merge does), and
    // from a point made ready for many segments (a fan), the answers are the
    // same.
    const auto agree = [](const Uncertain_Poly& area, std::vector<SegmentCrossing::Edge>& prepared,
                          const LatLonPoint& from, const LatLonPoint& to) {
        LatLonPoint a = from, b = to;
        int16_t edge = -1;
        const LatLonPoint crossing = area.Nearest_Crossing(a, b, edge);
        const bool expected = !(crossing.IsNone() || crossing == to);
        EXPECT_EQ(area.Meets_Before(from, to), expected)
            << "from " << from.lat << "," << from.lon << " to " << to.lat << "," << to.lon;
        EXPECT_EQ(area.Meets_Before(from, to, prepared), expected)
            << "prepared, from " << from.lat << "," << from.lon << " to " << to.lat << "," << to.lon;
        EXPECT_EQ(area.Meets_Before(area.FanFrom(from), to, prepared), expected)
            << "fan, from " << from.lat << "," << from.lon << " to " << to.lat << "," << to.lon;
        LatLonPoint preparedA = from, preparedB = to;
        int16_t preparedEdge = -1;
        const LatLonPoint preparedCrossing = area.Nearest_Crossing(preparedA, preparedB, preparedEdge, prepared);
        EXPECT_TRUE(preparedCrossing.lat == crossing.lat && preparedCrossing.lon == crossing.lon
                    && preparedEdge == edge);
        return expected;
    };
    const LatLonPoint square[] = {At(10, 20), At(10, 21), At(11, 21), At(11, 20)};
    const LatLonPoint dateLine[] = {At(10, 179), At(10, -179), At(11, -179), At(11, 179)};
    const LatLonPoint wide[] = {At(-10, -120), At(-10, 120), At(10, 120), At(10, -120)};
    std::vector<std::unique_ptr<Uncertain_Poly>> areas;
    areas.push_back(std::make_unique<Uncertain_Poly>(square, 4));
    areas.push_back(std::make_unique<Uncertain_Poly>(dateLine, 4));
    areas.push_back(std::make_unique<Uncertain_Poly>(wide, 4));
    areas.push_back(std::make_unique<Uncertain_Poly>(At(10.5, 20.5), 30 * RANGE_PER_NM));
    areas.push_back(std::make_unique<Uncertain_Poly>(At(10, 20), At(10.5, 20.6), 5 * ANGLE_PER_DEGREE,
                                                     5 * RANGE_PER_NM, 0, 200 * RANGE_PER_NM));
    areas.push_back(std::make_unique<Uncertain_Poly>(At(11, 21), At(10.4, 20.4), 40 * ANGLE_PER_DEGREE, -1,
                                                     2 * RANGE_PER_NM, 60 * RANGE_PER_NM));
    areas.push_back(std::make_unique<Uncertain_Poly>(At(10.5, 179.5), 40 * RANGE_PER_NM));

    int crossed = 0, clear = 0;
    uint32_t seed = 12345;
    const auto next = [&seed](int32_t span) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(2 * span + 1)) - span;
    };
    for (const auto& area : areas) {
        std::vector<SegmentCrossing::Edge> prepared;
        area->PrepareEdges(prepared);
        for (const auto& other : areas) {
            // Every vertex of the other area, from points about this one's
            // centre and from each of this one's own vertices.
            std::vector<LatLonPoint> froms = {area->Get_Center(), At(10.5, 20.5), At(10.5, -179.5)};
            for (int16_t i = 0; i + 1 < area->GetPointCount(); ++i)
                froms.push_back(area->GetLatLonPoint(i));
            for (int k = 0; k < 12; ++k) {
                const LatLonPoint c = area->Get_Center();
                froms.push_back(LatLonPoint(c.lat + next(ANGLE_PER_DEGREE), c.lon + next(ANGLE_PER_DEGREE)));
            }
            for (const LatLonPoint& from : froms) {
                for (int16_t i = 0; i + 1 < other->GetPointCount(); ++i)
                    (agree(*area, prepared, from, other->GetLatLonPoint(i)) ? crossed : clear)++;
            }
        }
    }
    // Both answers were met often enough for the comparison to mean something.
    EXPECT_GT(crossed, 100);
    EXPECT_GT(clear, 100);
}

// ---- drawing ----

TEST_F(UncertainPolyOnMap, DrawsTheOutlineInItsOwnColour)
{
    const LatLonPoint list[] = {At(10.5, 20.5), At(10.5, 21.5), At(11.5, 21.5)};
    Uncertain_Poly area(list, 3);
    const XYRect everything(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN);
    {
        RecordingPenScope pen;
        area.Draw(everything);
        const std::vector<PenCall> expected = {
            {PenCall::Move, area.GetXYPoint(0), 0},
            {PenCall::Line, area.GetXYPoint(1), 43},
            {PenCall::Line, area.GetXYPoint(2), 43},
            {PenCall::Line, area.GetXYPoint(3), 43},
        };
        EXPECT_EQ(pen.calls, expected);
    }
    area.Grow(RANGE_PER_NM);
    {
        RecordingPenScope pen;
        area.Draw(everything);
        EXPECT_EQ(pen.Count(PenCall::Line, 44), 3u);
    }
    {
        RecordingPenScope pen;
        const XYRect& xy = area.GetXYBounds();
        area.Draw(XYRect(xy.right + 1, xy.top, xy.right + 100, xy.bottom));   // beside it
        EXPECT_TRUE(pen.calls.empty());
    }
}

// ---- saved form ----

TEST_F(UncertainPolyOnMap, SaveThenLoadGivesTheSameAreaAndBytes)
{
    const LatLonPoint origin = At(10.2, 20.2);
    const LatLonPoint target = NavMath::Offset_Flat(origin, 40 * RANGE_PER_NM, Deg(45));
    Uncertain_Poly area(origin, target, Deg(20), 4 * RANGE_PER_NM, 0, 100 * RANGE_PER_NM);
    area.Grow(2 * RANGE_PER_NM);
    const std::string bytes = SaveArea(area);
    const int16_t n = area.GetPointCount();
    ASSERT_EQ(bytes.size(), static_cast<size_t>(2 + 16 * n + 32 + 8 * n + 2));

    // The tail: the source points as built, then the colour.
    std::istringstream tail(bytes.substr(2 + 16 * n + 32), std::ios::binary);
    for (int16_t i = 0; i < n; ++i) {
        LatLonPoint p;
        ASSERT_TRUE(p.Load(tail));
        EXPECT_EQ(p, area.GetSourcePoint(i));
    }
    int16_t colour = 0;
    ASSERT_TRUE(LoadField(tail, colour));
    EXPECT_EQ(colour, 44);

    std::istringstream in(bytes, std::ios::binary);
    Uncertain_Poly loaded(in);
    ASSERT_TRUE(in);
    EXPECT_EQ(in.peek(), EOF);   // the whole record, nothing more
    EXPECT_EQ(loaded.GetPointCount(), n);
    EXPECT_EQ(Points(loaded), Points(area));
    EXPECT_EQ(Sources(loaded), Sources(area));
    EXPECT_EQ(loaded.GetBounds(), area.GetBounds());
    EXPECT_EQ(loaded.GetXYBounds(), area.GetXYBounds());
    for (int16_t i = 0; i < n; ++i)
        EXPECT_EQ(loaded.GetXYPoint(i), area.GetXYPoint(i));
    EXPECT_EQ(loaded.GetColour(), 44);
    EXPECT_EQ(loaded.Get_Center(), area.Get_Center());   // recomputed from the same points
    EXPECT_FALSE(loaded.IsOutOfRange());
    EXPECT_EQ(SaveArea(loaded), bytes);
}

TEST_F(UncertainPolyOnMap, LoadingRecomputesTheCentreOfACircle)
{
    // A circle keeps the centre it was given; the loaded copy computes its own.
    Uncertain_Poly area(At(30, 30), 5 * RANGE_PER_NM);   // off the map
    const std::string bytes = SaveArea(area);
    std::istringstream in(bytes, std::ios::binary);
    Uncertain_Poly loaded(in);
    ASSERT_TRUE(in);
    EXPECT_EQ(area.Get_Center(), At(30, 30));
    EXPECT_EQ(loaded.Get_Center(), LatLonPoint(0, 0));
    EXPECT_TRUE(loaded.IsOutOfRange());   // no point on the map
}

TEST(UncertainPolySave, FailedStreamGetsNothing)
{
    const LatLonPoint list[] = {At(10, 20), At(10, 21), At(11, 21)};
    const Uncertain_Poly area(list, 3);
    std::ostringstream out(std::ios::binary);
    out.setstate(std::ios::failbit);
    EXPECT_FALSE(area.Save(out));
    out.clear();
    EXPECT_TRUE(out.str().empty());
}

TEST_F(UncertainPolyOnMap, EveryTruncationIsRefused)
{
    const LatLonPoint list[] = {At(10.5, 20.5), At(10.5, 21.5), At(11.5, 21.5), At(11.5, 20.5)};
    const Uncertain_Poly area(list, 4);
    const std::string bytes = SaveArea(area);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::istringstream in(bytes.substr(0, cut), std::ios::binary);
        Uncertain_Poly loaded(in);
        EXPECT_TRUE(in.fail());
        ExpectEmptyAndFrozen(loaded);
    }
}

// A record of n points (count field `declared`), in the saved layout.
std::string Record(int16_t declared, int16_t n, int16_t colour, LatLonPoint lastSource = LatLonPoint::None())
{
    std::ostringstream out(std::ios::binary);
    SaveField<int16_t>(out, declared);
    for (int16_t i = 0; i < n; ++i)
        LatLonPoint(Deg(10), Deg(20 + i)).Save(out);
    for (int16_t i = 0; i < n; ++i)
        XYPoint(i, i).Save(out);
    LatLonRect(Deg(10), Deg(20), Deg(10), Deg(20 + n)).Save(out);
    XYRect(0, n, n, 0).Save(out);
    for (int16_t i = 0; i < n; ++i)
        (i == n - 1 && !lastSource.IsNone() ? lastSource : LatLonPoint(Deg(10), Deg(20 + i))).Save(out);
    SaveField<int16_t>(out, colour);
    return out.str();
}

TEST(UncertainPolyLoad, DamagedRecordsAreRefusedWithoutACrash)
{
    struct Row {
        const char* name;
        std::string bytes;
        bool loads;
    };
    const Row rows[] = {
        {"sound", Record(3, 3, 45), true},
        {"one point", Record(1, 1, 43), true},
        // A count of 0 used to load an area that Grow then wrote at index -1.
        {"count 0", Record(0, 0, 43), false},
        {"count 0 with points after it", Record(0, 3, 43), false},
        {"negative count", Record(-5, 3, 43), false},
        {"count beyond the stream", Record(30000, 3, 43), false},
        {"largest count, nothing after it", Record(INT16_MAX, 0, 43), false},
        {"colour below the new colour", Record(3, 3, 42), false},
        {"colour beyond the oldest", Record(3, 3, 47), false},
        {"negative colour", Record(3, 3, -1), false},
        // Ring points in range but a source far off the globe: the next
        // growth step used to overflow and end the program.
        {"source beyond the pole", Record(3, 3, 43, LatLonPoint(Deg(91), Deg(20))), false},
        {"source beyond 180 east", Record(3, 3, 43, LatLonPoint(Deg(10), ANGLE_HALF + 1)), false},
        {"source far off the globe", Record(3, 3, 43, LatLonPoint(-Deg(2000), Deg(8000))), false},
        {"sources on the range's edges", Record(3, 3, 43, LatLonPoint(-ANGLE_RIGHT, -ANGLE_HALF)), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::istringstream in(r.bytes, std::ios::binary);
        Uncertain_Poly loaded(in);
        EXPECT_EQ(!in.fail(), r.loads);
        if (r.loads) {
            EXPECT_GT(loaded.GetPointCount(), 0);
            loaded.Grow(RANGE_PER_NM);   // off the map: frozen, nothing moves
        } else {
            ExpectEmptyAndFrozen(loaded);
        }
    }
}

}  // namespace

// ---- exact copies of the whole state ----

TEST_F(UncertainPolyOnMap, ExactCopyAndTakingOverAStateLeaveNothingBehind)
{
    // A grown sector (more points than a circle) and a fresh circle: each
    // takes over the other's state whole, arrays of another length included,
    // and then grows and saves exactly as the original does.
    const LatLonPoint origin = At(10.2, 20.2);
    const LatLonPoint target = NavMath::Offset_Flat(origin, 40 * RANGE_PER_NM, Deg(45));
    Uncertain_Poly sector(origin, target, Deg(20), 4 * RANGE_PER_NM, 0, 100 * RANGE_PER_NM);
    sector.Grow(2 * RANGE_PER_NM);
    Uncertain_Poly circle(At(11, 21), 3 * RANGE_PER_NM);
    ASSERT_NE(sector.GetPointCount(), circle.GetPointCount());

    const std::unique_ptr<Uncertain_Poly> copy = sector.ExactCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->SameStateAs(sector));
    EXPECT_EQ(SaveArea(*copy), SaveArea(sector));
    EXPECT_EQ(copy->Get_Center(), sector.Get_Center());   // kept, not worked again from (0, 0)
    EXPECT_FALSE(circle.SameStateAs(sector));

    const std::unique_ptr<Uncertain_Poly> circleCopy = circle.ExactCopy();
    ASSERT_NE(circleCopy, nullptr);
    ASSERT_TRUE(circle.TakeStateOf(sector));               // a shorter ring takes a longer one
    EXPECT_TRUE(circle.SameStateAs(sector));
    ASSERT_TRUE(sector.TakeStateOf(*circleCopy));           // and the other way round
    EXPECT_TRUE(sector.SameStateAs(*circleCopy));
    EXPECT_EQ(sector.Get_Center(), At(11, 21));
    EXPECT_TRUE(sector.TakeStateOf(sector));                // itself: nothing changes
    EXPECT_TRUE(sector.SameStateAs(*circleCopy));

    circle.Grow(RANGE_PER_NM);
    copy->Grow(RANGE_PER_NM);
    EXPECT_TRUE(circle.SameStateAs(*copy));
    EXPECT_EQ(SaveArea(circle), SaveArea(*copy));
}

// ---- building again in the same area ----

namespace {

// A ring of n points round (11N, 21E), radii drawn from `random`, closed
// (the last point repeating the first) when `closed`; off the map (a
// frozen area) when `offMap`.
std::vector<LatLonPoint> RandomRing(std::mt19937& random, int n, bool closed, bool offMap)
{
    const LatLonPoint centre = offMap ? At(30, 30) : At(11, 21);
    std::uniform_int_distribution<int32_t> radius(RANGE_PER_NM, 50 * RANGE_PER_NM);
    std::vector<LatLonPoint> ring;
    for (int k = 0; k < n; ++k)
        ring.push_back(NavMath::Offset_Flat(centre, radius(random), static_cast<int32_t>(int64_t{ANGLE_FULL} * k / n)));
    if (closed && n > 1)
        ring.back() = ring.front();
    return ring;
}

// The area rebuilt in place is the area a fresh build makes of the list, in
// every part of its state and in its saved bytes.
void ExpectAsBuiltAfresh(const Uncertain_Poly& rebuilt, const std::vector<LatLonPoint>& list)
{
    const Uncertain_Poly fresh(list.data(), static_cast<int16_t>(list.size()));
    EXPECT_TRUE(rebuilt.SameStateAs(fresh));
    EXPECT_EQ(SaveArea(rebuilt), SaveArea(fresh));
    EXPECT_EQ(rebuilt.IsOutOfRange(), fresh.IsOutOfRange());
}

}  // namespace

TEST_F(UncertainPolyOnMap, RebuildingInPlaceGivesTheAreaAFreshBuildGives)
{
    // One area rebuilt through every count from 1 to 70 points, growing and
    // then shrinking past the room of its first block, in between grown,
    // frozen off the map or turned into a circle, as contacts' areas are.
    std::mt19937 random(7);
    Uncertain_Poly area(At(11, 21), 3 * RANGE_PER_NM);
    std::vector<int> counts;
    for (int n = 1; n <= 70; ++n)
        counts.push_back(n);
    for (int n = 70; n >= 1; n -= 3)
        counts.push_back(n);
    for (size_t step = 0; step < counts.size(); ++step) {
        const int n = counts[step];
        SCOPED_TRACE(testing::Message() << "step " << step << ", " << n << " points");
        const bool offMap = step % 11 == 5;
        const std::vector<LatLonPoint> list = RandomRing(random, n, step % 2 == 0, offMap);
        area.Rebuild(list.data(), static_cast<int16_t>(list.size()));
        ExpectAsBuiltAfresh(area, list);
        if (step % 4 == 1)
            area.Grow(RANGE_PER_NM);   // a grown area's colour and centre start anew
        if (step % 9 == 3) {
            ASSERT_TRUE(area.TakeStateOf(Uncertain_Poly(At(10.5, 20.5), 2 * RANGE_PER_NM)));
        }
    }
}

TEST_F(UncertainPolyOnMap, RebuildingFromItsOwnPointsOrAfterARefusal)
{
    std::mt19937 random(48);
    const std::vector<LatLonPoint> ring = RandomRing(random, 30, false, false);
    Uncertain_Poly area(ring.data(), static_cast<int16_t>(ring.size()));
    area.Grow(2 * RANGE_PER_NM);

    // From its own source points, whole or in part: the list lies in the
    // block being filled.
    const std::vector<LatLonPoint> own(area.GetSourcePoints(), area.GetSourcePoints() + area.GetPointCount());
    area.Rebuild(area.GetSourcePoints(), area.GetPointCount());
    ExpectAsBuiltAfresh(area, own);
    const std::vector<LatLonPoint> part(own.begin() + 3, own.begin() + 12);
    area.Rebuild(area.GetSourcePoints() + 3, 9);
    ExpectAsBuiltAfresh(area, part);

    // A refused count leaves the area empty and frozen, as the constructor
    // does; a later list builds it again.
    {
        ReportCapture reports;
        area.Rebuild(nullptr, 0);
        EXPECT_EQ(reports.fatals.size(), 1u);
    }
    ExpectEmptyAndFrozen(area);
    area.Rebuild(ring.data(), static_cast<int16_t>(ring.size()));
    ExpectAsBuiltAfresh(area, ring);
    area.Rebuild(nullptr, 4);   // a null list is refused as SetPoints refuses it
    ExpectEmptyAndFrozen(area);
}

TEST_F(UncertainPolyOnMap, RebuildingFromTheRingItStandsBuiltFrom)
{
    // A copy of the area's own source points given back (as a merge gives an
    // overlap that is the held area itself): the area a fresh build makes of
    // them, whether it was built from them, had its projection read since,
    // froze off the map, or is no longer as built.
    std::mt19937 random(23);
    const LatLonPoint origin = At(10.2, 20.2);
    const LatLonPoint target = NavMath::Offset_Flat(origin, 40 * RANGE_PER_NM, Deg(45));
    const std::vector<LatLonPoint> open = RandomRing(random, 9, false, false);
    const std::vector<LatLonPoint> closed = RandomRing(random, 12, true, false);
    const std::vector<LatLonPoint> offMap = RandomRing(random, 7, false, true);
    struct Row { const char* what; std::unique_ptr<Uncertain_Poly> area; };
    std::vector<Row> rows;
    rows.push_back({"ring closed by the build", std::make_unique<Uncertain_Poly>(open.data(), int16_t{9})});
    rows.push_back({"ring given closed", std::make_unique<Uncertain_Poly>(closed.data(), int16_t{12})});
    rows.push_back({"ring off the map, frozen", std::make_unique<Uncertain_Poly>(offMap.data(), int16_t{7})});
    rows.push_back({"sector", std::make_unique<Uncertain_Poly>(origin, target, Deg(20), 4 * RANGE_PER_NM, 0,
                                                              100 * RANGE_PER_NM)});
    rows.push_back({"projection read", std::make_unique<Uncertain_Poly>(closed.data(), int16_t{12})});
    (void)rows.back().area->GetXYBounds();
    rows.push_back({"grown", std::make_unique<Uncertain_Poly>(closed.data(), int16_t{12})});
    rows.back().area->Grow(RANGE_PER_NM);
    rows.push_back({"centre worked again", std::make_unique<Uncertain_Poly>(open.data(), int16_t{9})});
    rows.back().area->Compute_Center();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::vector<LatLonPoint> own(r.area->GetSourcePoints(),
                                           r.area->GetSourcePoints() + r.area->GetPointCount());
        r.area->Rebuild(own.data(), static_cast<int16_t>(own.size()));
        ExpectAsBuiltAfresh(*r.area, own);
        EXPECT_TRUE(r.area->IsAsBuiltFromSources());
        // And once more, now surely as built from them.
        r.area->Rebuild(own.data(), static_cast<int16_t>(own.size()));
        ExpectAsBuiltAfresh(*r.area, own);
    }
}

TEST_F(UncertainPolyOnMap, RebuildingFromTheRingItStandsBuiltFromUnderAnotherMap)
{
    // An area given back its own source points keeps the centre it holds
    // only under the map it was centred under: under another it is the area
    // a fresh build there makes. Rows in turn on one area (and on a copy of
    // its state, which carries the map it was centred under): the sea map,
    // the sea map cut short of the ring's east side, no map, the sea map.
    CutSeaMap cut;
    ASSERT_TRUE(cut.Load());
    Map* const sea = gMap;
    std::vector<LatLonPoint> ring;
    for (int k = 0; k < 8; ++k)
        ring.push_back(NavMath::Offset_Flat(At(11, 20.99), 6 * RANGE_PER_NM, Deg(45 * k)));
    Uncertain_Poly area(ring.data(), static_cast<int16_t>(ring.size()));
    const std::vector<LatLonPoint> own(area.GetSourcePoints(), area.GetSourcePoints() + area.GetPointCount());
    struct Row { const char* name; Map* map; };
    const Row rows[] = {{"sea", sea}, {"cut", cut.map.get()}, {"none", nullptr}, {"sea again", sea}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gMap = r.map;
        area.Rebuild(own.data(), static_cast<int16_t>(own.size()));
        ExpectAsBuiltAfresh(area, own);
        const std::unique_ptr<Uncertain_Poly> copy = area.ExactCopy();
        ASSERT_NE(copy, nullptr);
        gMap = r.map == sea ? cut.map.get() : sea;
        copy->Rebuild(own.data(), static_cast<int16_t>(own.size()));
        ExpectAsBuiltAfresh(*copy, own);
    }
    gMap = sea;
}

TEST_F(UncertainPolyOnMap, StatesDifferingInOnePartAreNotTheSame)
{
    // Each row changes one part of the state the growth reads or writes.
    Uncertain_Poly base(At(11, 21), 3 * RANGE_PER_NM);
    struct Row { const char* what; std::unique_ptr<Uncertain_Poly> other; };
    std::vector<Row> rows;
    rows.push_back({"grown (points and colour)", base.ExactCopy()});
    rows.back().other->Grow(RANGE_PER_NM);
    rows.push_back({"centre worked again", base.ExactCopy()});
    rows.back().other->Compute_Center();
    rows.push_back({"frozen", std::make_unique<Uncertain_Poly>(At(30, 30), 3 * RANGE_PER_NM)});
    rows.back().other->Grow(RANGE_PER_NM);
    rows.push_back({"another radius", std::make_unique<Uncertain_Poly>(At(11, 21), 3 * RANGE_PER_NM + 1)});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.other, nullptr);
        EXPECT_FALSE(base.SameStateAs(*r.other));
        EXPECT_FALSE(r.other->SameStateAs(base));
    }
    // The centre the circle was given is not the mean of its points: a copy
    // whose centre was worked again differs in that alone.
    EXPECT_NE(rows[1].other->Get_Center(), base.Get_Center());
    EXPECT_EQ(Sources(*rows[1].other), Sources(base));
}

TEST_F(UncertainPolyOnMap, AnAreaAsBuiltFromItsSourcesIsWhatRebuildingThemGives)
{
    // Each row makes or changes an area one way; an area that says it is as
    // built from its source points must be, in every part of its state, the
    // area a build from those points gives.
    std::mt19937 random(11);
    const LatLonPoint origin = At(10.2, 20.2);
    const LatLonPoint target = NavMath::Offset_Flat(origin, 40 * RANGE_PER_NM, Deg(45));
    const std::vector<LatLonPoint> open = RandomRing(random, 9, false, false);
    const std::vector<LatLonPoint> closed = RandomRing(random, 12, true, false);
    const std::vector<LatLonPoint> offMap = RandomRing(random, 7, false, true);
    const auto ring = [](const std::vector<LatLonPoint>& list) {
        return std::make_unique<Uncertain_Poly>(list.data(), static_cast<int16_t>(list.size()));
    };
    const auto sector = [&](int32_t rangeError, int32_t minRange) {
        return std::make_unique<Uncertain_Poly>(origin, target, Deg(20), rangeError, minRange, 100 * RANGE_PER_NM);
    };
    struct Row { const char* what; std::unique_ptr<Uncertain_Poly> area; bool asBuilt; };
    std::vector<Row> rows;
    rows.push_back({"ring closed by the build", ring(open), true});
    rows.push_back({"ring given closed", ring(closed), true});
    rows.push_back({"ring off the map, frozen", ring(offMap), true});
    rows.push_back({"sector with an inner edge", sector(4 * RANGE_PER_NM, 0), true});
    rows.push_back({"sector from its origin", sector(-1, 0), true});
    rows.push_back({"circle round a given centre", std::make_unique<Uncertain_Poly>(At(11, 21), 3 * RANGE_PER_NM),
                    false});
    rows.push_back({"sector grown", sector(4 * RANGE_PER_NM, 0), false});
    rows.back().area->Grow(RANGE_PER_NM);
    rows.push_back({"ring with its centre worked again", ring(open), false});
    rows.back().area->Compute_Center();
    rows.push_back({"ring rebuilt after growing", ring(closed), true});
    rows.back().area->Grow(RANGE_PER_NM);
    rows.back().area->Rebuild(open.data(), static_cast<int16_t>(open.size()));
    rows.push_back({"circle taking a sector's state", std::make_unique<Uncertain_Poly>(At(11, 21), RANGE_PER_NM),
                    true});
    ASSERT_TRUE(rows.back().area->TakeStateOf(*sector(4 * RANGE_PER_NM, 0)));
    rows.push_back({"exact copy of a grown ring", nullptr, false});
    {
        const std::unique_ptr<Uncertain_Poly> grown = ring(open);
        grown->Grow(RANGE_PER_NM);
        rows.back().area = grown->ExactCopy();
    }
    {
        std::istringstream in(SaveArea(*ring(open)), std::ios::binary);
        rows.push_back({"ring loaded", std::make_unique<Uncertain_Poly>(in), false});
        ASSERT_TRUE(in);
    }
    {
        ReportCapture reports;
        rows.push_back({"refused count", std::make_unique<Uncertain_Poly>(open.data(), int16_t{0}), false});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.area, nullptr);
        EXPECT_EQ(r.area->IsAsBuiltFromSources(), r.asBuilt);
        if (!r.area->IsAsBuiltFromSources())
            continue;
        const Uncertain_Poly rebuilt(r.area->GetSourcePoints(), r.area->GetPointCount());
        EXPECT_TRUE(rebuilt.SameStateAs(*r.area));
        EXPECT_EQ(SaveArea(rebuilt), SaveArea(*r.area));
    }
}

TEST_F(UncertainPolyOnMap, AProjectionWorkedOutWhenFirstReadIsTheOneABuildWorksOut)
{
    // An area's projected points wait until read. Whichever reader comes
    // first, they are those a polygon built at once from the source points
    // projects, and two areas alike but for whether their projection was
    // read are the same state.
    std::mt19937 random(23);
    const LatLonPoint origin = At(10.2, 20.2);
    const LatLonPoint target = NavMath::Offset_Flat(origin, 40 * RANGE_PER_NM, Deg(45));
    const std::vector<LatLonPoint> open = RandomRing(random, 9, false, false);
    const std::vector<LatLonPoint> closed = RandomRing(random, 12, true, false);
    const auto make = [&](int row) -> std::unique_ptr<Uncertain_Poly> {
        switch (row) {
        case 0: return std::make_unique<Uncertain_Poly>(open.data(), static_cast<int16_t>(open.size()));
        case 1: return std::make_unique<Uncertain_Poly>(closed.data(), static_cast<int16_t>(closed.size()));
        case 2: return std::make_unique<Uncertain_Poly>(origin, target, Deg(20), 4 * RANGE_PER_NM, 0, 100 * RANGE_PER_NM);
        case 3: {
            auto grown = std::make_unique<Uncertain_Poly>(At(11, 21), 3 * RANGE_PER_NM);
            grown->Grow(RANGE_PER_NM);
            return grown;
        }
        case 4: {
            // Loaded with its projection, then grown: pending again.
            std::istringstream in(SaveArea(*std::make_unique<Uncertain_Poly>(At(11, 21), 3 * RANGE_PER_NM)),
                                  std::ios::binary);
            auto loaded = std::make_unique<Uncertain_Poly>(in);
            loaded->Grow(RANGE_PER_NM);
            return loaded;
        }
        case 5: {
            // A state taken over while pending, its source gone.
            auto taker = std::make_unique<Uncertain_Poly>(At(11, 21), RANGE_PER_NM);
            EXPECT_TRUE(taker->TakeStateOf(*std::make_unique<Uncertain_Poly>(open.data(), int16_t{5})));
            return taker;
        }
        default: {
            const Uncertain_Poly source(closed.data(), static_cast<int16_t>(closed.size()));
            return source.ExactCopy();
        }
        }
    };
    const char* const readers[] = {"points", "bounds", "save", "draw", "same state"};
    for (int row = 0; row <= 6; ++row) {
        for (const char* reader : readers) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", read first by " << reader);
            const std::unique_ptr<Uncertain_Poly> area = make(row);
            const std::unique_ptr<Uncertain_Poly> untouched = make(row);
            ASSERT_NE(area, nullptr);
            ASSERT_NE(untouched, nullptr);
            EXPECT_TRUE(area->SameStateAs(*untouched));   // both still pending
            const std::string what = reader;
            if (what == "points") {
                (void)area->GetXYPoint(0);
            } else if (what == "bounds") {
                (void)area->GetXYBounds();
            } else if (what == "save") {
                (void)SaveArea(*area);
            } else if (what == "draw") {
                RecordingPenScope pen;
                area->Draw(XYRect(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN));
            } else {
                const std::unique_ptr<Uncertain_Poly> read = make(row);
                (void)read->GetXYBounds();
                EXPECT_TRUE(area->SameStateAs(*read));
                EXPECT_TRUE(read->SameStateAs(*area));
            }
            EXPECT_TRUE(area->SameStateAs(*untouched));
            EXPECT_TRUE(untouched->SameStateAs(*area));
            const LatLon_Poly built(area->GetSourcePoints(), area->GetPointCount());
            ASSERT_EQ(built.GetPointCount(), area->GetPointCount());
            for (int16_t i = 0; i < area->GetPointCount(); ++i) {
                EXPECT_EQ(area->GetXYPoint(i), built.GetXYPoint(i));
                EXPECT_EQ(untouched->GetXYPoint(i), built.GetXYPoint(i));
            }
            EXPECT_EQ(area->GetXYBounds(), built.GetXYBounds());
            EXPECT_EQ(SaveArea(*area), SaveArea(*untouched));
        }
    }
}

TEST_F(UncertainPolyOnMap, ASectorBuiltAgainFromTheSameValuesIsTheSameArea)
{
    // A sector built from values met before takes the ring kept from then.
    // Sectors of many widths (some too wide to keep), radii and positions,
    // each built once on a thread of its own (nothing kept yet) and again,
    // in the other order, on another thread after all of them, where most
    // rings are kept and some were pushed out by others: alike in every part
    // of the state and in the saved bytes. One row in five looks across the
    // 180-degree meridian, where the stored points are unwrapped.
    std::mt19937 random(31);
    std::uniform_int_distribution<int32_t> offset(-ANGLE_PER_DEGREE / 2, ANGLE_PER_DEGREE / 2);
    std::uniform_int_distribution<int32_t> width(1, 90 * 10);   // tenths of a degree
    std::uniform_int_distribution<int32_t> range(0, 30 * RANGE_PER_NM);
    struct Inputs { LatLonPoint origin, target; int32_t halfWidth, rangeError, minRange, maxRange; };
    std::vector<Inputs> rows;
    for (int i = 0; i < 600; ++i) {
        const bool dateLine = i % 5 == 4;
        const LatLonPoint from = dateLine ? At(10.5, 179.5) : At(10.5, 20.5);
        const LatLonPoint to = dateLine ? At(11, -179.5) : At(11, 21);
        const LatLonPoint origin(from.lat + offset(random), from.lon + offset(random));
        const LatLonPoint target(to.lat + offset(random), to.lon + offset(random));
        rows.push_back({origin, target, width(random) * 6 * 4096, i % 3 == 0 ? -1 : range(random), range(random) / 4,
                        40 * RANGE_PER_NM + range(random)});
    }
    const auto buildAll = [&rows](bool reversed) {
        std::vector<std::string> bytes(rows.size());
        std::thread([&] {
            for (size_t k = 0; k < rows.size(); ++k) {
                const size_t i = reversed ? rows.size() - 1 - k : k;
                const Inputs& r = rows[i];
                const Uncertain_Poly area(r.origin, r.target, r.halfWidth, r.rangeError, r.minRange, r.maxRange);
                bytes[i] = SaveArea(area) + std::to_string(area.Get_Center().lat) + ","
                           + std::to_string(area.Get_Center().lon) + (area.IsAsBuiltFromSources() ? "+" : "-");
            }
            for (size_t i = 0; i < rows.size(); ++i) {
                const Inputs& r = rows[i];
                const Uncertain_Poly again(r.origin, r.target, r.halfWidth, r.rangeError, r.minRange, r.maxRange);
                EXPECT_EQ(SaveArea(again) + std::to_string(again.Get_Center().lat) + ","
                              + std::to_string(again.Get_Center().lon) + (again.IsAsBuiltFromSources() ? "+" : "-"),
                          bytes[i])
                    << "row " << i;
            }
        }).join();
        return bytes;
    };
    EXPECT_EQ(buildAll(false), buildAll(true));
}

TEST_F(UncertainPolyOnMap, ASectorBuiltAgainUnderAnotherMapIsCentredForThatMap)
{
    // A sector built again from values met before takes the ring, and the
    // centre, kept from then; the centre is the one the map it is built under
    // gives, whatever map it was kept under: the centre of the same ring
    // built from the list there. Rows: the sea map, the sea map cut short of
    // the sector's east side (the centre drawn towards the points left on
    // it), no map (frozen), and the sea map again.
    CutSeaMap cut;
    ASSERT_TRUE(cut.Load());
    Map* const sea = gMap;

    const LatLonPoint origin = At(10.5, 20.5);
    const LatLonPoint target = At(11, 21);
    const int32_t halfWidth = 50 * 6 * 4096;   // 5 degrees
    struct Row { const char* name; Map* map; };
    const Row rows[] = {{"sea", sea}, {"cut", cut.map.get()}, {"none", nullptr}, {"sea again", sea}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gMap = r.map;
        for (int again = 0; again < 2; ++again) {
            const Uncertain_Poly sector(origin, target, halfWidth, 2 * RANGE_PER_NM, 0, 40 * RANGE_PER_NM);
            const std::vector<LatLonPoint> ring = Sources(sector);
            const Uncertain_Poly listed(ring.data(), static_cast<int16_t>(ring.size()));
            EXPECT_EQ(sector.Get_Center(), listed.Get_Center());
            EXPECT_EQ(sector.IsOutOfRange(), listed.IsOutOfRange());
            EXPECT_TRUE(sector.IsAsBuiltFromSources());
        }
    }
    gMap = sea;
}
