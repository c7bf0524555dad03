// BridgeFoundations.cpp: installing the bridge's Arena accessors into the
// model's seams.
#include "bridge/BridgeFoundations.h"

#include "core/gam2arena.h"
#include "engagement/WeaponFireCalls.h"

void InstallBridgeFoundations()
{
    WeaponFireCalls weapons = GetWeaponFireCalls();
    weapons.getArenaStateWord = &gam2arena::GetArenaStateWord;
    SetWeaponFireCalls(weapons);
}

void UninstallBridgeFoundations()
{
    WeaponFireCalls weapons = GetWeaponFireCalls();
    weapons.getArenaStateWord = nullptr;
    SetWeaponFireCalls(weapons);
}
