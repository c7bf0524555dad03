// MainLoop.h: the main loop of the program: five calls per pass (the
// Interface's input step, the screen refresh, the Arena step, the Navigator
// step, the Environment step) until the Interface answers that the user has
// quit. The pass in which quitting was asked still refreshes the screen and
// steps the world once; the loop ends after it.
#pragma once

struct MainLoopSteps {
    // One input event passed to the desktop; true when the user has quit.
    // Null: quit after the first pass.
    bool (*interfaceStep)() = nullptr;
    void (*refreshScreen)() = nullptr;
    void (*arenaStep)() = nullptr;
    void (*navigatorStep)() = nullptr;
    void (*environmentStep)() = nullptr;
};

// The screen refresh and the steps of the world objects that are open
// (gArena, gNavigator, gEnvironment), behind the given Interface step. The
// Arena's step is followed by the end of the scenario when one was chosen
// inside it (ui2game::FinishScenarioEnd).
MainLoopSteps WorldLoopSteps(bool (*interfaceStep)());

// Turns the loop until the pass in which the Interface step answered true.
// A null step of the other four is skipped.
void RunMainLoop(const MainLoopSteps& steps);
