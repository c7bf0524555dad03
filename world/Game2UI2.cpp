// Game2UI2.cpp: the player's side (the installed answer or the stand-in id)
// and the zone lists of the sides (the installed answer).
#include "world/Game2UI2.h"

namespace {

Game2UI2::PlayerSideCalls gSideCalls;
Game2UI2::ThreatZoneCalls gZoneCalls;
uint16_t gStandInSide = 0;   // the player's side while no answer is installed

} // namespace

namespace Game2UI2 {

PlayerSideCalls SetPlayerSideCalls(const PlayerSideCalls& calls)
{
    const PlayerSideCalls previous = gSideCalls;
    gSideCalls = calls;
    return previous;
}

ThreatZoneCalls SetThreatZoneCalls(const ThreatZoneCalls& calls)
{
    const ThreatZoneCalls previous = gZoneCalls;
    gZoneCalls = calls;
    return previous;
}

uint16_t GetCurrentSideID()
{
    if (gSideCalls.getCurrentSideID != nullptr)
        return gSideCalls.getCurrentSideID();
    return gStandInSide;
}

AreaPolygonList* GetThreatZoneList(uint16_t sideID)
{
    const uint16_t side = sideID != 0 ? sideID : GetCurrentSideID();
    if (side == 0 || gZoneCalls.getThreatZoneList == nullptr)
        return nullptr;   // no player side chosen, or no sides to ask
    return gZoneCalls.getThreatZoneList(side);
}

void SetCurrentSideID(uint16_t sideID)
{
    gStandInSide = sideID;
}

} // namespace Game2UI2
