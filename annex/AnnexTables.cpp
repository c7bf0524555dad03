// AnnexTables.cpp: the scenario's annex tables, reference lists, sensor
// indexes, the annex load with its derived-figure pass, and the teardown.
#include "annex/AnnexTables.h"

#include <cerrno>
#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

#include "annex/AnnexCalls.h"
#include "core/FailureCause.h"
#include "platform/Path.h"
#include "world/ui2map.h"

// Owns the scenario's annex tables and fills them from the annex directory. The reference lists
// decide which records a load keeps, so they must be filled before LoadDatabase runs; only the
// warheads are kept whole. While the platform files are read, callbacks build the sensor indexes
// from the records read, kept or not. The derived-figure pass then works on the weapons and
// aircraft that were kept, and HasReferencedRecords compares the tables with the same lists. The
// lists, the indexes and the directory are process-wide state.
void AnnexTables::Create()
{
    // The old tables go before the new ones are made, so two full sets are not held in memory
    // together.
    Delete();
    airFacilities_ = std::make_unique<AnnexTable<AirFacilityAnnex>>(ANNEX_AIRFACIL);
    comms_ = std::make_unique<AnnexTable<CommAnnex>>(ANNEX_COMM);
    facilities_ = std::make_unique<AnnexTable<FacilityAnnex>>(ANNEX_FACILITY);
    fuels_ = std::make_unique<AnnexTable<FuelAnnex>>(ANNEX_FUEL);
    installations_ = std::make_unique<AnnexTable<InstallationAnnex>>(ANNEX_INSTALLA);
    loadouts_ = std::make_unique<AnnexTable<LoadoutAnnex>>(ANNEX_LOADOUT);
    mounts_ = std::make_unique<AnnexTable<MountAnnex>>(ANNEX_MOUNT);
    // Magazines use the mount record class; only the file name and the reference list tell the two
    // tables apart.
    magazines_ = std::make_unique<AnnexTable<MountAnnex>>(ANNEX_MAGAZINE);
    planes_ = std::make_unique<AnnexTable<PlaneAnnex>>(ANNEX_PLANE);
    propulsions_ = std::make_unique<AnnexTable<PropulsionAnnex>>(ANNEX_PROPULS);
    sensors_ = std::make_unique<AnnexTable<SensorAnnex>>(ANNEX_SENSOR);
    ships_ = std::make_unique<AnnexTable<ShipAnnex>>(ANNEX_SHIP);
    subs_ = std::make_unique<AnnexTable<SubAnnex>>(ANNEX_SUB);
    weapons_ = std::make_unique<AnnexTable<WeaponAnnex>>(ANNEX_WEAPON);
    weaponRecs_ = std::make_unique<AnnexTable<WeaponRec>>(ANNEX_WEAPREC);
    warheads_ = std::make_unique<AnnexTable<WarheadAnnex>>(ANNEX_WARHEAD);
}

// Leaves every table pointer null, the state that ComputeDerivedFigures and HoldsListed test for.
// A second call does nothing.
void AnnexTables::Delete()
{
    airFacilities_.reset();
    comms_.reset();
    facilities_.reset();
    fuels_.reset();
    installations_.reset();
    loadouts_.reset();
    magazines_.reset();
    mounts_.reset();
    planes_.reset();
    propulsions_.reset();
    sensors_.reset();
    ships_.reset();
    subs_.reset();
    weapons_.reset();
    weaponRecs_.reset();
    warheads_.reset();
}

// Exchanges ownership only: no record is copied or moved, so a pointer to a record stays valid but
// now belongs to the other set.
void AnnexTables::Swap(AnnexTables& other)
{
    airFacilities_.swap(other.airFacilities_);
    comms_.swap(other.comms_);
    facilities_.swap(other.facilities_);
    fuels_.swap(other.fuels_);
    installations_.swap(other.installations_);
    loadouts_.swap(other.loadouts_);
    mounts_.swap(other.mounts_);
    magazines_.swap(other.magazines_);
    planes_.swap(other.planes_);
    propulsions_.swap(other.propulsions_);
    sensors_.swap(other.sensors_);
    ships_.swap(other.ships_);
    subs_.swap(other.subs_);
    weapons_.swap(other.weapons_);
    weaponRecs_.swap(other.weaponRecs_);
    warheads_.swap(other.warheads_);
}

