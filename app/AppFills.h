// AppFills.h: every call the program fills into the layers below it, in one
// list. Start-up hands them what they call upward: the event makers and
// factory, the Arena's outward calls, the unit creation, removal, mission,
// victory and detection bridges, the automatic save and the doctrine folder
// (InstallStartupSeams, run once before any world object is built); the
// world's shutdown and the allocator's last resort; a run without a screen
// leaves the screen's calls out and reads the window records of saved games
// without a desktop; the main loop's steps.
#pragma once

struct MainLoopSteps;

// Installs every call the lower layers declare for their owners above them.
// autoSaveOn: the automatic save of the pacing phase ("-a" given).
void InstallStartupSeams(bool autoSaveOn);

// ShutdownWorld (app/ProgramMain.h) as the start-up calls' shutdownWorld.
void InstallShutdownWorld();
// A run without a screen: start-up starts no Allegro, keyboard or mouse,
// reads or writes no palette, and waits for no key at its prompts.
void LeaveOutTheScreen();
// A run without a screen: the window layout's hooks and the zoom and
// formation windows' layout records, so that the window records of a saved
// game are read and dropped.
void InstallHeadlessLayoutReaders();

// The allocator's out-of-memory handler (InstallOutOfMemoryHandler of
// core/AllocationCheck.h): PurgeResourceCache, then OutOfMemoryExit.
void InstallOutOfMemoryExit();

// The animation window's frames, the screen refresh and the steps of the
// world objects that are open (gArena, gNavigator, gEnvironment), behind the
// given Interface step, with IdleBetweenWindowedPasses as the Arena's
// question. The Arena's step is followed by the end of the scenario when
// one was chosen inside it (ui2game::FinishScenarioEnd).
MainLoopSteps WorldLoopSteps(bool (*interfaceStep)());
