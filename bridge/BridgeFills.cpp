// BridgeFills.cpp: every member the bridge fills in the call records of the
// layers below, and its single calls, as one list: the folder's one entry and
// the start-up list first, then each installer with the members it sets.
// Each installer and its Uninstall share one list (Placed,
// ServicePlacement.h), so that the two cannot drift apart.
#include "bridge/BridgeFills.h"

#include "bridge/GroupCalls.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjectCalls.h"
#include "bridge/MapObjects.h"
#include "bridge/NavigationBridge.h"
#include "bridge/PlayerSide.h"
#include "bridge/ServicePlacement.h"
#include "bridge/SonobuoyLegs.h"
#include "bridge/ThreatZones.h"
#include "bridge/UI2SIDE.h"
#include "bridge/UnitPaths.h"
#include "bridge/WindowCalls.h"
#include "bridge/gam2anim.h"
#include "bridge/gam2grp.h"
#include "bridge/gam2side.h"
#include "bridge/sndlink.h"
#include "bridge/ui2game.h"
#include "bridge/unit2gam.h"
#include "core/CoreCalls.h"
#include "core/gam2arena.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/Intercept.h"
#include "engagement/WeaponFireCalls.h"
#include "missions/MissionsCalls.h"
#include "simulation/SimulationCalls.h"
#include "units/UnitsCalls.h"
#include "world/Game2UI2.h"
#include "world/Nav2Game.h"
#include "world/WorldCalls.h"

void InstallBridgeSeams()
{
    // The Arena's step word, the sound player, the window services, paths,
    // sides, groups, sonobuoy legs, victory and animation cues.
    InstallBridgeFoundations();
    // The player side and view, the leg test of a unit and the map objects.
    InstallMapObjectCalls();
}

void InstallBridgeFoundations()
{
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
    CoreCalls sounds = CoreCallsSeam().Get();
    sounds.playSound = nullptr;
    CoreCallsSeam().Set(sounds);
    UninstallWindowServices();
    UninstallUnitPathCalls();
    UninstallSideCalls();
    UninstallGroupCalls();
    UninstallSonobuoyLegCalls();
    UninstallVictoryBridgeCalls();
    UninstallAnimationCues();
}

void sndlink::InstallSoundPlayer()
{
    CoreCalls calls = CoreCallsSeam().Get();
    calls.playSound = &sndlink::PlayGameSound;
    CoreCallsSeam().Set(calls);
}

