// BridgeFoundations.h: the one routine that hands the model's seams the
// bridge's Arena accessors (the step length that weapon fire reads), the
// sound manager's play (core/SoundPlayer.h) and the window-side game
// services (ui2game.h) and the group bridge (GroupCalls.h). Start-up
// runs it with the other installers (app/StartupSeams.cpp).
#pragma once

// Installs the calls; Uninstall takes them out again (the seams' null
// answers come back).
void InstallBridgeFoundations();
void UninstallBridgeFoundations();
