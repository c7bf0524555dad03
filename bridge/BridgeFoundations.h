// BridgeFoundations.h: the one routine that hands the model's seams the
// bridge's Arena accessors (the step length that weapon fire reads) and the
// sound manager's play (core/SoundPlayer.h). Start-up
// runs it with the other installers (app/StartupSeams.cpp).
#pragma once

// Installs the calls; Uninstall takes them out again (the seams' null
// answers come back).
void InstallBridgeFoundations();
void UninstallBridgeFoundations();
