// ArenaAccessors.cpp: the Arena's tables, its pace and its end for the
// windows.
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

uint32_t GetBehindRate()
{
    return gArena != nullptr ? gArena->GetBehindRate() : 0;
}

void MarkGameEnded()
{
    if (gArena != nullptr)
        gArena->MarkEnded();
}

bool HasGameEnded()
{
    return gArena != nullptr && gArena->HasEnded();
}

}  // namespace gam2arena
