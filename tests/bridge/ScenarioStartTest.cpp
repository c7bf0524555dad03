// Tests of opening and saving from the windows: the edit and show-all flags
// round a load that succeeds and one that fails, the windows' calls, and the
// guard against an empty save name.
#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/ScenarioStart.h"
#include "simulation/ScenarioFileWorld.h"
#include "world/game2ui.h"

namespace {

using scenarioworld::ScenarioFileWorld;

struct Calls {
    int closed = 0;
    std::vector<int> updates;
    int scenarioStarts = 0;
};
Calls gCalls;

class ScenarioStart : public ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        gCalls = Calls();
        ui2map::ScenarioStartCalls calls;
        calls.closeGameWindows = [] { ++gCalls.closed; };
        calls.updateWindows = [](uint8_t how) { gCalls.updates.push_back(how); };
        calls.setUpScenarioStart = [] { ++gCalls.scenarioStarts; };
        previous = ui2map::SetScenarioStartCalls(calls);
    }
    void TearDown() override
    {
        ui2map::SetScenarioStartCalls(previous);
        game2ui::SetScenarioEditFlag(0);
        game2ui::SetShowAll(false);
        ScenarioFileWorld::TearDown();
    }

    ui2map::ScenarioStartCalls previous;
};

TEST_F(ScenarioStart, SavedGameStartsWithTheEditFlagCleared)
{
    ASSERT_TRUE(ui2map::SaveGame("game.sav"));
    game2ui::SetShowAll(true);
    game2ui::SetScenarioEditFlag(0);
    ASSERT_TRUE(ui2map::StartScenario("game.sav"));
    EXPECT_EQ(game2ui::GetScenarioEditFlag(), 0);
    EXPECT_FALSE(game2ui::GetShowAll());
    EXPECT_EQ(gCalls.closed, 1);
    EXPECT_EQ(gCalls.updates, std::vector<int>{1});
    EXPECT_EQ(gCalls.scenarioStarts, 0);
}

TEST_F(ScenarioStart, FailedLoadClearsTheEditFlagAndKeepsTheGame)
{
    game2ui::SetShowAll(true);
    const Arena* const arena = gArena;
    EXPECT_FALSE(ui2map::StartScenario("absent.sav"));
    EXPECT_EQ(game2ui::GetScenarioEditFlag(), 0);
    EXPECT_TRUE(game2ui::GetShowAll());
    EXPECT_EQ(gArena, arena);
    EXPECT_TRUE(gCalls.updates.empty());
}

TEST_F(ScenarioStart, EmptyNamesDoNothing)
{
    EXPECT_FALSE(ui2map::StartScenario(""));
    EXPECT_FALSE(ui2map::StartScenario(nullptr));
    EXPECT_EQ(gCalls.closed, 0);
    EXPECT_FALSE(ui2map::SaveGame(""));
    EXPECT_FALSE(ui2map::SaveGame(nullptr));
    EXPECT_TRUE(std::filesystem::is_empty(tree.root));
    EXPECT_TRUE(reports.errors.empty());
}

} // namespace
