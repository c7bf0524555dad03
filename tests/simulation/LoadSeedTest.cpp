// LoadSeedTest.cpp: the load seed ("--seed=N") taken by the Arena's
// generator after every load, of a saved game and of a scenario alike, so
// that two loads at different clock times draw the same numbers; without it
// each load draws from the clock.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ScenarioFileWorld.h"
#include "platform/Clock.h"
#include "simulation/LoadSeed.h"

namespace {

class LoadSeedTest : public scenarioworld::ScenarioFileWorld {
protected:
    void TearDown() override
    {
        SetLoadSeed(std::nullopt);
        ScenarioFileWorld::TearDown();
    }

    // Loads the file at a calendar time of its own (the clock's seed) and
    // answers the first draws of the loaded game.
    std::vector<uint16_t> LoadAndDraw(const char* path, int64_t calendarSeconds)
    {
        clock.SetCalendarSeconds(calendarSeconds);
        std::vector<uint16_t> draws;
        EXPECT_TRUE(LoadScenarioFile(path));
        if (gArena == nullptr)
            return draws;
        for (int i = 0; i < 8; ++i)
            draws.push_back(gArena->Generator().MPRandom(30000));
        return draws;
    }

    platform::FakeClock clock{0, 1'000'000};
};

TEST_F(LoadSeedTest, EveryLoadSeedsTheGeneratorAlike)
{
    struct Row {
        const char* path;
        ScenarioFileForm form;
    };
    const Row rows[] = {{"game.sav", ScenarioFileForm::SAVED_GAME}, {"start.scn", ScenarioFileForm::SCENARIO}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        ASSERT_TRUE(SaveScenarioFile(row.path, row.form));

        SetLoadSeed(4242);
        const std::vector<uint16_t> first = LoadAndDraw(row.path, 1'000'001);
        EXPECT_EQ(LoadAndDraw(row.path, 1'000'002), first);   // the second load too

        // Without the seed each load draws from its clock.
        SetLoadSeed(std::nullopt);
        EXPECT_NE(LoadAndDraw(row.path, 1'000'003), LoadAndDraw(row.path, 1'000'004));
    }
}

TEST_F(LoadSeedTest, TheGeneratorHoldsTheSeedWhenTheLoadEnds)
{
    ASSERT_TRUE(SaveScenarioFile("game.sav"));
    SetLoadSeed(77);
    ASSERT_TRUE(LoadScenarioFile("game.sav"));
    EXPECT_EQ(gArena->Generator().QuerySeed(), 77u);
    // A refused file leaves the running game, and its generator, as they were.
    gArena->Generator().MPRandom(10);
    const uint32_t running = gArena->Generator().QuerySeed();
    scenarioworld::WriteBytes("cut.sav", scenarioworld::ReadBytes("game.sav").substr(0, 40));
    EXPECT_FALSE(LoadScenarioFile("cut.sav"));
    EXPECT_EQ(gArena->Generator().QuerySeed(), running);
}

} // namespace