namespace bridge_fills {

// The window-side game services behind the model's seams, or taken away.
void PlaceWindowServices(bool installing)
{
    // The weapon transfer planning's dialog and the pointer.
    SimulationCalls replenish = SimulationCallsSeam().Get();
    replenish.openReloadWeaponSelection = Placed(installing, &ui2game_calls::OpenReloadWeaponSelection);
    replenish.setBusyCursor = Placed(installing, &ui2game_calls::SetBusyCursor);
    replenish.setNormalCursor = Placed(installing, &ui2game_calls::SetNormalCursor);
    SimulationCallsSeam().Set(replenish);

    // The victory bookkeeping's message window, evaluation window and picture.
    MissionsCalls victory = MissionsCallsSeam().Get();
    victory.showMessageWindow = Placed(installing, &ui2game_calls::ShowMessageWindow);
    victory.runModalWindow = Placed(installing, &ui2game_calls::RunModalWindow);
    victory.showEndOfGamePicture = Placed(installing, &ui2game_calls::ShowEndOfGamePicture);
    MissionsCallsSeam().Set(victory);

    // The messages of aircraft and contacts to the player.
    UnitsCalls planes = UnitsCallsSeam().Get();
    planes.postGameMessage = Placed(installing, &ui2game_calls::PostStaffReport);
    UnitsCallsSeam().Set(planes);
    EngagementCalls contacts = EngagementCallsSeam().Get();
    contacts.postGameMessage = Placed(installing, &ui2game_calls::PostContactReport);
    EngagementCallsSeam().Set(contacts);
    SideRelations::NoteChange();

    // A unit deleted, destroyed or with a changed path.
    SimulationCalls removal = SimulationCallsSeam().Get();
    removal.unitDeleted = Placed(installing, &ui2game_calls::UnitDeleted);
    SimulationCallsSeam().Set(removal);
    UnitsCalls units = UnitsCallsSeam().Get();
    units.unitDestroyed = Placed(installing, &ui2game_calls::UnitDestroyed);
    units.pathChanged = Placed(installing, &ui2game_calls::PathChanged);
    UnitsCallsSeam().Set(units);

    // A weapon's impact marked on the map.
    EngagementCalls weapons = EngagementCallsSeam().Get();
    weapons.showWeaponImpact = Placed(installing, &ui2game::ShowWeaponImpact);
    EngagementCallsSeam().Set(weapons);

    // The Arena's refresh of the windows, the cue count and the clock window.
    SimulationCalls arena = SimulationCallsSeam().Get();
    arena.refreshGameWindows = Placed(installing, &ui2game_calls::RefreshGameWindows);
    arena.resetCueCount = Placed(installing, &ResetAnimationCueCount);
    arena.updateClockWindow = Placed(installing, &ui2game_calls::UpdateClockWindow);
    SimulationCallsSeam().Set(arena);

    // The launch orders' formation windows and air operations window.
    EngagementCalls launch = EngagementCallsSeam().Get();
    launch.getFormationPick = Placed(installing, &ui2game_calls::GetFormationPick);
    launch.getFormationUnit = Placed(installing, &ui2game_calls::GetFormationUnit);
    launch.openAirOperations = Placed(installing, &ui2game_calls::OpenAirOperations);
    EngagementCallsSeam().Set(launch);
    // The attack order's dialog and the ARM target selection.
    SimulationCalls attack = SimulationCallsSeam().Get();
    attack.openArmTargetWindow = Placed(installing, &ui2game_calls::OpenARMTargetSelection);
    SimulationCallsSeam().Set(attack);
}

// The unit paths and threat zones behind the seams, or taken away.
void PlaceUnitPathCalls(bool installing)
{
    // A unit's new path and the path check.
    UnitsCalls units = UnitsCallsSeam().Get();
    units.setUnitPath = Placed(installing, &Game2UI_calls::SetUnitPath);
    units.buildNavPath = Placed(installing, &Game2UI_calls::BuildNavPath);
    UnitsCallsSeam().Set(units);
    // Each side's zone list and the side's mission update after a zone change.
    WorldCalls world = WorldCallsSeam().Get();
    world.getThreatZoneList = Placed(installing, &Game2UI2_calls::GetThreatZoneList);
    WorldCallsSeam().Set(world);
    UnitsCalls zones = UnitsCallsSeam().Get();
    zones.updateAllMissions = Placed(installing, &Game2UI2::UpdateSideMissions);
    UnitsCallsSeam().Set(zones);
}

// The player's side's and the side records' calls behind the seams, or
// taken away. (The unit model's and the contact records' mission calls are
// the missions' own: InstallSideMissionCalls, missions/MissionsFills.cpp.)
void PlaceSideCalls(bool on)
{
    // The current side's mission sensor setting of a unit.
    UnitsCalls units = UnitsCallsSeam().Get();
    units.userSetMissionUnitSensors = Placed(on, &UI2SIDE_calls::UserSetMissionUnitSensors);
    UnitsCallsSeam().Set(units);

    // A launching submarine revealed to a contact record.
    EngagementCalls contacts = EngagementCallsSeam().Get();
    contacts.onNewContact = Placed(on, &gam2side_calls::OnNewContact);
    EngagementCallsSeam().Set(contacts);
    SideRelations::NoteChange();
}

// The group bridge behind the seams, or taken away.
void PlaceGroupCalls(bool installing)
{
    // The missions' join.
    MissionsCalls missions = MissionsCallsSeam().Get();
    missions.joinGroup = Placed(installing, &gam2grp_calls::JoinGroup);
    MissionsCallsSeam().Set(missions);
    // The detachment from a group, a side record's contacts, the intercept.
    UnitsCalls units = UnitsCallsSeam().Get();
    units.detachFromGroup = Placed(installing, &gam2grp_calls::DetachFromGroup);
    units.collectContacts = Placed(installing, &CollectSideRecordContacts);
    units.computeIntercept = Placed(installing, &ComputeIntercept);
    UnitsCallsSeam().Set(units);
}

// The sonobuoy legs behind the stations' calls, or taken away.
void PlaceSonobuoyLegCalls(bool installing)
{
    UnitsCalls stations = UnitsCallsSeam().Get();
    stations.createSonobuoyLeg = Placed(installing, &Game2UI2_calls::CreateSonobuoyLeg);
    stations.findSonobuoyType = Placed(installing, &Game2UI2_calls::FindSonobuoyType);
    UnitsCallsSeam().Set(stations);
}

// The victory bridge behind the missions' calls, or taken away.
void PlaceVictoryBridgeCalls(bool installing)
{
    MissionsCalls missions = MissionsCallsSeam().Get();
    missions.showEvaluationText = Placed(installing, &unit2gam_calls::ShowEvaluationText);
    missions.cancelAircraftLaunches = Placed(installing, &unit2gam_calls::CancelAircraftLaunches);
    missions.removeMissionEvents = Placed(installing, &unit2gam_calls::RemoveMissionEvents);
    MissionsCallsSeam().Set(missions);
}

// The animation cues and loadout answers behind the seams, or taken away.
void PlaceAnimationCues(bool installing)
{
    // The aircraft's take-off and landing cues.
    SimulationCalls cues = SimulationCallsSeam().Get();
    cues.showPlaneLaunchAnimation = Placed(installing, &gam2anim_calls::ShowPlaneLaunchAnimation);
    cues.showPlaneLandAnimation = Placed(installing, &gam2anim_calls::ShowPlaneLandAnimation);
    SimulationCallsSeam().Set(cues);

    // Weapon fire's fire and hit cues.
    EngagementCalls weapons = EngagementCallsSeam().Get();
    weapons.showWeaponFire = Placed(installing, &gam2anim_calls::ShowWeaponFire);
    weapons.showWeaponAnimation = Placed(installing, &gam2anim_calls::ShowWeaponHit);
    EngagementCallsSeam().Set(weapons);

    // The stations' loadout choice, mount supply and aircraft capability.
    UnitsCalls stations = UnitsCallsSeam().Get();
    stations.canUnitEngage = Placed(installing, &gam2anim_calls::CanUnitEngage);
    stations.findEngagingMount = Placed(installing, &gam2anim_calls::FindEngagingMount);
    stations.planeCapability = Placed(installing, &gam2anim_calls::PlaneRecordCapability);
    UnitsCallsSeam().Set(stations);

    // The mission aircraft operations.
    MissionsCalls aircraft = MissionsCallsSeam().Get();
    aircraft.roleClass = Placed(installing, &gam2anim_calls::GetRoleClass);
    aircraft.getCapabilities = Placed(installing, &gam2anim_calls::UnitCapabilities);
    aircraft.setPosture = Placed(installing, &gam2anim_calls::SetPosture);
    MissionsCallsSeam().Set(aircraft);
}

// The player side, the player view and the map objects' answers behind the
// seams, or taken away.
void PlaceMapObjectCalls(bool installing)
{
    // The player side and what the player may see.
    WorldCalls world = WorldCallsSeam().Get();
    world.getCurrentSideID = Placed(installing, &Game2UI2_calls::GetCurrentSideID);
    world.isVisibleToPlayer = Placed(installing, &game2ui_calls::IsVisibleToPlayer);
    world.isContactOfPlayer = Placed(installing, &game2ui_calls::IsContactOfPlayer);
    WorldCallsSeam().Set(world);

    // The units' game options, symbol refresh and leg test.
    UnitsCalls units = UnitsCallsSeam().Get();
    units.getGameOptions = Placed(installing, &game2ui_calls::GetGameOptions);
    units.refreshUnit = Placed(installing, &Game2UI2_calls::RefreshUnit);
    units.legValidForUnit = Placed(installing, &Nav2Game_calls::LegValidForUnit);
    UnitsCallsSeam().Set(units);

    // Weapon fire's contact and point tests.
    EngagementCalls weapons = EngagementCallsSeam().Get();
    weapons.isContactOfPlayer = Placed(installing, &game2ui_calls::IsContactOfPlayer);
    weapons.pointValidForType = Placed(installing, &Nav2Game_calls::PointValidForType);
    EngagementCallsSeam().Set(weapons);
}

}  // namespace bridge_fills

