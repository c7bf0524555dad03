// MapObjectCalls.h: the one routine that installs the bridge's player side,
// player view, leg test and map-object answers into the seams of the layers
// below: world/Game2UI2.h's player side, world/game2ui.h's player view, the
// units' leg test and group and station calls (the groups' game options
// are the executive officer's assistance word of the INI settings), and weapon fire's contact
// and point tests. Start-up runs it with the other installers
// (app/StartupSeams.cpp).
#pragma once

// Installs the calls; Uninstall takes them out again (the seams' stand-ins
// and null answers come back).
void InstallMapObjectCalls();
void UninstallMapObjectCalls();
