// EngagementFills.h: the engagement model's installers, every member it
// fills in the annex's derived-figure hooks (annex/AnnexCalls.h), listed in
// EngagementFills.cpp. Start-up calls them once, through
// InstallEngagementSeams; the uninstallers take the same members out again.
#pragma once

// The folder's one entry at start-up, before any unit is built: every
// installer below, in the order it lists them.
void InstallEngagementSeams();

// The weapons' flight figures as the weapons' derived-figure hook, keeping
// the aircraft hooks as they are; UninstallWeaponFlight clears it.
void InstallWeaponFlight();
void UninstallWeaponFlight();
