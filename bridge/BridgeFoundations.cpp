// BridgeFoundations.cpp: installing the bridge's Arena accessors, the sound
// manager's play, the window-side game services and the group bridge into
// the model's seams.
#include "bridge/BridgeFoundations.h"

#include "bridge/GroupCalls.h"
#include "bridge/sndlink.h"
#include "bridge/ui2game.h"
#include "core/SoundPlayer.h"
#include "core/gam2arena.h"
#include "engagement/WeaponFireCalls.h"

void InstallBridgeFoundations()
{
    WeaponFireCalls weapons = GetWeaponFireCalls();
    weapons.getArenaStateWord = &gam2arena::GetArenaStateWord;
    SetWeaponFireCalls(weapons);

    // Every layer's game sounds go to the sound manager (silent until it is built).
    sndlink::InstallSoundPlayer();

    // What the game shows the player goes through the window-side services.
    InstallWindowServices();

    // The group bridge: the missions' join, detachment, a side record's contacts.
    InstallGroupCalls();
}

void UninstallBridgeFoundations()
{
    WeaponFireCalls weapons = GetWeaponFireCalls();
    weapons.getArenaStateWord = nullptr;
    SetWeaponFireCalls(weapons);
    SetSoundPlayer(nullptr);
    UninstallWindowServices();
    UninstallGroupCalls();
}
