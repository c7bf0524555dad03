// SimulationFills.cpp: the simulation's installers, one list of the members
// each sets in the records of the layers below (and in the simulation's own
// record), in the order start-up runs them.
#include "simulation/SimulationFills.h"

#include "core/CoreCalls.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "missions/MissionsCalls.h"
#include "simulation/AirOrders.h"
#include "simulation/AircraftEvents.h"
#include "simulation/AttackEvents.h"
#include "simulation/ContactEvents.h"
#include "simulation/EmitterSelection.h"
#include "simulation/EventFactory.h"
#include "simulation/MissionEvents.h"
#include "simulation/MultiActionEvent.h"
#include "simulation/PathReturnHandling.h"
#include "simulation/ReloadEvents.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ScheduledEvents.h"
#include "simulation/ShareContactsEvent.h"
#include "simulation/SimulationCalls.h"
#include "simulation/UnitOrderEvents.h"
#include "simulation/UnitRecordAnswers.h"
#include "simulation/WeaponEvents.h"
#include "simulation/WeaponRunEvents.h"
#include "units/UnitsCalls.h"
#include "world/WorldCalls.h"

void InstallSimulationSeams()
{
    // The factory of saved event lists.
    InstallEventFactory();
    // A unit's side contact records and sides.
    InstallUnitRecordAnswers();
    // The event makers of the layers below, group by group.
    InstallRemovalEventMakers();
    InstallShareContactsEventMaker();
    InstallMissionEventMakers();
    InstallAircraftEventMakers();
    InstallWeaponEvents();
    InstallWeaponRunEvents();
    InstallUnitOrderEventMakers();
    InstallPathReturnHandling();
    InstallContactEventMakers();
    InstallReloadEvents();
    InstallAirOrderEventMakers();
    InstallAttackSelection();
    InstallScheduledEventMakers();
    InstallMultiActionEvents();
}

void InstallUnitRecordAnswers()
{
    UnitsCalls units = UnitsCallsSeam().Get();
    units.openSideRecord = &unit_record_answers::OpenSideRecord;
    units.addUnitToSide = &unit_record_answers::AddUnitToSide;
    units.processUnitMission = &unit_record_answers::ProcessUnitMission;
    units.entryAddMember = &unit_record_answers::EntryAddMember;
    units.entryRemoveMember = &unit_record_answers::EntryRemoveMember;
    units.findContact = &unit_record_answers::FindEntryContact;
    UnitsCallsSeam().Set(units);
}

// The saved events' factory, read by every event list.
EventFactory InstallEventFactory()
{
    CoreCalls calls = CoreCallsSeam().Get();
    const EventFactory previous = calls.makeEvent;
    calls.makeEvent = &MakeEventOfCode;
    CoreCallsSeam().Set(calls);
    return previous;
}

// The removal of an empty unit entry, posted by the contact records and the
// Arena's ageing pass.
void InstallRemovalEventMakers()
{
    EngagementCalls contacts = EngagementCallsSeam().Get();
    contacts.makeRemoveEmptyEntryEvent = &removal_events::MakeRemoveEmptyEntry;
    EngagementCallsSeam().Set(contacts);
    SideRelations::NoteChange();
    SimulationCalls arena = SimulationCallsSeam().Get();
    arena.makeRemoveEmptyEntryEvent = &removal_events::MakeRemoveEmptyEntry;
    SimulationCallsSeam().Set(arena);
}

void UninstallRemovalEventMakers()
{
    EngagementCalls contacts = EngagementCallsSeam().Get();
    contacts.makeRemoveEmptyEntryEvent = nullptr;
    EngagementCallsSeam().Set(contacts);
    SideRelations::NoteChange();
    SimulationCalls arena = SimulationCallsSeam().Get();
    arena.makeRemoveEmptyEntryEvent = nullptr;
    SimulationCallsSeam().Set(arena);
}

// The missions' sharing of a unit's contacts over its data links.
void InstallShareContactsEventMaker()
{
    MissionsCalls missions = MissionsCallsSeam().Get();
    missions.makeShareContactsEvent = &share_contacts_event::MakeShareContactsEvent;
    MissionsCallsSeam().Set(missions);
}