void InstallWindowServices()
{
    bridge_fills::PlaceWindowServices(true);
}

void UninstallWindowServices()
{
    bridge_fills::PlaceWindowServices(false);
}

void InstallUnitPathCalls()
{
    bridge_fills::PlaceUnitPathCalls(true);
}

void UninstallUnitPathCalls()
{
    bridge_fills::PlaceUnitPathCalls(false);
}

void InstallSideCalls()
{
    bridge_fills::PlaceSideCalls(true);
}

void UninstallSideCalls()
{
    bridge_fills::PlaceSideCalls(false);
}

void InstallGroupCalls()
{
    bridge_fills::PlaceGroupCalls(true);
}

void UninstallGroupCalls()
{
    bridge_fills::PlaceGroupCalls(false);
}

void InstallSonobuoyLegCalls()
{
    bridge_fills::PlaceSonobuoyLegCalls(true);
}

void UninstallSonobuoyLegCalls()
{
    bridge_fills::PlaceSonobuoyLegCalls(false);
}

void InstallVictoryBridgeCalls()
{
    bridge_fills::PlaceVictoryBridgeCalls(true);
}

void UninstallVictoryBridgeCalls()
{
    bridge_fills::PlaceVictoryBridgeCalls(false);
}

void InstallAnimationCues()
{
    bridge_fills::PlaceAnimationCues(true);
}

void UninstallAnimationCues()
{
    bridge_fills::PlaceAnimationCues(false);
}

void InstallMapObjectCalls()
{
    bridge_fills::PlaceMapObjectCalls(true);
}

void UninstallMapObjectCalls()
{
    bridge_fills::PlaceMapObjectCalls(false);
}
