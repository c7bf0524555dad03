// SimulationFills.h: every call the simulation fills in the records of the
// layers below it (and in its own), one installer per group, in the order
// start-up runs them. Each installer reads the record, sets its own members
// and sets it back, so the other members stay as they were; an uninstaller
// nulls the members its installer set. The functions installed live beside
// their event classes.
#pragma once

#include "core/EventList.h"

// The folder's one entry at start-up: the event factory and every event
// maker installer below, in the order it lists them.
void InstallSimulationSeams();

// Makes the Arena's side contact records and sides (UnitRecordAnswers.h)
// what a unit reaches through its records of calls: a record of its own for a
// unit built in play, a group's entry into and out of its members' record,
// where a record places its contact, and a unit's side and mission.
void InstallUnitRecordAnswers();

// Makes MakeEventOfCode (EventFactory.h) the factory LoadEventList uses;
// answers the factory it replaces.
EventFactory InstallEventFactory();

// Installs the empty-entry event (RemovalEvents.h) behind the contact
// records' maker and the Arena's ageing pass, keeping their other calls; the
// uninstall takes it out.
void InstallRemovalEventMakers();
void UninstallRemovalEventMakers();

// Makes ShareContactsEvent the missions' share-contacts event, keeping the
// other mission calls.
void InstallShareContactsEventMaker();

// Makes MissionEvent the missions' mission event, MissionUnitEvent the unit
// model's mission-unit event and StationSetEvent its station-set event
// (station events of other codes go to the maker installed before), keeping
// the other makers of both tables.
void InstallMissionEventMakers();

// Makes LandEvent, LaunchAircraftEvent and DropSonobuoyEvent the unit
// model's landing, launch and sonobuoy drop events, keeping its other
// makers, and gives the air groups the destination of a landing event.
void InstallAircraftEventMakers();

// Installs the new weapon unit, the gun burst and the transfer of rounds
// (ReloadEvent, ReloadEvents.h) behind the weapon-fire calls, keeping the
// other calls; UninstallWeaponEvents takes them out. Start-up that installs
// these alone still has the stores' automatic reload; the aircraft readiness
// needs InstallReloadEvents.
void InstallWeaponEvents();
void UninstallWeaponEvents();

// Installs the four classes of WeaponRunEvents.h behind the unit model's
// delete-unit maker and the weapon run's event hooks, keeping the other
// calls; the uninstall takes them out.
void InstallWeaponRunEvents();
void UninstallWeaponRunEvents();

// Makes the classes of UnitOrderEvents.h the unit model's speed, altitude
// and sensor orders (with the readers of a queued sensor order) and the
// missions' full sensor order, keeping the other calls of both tables.
void InstallUnitOrderEventMakers();

// Makes HandlePathReturn (PathReturnHandling.h) the handling of every
// PathReturnEvent.
void InstallPathReturnHandling();

// Installs the three events of ContactEvents.h behind the contact records'
// makers (contact update, contact area) and the unit model's (merge),
// keeping their other calls; the uninstall takes them out.
void InstallContactEventMakers();
void UninstallContactEventMakers();

// Makes ReloadEvent the transfer event of the stores' automatic reload
// (engagement/WeaponFireCalls.h) and UnitReadyEvent the readiness event of
// the aircraft records (units/UnitEvents.h), keeping the other calls.
void InstallReloadEvents();

// Makes LandOrRefuelEvent the unit model's air order (MakeLandOrRefuelEvent
// of units/UnitEvents.h), keeping its other makers.
void InstallAirOrderEventMakers();

// Makes AttackExecutionEvent the missions' planned-attack event, keeping
// their other makers.
void InstallAttackEventMakers();

// Names the attack dialog's attackers (gLastAttackers) and installs the
// planned attacks the order ends in (InstallAttackEventMakers), once at
// start-up. The dialog's opener, which the windows install, is kept. (The
// order's check and its emitter selection are ordinary calls:
// CheckAttackAssignments, MakeEmitterSelectionEvent.)
void InstallAttackSelection();

// Gives the unit model its makers of the towed-array, current-record,
// station-move and member-check events. The station maker answers the
// station update, move and member-check codes and hands every other code to
// the station maker installed before it.
void InstallScheduledEventMakers();

// Puts the damage event's makers behind the unit model's and the weapon run's
// calls (and the reading of a queued event's action), keeping their other
// calls; UninstallMultiActionEvents takes them out.
void InstallMultiActionEvents();
void UninstallMultiActionEvents();
