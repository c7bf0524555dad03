// MapObjectCalls.cpp: the groups' game options and weapon fire's point test,
// two of the answers InstallMapObjectCalls (BridgeFills.cpp) installs.
#include "bridge/MapObjectCalls.h"

#include "simulation/IniFile.h"
#include "world/Nav2Game.h"

// The staff functions the executive officer handles for the player (the
// groups' game options word).
uint16_t game2ui_calls::GetGameOptions()
{
    return gIniSettings.executiveOfficerAssistance;
}

// Weapon fire asks with the point first.
bool Nav2Game_calls::PointValidForType(const LatLonPoint& point, int16_t type)
{
    return Nav2Game::PointValidForType(type, point);
}
