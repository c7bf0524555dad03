// MainLoop.h: the main loop of the program: five calls per pass (the
// Interface's input step, the screen refresh, the Arena step, the Navigator
// step, the Environment step), the first of them after the due frame of a
// playing animation cue, until the Interface answers that the user has
// quit. The pass in which quitting was asked still refreshes the screen and
// steps the world once; the loop ends after it. While the rest of a pass
// would do nothing, the Arena's long phases run on within one step call, as
// they do without a screen (IdleBetweenWindowedPasses).
#pragma once

// The program's steps are WorldLoopSteps' (app/AppFills.h); a test makes
// its own.
struct MainLoopSteps {
    // The due frame of an animation that plays while the game steps, shown
    // before the input step so that the pass's refresh puts it on the
    // screen. Null: no animation plays from the loop.
    void (*animationStep)() = nullptr;
    // One input event passed to the desktop; true when the user has quit.
    // Null: quit after the first pass.
    bool (*interfaceStep)() = nullptr;
    void (*refreshScreen)() = nullptr;
    void (*arenaStep)() = nullptr;
    void (*navigatorStep)() = nullptr;
    void (*environmentStep)() = nullptr;
    // The Arena's question whether the rest of the pass would now do
    // nothing between two of its steps (SimulationCalls::idleBetweenSteps),
    // installed while the loop turns; the one found is put back after it.
    // Null: the long phases take one item per step call.
    bool (*idleBetweenSteps)() = nullptr;
};

// Whether the main loop's pass would now do nothing besides the Arena's
// step: no animation frame is due, no input waits in the Interface's queue,
// no stop signal has come,
// no end of the scenario waits for the step to return, and the path search
// and the weather are idle (IdleBetweenHeadlessPasses). Input the devices
// hold but have not put into the queue yet is taken at the next pass, as
// if it had come a moment later.
bool IdleBetweenWindowedPasses();

// The steps of the world objects that are open, for WorldLoopSteps
// (app/AppFills.h).
namespace main_loop {
// gArena's step, followed by the end of the scenario when one was chosen
// inside it (ui2game::FinishScenarioEnd); while the step waits for the
// program's first paced second, the idle signal holds its answer
// (IdleSignal::StepOwed).
void StepArena();
// gNavigator's step.
void StepNavigator();
// gEnvironment's weather update, when one is pending.
void StepEnvironment();
}  // namespace main_loop

// Turns the loop until the pass in which the Interface step answered true.
// A null step of the others is skipped.
void RunMainLoop(const MainLoopSteps& steps);
