// StartupSeams.h: the one place where start-up hands the lower layers what
// they call upward: the event makers and factory, the Arena's outward calls,
// the unit creation, removal, mission, victory and detection bridges, the
// automatic save and the doctrine folder. A plain list, run once before any
// world object is built.
#pragma once

// Installs every call the lower layers declare for their owners above them.
// autoSaveOn: the automatic save of the pacing phase ("-a" given).
void InstallStartupSeams(bool autoSaveOn);
