// gam2arena.cpp: the missions' questions to the installed side manager.
#include "missions/gam2arena.h"

#include "missions/SideManager.h"

namespace gam2arena {

Side* GetSide(uint16_t sideID)
{
    const SideManager* const sides = InstalledSideManager();
    return sides ? sides->GetSide(sideID) : nullptr;
}

bool GetSideText(uint16_t sideID, std::string& name)
{
    const Side* const side = GetSide(sideID);
    if (side == nullptr)
        return false;
    name = side->GetBaseName();
    return true;
}

}  // namespace gam2arena