namespace Annex {

namespace {

// The function-local static is built on first use, so the lists are ready even for a caller that
// runs during static initialization.
IDList* ReferenceLists()
{
    static IDList lists[REFERENCE_LIST_COUNT];
    return lists;
}

std::string& AnnexDir()
{
    // The default ends in a separator because AnnexFilePath adds none: with "ship.dat" it gives
    // ".\ship.dat".
    static std::string dir = ".\\";
    return dir;
}

// Sensor indexes of ships, subs, planes and facilities, by PlatformKind.
constexpr int SENSOR_INDEX_COUNT = 4;
RecordList* sensorIndexes[SENSOR_INDEX_COUNT] = {};

// Returns the slot itself, not a copy of the pointer, so that FreeSensorIndexes can set it to
// null. There is no range check: the kind's value must be 0 to 3.
RecordList*& IndexOf(PlatformKind kind)
{
    return sensorIndexes[static_cast<int>(kind)];
}

// How the load of one file ended.
enum class FileOutcome {
    Whole,     // every record read
    Damaged,   // reported; the records read whole are kept, the load goes on
    Stop,      // missing file or later version: the program ends here
};

// Reads one annex file into its table: kept whole without a reference list,
// else only the records the list names, each record read shown to callback.
template <class T>
FileOutcome LoadTable(const std::string& annexDir, AnnexTable<T>& table, const IDList* reference,
                      typename AnnexTable<T>::LoadCallback callback)
{
    const std::string path = AnnexFilePath(annexDir, table.GetFileName());
    std::istringstream in;
    if (!OpenAnnexFile(path, in)) {
        // Noted before the report is made, because the resource lookup and message there may
        // change errno.
        NoteFailedPath(platform::NativePath(path), errno);   // the cause of the refused open
        ReportAnnexOpenFailure(path);
        return FileOutcome::Stop;
    }
    // A file too short for the version rule is damage; a later version ends
    // the program. The version of the file before must not decide that.
    SetAnnexVersion(ANNEX_VERSION);
    // CheckAnnexVersion stores a version word of 2 before it refuses the file, so 2 > 1 gives
    // Stop. A one-byte file stores nothing, the 1 set above remains, and the result is Damaged.
    if (!CheckAnnexVersion(in, path))
        return GetAnnexVersion() > ANNEX_VERSION ? FileOutcome::Stop : FileOutcome::Damaged;
    table.DeleteAll();
    // A reference list with no IDs is not the same as a null one: it keeps no record at all, while
    // null keeps every record.
    const bool whole = reference == nullptr ? table.Load(in) : table.LoadMatching(in, reference, callback);
    return whole ? FileOutcome::Whole : FileOutcome::Damaged;
}

// The load of the sixteen files in their order; false when it stopped early.
class DatabaseLoad {
public:
    explicit DatabaseLoad(const std::string& annexDir) : annexDir_(annexDir) {}

    template <class T>
    bool Next(AnnexTable<T>& table, ReferenceList list,
              typename AnnexTable<T>::LoadCallback callback = nullptr)
    {
        return Read(table, &GetReferenceList(list), callback);
    }

    template <class T>
    bool Whole(AnnexTable<T>& table)
    {
        return Read(table, nullptr, nullptr);
    }

    bool Damaged() const { return damaged_; }

private:
    // Turns a file's outcome into whether the chain of loads goes on. Damage answers true and is
    // remembered in damaged_, so later whole files do not hide it; only Stop answers false.
    template <class T>
    bool Read(AnnexTable<T>& table, const IDList* reference, typename AnnexTable<T>::LoadCallback callback)
    {
        switch (LoadTable(annexDir_, table, reference, callback)) {
        case FileOutcome::Whole:
            return true;
        case FileOutcome::Damaged:
            damaged_ = true;
            return true;
        case FileOutcome::Stop:
            break;
        }
        return false;
    }

