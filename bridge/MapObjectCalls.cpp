// MapObjectCalls.cpp: installing the player side, the player view and the
// navigation answers of the bridge.
#include "bridge/MapObjectCalls.h"

#include "bridge/MapObjects.h"
#include "bridge/NavigationBridge.h"
#include "bridge/PlayerSide.h"
#include "bridge/ServicePlacement.h"
#include "engagement/EngagementCalls.h"
#include "engagement/WeaponFireCalls.h"
#include "simulation/IniFile.h"
#include "units/GroupBridge.h"
#include "units/StationBridge.h"
#include "units/UnitBridge.h"
#include "units/UnitsCalls.h"
#include "world/Game2UI2.h"
#include "world/Nav2Game.h"
#include "world/WorldCalls.h"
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
    WorldCalls world = WorldCallsSeam().Get();
    world.getCurrentSideID = Placed(installing, &Game2UI2::PlayerSideID);
    world.isVisibleToPlayer = Placed(installing, &game2ui::IsVisibleInPlayerRecord);
    world.isContactOfPlayer = Placed(installing, &game2ui::IsOwnUnitOfPlayerRecord);
    WorldCallsSeam().Set(world);

    UnitsCalls units = UnitsCallsSeam().Get();
    units.getCurrentSideID = Placed(installing, &Game2UI2::GetCurrentSideID);
    units.getGameOptions = Placed(installing, &StaffHandles);
    units.refreshUnit = Placed(installing, &Game2UI2::RefreshUnitSymbol);
    units.legValidForUnit = Placed(installing, &Nav2Game::LegValidOnMap);
    UnitsCallsSeam().Set(units);

    EngagementCalls weapons = EngagementCallsSeam().Get();
    weapons.isContactOfPlayer = Placed(installing, &game2ui::IsContactOfPlayer);
    weapons.pointValidForType = Placed(installing, &PointValidForType);
    EngagementCallsSeam().Set(weapons);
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
