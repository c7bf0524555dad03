// UnitPathCalls.h: the one routine that installs the bridge's unit paths and
// threat zones into the seams of the layers below: a unit's new path
// (units/UnitBridge.h) and the path check (units/StationBridge.h), each
// side's zone list (world/Game2UI2.h) and the side's mission update after a
// zone change (units/ThreatPolyBridge.h). The bridge foundations run it
// (BridgeFoundations.cpp).
#pragma once

// Installs the calls; Uninstall takes them out again (the seams' null
// answers come back).
void InstallUnitPathCalls();
void UninstallUnitPathCalls();
