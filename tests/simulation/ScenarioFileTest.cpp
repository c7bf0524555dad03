// Tests of the scenario and saved-game file: a world saved and loaded again
// saves to the same bytes, the settings block, and the short header.
#include <gtest/gtest.h>

#include "ScenarioFileWorld.h"

namespace {

using scenarioworld::ReadBytes;
using scenarioworld::ScenarioFileWorld;

TEST_F(ScenarioFileWorld, SaveLoadSaveGivesTheSameBytes)
{
    const std::string first = SavedBytes("first.sav");
    ASSERT_FALSE(first.empty()) << (reports.errors.empty() ? "" : reports.errors[0]);
    ASSERT_TRUE(LoadScenarioFile("first.sav")) << (reports.errors.empty() ? "" : reports.errors[0]);
    EXPECT_STREQ(GetOpenedFilePath(), "first.sav");
    const std::string second = SavedBytes("second.sav");
    EXPECT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(reports.fatals.empty());
}

} // namespace
