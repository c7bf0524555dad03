// UnitsFills.h: the unit model's installers, every member it fills in the
// annex's calls (annex/AnnexCalls.h: the derived-figure hooks), listed in
// UnitsFills.cpp.
#pragma once

// Installs the usable range and the performance table as the aircraft
// derived-figure hooks, keeping the weapon hook as it is;
// UninstallAircraftFigures clears them.
void InstallAircraftFigures();
void UninstallAircraftFigures();
