// gam2arena.cpp: the missions' questions to the side manager, through
// MissionsCalls.
#include "missions/gam2arena.h"

#include "missions/MissionsCalls.h"

namespace gam2arena {

Side* GetSide(uint16_t sideID)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.getSide ? calls.getSide(sideID) : nullptr;
}

bool GetSideText(uint16_t sideID, std::string& name)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.getSideText != nullptr && calls.getSideText(sideID, name);
}

}  // namespace gam2arena
