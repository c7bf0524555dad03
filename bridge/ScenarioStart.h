// ScenarioStart.h: the windows' way to open a scenario or saved game and
// start it, and to save the running game under a name. What it asks of the
// windows is in WindowCalls.h.
#pragma once

#include <cstdint>

namespace ui2map {

// The text resources of the main map window's time menu item: the clock
// stands, or runs.
constexpr int32_t TEXT_TIME_STOPPED = 0x7B0014;
constexpr int32_t TEXT_TIME_RUNNING = 0x7B0015;

// The time menu item's text resource for the clock as it is now.
int32_t TimeItemText();

// Opens the scenario or saved game at `path` and starts it; true when it was
// loaded. An empty path does nothing and answers false.
//
// Before the load the show-all flag is cleared, the scenario-edit flag set
// and the busy pointer shown; the windows' loading flag stands during the
// load. The game windows stay open: the file's window layout section closes
// them once it has been read whole, so that a file the loader refuses leaves
// the running game with its windows. A load that fails clears the edit flag,
// puts the show-all flag back and answers false (the loader has shown why,
// and the running game is as it was). A load that succeeds sets
// up the after-action log and brings the normal pointer back; then a saved
// game (full header) clears the edit flag and updates the windows, while a
// scenario still to be set up (short header) hands over to the windows'
// scenario start (the save dialog's pattern from the INI file's SaveList,
// the time menu item's text, the side set-up window),
// the edit flag staying set until a side is chosen.
bool StartScenario(const char* path, int mode = 0);

// Saves the running game to `name`; false for an empty name, else the save's
// answer.
bool SaveGame(const char* name);

} // namespace ui2map
