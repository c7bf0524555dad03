// BridgeFoundations.h: the one routine that hands the model's seams the
// bridge's Arena accessors (the step length that weapon fire reads), the
// sound manager's play (core/SoundPlayer.h), the window-side game
// services (ui2game.h), the unit paths and threat zones (UnitPathCalls.h),
// the sides' mission calls (gam2side.h) and the group bridge (GroupCalls.h).
// Start-up runs it with the other installers (app/StartupSeams.cpp).
#pragma once

// Installs the calls; Uninstall takes them out again (the seams' null
// answers come back).
void InstallBridgeFoundations();
void UninstallBridgeFoundations();
