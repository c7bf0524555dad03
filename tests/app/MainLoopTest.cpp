// MainLoopTest.cpp: the five calls of a pass, the last pass after the
// user has quit, and the Arena's question whether the rest of a pass would
// do nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "app/AppFills.h"
#include "app/MainLoop.h"
#include "app/ProgramMain.h"
#include "core/ScenarioAdmin.h"
#include "platform/Clock.h"
#include "platform/StopSignal.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "support/IdleRequests.h"
#include "widgets/IdleSignal.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/AnimationWindow.h"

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

void AnimationStep() { gCalls += 'F'; }

// An animation's due frame comes first in a pass, so that the pass's
// refresh shows it; the world's loop has the animation window's.
TEST(MainLoopTest, TheAnimationFrameComesBeforeTheInterfaceStep)
{
    gCalls.clear();
    gQuitAt = 2;
    MainLoopSteps steps = Recording();
    steps.animationStep = &AnimationStep;
    RunMainLoop(steps);
    EXPECT_EQ(gCalls, "FIRANEFIRANE");
    EXPECT_EQ(WorldLoopSteps(&InterfaceStep).animationStep, &AnimationWindow::PlayDueFrame);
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

// The first step of the game holds its events until the first paced
// second, a second after the start with the clock standing: a scripted
// run's idle answer waits for it, so that its picture of the start shows
// what those events add (the ships a data link joins to the player's).
// Later paced seconds hold nothing back.
TEST(MainLoopTest, TheIdleAnswerWaitsForTheFirstPacedSecond)
{
    ResetArenaStepState();
    platform::FakeClock clock(0);
    gAdmin = new ScenarioAdmin;
    ASSERT_EQ(BuildWorld(), ExitCode::NORMAL);
    gArena->SetTimeCompression(0);
    IdleRequests requests;
    ASSERT_TRUE(requests.Opened()) << requests.Why();
    // Passes of the loop as far as the idle signal sees them.
    const auto passes = [](int count) {
        for (int i = 0; i < count; ++i) {
            IdleSignal::NothingWaiting();
            IdleSignal::ScreenShown();
            main_loop::StepArena();
        }
    };
    requests.Ask("idle 1");
    passes(40);
    EXPECT_TRUE(gArena->AwaitsFirstPacedSecond());
    EXPECT_EQ(requests.Answers(), "");
    clock.SetMilliseconds(1000);
    passes(40);
    EXPECT_EQ(requests.Answers(), "idle 1\n");

    requests.Ask("idle 2");   // the next paced second is due at 2000
    passes(40);
    EXPECT_EQ(gArena->GetPhase(), Arena::PHASE_PACING);
    EXPECT_FALSE(gArena->AwaitsFirstPacedSecond());
    EXPECT_EQ(requests.Answers(), "idle 1\nidle 2\n");
    ShutdownWorld();
    ResetArenaStepState();
}

bool Idle() { return true; }
bool gIdleInstalled = false;
void ArenaStepSeeingIdle()
{
    gIdleInstalled = SimulationCallsSeam().Get().idleBetweenSteps == &Idle;
}

// The loop's question is the Arena's while the loop turns, and the one
// found before is put back after it.
TEST(MainLoopTest, TheLoopsIdleQuestionIsTheArenasWhileItTurns)
{
    bool (*const found)() = SimulationCallsSeam().Get().idleBetweenSteps;
    MainLoopSteps steps = Recording();
    steps.arenaStep = &ArenaStepSeeingIdle;
    steps.idleBetweenSteps = &Idle;
    gIdleInstalled = false;
    gQuitAt = 1;
    RunMainLoop(steps);
    EXPECT_TRUE(gIdleInstalled);
    EXPECT_EQ(SimulationCallsSeam().Get().idleBetweenSteps, found);
    EXPECT_EQ(WorldLoopSteps(&InterfaceStep).idleBetweenSteps, &IdleBetweenWindowedPasses);
}

// Without a world to step besides the Arena, a pass is idle unless input
// waits for the desktop or a stop signal has come.
TEST(MainLoopTest, APassIsIdleWithNoInputQueuedAndNoStopAsked)
{
    UI_INPUT_MANAGER* const previous = UI_WIDGET::inputManager;
    UI_INPUT_MANAGER manager(nullptr, 4);
    UI_WIDGET::inputManager = &manager;
    EXPECT_TRUE(IdleBetweenWindowedPasses());

    const UI_MESSAGE key(UI_KEY_EVENT);
    manager.Put(&key, UI_PUT_AT_TAIL);
    EXPECT_FALSE(IdleBetweenWindowedPasses()) << "a key waits";
    UI_MESSAGE taken;
    ASSERT_EQ(manager.Get(&taken, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    EXPECT_TRUE(IdleBetweenWindowedPasses()) << "the key was taken";

    {
        const platform::StopSignalCatch catching;
        std::raise(SIGINT);
        EXPECT_FALSE(IdleBetweenWindowedPasses()) << "a stop was asked";
        platform::ClearStopRequest();
    }
    UI_WIDGET::inputManager = previous;
    EXPECT_TRUE(IdleBetweenWindowedPasses());
}

}  // namespace
