// MapIconTableTest.cpp: the map symbol of an object group under each
// relation code, the relation taken from the player side (or forced
// hostile), and the unknown groups and codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapWorld.h"
#include "bridge/MapIconTable.h"

namespace {

using namespace mapworld;

constexpr uint8_t N = game2ui::NO_ICON;

TEST(MapIconTable, EveryRowUnderEveryRelationCode)
{
    const struct {
        uint16_t typeWord;
        uint8_t icon[5];   // relation codes 0 to 4
    } rows[] = {
        {0x0200, {62, 11, 31, 62, N}}, {0x0400, {61, 10, 30, 61, N}}, {0x0800, {49, 8, 28, 59, N}},
        {0x0A00, {44, 13, 33, 64, N}}, {0x0C00, {45, 14, 34, 65, N}}, {0x0E00, {50, 19, 39, 70, N}},
        {0x1000, {41, 0, 21, 52, N}},  {0x1200, {47, 16, 36, 67, N}}, {0x1600, {51, 20, 40, 71, N}},
        {0x2000, {41, 3, 24, 55, N}},  {0x3000, {42, 1, 22, 53, N}},  {0x4000, {6, 6, 27, 6, N}},
        {0x5000, {43, 2, 23, 54, N}},  {0x6000, {43, 4, 25, 56, N}},  {0x7000, {5, 5, 26, 5, 5}},
        {0x8000, {49, 9, 29, 60, N}},
        {0x9100, {7, 7, 75, 7, 7}},    // group 0x9000 with its sub-flag
        {0x9000, {N, N, 76, N, N}},    // without it: a friendly symbol only
        {0xA000, {72, 72, 72, 72, 72}},
        {0x1020, {41, 0, 21, 52, N}},  // low bits other than the group's play no part
        {0x10FF, {41, 0, 21, 52, N}},
    };
    ReportCapture reports;
    for (const auto& r : rows) {
        for (uint8_t code = 0; code <= 4; ++code)
            EXPECT_EQ(game2ui::IconOf(r.typeWord, code), r.icon[code]) << std::hex << r.typeWord << " " << int{code};
    }
    EXPECT_TRUE(reports.posts.empty());
}

TEST(MapIconTable, UnknownGroupsHaveNoSymbol)
{
    ReportCapture reports;
    for (const uint16_t typeWord : {0x0600, 0x1400, 0x1800, 0xB000, 0xFE00}) {
        EXPECT_EQ(game2ui::IconOf(typeWord, 2), N) << std::hex << typeWord;
    }
    EXPECT_EQ(game2ui::IconOf(0x0100, 2), N);   // group 0
    std::vector<std::string> expected(5, "game2ui::GetIconIndex: unknown OG type");
    expected.push_back("game2ui::GetIconIndex: UnknownType");
    EXPECT_EQ(reports.posts, expected);
}

class MapIcons : public MapWorld {};

TEST_F(MapIcons, TheRelationIsThePlayerSidesTowardTheObjectsSide)
{
    player->SetRelation(NEUTRAL, 3);
    const struct {
        uint16_t typeWord;
        uint8_t side;
        bool forced;
        uint8_t icon;
    } rows[] = {
        {0x1000, 0, false, 41},          // no side: no relation
        {0x1000, ENEMY, false, 0},       // hostile
        {0x1000, PLAYER, false, 21},     // its own side counts as friendly
        {0x1000, NEUTRAL, false, 52},    // the third relation
        {0x1000, PLAYER, true, 0},       // forced hostile whatever the side
        {0x1000, 0, true, 0},
        {0x9000, ENEMY, false, N},       // hostile sonobuoy group without the sub-flag: no symbol
        {0x9000, PLAYER, false, 76},
        {0x9100, ENEMY, false, 7},
        {0x9100, PLAYER, false, 75},
        {0x1000, 9, false, 41},          // a side without a record: no relation
    };
    for (const auto& r : rows)
        EXPECT_EQ(game2ui::GetIconIndex(r.typeWord, r.side, r.forced), r.icon)
            << std::hex << r.typeWord << " side " << int{r.side} << " forced " << r.forced;
    EXPECT_TRUE(reports.posts.empty());
}

TEST_F(MapIcons, ARelationCodeAbove3IsReportedAndLooksUpItsColumn)
{
    player->SetRelation(NEUTRAL, 5);
    EXPECT_EQ(game2ui::GetIconIndex(0x1000, NEUTRAL, false), N);
    EXPECT_EQ(game2ui::GetIconIndex(0x7000, NEUTRAL, false), 5);
    EXPECT_EQ(reports.posts, (std::vector<std::string>(2, "game2ui::GetIconIndex: UnknownType")));
}

}  // namespace
