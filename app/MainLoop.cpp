// MainLoop.cpp: the main loop.
#include "app/MainLoop.h"

#include "bridge/ui2game.h"
#include "simulation/Arena.h"
#include "widgets/GraphicsSetup.h"
#include "world/Environment.h"
#include "world/Navigator.h"

namespace {

void StepArena()
{
    if (gArena != nullptr)
        gArena->Step();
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

}  // namespace

MainLoopSteps WorldLoopSteps(bool (*interfaceStep)())
{
    MainLoopSteps steps;
    steps.interfaceStep = interfaceStep;
    steps.refreshScreen = &fg_refresh_screen;
    steps.arenaStep = &StepArena;
    steps.navigatorStep = &StepNavigator;
    steps.environmentStep = &StepEnvironment;
    return steps;
}

void RunMainLoop(const MainLoopSteps& steps)
{
    bool quit = false;
    while (!quit) {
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
