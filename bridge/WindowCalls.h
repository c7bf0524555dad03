// WindowCalls.h: WindowCalls, the calls through which the game reaches its
// windows (closing the game windows, updating them, the start of a scenario
// still to be set up), installed by the windows; and Scen2ui::CloseGameWindows,
// built on them. A null member takes the way of a run without a desktop:
// there is no window to close, update or open, and the call does nothing.
#pragma once

#include <cstdint>

struct WindowCalls {
    // Interface: removes and deletes the game windows (before another
    // scenario opens, when the world is reset).
    void (*closeGameWindows)() = nullptr;
    // Interface::UpdateWindows.
    void (*updateWindows)(uint8_t how) = nullptr;
    // The start of a scenario whose side is still to be chosen: the save
    // dialog's file pattern, the main map window's time menu item and the
    // side set-up window.
    void (*setUpScenarioStart)() = nullptr;
};

// Installs the calls; returns the ones they replace.
WindowCalls SetWindowCalls(const WindowCalls& calls);
const WindowCalls& GetWindowCalls();

namespace Scen2ui {
// Closes the game windows (the installed close; nothing without it), then
// shows the busy pointer on the mouse device (nothing without an input
// manager): the next thing is a file being read.
void CloseGameWindows();
}  // namespace Scen2ui
