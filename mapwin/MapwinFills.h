// MapwinFills.h: every call the map windows fill into the layers below them,
// in one list: the answer to whether a map window is active
// (windows/ActiveMapWindow.h), the windows layer's map-window calls
// (WindowsCalls: the main window and its menu, the
// screenshot, the map tool's cancel, the settings and formation windows, the
// zoom and formation windows' layout records), the bridge's map cues and
// redraw (WindowCalls), the weapon run's timed rings (EngagementCalls), and
// the real operations of the file commands (MenuFileCalls, the value its
// seam starts with). A start without a screen installs only the layout
// records (InstallHeadlessLayoutReaders, app/AppFills.h): the cues then
// draw nothing.
#pragma once

struct MenuFileCalls;

// InstallScreenSeams (windows/WindowsFills.h), then InstallMapWindowSeams.
void InstallMapScreenSeams();
// The map windows' calls alone, keeping every other installed call.
void InstallMapWindowSeams();

// Installs the zoom windows' layout reader, window maker and writer
// (mapwin/ZoomwinLayout.h) as WindowsCalls' zoom layout calls.
void InstallZoomwinLayoutCalls();
// Installs the formation windows' layout reader, window maker and writer
// (mapwin/FormationLayout.h) as WindowsCalls' formation layout calls.
void InstallFormationLayoutCalls();

// The real operations of the file commands (mapwin/MenuCommands.h), the
// value MenuFileCallsSeam starts with.
MenuFileCalls DefaultMenuFileCalls();
