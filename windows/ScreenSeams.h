// ScreenSeams.h: what a start with a screen installs beside Allegro's own
// start-up calls: the palette file's reader and writer, the symbol sets'
// hooks of the scenario files, the introduction's sound and animation, the
// windows' answers to the game (closing and updating the game windows,
// whether a window of a kind is open, the time-compression dialog) and the
// window-side error reports. A start without a screen installs none of it:
// every such call then takes its no-desktop road.
#pragma once

// InstallAllegroStartupCalls, then InstallWindowSeams.
void InstallScreenSeams();
// The calls above without Allegro's own (a test puts stand-ins in their place).
void InstallWindowSeams();
