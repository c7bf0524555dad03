// MissionsFills.h: the missions' installers, every member they fill in the
// unit model's and the engagement model's calls, listed in MissionsFills.cpp.
#pragma once

// Hands the sides' answers (SideCalls.h) to the unit model's mission calls
// (focus, mission ids and texts, the aircraft records' and air groups'
// reports, the groups' missions) and to the contact records' side choices
// and strike marks; Uninstall takes them out again.
void InstallSideMissionCalls();
void UninstallSideMissionCalls();

// Hands the victory entry points to the unit model's and the weapon code's
// call tables (the lost-unit check, both kind-loss reports, and the weapon
// code's violation and unit-pair records, which go to the manager of the
// weapon's side); Uninstall takes them out again.
void InstallVictoryBridge();
void UninstallVictoryBridge();
