// CursorInfoTest.cpp: the information text of a clicked map point: degrees
// and minutes of negative angles, height or depth, the first report only
// remembering its point.
#include <gtest/gtest.h>

#include <string>

#include "bridge/CursorInfo.h"
#include "core/Units.h"
#include "support/ReportCapture.h"
#include "world/Map.h"
#include "world/MapTestSupport.h"

namespace {

// Checks the text built for a clicked point from the bottom up. The angle split comes first, then
// the whole text with no map loaded, then range and bearing, then depth and land from a small map
// written for the test, and last the report that posts the text. The formatter takes both points
// as arguments, while the report keeps the previous point between calls. That remembered point and
// the global map pointer outlive a test, so the tests that set them also clear them.
TEST(CursorInfo, DegreesAndMinutes)
{
    // The rows take 4096 angle units to a minute. One unit short of minus a degree floors to -60
    // minutes, which must come out as -1 degree and 0 minutes.
    const struct {
        int32_t angle;
        int32_t degrees, minutes;
    } rows[] = {
        {0, 0, 0},
        {ANGLE_PER_DEGREE / 2, 0, 30},
        {-ANGLE_PER_DEGREE / 2, 0, -30},                   // minus half a degree
        {-ANGLE_PER_DEGREE + 1, -1, 0},                    // minutes of -60 carried
        {-ANGLE_PER_DEGREE, -1, 0},
        {-ANGLE_PER_DEGREE - 1, -1, -1},                   // whole minutes toward minus infinity
        {73 * ANGLE_PER_DEGREE + 15 * 4096 + 100, 73, 15},
        {-73 * ANGLE_PER_DEGREE - 15 * 4096, -73, -15},
    };
    for (const auto& r : rows) {
        // No row expects 99, so an output left unwritten fails.
        int32_t degrees = 99, minutes = 99;
        game2ui::SplitDegrees(r.angle, degrees, minutes);
        EXPECT_EQ(degrees, r.degrees) << r.angle;
        EXPECT_EQ(minutes, r.minutes) << r.angle;
    }
}

TEST(CursorInfo, TheTextWithoutAMap)
{
    // Without a map the height is 0 (the altitude line) and the point water;
    // without an environment it is day.
    char text[game2ui::CURSOR_INFO_SIZE];
    const LatLonPoint from(0, 0);
    // Half a degree south has 0 whole degrees, so only the minutes carry the sign.
    const LatLonPoint at(-ANGLE_PER_DEGREE / 2, 2 * ANGLE_PER_DEGREE);
    game2ui::FormatCursorInfo(from, at, text, sizeof text);
    const std::string s = text;
    EXPECT_NE(s.find("Bearing  : "), std::string::npos);
    EXPECT_NE(s.find("Altitude : 0m\n"), std::string::npos);
    EXPECT_NE(s.find("Latitude : 0 deg, -30 min\n"), std::string::npos);
    EXPECT_NE(s.find("Longitude: 2 deg, 0 min\n"), std::string::npos);
    EXPECT_NE(s.find("Point in : Water,Day\n---------------\n"), std::string::npos);
    // A search from the back limited to position 0 matches only at the very start.
    EXPECT_EQ(s.rfind("Range    : ", 0), 0u);

    char tiny[16];
    game2ui::FormatCursorInfo(from, at, tiny, sizeof tiny);   // cut, terminated
    EXPECT_EQ(std::string(tiny).size(), 15u);
    EXPECT_EQ(std::string(tiny).rfind("Range    : ", 0), 0u);
}

TEST(CursorInfo, RangeAndBearingFromThePointBefore)
{
    // Whole nautical miles and whole degrees, both truncated.
    const struct {
        LatLonPoint from, at;
        const char* lines;
    } rows[] = {
        {{0, 0}, {ANGLE_PER_DEGREE, 0}, "Range    : 60 nm\nBearing  : 0 T\n"},
        {{0, 0}, {0, 2 * ANGLE_PER_DEGREE}, "Range    : 120 nm\nBearing  : 90 T\n"},
        {{0, 0}, {-ANGLE_PER_DEGREE / 2, 0}, "Range    : 30 nm\nBearing  : 180 T\n"},
        {{0, 0}, {0, -ANGLE_PER_DEGREE}, "Range    : 60 nm\nBearing  : 270 T\n"},
        {{0, 0}, {ANGLE_PER_DEGREE / 60 * 59 / 60, 0}, "Range    : 0 nm\nBearing  : 0 T\n"},   // 59 seconds of arc
    };
    // Only the opening two lines are compared. In the last row 59/60 of a mile truncates to 0.
    for (const auto& r : rows) {
        char text[game2ui::CURSOR_INFO_SIZE];
        game2ui::FormatCursorInfo(r.from, r.at, text, sizeof text);
        EXPECT_EQ(std::string(text).rfind(r.lines, 0), 0u) << text;
    }
}

TEST(CursorInfo, DepthAndLandFromTheMap)
{
    using namespace maptest;
    // Land is the square from 10.25, 20.25 to 10.75, 20.75, so 10.5, 20.5 lies on it and 9.5, 21.5
    // in water.
    SectionPlan plan;
    plan.area = LatLonRect(Deg(11), Deg(20), Deg(9), Deg(22));
    plan.tiles = {{11, 20}};
    plan.FillCells(-800);
    MapFiles files;
    ASSERT_TRUE(files.Write(plan, {{{11, 20}, Square(10.25, 20.25, 10.75, 20.75)}}));
    bool loaded = false;
    std::unique_ptr<Map> map = LoadMap(SectionBytes(plan), files.Directory(), &loaded);
    ASSERT_TRUE(loaded);
    gMap = map.get();
    char text[game2ui::CURSOR_INFO_SIZE];
    game2ui::FormatCursorInfo(At(10.5, 20.5), At(9.5, 21.5), text, sizeof text);
    // The cells' -800 is not the figure shown, which is -1000m.
    EXPECT_NE(std::string(text).find("Depth    : -1000m\n"), std::string::npos) << text;
    EXPECT_NE(std::string(text).find("Point in : Water,"), std::string::npos) << text;
    game2ui::FormatCursorInfo(At(9.5, 21.5), At(10.5, 20.5), text, sizeof text);
    EXPECT_NE(std::string(text).find("Point in : Land,"), std::string::npos) << text;
    // The local pointer owns the map, so the global must not outlast it.
    gMap = nullptr;
}

TEST(CursorInfo, TheFirstReportOnlyRemembersThePoint)
{
    ReportCapture reports;
    // Forgets any point an earlier report left, so the next one counts as the first.
    game2ui::ResetCursorInfo();
    game2ui::ReportCursorInfo(XYPoint(10, 10));
    EXPECT_TRUE(reports.posts.empty());
    game2ui::ReportCursorInfo(XYPoint(20, 20));
    ASSERT_EQ(reports.posts.size(), 1u);
    EXPECT_EQ(reports.posts[0].rfind("Range    : 0 nm\nBearing  : ", 0), 0u);
    game2ui::ResetCursorInfo();
}

}  // namespace
