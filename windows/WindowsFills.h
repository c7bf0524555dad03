// WindowsFills.h: the installers of the windows, every member the windows
// fill in the records of calls below them (CoreCalls, EngagementCalls,
// MissionsCalls, SimulationCalls, the bridge's WindowCalls) and in their own
// (WindowsCalls: the Load File road, ...), and the single call they set
// (the viewers' close). Each installer reads its record, sets its members and
// sets it back, keeping the others.
// InstallScreenSeams is the folder's one entry at a start with a screen.
#pragma once

#include "core/CoreCalls.h"

// ---- the start with a screen ----

// InstallAllegroStartupCalls, then InstallWindowSeams.
void InstallScreenSeams();
// The calls below without Allegro's own (a test puts stand-ins in their
// place): the palette file's reader and writer, the symbol sets' hooks of
// the scenario files, the introduction's sound and animation, the windows'
// answers to the game (closing and updating the game windows, whether a
// window of a kind is open, the time-compression dialog), the window-side
// error reports and every window's installer below. A start without a
// screen installs none of it: every such call then takes its no-desktop
// road.
void InstallWindowSeams();

// ---- the installers, in the order InstallWindowSeams calls them ----

// Puts the palette file's reader and writer into the start-up calls
// (SimulationCalls::loadPaletteFile, savePaletteFile) and hands ScreenColourRecord
// to the display as the program's background. A run without a screen leaves
// this out: it reads and writes no palette.
void InstallPaletteFileCalls();

// Installs LoadSymbolSet and the stored set as the scenario file's symbol-set
// hooks (CoreCalls), keeping the other members as they are: a loaded
// scenario or saved game switches the set, and the saver writes the stored set.
void InstallSymbolSetHooks();

// Installs Interface::Save and Interface::Load as the scenario file's
// layout hooks (CoreCalls), keeping its other members.
void InstallWindowLayoutHooks();

// Installs the three WindowReports behind the gateway (the report members of
// CoreCalls, the others kept) and answers the record they replace, so that a
// caller can put the handlers back.
CoreCalls InstallWindowReports();

// The window call of the evaluation window: makeEvaluationWindow makes one
// (not yet on the desktop; kind non-zero: the scenario ended early).
void InstallEvaluationWindowCalls();

// Puts the window behind the window calls of the cues (makeAnimationWindow,
// canPlayCue, cueSound) and animationsOn (the Interface's animation flag);
// the next cue of an open window comes as the notice ANIMATION_CUE.
void InstallAnimationWindowCalls();

// The window interface's ARM target member: ARMTargetWindow::Open.
void InstallARMTargetWindow();

// The simulation's Attack Dialog: ui2game_calls::AllocateWeapons
// (WeaponAllocationWindow.h).
void InstallWeaponAllocationWindow();

// Installs OpenLoadFileDialog as the map-window calls' Load File road,
// unless a road is installed already (the map windows' own, which also sets
// their pause item's text, or a test's).
void InstallFileDialogCalls();

// Installs MakeGameMessageWindow as the window calls' message window.
void InstallGameMessageWindow();

// Installs OpenReloadDialog as the window calls' reload dialog.
void InstallReloadDialog();

// Installs StartMovieMaker and StopMovieMaker as the scenario files' calls
// and MovieMaker::Tick as the window refresh's.
void InstallMovieMaker();

// Installs GetFormationWindowPick and GetFormationWindowUnit as the window
// calls the sector launch reads (bridge/WindowCalls.h).
void InstallPatrolSetup();

// Installs MakeAirOpsWindow as the window calls' air operations window.
void InstallAirOpsWindow();

// ---- installed by the program's start-up, with a screen or without ----

// Installs the five name copies as the victory texts' record name calls
// (MissionsCalls) and the sensor name and role word as the contacts' sensor
// lookups (EngagementCalls), keeping the other members.
void InstallRecordLookups();
