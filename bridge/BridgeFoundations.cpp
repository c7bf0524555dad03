// BridgeFoundations.cpp: installing the bridge's Arena accessors, the sound
// manager's play, the window-side game services, the unit paths and threat
// zones, the sides' mission calls, the group bridge and the animation cues
// with the loadout answers into the model's seams.
#include "bridge/BridgeFoundations.h"

#include "bridge/GroupCalls.h"
#include "bridge/SonobuoyLegs.h"
#include "bridge/UnitPathCalls.h"
#include "bridge/gam2anim.h"
#include "bridge/gam2side.h"
#include "bridge/sndlink.h"
#include "bridge/ui2game.h"
#include "bridge/unit2gam.h"
#include "core/SoundPlayer.h"
#include "core/gam2arena.h"
#include "engagement/EngagementCalls.h"
#include "engagement/WeaponFireCalls.h"

void InstallBridgeFoundations()
{
    EngagementCalls weapons = EngagementCallsSeam().Get();
    weapons.getArenaStateWord = &gam2arena::GetArenaStateWord;
    EngagementCallsSeam().Set(weapons);

    // Every layer's game sounds go to the sound manager (silent until it is built).
    sndlink::InstallSoundPlayer();

    // What the game shows the player goes through the window-side services.
    InstallWindowServices();

    // Units' new paths, the path check and the sides' threat zones.
    InstallUnitPathCalls();
    // Units, contacts and events reach their sides' missions.
    InstallSideCalls();
    // The group bridge: the missions' join, detachment, intercepts, contacts.
    InstallGroupCalls();
    // Sonobuoy legs and the choice of a buoy type for the stations and missions.
    InstallSonobuoyLegCalls();
    // The victory bridge: the evaluation pane, cancelled launches.
    InstallVictoryBridgeCalls();
    // Launch, landing, fire and hit cues; the loadout and mount answers.
    InstallAnimationCues();
}

void UninstallBridgeFoundations()
{
    EngagementCalls weapons = EngagementCallsSeam().Get();
    weapons.getArenaStateWord = nullptr;
    EngagementCallsSeam().Set(weapons);
    SetSoundPlayer(nullptr);
    UninstallWindowServices();
    UninstallUnitPathCalls();
    UninstallSideCalls();
    UninstallGroupCalls();
    UninstallSonobuoyLegCalls();
    UninstallVictoryBridgeCalls();
    UninstallAnimationCues();
}
