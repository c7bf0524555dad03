// StartupSeams.cpp: the calls start-up installs, in one list.
#include "app/StartupSeams.h"

#include <chrono>
#include <thread>

#include "annex/AnnexFills.h"
#include "annex/AnnexTables.h"
#include "bridge/BridgeFills.h"
#include "bridge/ScenarioStart.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/EngagementFills.h"
#include "engagement/SensorClasses.h"
#include "engagement/SideContacts.h"
#include "engagement/UnitDetection.h"
#include "engagement/WeaponRun.h"
#include "missions/MissionCalls.h"
#include "missions/MissionsFills.h"
#include "missions/Side.h"
#include "missions/VictoryCalls.h"
#include "simulation/AirOrders.h"
#include "simulation/AircraftEvents.h"
#include "simulation/Arena.h"
#include "simulation/AttackEvents.h"
#include "simulation/ContactEvents.h"
#include "simulation/EventFactory.h"
#include "simulation/MissionEvents.h"
#include "simulation/MultiActionEvent.h"
#include "simulation/PathReturnHandling.h"
#include "simulation/ReloadEvents.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ScheduledEvents.h"
#include "simulation/ShareContactsEvent.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "simulation/TankerEvent.h"
#include "simulation/UnitOrderEvents.h"
#include "simulation/WeaponEvents.h"
#include "simulation/WeaponRunEvents.h"
#include "units/GroupBridge.h"
#include "units/Unit.h"
#include "units/UnitBridge.h"
#include "units/UnitClasses.h"
#include "units/UnitCreation.h"
#include "units/UnitsCalls.h"
#include "units/UnitsFills.h"
#include "windows/MountReport.h"
#include "windows/WindowsFills.h"

namespace {

// The pacing phase waits for the next real second: the time slice goes to
// the rest of the machine for a millisecond.
void YieldTimeslice()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A new contact record of its own for a unit built during play (a facility
// of an air base): the lowest free key of the Arena's record list, listing
// the unit; it becomes the current record when there is none.
uint16_t OpenSideRecord(Unit& unit)
{
    if (gArena == nullptr)
        return 0;
    SideContactsList& records = gArena->GetEntryList();
    uint16_t key = 1;
    while (key != 0 && records.Find(key) != nullptr)
        ++key;
    if (key == 0)
        return 0;   // every key taken
    auto* const record = new SideContacts(key);
    records.Insert(record);
    record->AddUnit(unit.GetID());
    if (records.GetCurrent() == nullptr)
        records.SetCurrent(record);
    return key;
}

SideContacts* FindSideRecord(uint16_t entryKey)
{
    return gArena != nullptr && entryKey != 0 ? gArena->GetEntryList().Find(entryKey) : nullptr;
}

// A group enters or leaves the contact record its members share.
void EntryAddMember(uint16_t entryKey, uint16_t unitID)
{
    if (SideContacts* const record = FindSideRecord(entryKey))
        record->AddUnit(unitID);
}

void EntryRemoveMember(uint16_t entryKey, uint16_t unitID)
{
    if (SideContacts* const record = FindSideRecord(entryKey))
        record->RemoveUnit(unitID);
}

// Where a contact record places its contact on a unit.
bool FindEntryContact(uint16_t entryKey, uint16_t contactID, LatLonPoint& out)
{
    const SideContacts* const record = FindSideRecord(entryKey);
    const Contact* const contact = record != nullptr ? record->GetContact(contactID) : nullptr;
    if (contact == nullptr)
        return false;
    contact->GetPosition(out);
    return true;
}

void AddUnitToSide(uint16_t sideID, uint16_t unitID)
{
    if (Side* const side = gam2arena::GetSide(sideID))
        side->AddUnit(unitID);
}

void ProcessUnitMission(uint16_t sideID, uint16_t unitID, int32_t kind)
{
    if (Side* const side = gam2arena::GetSide(sideID))
        side->ProcessUnitMission(unitID, static_cast<uint16_t>(kind));
}

}  // namespace

void InstallStartupSeams(bool autoSaveOn)
{
    // The unit model's derived figures and sensors, before any unit is built.
    RegisterUnitClasses();
    InstallSensorClasses();
    Annex::InstallSensorIndexLookup();
    InstallMountOperations();
    InstallWeaponFlight();
    InstallAircraftFigures();
    InstallUnitDetection();
    InstallSonobuoyDetection();
    InstallWeaponRun();
    InstallContactTexts();

    // Events: the factory of saved event lists and the makers of the layers below.
    InstallEventFactory();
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
    InstallTankerEventMaker();
    InstallMultiActionEvents();

    // The bridge's Arena accessors and the sound manager's play.
    InstallBridgeFoundations();

    // Sides, missions and victory.
    InstallVictoryBridge();
    UnitsCalls units = UnitsCallsSeam().Get();
    units.openSideRecord = &OpenSideRecord;
    units.addUnitToSide = &AddUnitToSide;
    units.processUnitMission = &ProcessUnitMission;
    units.entryAddMember = &EntryAddMember;
    units.entryRemoveMember = &EntryRemoveMember;
    units.findContact = &FindEntryContact;
    UnitsCallsSeam().Set(units);
    // The player side and view, the leg test of a unit and the map objects.
    InstallMapObjectCalls();

    // The Arena's outward calls (the empty-entry maker is the removal events').
    SimulationCalls arena = SimulationCallsSeam().Get();
    arena.saveGame = &ui2map::SaveGame;
    arena.yieldTimeslice = &YieldTimeslice;
    SimulationCallsSeam().Set(arena);
    SetAutoSave(autoSaveOn);

    // The database lookups: record name copies, the contacts' sensor roles
    // and the mounts' status tables.
    InstallRecordLookups();
    UnitsCalls unitBridge = UnitsCallsSeam().Get();
    unitBridge.getMountStatusText = &MountStatusText;
    UnitsCallsSeam().Set(unitBridge);
}
