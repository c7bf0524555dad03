// Tests of SegmentCrossing: for any fixed segment and any other, the same
// crossing (or none) as Geometry::Segment_Intersection, to the last unit:
// the lines it works apart (vertical, level, parallel, collinear, single
// points), crossings that round onto a rectangle's edge, and random segments
// on a small grid, where such cases are common, and over the whole range;
// the same for an edge made ready once and met with several segments.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/Geometry.h"
#include "core/SegmentCrossing.h"

namespace {

void ExpectSameAsGeometry(const LatLonPoint& p1, const LatLonPoint& p2, const LatLonPoint& q1,
                          const LatLonPoint& q2)
{
    const LatLonPoint expected = Geometry::Segment_Intersection(p1, p2, q1, q2);
    const LatLonPoint got = SegmentCrossing(p1, p2).With(q1, q2);
    EXPECT_EQ(got.lat, expected.lat) << p1.lat << "," << p1.lon << " " << p2.lat << "," << p2.lon << " / "
                                     << q1.lat << "," << q1.lon << " " << q2.lat << "," << q2.lon;
    EXPECT_EQ(got.lon, expected.lon);
    // The other segment made ready as an edge, met twice: the second time
    // with the line the first worked out.
    SegmentCrossing::Edge edge(q1, q2);
    for (int round = 0; round < 2; ++round) {
        const LatLonPoint viaEdge = SegmentCrossing(p1, p2).With(edge);
        EXPECT_EQ(viaEdge.lat, expected.lat) << "edge, round " << round;
        EXPECT_EQ(viaEdge.lon, expected.lon) << "edge, round " << round;
    }
}

TEST(SegmentCrossing, SpecialLinesAnswerAsGeometry)
{
    struct Case {
        LatLonPoint p1, p2, q1, q2;   // lat, lon
    };
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}},        // a plain crossing at (5, 5)
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}},          // first vertical (constant lon)
        {{5, -5}, {5, 5}, {0, 0}, {10, 0}},          // second vertical
        {{0, 0}, {10, 0}, {3, 0}, {20, 0}},          // both vertical, overlapping
        {{0, 0}, {0, 10}, {0, 4}, {0, 20}},          // both level, overlapping
        {{0, 0}, {0, 10}, {1, 4}, {1, 20}},          // level, apart
        {{0, 0}, {10, 10}, {2, 2}, {20, 20}},        // one line twice
        {{0, 0}, {10, 10}, {0, 1}, {10, 11}},        // parallel
        {{0, 0}, {0, 10}, {-5, 3}, {5, 7}},          // first level
        {{-5, 3}, {5, 7}, {0, 0}, {0, 10}},          // second level
        {{3, 3}, {3, 3}, {0, 0}, {6, 6}},            // a single point on the other
        {{0, 0}, {6, 6}, {3, 3}, {3, 3}},
        {{0, 0}, {10, 10}, {10, 10}, {20, 0}},       // meeting at an end
        {{0, 0}, {10, 10}, {11, 11}, {20, 0}},       // rectangles apart
        {{0, 0}, {7, 3}, {0, 3}, {7, 0}},            // a crossing that rounds
        {{0, 0}, {1, 3}, {1, 0}, {0, 2}},
        {{-2147483000, -2147483000}, {2147483000, 2147483000}, {2147483000, -2147483000},
         {-2147483000, 2147483000}},                 // the whole range
    };
    for (const Case& c : cases) {
        ExpectSameAsGeometry(c.p1, c.p2, c.q1, c.q2);
        ExpectSameAsGeometry(c.q1, c.q2, c.p1, c.p2);
        ExpectSameAsGeometry(c.p2, c.p1, c.q2, c.q1);
    }
}

TEST(SegmentCrossing, RandomSegmentsAnswerAsGeometry)
{
    std::mt19937 random(20261213);
    struct Scale {
        int32_t reach;
        int rounds;
    };
    // A small grid gives many vertical, level, parallel and collinear pairs;
    // the map's scale and the whole range give roundings far from the grid.
    const Scale scales[] = {{4, 40000}, {1 << 22, 40000}, {2147483000, 20000}};
    for (const Scale& scale : scales) {
        std::uniform_int_distribution<int32_t> coordinate(-scale.reach, scale.reach);
        const auto point = [&] { return LatLonPoint(coordinate(random), coordinate(random)); };
        for (int i = 0; i < scale.rounds; ++i) {
            const LatLonPoint p1 = point();
            const LatLonPoint p2 = point();
            const SegmentCrossing crossing(p1, p2);
            // One edge met with several fixed segments, its line worked out
            // at the first that needs it.
            const LatLonPoint e1 = point();
            const LatLonPoint e2 = point();
            SegmentCrossing::Edge edge(e1, e2);
            for (int k = 0; k < 3; ++k) {
                const LatLonPoint s1 = k == 0 ? p1 : point();
                const LatLonPoint s2 = k == 0 ? p2 : point();
                const LatLonPoint expected = Geometry::Segment_Intersection(s1, s2, e1, e2);
                const LatLonPoint got = SegmentCrossing(s1, s2).With(edge);
                if (got.lat != expected.lat || got.lon != expected.lon) {
                    ADD_FAILURE() << "edge, reach " << scale.reach << ": " << s1.lat << "," << s1.lon << " " << s2.lat
                                  << "," << s2.lon << " / " << e1.lat << "," << e1.lon << " " << e2.lat << ","
                                  << e2.lon;
                    return;
                }
            }
            for (int k = 0; k < 3; ++k) {   // one fixed segment, several others
                const LatLonPoint q1 = point();
                const LatLonPoint q2 = point();
                const LatLonPoint expected = Geometry::Segment_Intersection(p1, p2, q1, q2);
                const LatLonPoint got = crossing.With(q1, q2);
                if (got.lat != expected.lat || got.lon != expected.lon) {
                    ADD_FAILURE() << "reach " << scale.reach << ": " << p1.lat << "," << p1.lon << " " << p2.lat
                                  << "," << p2.lon << " / " << q1.lat << "," << q1.lon << " " << q2.lat << ","
                                  << q2.lon;
                    return;
                }
            }
        }
    }
}

}  // namespace
