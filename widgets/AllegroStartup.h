// AllegroStartup.h: the real Allegro calls behind the start-up calls of
// simulation/SimulationCalls.h (system start, keyboard, mouse, exit, keyboard
// buffer, mouse speed, the 640x480 mode of the introduction).
#pragma once

// Installs the Allegro calls into the start-up calls, keeping every other
// call already installed.
void InstallAllegroStartupCalls();
