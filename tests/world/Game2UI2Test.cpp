// Game2UI2Test.cpp: the player's side and the per-side zone lists through
// the installed answer, and what the player may see, through their stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"
#include "world/WorldCalls.h"
#include "world/game2ui.h"

namespace {

// The installed answer stands for the sides: it hands out the lists of
// sides 1 and 2 and notes every side id it was asked for.
AreaPolygonList gFirst, gSecond;
std::vector<uint16_t> gAsked;

AreaPolygonList* TwoSides(uint16_t sideID)
{
    gAsked.push_back(sideID);
    return sideID == 1 ? &gFirst : sideID == 2 ? &gSecond : nullptr;
}

class SideRegistry : public testing::Test {
protected:
    SideRegistry() { gAsked.clear(); }
    ~SideRegistry() override
    {
        Game2UI2::SetCurrentSideID(0);
        game2ui::ClearVisibility();
    }
    // The world calls found come back after the test.
    const Seam<WorldCalls>::Override world{WorldCallsSeam(), WorldCallsSeam().Get()};
};

TEST_F(SideRegistry, ZoneListsAreAskedOfTheInstalledAnswerAndZeroIsThePlayers)
{
    EXPECT_EQ(Game2UI2::GetCurrentSideID(), 0);
    EXPECT_EQ(Game2UI2::GetThreatZoneList(1), nullptr);   // nothing installed: no side has one
    WorldCalls calls = WorldCallsSeam().Get();
    calls.getThreatZoneList = &TwoSides;
    EXPECT_EQ(WorldCallsSeam().Set(calls).getThreatZoneList, nullptr);
    EXPECT_EQ(Game2UI2::GetThreatZoneList(0), nullptr);   // no player side yet: not asked
    EXPECT_TRUE(gAsked.empty());

    Game2UI2::SetCurrentSideID(2);
    struct Row { uint16_t side; AreaPolygonList* expected; };
    const Row rows[] = {{1, &gFirst}, {2, &gSecond}, {0, &gSecond}, {3, nullptr}, {0xFFFF, nullptr}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.side);
        EXPECT_EQ(Game2UI2::GetThreatZoneList(r.side), r.expected);
    }
    EXPECT_EQ(gAsked, (std::vector<uint16_t>{1, 2, 2, 3, 0xFFFF}));   // 0 asked as the player's side

    calls.getThreatZoneList = nullptr;
    EXPECT_EQ(WorldCallsSeam().Set(calls).getThreatZoneList, &TwoSides);
    EXPECT_EQ(Game2UI2::GetThreatZoneList(2), nullptr);
}

TEST_F(SideRegistry, UnitsVisibleToThePlayer)
{
    game2ui::SetVisibleToPlayer(7, true);
    EXPECT_TRUE(game2ui::IsVisibleToPlayer(7));
    EXPECT_FALSE(game2ui::IsVisibleToPlayer(8));
    EXPECT_FALSE(game2ui::IsVisibleToPlayer(0));

    game2ui::SetShowAll(true);
    EXPECT_TRUE(game2ui::IsVisibleToPlayer(8));
    EXPECT_FALSE(game2ui::IsVisibleToPlayer(0));   // unit 0 is no unit

    game2ui::SetShowAll(false);
    game2ui::SetVisibleToPlayer(7, false);
    EXPECT_FALSE(game2ui::IsVisibleToPlayer(7));
}

} // namespace
