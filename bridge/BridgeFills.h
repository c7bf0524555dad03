// BridgeFills.h: every installer of the bridge, the one place where the
// bridge fills the call records of the layers below (core/CoreCalls.h: the
// sound player; units/UnitsCalls.h, world/WorldCalls.h,
// engagement/EngagementCalls.h, missions/MissionsCalls.h,
// simulation/SimulationCalls.h) and its own (bridge/WindowCalls.h: the report
// sound). Each installer reads a record, sets its own members and sets it
// back, so the other members stay as they are; its Uninstall nulls the same
// members (the seams' neutral answers come back). BridgeFills.cpp lists the members.
#pragma once

// The folder's one entry at start-up (InstallStartupSeams,
// app/AppFills.cpp, after the engagement's and the simulation's): the
// start-up list, then the player side, view and map objects.
void InstallBridgeSeams();

// The bridge's start-up list: the Arena's step word, the sound player and
// every installer below but InstallMapObjectCalls, in that order.
void InstallBridgeFoundations();
void UninstallBridgeFoundations();

namespace sndlink {
// Makes the sound manager's game-sound play the player behind PlaySound.
void InstallSoundPlayer();
}  // namespace sndlink

// The window-side game services (ui2game.h): the pointer, the modal boxes,
// the message windows, the dialogs, the clock and the windows' refresh.
void InstallWindowServices();
void UninstallWindowServices();

// Units' new paths, the path check (UnitPaths.h) and the sides' threat
// zones with the missions' update after a zone change (ThreatZones.h).
void InstallUnitPathCalls();
void UninstallUnitPathCalls();

// The current side's mission sensor setting (UI2SIDE.h), the missions'
// parent call and a launching submarine revealed (gam2side.h). The unit model's mission calls are the missions' own
// (InstallSideMissionCalls, missions/MissionsFills.h).
void InstallSideCalls();
void UninstallSideCalls();

// The group bridge (GroupCalls.h): the missions' join, the detachment from
// a group, the intercept solver and a side record's contacts.
void InstallGroupCalls();
void UninstallGroupCalls();

// Sonobuoy legs and the choice of a buoy type (SonobuoyLegs.h).
void InstallSonobuoyLegCalls();
void UninstallSonobuoyLegCalls();

// The victory bridge (unit2gam.h): the evaluation pane, cancelled launches.
void InstallVictoryBridgeCalls();
void UninstallVictoryBridgeCalls();

// Launch, landing, fire and hit cues; the loadout and mount answers
// (gam2anim.h).
void InstallAnimationCues();
void UninstallAnimationCues();

// The player side (PlayerSide.h), the player's view (MapObjects.h), the
// leg test (NavigationBridge.h) and the map objects' answers
// (MapObjectCalls.h). No other installer sets these members.
void InstallMapObjectCalls();
void UninstallMapObjectCalls();
