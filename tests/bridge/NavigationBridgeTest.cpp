// NavigationBridgeTest.cpp: a unit's travel medium, its default threat-zone
// mask by id, and the point test weapon fire is given.
#include <gtest/gtest.h>

#include "MapWorld.h"
#include "bridge/NavigationBridge.h"
#include "engagement/EngagementCalls.h"
#include "engagement/WeaponFireCalls.h"
#include "world/Nav2Game.h"

namespace {

using namespace mapworld;

TEST(NavigationBridge, TheTravelMediumOfEachObjectGroup)
{
    const struct {
        uint16_t typeWord;
        int16_t medium;
    } rows[] = {
        {0x0200, 2}, {0x1000, 2}, {0x2000, 2}, {0x0400, 1}, {0x5000, 1}, {0x6000, 1}, {0x7000, 1},
        {0x0600, 4}, {0x3000, 4}, {0x4000, 4}, {0x9000, 4}, {0x9100, 4}, {0x1020, 2},
        {0x0800, 0}, {0x8000, 0}, {0xA000, 0}, {0x0000, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Nav2Game::TravelMediumOf(r.typeWord), r.medium) << std::hex << r.typeWord;
}

class NavigationUnits : public MapWorld {};

TEST_F(NavigationUnits, DefaultThreatsByUnitID)
{
    AddUnit(new KindUnit('A'), 1, PLAYER, 0, 0, true);
    AddUnit(new KindUnit('U'), 2, PLAYER, 0, 0, true);
    AddUnit(new KindUnit('W'), 3, PLAYER, 0, 0, true);
    AddUnit(new KindUnit('X'), 4, PLAYER, 0, 0, true);
    EXPECT_EQ(Nav2Game::GetDefaultThreats(uint16_t{1}), 0xFFF0000Fu);
    EXPECT_EQ(Nav2Game::GetDefaultThreats(uint16_t{2}), 0xF00FF00Fu);
    EXPECT_EQ(Nav2Game::GetDefaultThreats(uint16_t{3}), 0u);
    EXPECT_TRUE(reports.errors.empty());   // a weapon's 0 comes without a message
    EXPECT_EQ(Nav2Game::GetDefaultThreats(uint16_t{9}), 0u);   // no such unit
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_EQ(Nav2Game::GetDefaultThreats(uint16_t{4}), 0u);
    EXPECT_EQ(reports.errors, (std::vector<std::string>{"Nav2Game::GetDefaultThreats: unknown Unit type"}));
}

TEST_F(NavigationUnits, WeaponFireAsksThePointTestOfTheType)
{
    // Without a map every point lies outside it: never valid, whatever the
    // type, and no error box for the known types.
    EXPECT_NE(EngagementCallsSeam().Get().pointValidForType, nullptr);
    EXPECT_FALSE(WeaponFire::PointValidForType(LatLonPoint(0, 0), 1));
    EXPECT_FALSE(WeaponFire::PointValidForType(LatLonPoint(0, 0), 4));
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_FALSE(Nav2Game_calls::LegValidForUnit(9, LatLonPoint(0, 0), LatLonPoint(0, 0)));   // no unit
}

}  // namespace
