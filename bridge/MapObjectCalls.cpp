// MapObjectCalls.cpp: installing the player side, the player view and the
// navigation answers of the bridge.
#include "bridge/MapObjectCalls.h"

#include "bridge/MapObjects.h"
#include "bridge/NavigationBridge.h"
#include "bridge/PlayerSide.h"
#include "bridge/ServicePlacement.h"
#include "engagement/WeaponFireCalls.h"
#include "simulation/IniFile.h"
#include "units/GroupBridge.h"
#include "units/StationBridge.h"
#include "units/UnitBridge.h"
#include "units/UnitsCalls.h"
#include "world/Game2UI2.h"
#include "world/Nav2Game.h"
#include "world/game2ui.h"

namespace {

// The staff functions the executive officer handles for the player (the
// groups' game options word).
uint16_t StaffHandles()
{
    return gIniSettings.executiveOfficerAssistance;
}

// Weapon fire asks with the point first.
bool PointValidForType(const LatLonPoint& point, int16_t type)
{
    return Nav2Game::PointValidForType(type, point);
}

// Installs this file's answers behind the seams, or takes them away.
void PlaceMapObjectCalls(bool installing)
{
    Game2UI2::SetPlayerSideCalls({Placed(installing, &Game2UI2::PlayerSideID)});
    game2ui::SetPlayerViewCalls(
        {Placed(installing, &game2ui::IsVisibleInPlayerRecord), Placed(installing, &game2ui::IsOwnUnitOfPlayerRecord)});

    GroupBridgeCalls groups = SetGroupBridgeCalls({});
    groups.getCurrentSideID = Placed(installing, &Game2UI2::GetCurrentSideID);
    groups.getGameOptions = Placed(installing, &StaffHandles);
    SetGroupBridgeCalls(groups);
    StationBridgeCalls stations = SetStationBridgeCalls({});
    stations.refreshUnit = Placed(installing, &Game2UI2::RefreshUnitSymbol);
    SetStationBridgeCalls(stations);
    UnitsCalls units = UnitsCallsSeam().Get();
    units.legValidForUnit = Placed(installing, &Nav2Game::LegValidOnMap);
    UnitsCallsSeam().Set(units);

    WeaponFireCalls weapons = GetWeaponFireCalls();
    weapons.isContactOfPlayer = Placed(installing, &game2ui::IsContactOfPlayer);
    weapons.pointValidForType = Placed(installing, &PointValidForType);
    SetWeaponFireCalls(weapons);
}

}  // namespace

void InstallMapObjectCalls()
{
    PlaceMapObjectCalls(true);
}

void UninstallMapObjectCalls()
{
    PlaceMapObjectCalls(false);
}
