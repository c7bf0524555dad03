// MainLoopTest.cpp: the five calls of a pass, and the last pass after the
// user has quit.
#include <gtest/gtest.h>

#include <string>

#include "app/MainLoop.h"
#include "app/ProgramMain.h"
#include "core/ScenarioAdmin.h"
#include "simulation/Arena.h"

namespace {

std::string gCalls;
int gQuitAt = 0;   // the Interface step that answers true

bool InterfaceStep()
{
    gCalls += 'I';
    return --gQuitAt <= 0;
}
void Refresh() { gCalls += 'R'; }
void ArenaStep() { gCalls += 'A'; }
void NavigatorStep() { gCalls += 'N'; }
void EnvironmentStep() { gCalls += 'E'; }

MainLoopSteps Recording()
{
    MainLoopSteps steps;
    steps.interfaceStep = &InterfaceStep;
    steps.refreshScreen = &Refresh;
    steps.arenaStep = &ArenaStep;
    steps.navigatorStep = &NavigatorStep;
    steps.environmentStep = &EnvironmentStep;
    return steps;
}

TEST(MainLoopTest, ThePassInWhichTheUserQuitsStillStepsTheWorld)
{
    struct Row {
        int quitAt;
        const char* calls;
    };
    const Row rows[] = {{1, "IRANE"}, {3, "IRANEIRANEIRANE"}};
    for (const Row& row : rows) {
        gCalls.clear();
        gQuitAt = row.quitAt;
        RunMainLoop(Recording());
        EXPECT_EQ(gCalls, row.calls);
    }
}

TEST(MainLoopTest, WithoutAnInterfaceOnePassRuns)
{
    gCalls.clear();
    MainLoopSteps steps = Recording();
    steps.interfaceStep = nullptr;
    RunMainLoop(steps);
    EXPECT_EQ(gCalls, "RANE");
}

TEST(MainLoopTest, TheWorldStepsReachTheArena)
{
    ResetArenaStepState();
    gAdmin = new ScenarioAdmin;
    ASSERT_EQ(BuildWorld(), ExitCode::NORMAL);
    ASSERT_EQ(gArena->GetPhase(), Arena::PHASE_MOVE);
    gCalls.clear();
    gQuitAt = 1;
    RunMainLoop(WorldLoopSteps(&InterfaceStep));
    EXPECT_EQ(gCalls, "I");
    EXPECT_EQ(gArena->GetPhase(), Arena::PHASE_EVENTS);   // one step of the unitless Arena
    ShutdownWorld();
    ResetArenaStepState();
}

}  // namespace
