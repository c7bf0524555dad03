// TempAnnex.cpp: the database viewer's temporary annex tables, the load pass
// that fills one of them from its file, and the five page loaders built from
// that pass.
#include "annex/TempAnnex.h"

#include <sstream>
#include <string>

#include "annex/AnnexCalls.h"
#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "core/IDList.h"

namespace {

// The warhead type whose damage field holds the weapon.dat ID of the weapon
// that it carries (a weapon within a weapon).
constexpr uint32_t WARHEAD_CARRIES_WEAPON = 2;

AnnexTable<FacilityAnnex>* tempAnnexFacility = nullptr;
AnnexTable<PlaneAnnex>* tempAnnexPlane = nullptr;
AnnexTable<SubAnnex>* tempAnnexSub = nullptr;
AnnexTable<ShipAnnex>* tempAnnexShip = nullptr;
AnnexTable<WeaponAnnex>* tempAnnexWeapon = nullptr;
AnnexTable<SensorAnnex>* tempAnnexSensor = nullptr;
AnnexTable<MountAnnex>* tempAnnexMount = nullptr;
AnnexTable<MountAnnex>* tempAnnexMagazine = nullptr;
AnnexTable<LoadoutAnnex>* tempAnnexLoadout = nullptr;
AnnexTable<WeaponRec>* tempAnnexWeapRec = nullptr;
AnnexTable<WarheadAnnex>* tempAnnexWarhead = nullptr;
AnnexTable<PropulsionAnnex>* tempAnnexPropuls = nullptr;
AnnexTable<CommAnnex>* tempAnnexComm = nullptr;
AnnexTable<AirFacilityAnnex>* tempAnnexAirFacil = nullptr;

// The weapon whose own page the weapon table holds, or -1. The weapon table
// also holds the weapons of other pages (a ship's, or those a weapon carries),
// loaded without their own propulsion, communications or carried weapons: those
// are not yet shown as a weapon page.
int32_t weaponPage = -1;

// The table behind pointer, made empty when it does not exist yet. Making
// one installs the release, so that whatever frees the platform lists also
// frees these tables.
template <class T>
AnnexTable<T>& TempAnnexMakeTable(AnnexTable<T>*& table, const char* fileName)
{
    if (table == nullptr) {
        table = new AnnexTable<T>(fileName);
        AnnexCallsSeam().SetMember(&AnnexCalls::releaseViewerTables, &FreeTempAnnex);
    }
    return *table;
}

template <class T>
void EmptyTable(AnnexTable<T>* table)
{
    if (table != nullptr)
        table->DeleteAll();
}

template <class T>
void DeleteTable(AnnexTable<T>*& table)
{
    delete table;   // the table deletes its records
    table = nullptr;
}

// Collects the IDs that one pass wants from its file: each ID once, and
// none that the destination table already holds.
template <class T>
class WantedIDs {
public:
    WantedIDs(const AnnexTable<T>& table, IDList& reference) : table_(table), reference_(reference) {}

    void operator()(uint16_t id) const
    {
        if (table_.Find(id) == nullptr && reference_.Find(id) == nullptr)
            reference_.Insert(new IDNode(id));
    }