// The mission and station events of the unit model and the missions.
void InstallMissionEventMakers()
{
    UnitsCalls units = UnitsCallsSeam().Get();
    units.makeMissionUnitEvent = &mission_events::MakeMissionUnitEvent;
    units.makeStationEvent = mission_events::StationEventsOver(units.makeStationEvent);
    UnitsCallsSeam().Set(units);

    MissionsCalls missions = MissionsCallsSeam().Get();
    missions.makeMissionEvent = &mission_events::MakeMissionEvent;
    MissionsCallsSeam().Set(missions);
}

// The unit model's aircraft launches, landings and sonobuoy drops.
void InstallAircraftEventMakers()
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.makeLandEvent = &aircraft_events::MakeLandEvent;
    calls.makeLaunchAircraftEvent = &aircraft_events::MakeLaunchAircraftEvent;
    calls.getLaunchRecordID = &aircraft_events::GetLaunchRecordID;
    calls.readdressLaunchEvent = &aircraft_events::ReaddressLaunchEvent;
    calls.makeDropSonobuoyEvent = &aircraft_events::MakeDropSonobuoyEvent;
    calls.getLandDestination = &aircraft_events::GetLandDestination;
    UnitsCallsSeam().Set(calls);
}

// Weapon fire's events: a new weapon unit, a gun burst, a transfer of rounds.
void InstallWeaponEvents()
{
    EngagementCalls calls = EngagementCallsSeam().Get();
    calls.makeNewUnitEvent = &weapon_events::MakeNewUnit;
    calls.makeGunFireEvent = &weapon_events::MakeGunFire;
    calls.makeReloadEvent = &reload_events::MakeReloadEvent;
    EngagementCallsSeam().Set(calls);
}

void UninstallWeaponEvents()
{
    EngagementCalls calls = EngagementCallsSeam().Get();
    calls.makeNewUnitEvent = nullptr;
    calls.makeGunFireEvent = nullptr;
    calls.makeReloadEvent = nullptr;
    EngagementCallsSeam().Set(calls);
}

// A unit's deletion and a weapon's run: its target point, its seeker's
// switch, the clearing of its path.
void InstallWeaponRunEvents()
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.makeDeleteUnitEvent = &weapon_run_events::MakeDeleteUnit;
    UnitsCallsSeam().Set(calls);
    EngagementCalls hooks = EngagementCallsSeam().Get();
    hooks.makeWeaponTargetEvent = &weapon_run_events::MakeWeaponTarget;
    hooks.makeWeaponStepEvent = &weapon_run_events::MakeWeaponStep;
    hooks.makeClearPathEvent = &weapon_run_events::MakeClearPath;
    EngagementCallsSeam().Set(hooks);
}

void UninstallWeaponRunEvents()
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.makeDeleteUnitEvent = nullptr;
    UnitsCallsSeam().Set(calls);
    EngagementCalls hooks = EngagementCallsSeam().Get();
    hooks.makeWeaponTargetEvent = nullptr;
    hooks.makeWeaponStepEvent = nullptr;
    hooks.makeClearPathEvent = nullptr;
    EngagementCallsSeam().Set(hooks);
}

// A unit's speed, altitude and sensor orders.
void InstallUnitOrderEventMakers()
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.makeSetSpeedEvent = &unit_order_events::MakeSpeed;
    calls.makeSetAltitudeEvent = &unit_order_events::MakeAltitude;
    calls.makeSetSensorsEvent = &unit_order_events::MakePlainSensors;
    calls.getSensorSetting = &unit_order_events::SensorTypeOf;
    calls.switchesSensorType = &unit_order_events::OrderSwitches;
    UnitsCallsSeam().Set(calls);
    MissionsCalls missions = MissionsCallsSeam().Get();
    missions.makeSetSensorsEvent = &unit_order_events::MakeSensors;
    MissionsCallsSeam().Set(missions);
}

// What a route the Navigator answers does to its unit.
void InstallPathReturnHandling()
{
    WorldCalls calls = WorldCallsSeam().Get();
    calls.handlePathReturn = &HandlePathReturn;
    WorldCallsSeam().Set(calls);
}

