// MapObjectCalls.cpp: the groups' game options and weapon fire's point test,
// two of the answers InstallMapObjectCalls (BridgeFills.cpp) installs.
#include "bridge/MapObjectCalls.h"

#include "simulation/IniFile.h"
#include "world/Nav2Game.h"

namespace map_object_calls {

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

}  // namespace map_object_calls