    // Every ID that an ID list of a record names (the list's keys).
    template <class List>
    void AllOf(const List& list) const
    {
        for (const auto* node = list.First(); node != nullptr; node = node->GetNext())
            (*this)(node->GetKey());
    }

private:
    const AnnexTable<T>& table_;
    IDList& reference_;
};

// Calls visit for every record of table in key order; none when the table
// does not exist.
template <class T, class Visit>
void EachRecord(const AnnexTable<T>* table, Visit visit)
{
    if (table == nullptr)
        return;
    for (const T* record = table->First(); record != nullptr; record = record->GetNext())
        visit(*record);
}

// One load pass: makes the destination table if need be, lets collect name
// the IDs wanted from the file (through a WantedIDs<T>), then reads the
// whole file, keeping the records of those IDs. The file is read even when
// nothing is wanted. One that does not open is passed over in silence.
template <class T, class Collect>
void RunLoadPass(AnnexTable<T>*& tablePointer, const char* fileName, Collect collect)
{
    AnnexTable<T>& table = TempAnnexMakeTable(tablePointer, fileName);
    IDList reference;
    collect(WantedIDs<T>(table, reference));

    std::istringstream in;
    const std::string path = AnnexFilePath(Annex::GetAnnexDir(), fileName);
    const bool opened = OpenAnnexFile(path, in);
    // The watch of the files tried, when a test or benchmark installed one.
    if (const auto noteOpened = AnnexCallsSeam().Get().tempAnnexOpened)
        noteOpened(fileName, opened);
    // A damaged file is reported by the table load, which keeps the records
    // read whole before the damage: nothing more to do here.
    if (opened && CheckAnnexVersion(in, path))
        table.LoadMatching(in, &reference, nullptr);
    reference.DeleteAll();
}

template <class T>
bool Holds(const AnnexTable<T>* table, uint16_t id)
{
    return table != nullptr && table->Find(id) != nullptr;
}

// The start of every page load: nothing when the platform is already shown;
// otherwise the twelve tables emptied and the platform's file read. Answers
// the platform record the component passes follow, or null when there is
// nothing more to load (already shown, or not found).
template <class T>
const T* LoadPlatform(AnnexTable<T>*& table, const char* fileName, uint16_t platformID, bool shown)
{
    if (shown)
        return nullptr;
    ClearTempAnnex();
    RunLoadPass(table, fileName, [&](const WantedIDs<T>& want) { want(platformID); });
    return table->Find(platformID);
}

// ---------------------------------------------------------------------------
// The weapon block

// The weapons of the weapon records.
void LoadWeaponsOfWeaponRecs()
{
    RunLoadPass(tempAnnexWeapon, ANNEX_WEAPON, [](const WantedIDs<WeaponAnnex>& want) {
        EachRecord(tempAnnexWeapRec, [&](const WeaponRec& r) { want(r.weaponID); });
    });
}

// The warheads of every weapon held.
void LoadWarheadsOfWeapons()
{
    RunLoadPass(tempAnnexWarhead, ANNEX_WARHEAD, [](const WantedIDs<WarheadAnnex>& want) {
        EachRecord(tempAnnexWeapon, [&](const WeaponAnnex& w) { want.AllOf(w.warheadIDs); });
    });
}

// The weapons that the warheads held carry: the whole warhead table, so a
// carrying warhead kept from an earlier load brings its weapon in again.
void LoadWeaponsOfWarheads()
{
    RunLoadPass(tempAnnexWeapon, ANNEX_WEAPON, [](const WantedIDs<WeaponAnnex>& want) {
        EachRecord(tempAnnexWarhead, [&](const WarheadAnnex& h) {
            if (h.GetWarheadType() == WARHEAD_CARRIES_WEAPON)
                want(h.damage);
        });
    });
}

// Weapons within weapons are followed one level deep: a carrying warhead
// found only by the second warhead pass leads to no further weapon.
void LoadWeaponBlock()
{
    LoadWeaponsOfWeaponRecs();
    LoadWarheadsOfWeapons();
    LoadWeaponsOfWarheads();
    LoadWarheadsOfWeapons();
}

// ---------------------------------------------------------------------------
// Component passes shared by the platforms

template <class List>
void LoadSensors(const List& sensors)
{
    RunLoadPass(tempAnnexSensor, ANNEX_SENSOR,
                [&](const WantedIDs<SensorAnnex>& want) { want.AllOf(sensors); });
}

template <class List>
void LoadMounts(const List& mounts)
{
    RunLoadPass(tempAnnexMount, ANNEX_MOUNT, [&](const WantedIDs<MountAnnex>& want) { want.AllOf(mounts); });
}

void LoadMagazines(const IDList& magazines)
{
    RunLoadPass(tempAnnexMagazine, ANNEX_MAGAZINE,
                [&](const WantedIDs<MountAnnex>& want) { want.AllOf(magazines); });
}

// The weapon records of every mount held, then of every record of the second
// table (magazines, or loadouts for a plane).
template <class Second>
void LoadWeaponRecs(const AnnexTable<Second>* second)
{
    RunLoadPass(tempAnnexWeapRec, ANNEX_WEAPREC, [&](const WantedIDs<WeaponRec>& want) {
        EachRecord(tempAnnexMount, [&](const MountAnnex& m) { want.AllOf(m.weaponRecIDs); });
        EachRecord(second, [&](const Second& r) { want.AllOf(r.weaponRecIDs); });
    });
}

// The platform's propulsion, then every held weapon's.
void LoadPropulsion(const IDList& platformPropulsion)
{
    RunLoadPass(tempAnnexPropuls, ANNEX_PROPULS, [&](const WantedIDs<PropulsionAnnex>& want) {
        want.AllOf(platformPropulsion);
        EachRecord(tempAnnexWeapon, [&](const WeaponAnnex& w) { want.AllOf(w.propulsionIDs); });
    });
}

void LoadComms(const IDList& comms)
{
    RunLoadPass(tempAnnexComm, ANNEX_COMM, [&](const WantedIDs<CommAnnex>& want) { want.AllOf(comms); });
}

// The component passes of a submarine or ship, whose records name the same
// lists.
template <class T>
void LoadVesselComponents(const T& vessel)
{
    LoadSensors(vessel.sensors);
    LoadMounts(vessel.mounts);
    LoadMagazines(vessel.magazineIDs);
    LoadWeaponRecs(tempAnnexMagazine);
    LoadWeaponBlock();
    LoadPropulsion(vessel.propulsionIDs);
    LoadComms(vessel.commIDs);
}

}  // namespace

