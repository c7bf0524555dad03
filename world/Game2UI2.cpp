// Game2UI2.cpp: the player's side (the installed answer or the stand-in id)
// and the zone lists of the sides (the installed answer).
#include "world/Game2UI2.h"

#include "world/WorldCalls.h"

namespace {

uint16_t gStandInSide = 0;   // the player's side while no answer is installed

} // namespace

namespace Game2UI2 {

uint16_t GetCurrentSideID()
{
    const WorldCalls& calls = WorldCallsSeam().Get();
    if (calls.getCurrentSideID != nullptr)
        return calls.getCurrentSideID();
    return gStandInSide;
}

AreaPolygonList* GetThreatZoneList(uint16_t sideID)
{
    const uint16_t side = sideID != 0 ? sideID : GetCurrentSideID();
    const WorldCalls& calls = WorldCallsSeam().Get();
    if (side == 0 || calls.getThreatZoneList == nullptr)
        return nullptr;   // no player side chosen, or no sides to ask
    return calls.getThreatZoneList(side);
}

void SetCurrentSideID(uint16_t sideID)
{
    gStandInSide = sideID;
}

} // namespace Game2UI2
