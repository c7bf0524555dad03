// ArenaAccessors.cpp: the Arena's tables for the windows.
#include "bridge/ArenaAccessors.h"

#include "simulation/Arena.h"

namespace gam2arena {

Side* GetFirstSide()
{
    return gArena != nullptr ? gArena->GetSideManager().GetFirstSide() : nullptr;
}

SideManager* GetSideManager()
{
    return gArena != nullptr ? &gArena->GetSideManager() : nullptr;
}

UnitList* GetUnitTable()
{
    return gArena != nullptr ? &gArena->GetUnitList() : nullptr;
}

}  // namespace gam2arena