const AnnexTable<FacilityAnnex>* TempAnnexFacility() { return tempAnnexFacility; }
const AnnexTable<PlaneAnnex>* TempAnnexPlane() { return tempAnnexPlane; }
const AnnexTable<SubAnnex>* TempAnnexSub() { return tempAnnexSub; }
const AnnexTable<ShipAnnex>* TempAnnexShip() { return tempAnnexShip; }
const AnnexTable<WeaponAnnex>* TempAnnexWeapon() { return tempAnnexWeapon; }
const AnnexTable<SensorAnnex>* TempAnnexSensor() { return tempAnnexSensor; }
const AnnexTable<MountAnnex>* TempAnnexMount() { return tempAnnexMount; }
const AnnexTable<MountAnnex>* TempAnnexMagazine() { return tempAnnexMagazine; }
const AnnexTable<LoadoutAnnex>* TempAnnexLoadout() { return tempAnnexLoadout; }
const AnnexTable<WeaponRec>* TempAnnexWeapRec() { return tempAnnexWeapRec; }
const AnnexTable<WarheadAnnex>* TempAnnexWarhead() { return tempAnnexWarhead; }
const AnnexTable<PropulsionAnnex>* TempAnnexPropuls() { return tempAnnexPropuls; }
const AnnexTable<CommAnnex>* TempAnnexComm() { return tempAnnexComm; }
const AnnexTable<AirFacilityAnnex>* TempAnnexAirFacil() { return tempAnnexAirFacil; }

void LoadTempAnnexFacility(uint16_t facilityID)
{
    const FacilityAnnex* facility = LoadPlatform(tempAnnexFacility, ANNEX_FACILITY, facilityID, Holds(tempAnnexFacility, facilityID));
    if (facility == nullptr)
        return;
    LoadSensors(facility->sensors);
    LoadMounts(facility->mounts);
    LoadMagazines(facility->magazineIDs);
    LoadWeaponRecs(tempAnnexMagazine);
    LoadWeaponBlock();
    RunLoadPass(tempAnnexAirFacil, ANNEX_AIRFACIL,
                [&](const WantedIDs<AirFacilityAnnex>& want) { want.AllOf(facility->airFacilityIDs); });
    LoadComms(facility->commIDs);
}

