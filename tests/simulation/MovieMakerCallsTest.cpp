// MovieMakerCallsTest.cpp: a load that reads its file whole stops the movie
// maker it finds and then starts one with the new scenario's name; a load
// that fails calls neither, so the running one goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioFileWorld.h"
#include "simulation/ScenarioFile.h"
#include "simulation/SimulationCalls.h"

namespace {

using scenarioworld::ScenarioFileWorld;
using scenarioworld::WriteBytes;

std::vector<std::string> gMovieCalls;

void RecordStart(const char* name)
{
    gMovieCalls.push_back(std::string("start ") + (name != nullptr ? name : "(null)"));
}

void RecordStop()
{
    gMovieCalls.emplace_back("stop");
}

TEST_F(ScenarioFileWorld, ALoadStopsThenStartsTheMovieMakerAFailedOneNeither)
{
    const std::string bytes = SavedBytes("game.sav");
    ASSERT_FALSE(bytes.empty());
    WriteBytes("cut.sav", bytes.substr(0, bytes.size() / 2));

    SimulationCalls calls = SimulationCallsSeam().Get();
    calls.startMovieMaker = &RecordStart;
    calls.stopMovieMaker = &RecordStop;
    const Seam<SimulationCalls>::Override movieMaker(SimulationCallsSeam(), calls);
    gMovieCalls.clear();
    EXPECT_TRUE(LoadScenarioFile("game.sav"));
    EXPECT_EQ(gMovieCalls, (std::vector<std::string>{"stop", "start Still Water"}));

    gMovieCalls.clear();
    EXPECT_FALSE(LoadScenarioFile("cut.sav"));
    EXPECT_FALSE(LoadScenarioFile("absent.sav"));
    EXPECT_TRUE(gMovieCalls.empty());
    reports.Clear();   // the refusals' texts
}

}  // namespace