// Contacts carried into the unit entries, and one entry merged into another.
void InstallContactEventMakers()
{
    EngagementCalls contacts = EngagementCallsSeam().Get();
    contacts.makeContactUpdateEvent = &contact_events::MakeContactUpdate;
    contacts.makeContactAreaEvent = &contact_events::MakeContactArea;
    EngagementCallsSeam().Set(contacts);
    SideRelations::NoteChange();
    UnitsCalls units = UnitsCallsSeam().Get();
    units.makeMergeUnitEntriesEvent = &contact_events::MakeMerge;
    UnitsCallsSeam().Set(units);
}

void UninstallContactEventMakers()
{
    EngagementCalls contacts = EngagementCallsSeam().Get();
    contacts.makeContactUpdateEvent = nullptr;
    contacts.makeContactAreaEvent = nullptr;
    EngagementCallsSeam().Set(contacts);
    SideRelations::NoteChange();
    UnitsCalls units = UnitsCallsSeam().Get();
    units.makeMergeUnitEntriesEvent = nullptr;
    UnitsCallsSeam().Set(units);
}

// The stores' automatic reload and the readying of aircraft records.
void InstallReloadEvents()
{
    EngagementCalls fire = EngagementCallsSeam().Get();
    fire.makeReloadEvent = &reload_events::MakeReloadEvent;
    EngagementCallsSeam().Set(fire);

    UnitsCalls units = UnitsCallsSeam().Get();
    units.makeUnitReadyEvent = &reload_events::MakeUnitReadyEvent;
    units.getReadyRecordID = &reload_events::GetReadyRecordID;
    units.setReadyRecordID = &reload_events::SetReadyRecordID;
    UnitsCallsSeam().Set(units);
}

// The air order's landing or refuelling.
void InstallAirOrderEventMakers()
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.makeLandOrRefuelEvent = &air_orders::MakeLandOrRefuelEvent;
    UnitsCallsSeam().Set(calls);
}

// The missions' planned attacks.
void InstallAttackEventMakers()
{
    MissionsCalls missions = MissionsCallsSeam().Get();
    missions.makeAttackExecutionEvent = &attack_events::MakeAttackExecutionEvent;
    MissionsCallsSeam().Set(missions);
    UnitsCalls units = UnitsCallsSeam().Get();
    units.dropQueuedAttacksOn = &attack_events::DropAttacksOn;
    UnitsCallsSeam().Set(units);
}

// The attack dialog's attackers, and the planned attacks the attack order
// ends in.
void InstallAttackSelection()
{
    SetAttackDialogUnits(&gLastAttackers);
    InstallAttackEventMakers();
}

// The small scheduled events the unit model posts.
void InstallScheduledEventMakers()
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.makeTowedArrayEvent = &scheduled_events::MakeTowedArrayEvent;
    calls.makeSetCurrentEntryEvent = &scheduled_events::MakeSetCurrentEntryEvent;
    calls.makeStationEvent = scheduled_events::StationMakerOver(calls.makeStationEvent);
    UnitsCallsSeam().Set(calls);
}

// The after-effects of a hit, made by the unit model and the weapon's run.
void InstallMultiActionEvents()
{
    UnitsCalls units = UnitsCallsSeam().Get();
    units.getMultiAction = &multi_action_event::ActionOf;
    units.makeMultiActionEvent = &multi_action_event::MakeWithValue;
    units.makeMultiActionAmounts = &multi_action_event::MakeWithAmounts;
    UnitsCallsSeam().Set(units);
    EngagementCalls hooks = EngagementCallsSeam().Get();
    hooks.makeMultiActionEvent = &multi_action_event::MakeWithValue;
    EngagementCallsSeam().Set(hooks);
}

void UninstallMultiActionEvents()
{
    UnitsCalls units = UnitsCallsSeam().Get();
    units.getMultiAction = nullptr;
    units.makeMultiActionEvent = nullptr;
    units.makeMultiActionAmounts = nullptr;
    UnitsCallsSeam().Set(units);
    EngagementCalls hooks = EngagementCallsSeam().Get();
    hooks.makeMultiActionEvent = nullptr;
    EngagementCallsSeam().Set(hooks);
}
