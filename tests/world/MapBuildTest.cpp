// MapBuildTest.cpp: a map made from a plan: the grid follows the rule over the
// sample outlines, the map writes a section that loads back to the same
// bytes, and unusable plans are refused with the map left empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "support/ReportCapture.h"
#include "world/MapTile.h"
#include "support/SampleMap.h"

namespace {

int16_t LandHighSeaDeep(bool land, bool, int32_t, int32_t)
{
    return land ? 120 : -2400;
}

TEST(MapBuild, GridFollowsTheRuleAndTheSectionRoundTrips)
{
    ReportCapture reports;
    std::string error;
    const std::unique_ptr<Map> map = samplemap::LoadSampleMap(error, &LandHighSeaDeep);
    ASSERT_NE(map, nullptr) << error;
    EXPECT_EQ(map->GetTileCount(), 72);
    EXPECT_FALSE(map->Is_Land(samplemap::At(76, -4)));
    EXPECT_EQ(map->Get_Altitude(samplemap::At(76, -4)), -2400 / 8);
    EXPECT_TRUE(map->Is_On_Map(samplemap::At(74, 1)));

    std::ostringstream saved(std::ios::binary);
    ASSERT_TRUE(map->Save(saved));
    Map again;
    std::istringstream in(saved.str(), std::ios::binary);
    ASSERT_TRUE(again.Create_Map(in, (std::string(TESSARN_DATA_DIR) + "/MAPS/").c_str()));
    std::ostringstream resaved(std::ios::binary);
    ASSERT_TRUE(again.Save(resaved));
    EXPECT_EQ(resaved.str(), saved.str());
    EXPECT_TRUE(reports.errors.empty());
}

TEST(MapBuild, TheXYAreaIsTheTilesAlone)
{
    // The sample map lies far north of the plane's origin: its area must not
    // reach down to it, or a view of the whole map would be mostly empty.
    std::string error;
    const std::unique_ptr<Map> map = samplemap::LoadSampleMap(error, &LandHighSeaDeep);
    ASSERT_NE(map, nullptr) << error;
    XYRect tiles = map->GetTile(0).GetXYRect();
    for (uint16_t i = 1; i < map->GetTileCount(); ++i) {
        const XYRect& tile = map->GetTile(i).GetXYRect();
        tiles = XYRect(std::min(tiles.left, tile.left), std::max(tiles.top, tile.top),
                       std::max(tiles.right, tile.right), std::min(tiles.bottom, tile.bottom));
    }
    EXPECT_EQ(map->Get_XYRect(), tiles);
    EXPECT_GT(map->Get_XYRect().bottom, 0);
}

TEST(MapBuild, UnusablePlansAreRefused)
{
    struct Row {
        const char* what;
        const char* name;
        int16_t north, west, south, east;
    };
    const Row rows[] = {
        {"empty name", "", 77, -5, 71, 7},
        {"name of nine characters", "SAMPLEXYZ", 77, -5, 71, 7},
        {"upside down", "SAMPLE", 71, -5, 77, 7},
        {"west beyond east", "SAMPLE", 77, 7, 71, -5},
        {"off the globe", "SAMPLE", 95, -5, 71, 7},
        {"missing data files", "NOSUCH", 77, -5, 71, 7},
    };
    const std::string dir = std::string(TESSARN_DATA_DIR) + "/MAPS/";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ReportCapture reports;
        MapPlan plan;
        plan.dataName = row.name;
        plan.north = row.north;
        plan.west = row.west;
        plan.south = row.south;
        plan.east = row.east;
        plan.rule = &LandHighSeaDeep;
        Map map;
        EXPECT_FALSE(map.Build(plan, dir.c_str()));
        EXPECT_EQ(map.Get_LatLonRect().north, 0);
        EXPECT_FALSE(Map::IsMapValid());
        EXPECT_FALSE(reports.errors.empty());
    }
}

}  // namespace
