// UnitPathCalls.cpp: installing the unit paths and threat zones of the bridge.
#include "bridge/UnitPathCalls.h"

#include "bridge/ServicePlacement.h"
#include "bridge/ThreatZones.h"
#include "bridge/UnitPaths.h"
#include "units/StationBridge.h"
#include "units/ThreatPolyBridge.h"
#include "units/UnitBridge.h"
#include "units/UnitsCalls.h"
#include "world/Game2UI2.h"
#include "world/WorldCalls.h"

namespace {

// Installs this file's answers behind the seams, or takes them away.
void PlaceUnitPathCalls(bool installing)
{
    UnitsCalls units = UnitsCallsSeam().Get();
    units.setUnitPath = Placed(installing, &Game2UI::ReplaceUnitPath);
    units.buildNavPath = Placed(installing, &Game2UI::CheckNavPath);
    UnitsCallsSeam().Set(units);
    WorldCalls world = WorldCallsSeam().Get();
    world.getThreatZoneList = Placed(installing, &Game2UI2::SideThreatZones);
    WorldCallsSeam().Set(world);
    UnitsCalls zones = UnitsCallsSeam().Get();
    zones.updateAllMissions = Placed(installing, &Game2UI2::UpdateSideMissions);
    UnitsCallsSeam().Set(zones);
}

}  // namespace

void InstallUnitPathCalls()
{
    PlaceUnitPathCalls(true);
}

void UninstallUnitPathCalls()
{
    PlaceUnitPathCalls(false);
}