    // Not a copy, so the string must outlive the load. When LoadDatabase() passes the stored
    // directory, a SetAnnexDir call midway would redirect the files still to be read.
    const std::string& annexDir_;
    bool damaged_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------
// Reference lists

IDList& GetReferenceList(ReferenceList which)
{
    return ReferenceLists()[static_cast<int>(which)];
}

bool SaveReferenceLists(std::ostream& out)
{
    // No count is written, so the saved form relies on REFERENCE_LIST_COUNT and the list order
    // being the same when LoadReferenceLists reads it back.
    for (int i = 0; i < REFERENCE_LIST_COUNT; ++i)
        if (!ReferenceLists()[i].Save(out))
            return false;
    return static_cast<bool>(out);
}

bool LoadReferenceLists(std::istream& in)
{
    ClearReferenceLists();
    for (int i = 0; i < REFERENCE_LIST_COUNT; ++i) {
        if (!ReferenceLists()[i].Load(in)) {
            ClearReferenceLists();   // nothing half-read is kept
            // Set here so that a caller that tests only the stream sees the failure too.
            in.setstate(std::ios::failbit);
            return false;
        }
    }
    return true;
}

void ClearReferenceLists()
{
    for (int i = 0; i < REFERENCE_LIST_COUNT; ++i)
        ReferenceLists()[i].DeleteAll();
}

// ---------------------------------------------------------------------------
// The annex load

void SetAnnexDir(const std::string& annexDir)
{
    // The text is stored as given and needs its trailing separator: "data" would make the ship
    // file "dataship.dat".
    AnnexDir() = annexDir;
}

const std::string& GetAnnexDir()
{
    return AnnexDir();
}

bool LoadDatabase()
{
    return LoadDatabase(GetAnnexDir());
}

bool LoadDatabase(const std::string& annexDir)
{
    const AnnexLoadingScope loading;
    // The indexes describe the platform files this load reads, nothing older.
    FreeSensorIndexes();
    AnnexTables& t = Tables();
    t.Create();

    DatabaseLoad load(annexDir);
    using R = ReferenceList;
    // The && chain reads the files in the order of ANNEX_FILES and stops at the first Stop,
    // leaving the later tables empty. The table load calls the callback before it filters, so the
    // sensor indexes also cover platforms that the scenario does not use.
    const bool read = load.Next(*t.AirFacilities(), R::AirFacility)
        && load.Next(*t.Comms(), R::Comm)
        && load.Next(*t.Facilities(), R::Facility, &IndexFacilitySensors)
        && load.Next(*t.Fuels(), R::Fuel)
        && load.Next(*t.Installations(), R::Installation)
        && load.Next(*t.Loadouts(), R::Loadout)
        && load.Next(*t.Mounts(), R::Mount)
        && load.Next(*t.Magazines(), R::Magazine)
        && load.Next(*t.Planes(), R::Plane, &IndexPlaneSensors)
        && load.Next(*t.Propulsions(), R::Propulsion)
        && load.Next(*t.Sensors(), R::Sensor)
        && load.Next(*t.Ships(), R::Ship, &IndexShipSensors)
        && load.Next(*t.Subs(), R::Sub, &IndexSubSensors)
        && load.Next(*t.Weapons(), R::Weapon)
        && load.Next(*t.WeaponRecs(), R::WeaponRec)
        && load.Whole(*t.Warheads());

    // A damaged file does not prevent this pass; the records that were read whole still get their
    // figures.
    if (read && ui2map::HasMapBounds())
        ComputeDerivedFigures();
    // False does not mean that nothing was loaded: after damage the tables hold what could be
    // read.
    return read && !load.Damaged();
}

namespace {

// True when `table` holds every record `list` names; else notes the first
// missing as the cause.
template <class T>
bool HoldsListed(const std::string& annexDir, const AnnexTable<T>* table, ReferenceList list)
{
    const IDList& needed = GetReferenceList(list);
    uint32_t missing = 0;
    uint16_t first = 0;
    for (const IDNode* node = needed.First(); node != nullptr; node = node->GetNext()) {
        // A table that was never created counts each listed ID as missing; an empty list passes
        // even then. If the list names 5, 9 and 12 and the table holds only 5, first becomes 9 and
        // missing 2.
        if (table == nullptr || table->Find(node->GetKey()) == nullptr) {
            if (missing == 0)
                first = node->GetKey();
            ++missing;
        }
    }
    if (missing == 0)
        return true;
    const char* const name = table != nullptr ? table->GetFileName() : "the platform database";
    std::string cause = platform::NativePath(AnnexFilePath(annexDir, name)) + ": the record " + std::to_string(first)
        + " that the scenario needs is missing";
    if (missing > 1)
        cause += " (" + std::to_string(missing) + " records in all)";
    NoteFailureCause(cause);
    return false;
}

}  // namespace

bool HasReferencedRecords()
{
    return HasReferencedRecords(GetAnnexDir());
}

bool HasReferencedRecords(const std::string& annexDir)
{
    const AnnexTables& t = Tables();
    using R = ReferenceList;
    // Stops at the first table that lacks a record, so only that table's cause is noted. Warheads
    // are not checked, as no reference list selects them.
    return HoldsListed(annexDir, t.AirFacilities(), R::AirFacility)
        && HoldsListed(annexDir, t.Comms(), R::Comm)
        && HoldsListed(annexDir, t.Facilities(), R::Facility)
        && HoldsListed(annexDir, t.Fuels(), R::Fuel)
        && HoldsListed(annexDir, t.Installations(), R::Installation)
        && HoldsListed(annexDir, t.Loadouts(), R::Loadout)
        && HoldsListed(annexDir, t.Mounts(), R::Mount)
        && HoldsListed(annexDir, t.Magazines(), R::Magazine)
        && HoldsListed(annexDir, t.Planes(), R::Plane)
        && HoldsListed(annexDir, t.Propulsions(), R::Propulsion)
        && HoldsListed(annexDir, t.Sensors(), R::Sensor)
        && HoldsListed(annexDir, t.Ships(), R::Ship)
        && HoldsListed(annexDir, t.Subs(), R::Sub)
        && HoldsListed(annexDir, t.Weapons(), R::Weapon)
        && HoldsListed(annexDir, t.WeaponRecs(), R::WeaponRec);
}

// ---------------------------------------------------------------------------
// Sensor indexes

void IndexFacilitySensors(FacilityAnnex* record)
{
    if (record)
        IndexRecordKeys(IndexOf(PlatformKind::Facility), record->sensors, record->GetKey());
}

void IndexPlaneSensors(PlaneAnnex* record)
{
    if (record)
        IndexRecordKeys(IndexOf(PlatformKind::Plane), record->sensorIDs, record->GetKey());
}

void IndexSubSensors(SubAnnex* record)
{
    if (record)
        IndexRecordKeys(IndexOf(PlatformKind::Sub), record->sensors, record->GetKey());
}

void IndexShipSensors(ShipAnnex* record)
{
    if (record)
        IndexRecordKeys(IndexOf(PlatformKind::Ship), record->sensors, record->GetKey());
}

const RecordList* GetSensorIndex(PlatformKind kind)
{
    const int k = static_cast<int>(kind);
    // Null stands both for a kind outside 0 to 3 and for a kind without an index, so callers must
    // expect it.
    return k >= 0 && k < SENSOR_INDEX_COUNT ? sensorIndexes[k] : nullptr;
}

void FreeSensorIndexes()
{
    for (PlatformKind kind : {PlatformKind::Ship, PlatformKind::Sub, PlatformKind::Plane, PlatformKind::Facility}) {
        delete IndexOf(kind);   // each entry deletes its ID list's nodes
        // Without this, GetSensorIndex would hand out a deleted index and the next call would
        // delete it again.
        IndexOf(kind) = nullptr;
    }
}

// Deletes whatever indexes the set holds at the end, including those that SwapSensorIndexes moved
// into it.
SensorIndexSet::~SensorIndexSet()
{
    for (RecordList* index : indexes_)
        delete index;
}

void SwapSensorIndexes(SensorIndexSet& other)
{
    static_assert(SensorIndexSet::COUNT == SENSOR_INDEX_COUNT);
    // Ownership goes with the pointers: the set now deletes the former current indexes, and
    // FreeSensorIndexes those that came from the set.
    for (int k = 0; k < SENSOR_INDEX_COUNT; ++k)
        std::swap(sensorIndexes[k], other.indexes_[k]);
}

// ---------------------------------------------------------------------------
// Derived figures

void ComputeDerivedFigures()
{
    // The operations as they stand when the pass begins.
    const AnnexCalls hooks = AnnexCallsSeam().Get();
    const AnnexTables& t = Tables();
    // All weapons are done before the first aircraft, so the aircraft operations can rely on
    // finished weapon figures.
    if (t.Weapons() && hooks.computeWeaponPerformance)
        for (WeaponAnnex* weapon = t.Weapons()->First(); weapon; weapon = weapon->GetNext())
            hooks.computeWeaponPerformance(*weapon);
    if (!t.Planes())
        return;
    for (PlaneAnnex* plane = t.Planes()->First(); plane; plane = plane->GetNext()) {
        if (hooks.usableRange) {
            // Loadout 0 gives the range without a loadout. Each loadout entry then has its value
            // overwritten with the range for its own key, so an entry with key 12 receives
            // usableRange(*plane, 12).
            plane->usableRange = hooks.usableRange(*plane, 0);
            for (NavIDNode* entry = plane->loadouts.First(); entry; entry = entry->GetNext())
                entry->SetValue(hooks.usableRange(*plane, entry->GetKey()));
        }
        if (hooks.buildPerformanceTable)
            hooks.buildPerformanceTable(*plane);
    }
}

// ---------------------------------------------------------------------------
// Lifecycle

void ClearTablePointers()
{
    // Deletes the tables themselves, not just the pointers to them. The reference lists and sensor
    // indexes stay, unlike in FreeScenarioAnnex.
    Tables().Delete();
}

// Pointers taken earlier from the tables or from GetSensorIndex are invalid after this. The annex
// directory is kept, so a later LoadDatabase() reads from the same place, but the reference lists
// must be filled again first.
void FreeScenarioAnnex()
{
    Tables().Delete();
    ClearReferenceLists();
    FreePlatformLists();
    FreeSensorIndexes();
}

}  // namespace Annex
