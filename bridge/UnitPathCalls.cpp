// UnitPathCalls.cpp: installing the unit paths and threat zones of the bridge.
#include "bridge/UnitPathCalls.h"

#include "bridge/ThreatZones.h"
#include "bridge/UnitPaths.h"
#include "units/StationBridge.h"
#include "units/ThreatPolyBridge.h"
#include "units/UnitBridge.h"
#include "world/Game2UI2.h"

void InstallUnitPathCalls()
{
    UnitBridgeCalls units = SetUnitBridgeCalls({});
    units.setUnitPath = &Game2UI::ReplaceUnitPath;
    SetUnitBridgeCalls(units);
    StationBridgeCalls stations = SetStationBridgeCalls({});
    stations.buildNavPath = &Game2UI::CheckNavPath;
    SetStationBridgeCalls(stations);
    Game2UI2::SetThreatZoneCalls({&Game2UI2::SideThreatZones});
    SetThreatPolyCalls({&Game2UI2::UpdateSideMissions});
}

void UninstallUnitPathCalls()
{
    UnitBridgeCalls units = SetUnitBridgeCalls({});
    units.setUnitPath = nullptr;
    SetUnitBridgeCalls(units);
    StationBridgeCalls stations = SetStationBridgeCalls({});
    stations.buildNavPath = nullptr;
    SetStationBridgeCalls(stations);
    Game2UI2::SetThreatZoneCalls({});
    SetThreatPolyCalls({});
}