void LoadTempAnnexPlane(uint16_t planeID)
{
    const PlaneAnnex* plane = LoadPlatform(tempAnnexPlane, ANNEX_PLANE, planeID, Holds(tempAnnexPlane, planeID));
    if (plane == nullptr)
        return;
    LoadSensors(plane->sensorIDs);
    LoadMounts(plane->mountIDs);
    RunLoadPass(tempAnnexLoadout, ANNEX_LOADOUT,
                [&](const WantedIDs<LoadoutAnnex>& want) { want.AllOf(plane->loadouts); });
    LoadWeaponRecs(tempAnnexLoadout);
    LoadWeaponBlock();
    LoadPropulsion(plane->propulsionIDs);
    LoadComms(plane->commIDs);
}

void LoadTempAnnexSub(uint16_t subID)
{
    if (const SubAnnex* sub = LoadPlatform(tempAnnexSub, ANNEX_SUB, subID, Holds(tempAnnexSub, subID)))
        LoadVesselComponents(*sub);
}

void LoadTempAnnexShip(uint16_t shipID)
{
    if (const ShipAnnex* ship = LoadPlatform(tempAnnexShip, ANNEX_SHIP, shipID, Holds(tempAnnexShip, shipID)))
        LoadVesselComponents(*ship);
}

// The weapon itself is the platform pass, so its block starts with the
// warheads; its propulsion and communications follow every weapon held. A
// weapon the table holds only for another page is loaded afresh.
void LoadTempAnnexWeapon(uint16_t weaponID)
{
    const bool shown = weaponPage == weaponID && Holds(tempAnnexWeapon, weaponID);
    const bool found = LoadPlatform(tempAnnexWeapon, ANNEX_WEAPON, weaponID, shown) != nullptr;
    if (shown || !found)
        return;
    weaponPage = weaponID;
    LoadWarheadsOfWeapons();
    LoadWeaponsOfWarheads();
    LoadWarheadsOfWeapons();
    LoadPropulsion(IDList());
    RunLoadPass(tempAnnexComm, ANNEX_COMM, [](const WantedIDs<CommAnnex>& want) {
        EachRecord(tempAnnexWeapon, [&](const WeaponAnnex& w) { want.AllOf(w.commIDs); });
    });
}

void ClearTempAnnex()
{
    weaponPage = -1;
    EmptyTable(tempAnnexLoadout);
    EmptyTable(tempAnnexMagazine);
    EmptyTable(tempAnnexMount);
    EmptyTable(tempAnnexPlane);
    EmptyTable(tempAnnexSensor);
    EmptyTable(tempAnnexShip);
    EmptyTable(tempAnnexSub);
    EmptyTable(tempAnnexFacility);
    EmptyTable(tempAnnexWeapon);
    EmptyTable(tempAnnexWeapRec);
    EmptyTable(tempAnnexAirFacil);
    EmptyTable(tempAnnexComm);
}

void FreeTempAnnex()
{
    weaponPage = -1;
    DeleteTable(tempAnnexFacility);
    DeleteTable(tempAnnexPlane);
    DeleteTable(tempAnnexSub);
    DeleteTable(tempAnnexShip);
    DeleteTable(tempAnnexWeapon);
    DeleteTable(tempAnnexSensor);
    DeleteTable(tempAnnexMount);
    DeleteTable(tempAnnexMagazine);
    DeleteTable(tempAnnexLoadout);
    DeleteTable(tempAnnexWeapRec);
    DeleteTable(tempAnnexWarhead);
    DeleteTable(tempAnnexPropuls);
    DeleteTable(tempAnnexComm);
    DeleteTable(tempAnnexAirFacil);
}
