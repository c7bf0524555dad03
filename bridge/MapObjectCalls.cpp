// MapObjectCalls.cpp: installing the player side, the player view and the
// navigation answers of the bridge.
#include "bridge/MapObjectCalls.h"

#include "bridge/MapObjects.h"
#include "bridge/NavigationBridge.h"
#include "bridge/PlayerSide.h"
#include "engagement/WeaponFireCalls.h"
#include "simulation/IniFile.h"
#include "units/GroupBridge.h"
#include "units/StationBridge.h"
#include "units/UnitBridge.h"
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

}  // namespace

void InstallMapObjectCalls()
{
    Game2UI2::SetPlayerSideCalls({&Game2UI2::PlayerSideID});
    game2ui::SetPlayerViewCalls({&game2ui::IsVisibleInPlayerRecord, &game2ui::IsOwnUnitOfPlayerRecord});

    GroupBridgeCalls groups = SetGroupBridgeCalls({});
    groups.getCurrentSideID = &Game2UI2::GetCurrentSideID;
    groups.getGameOptions = &StaffHandles;
    SetGroupBridgeCalls(groups);
    StationBridgeCalls stations = SetStationBridgeCalls({});
    stations.refreshUnit = &Game2UI2::RefreshUnitSymbol;
    SetStationBridgeCalls(stations);
    UnitBridgeCalls units = SetUnitBridgeCalls({});
    units.legValidForUnit = &Nav2Game::LegValidOnMap;
    SetUnitBridgeCalls(units);

    WeaponFireCalls weapons = GetWeaponFireCalls();
    weapons.isContactOfPlayer = &game2ui::IsContactOfPlayer;
    weapons.pointValidForType = &PointValidForType;
    SetWeaponFireCalls(weapons);
}

void UninstallMapObjectCalls()
{
    Game2UI2::SetPlayerSideCalls({});
    game2ui::SetPlayerViewCalls({});

    GroupBridgeCalls groups = SetGroupBridgeCalls({});
    groups.getCurrentSideID = nullptr;
    groups.getGameOptions = nullptr;
    SetGroupBridgeCalls(groups);
    StationBridgeCalls stations = SetStationBridgeCalls({});
    stations.refreshUnit = nullptr;
    SetStationBridgeCalls(stations);
    UnitBridgeCalls units = SetUnitBridgeCalls({});
    units.legValidForUnit = nullptr;
    SetUnitBridgeCalls(units);

    WeaponFireCalls weapons = GetWeaponFireCalls();
    weapons.isContactOfPlayer = nullptr;
    weapons.pointValidForType = nullptr;
    SetWeaponFireCalls(weapons);
}
