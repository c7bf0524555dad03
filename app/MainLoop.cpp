// MainLoop.cpp: the main loop.
#include "app/MainLoop.h"

#include "bridge/ui2game.h"
#include "platform/StopSignal.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/SimulationCalls.h"
#include "widgets/IdleSignal.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/AnimationWindow.h"
#include "world/Environment.h"
#include "world/Navigator.h"

namespace main_loop {

void StepArena()
{
    if (gArena != nullptr) {
        gArena->Step();
        // A test's picture of the start waits for the first paced second:
        // the events of the first step, handled only after it, may still
        // add to the player's picture (linked ships join one entry).
        if (gArena->AwaitsFirstPacedSecond())
            IdleSignal::StepOwed();
    }
    // The end of the scenario chosen inside the step, now that the step has
    // let go of its world.
    ui2game::FinishScenarioEnd();
}

void StepNavigator()
{
    if (gNavigator != nullptr)
        gNavigator->Step();
}

// With a weather grid, the weather update runs when one is pending.
void StepEnvironment()
{
    if (gEnvironment != nullptr)
        gEnvironment->Update();
}

}  // namespace main_loop

namespace main_loop {

// Installs a loop's idle question as the Arena's for the life of the loop,
// and puts back the one it found.
class LoopIdleCall {
public:
    explicit LoopIdleCall(bool (*idle)())
    {
        SimulationCalls calls = SimulationCallsSeam().Get();
        previous_ = calls.idleBetweenSteps;
        calls.idleBetweenSteps = idle;
        SimulationCallsSeam().Set(calls);
    }
    ~LoopIdleCall()
    {
        SimulationCalls calls = SimulationCallsSeam().Get();
        calls.idleBetweenSteps = previous_;
        SimulationCallsSeam().Set(calls);
    }
    LoopIdleCall(const LoopIdleCall&) = delete;
    LoopIdleCall& operator=(const LoopIdleCall&) = delete;

private:
    bool (*previous_)() = nullptr;
};

}  // namespace main_loop

bool IdleBetweenWindowedPasses()
{
    if (AnimationWindow::FrameDue())
        return false;   // the next pass shows it
    const UI_INPUT_MANAGER* const input = UI_WIDGET::inputManager;
    if (input != nullptr && input->queue.First() != nullptr)
        return false;   // the next pass hands it to the desktop
    if (platform::StopRequested() || ui2game::ScenarioEndWaits())
        return false;   // the loop ends, or the world is reset, after the step
    return IdleBetweenHeadlessPasses();
}

void RunMainLoop(const MainLoopSteps& steps)
{
    const main_loop::LoopIdleCall idle(steps.idleBetweenSteps);
    bool quit = false;
    while (!quit) {
        if (steps.animationStep != nullptr)
            steps.animationStep();
        quit = steps.interfaceStep == nullptr || steps.interfaceStep();
        if (steps.refreshScreen != nullptr)
            steps.refreshScreen();
        if (steps.arenaStep != nullptr)
            steps.arenaStep();
        if (steps.navigatorStep != nullptr)
            steps.navigatorStep();
        if (steps.environmentStep != nullptr)
            steps.environmentStep();
    }
}
