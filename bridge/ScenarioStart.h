// ScenarioStart.h: the windows' way to open a scenario or saved game and
// start it, and to save the running game under a name.
#pragma once

namespace ui2map {

// Opens the scenario or saved game at `path` and starts it; true when it was
// loaded. An empty path does nothing and answers false.
bool StartScenario(const char* path, int mode = 0);

// Saves the running game to `name`; false for an empty name, else the save's
// answer.
bool SaveGame(const char* name);

} // namespace ui2map
