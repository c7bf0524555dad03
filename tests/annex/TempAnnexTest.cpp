// TempAnnexTest.cpp: the database viewer's temporary annex tables: which
// files each page loader opens and in what order, what the tables hold
// afterwards, repeat loads, weapons within weapons, damaged and missing
// files, and the release through the platform lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexCalls.h"
#include "annex/AnnexFile.h"
#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "annex/TempAnnex.h"
#include "support/ReportCapture.h"
#include "support/TempTree.h"

namespace {

using IDs = std::initializer_list<uint16_t>;

void AddIDs(IDList& list, IDs ids)
{
    for (uint16_t id : ids)
        list.Insert(new IDNode(id));
}
void AddIDs(IDRecordList& list, IDs ids)
{
    for (uint16_t id : ids)
        list.Insert(new IDRecord(id, 0xFF));
}
void AddIDs(NavIDList& list, IDs ids)
{
    for (uint16_t id : ids)
        list.Insert(new NavIDNode(id));
}

// A small platform database, written to an annex folder with the program's
// own writer. Every test starts from this one:
//   facility 10   sensors 1, mounts 1, magazines 2, air facilities 1, comms 1
//   facility 11   every list empty
//   facility 0    sensor 0, comm 0
//   plane 20      sensors 2, mounts 2, loadouts 1, propulsion 1, comms 2
//   plane 21      every list empty
//   sub 30        sensors 1 3, magazines 2, propulsion 2, comms 1 3
//   ship 40       sensors 2, mounts 1, magazines 1, propulsion 1, comms 2
//   ship 41       mounts 3, magazines 1
//   mounts        1 -> weapon records 1;  2 -> 2;  3 -> 4
//   magazines     1 -> weapon records 2;  2 -> 3
//   loadout 1     weapon records 3
//   weapon recs   1 -> weapon 100;  2 -> 101;  3 -> 102;  4 -> 103
//   weapons       100 warheads 1, propulsion 3, comms 3
//                 101 warheads 2, comms 1
//                 102 warheads 1
//                 103 warheads 3, propulsion 2, comms 3
//                 104 warheads 1
//   warheads      1 plain;  2 carries weapon 103;  3 carries weapon 104
//   sensors 0 1 2 3 3 (two records of ID 3), propulsion 1 2 3,
//   comms 0 1 2 3, air facilities 1 2
struct ViewerDatabase {
    ViewerDatabase()
    {
        Facility(10, {1}, {1}, {2}, {1}, {1});
        Facility(11, {}, {}, {}, {}, {});
        Facility(0, {0}, {}, {}, {}, {0});
        Plane(20, {2}, {2}, {1}, {1}, {2});
        Plane(21, {}, {}, {}, {}, {});
        Vessel(subs, 30, {1, 3}, {}, {2}, {2}, {1, 3});
        Vessel(ships, 40, {2}, {1}, {1}, {1}, {2});
        Vessel(ships, 41, {}, {3}, {1}, {}, {});
        Store(mounts, 1, {1});
        Store(mounts, 2, {2});
        Store(mounts, 3, {4});
        Store(magazines, 1, {2});
        Store(magazines, 2, {3});
        Store(loadouts, 1, {3});
        WeaponRecord(1, 100);
        WeaponRecord(2, 101);
        WeaponRecord(3, 102);
        WeaponRecord(4, 103);
        Weapon(100, {1}, {3}, {3});
        Weapon(101, {2}, {}, {1});
        Weapon(102, {1}, {}, {});
        Weapon(103, {3}, {2}, {3});
        Weapon(104, {1}, {}, {});
        Warhead(1, 0x20, 50);
        Warhead(2, 2, 103);
        Warhead(3, 2, 104);
        for (uint16_t id : {0, 1, 2, 3, 3})
            sensors.Insert(new SensorAnnex(id));
        for (uint16_t id : {1, 2, 3})
            propulsion.Insert(new PropulsionAnnex(id));
        for (uint16_t id : {0, 1, 2, 3})
            comms.Insert(new CommAnnex(id));
        for (uint16_t id : {1, 2})
            airFacilities.Insert(new AirFacilityAnnex(id));
    }

    void Facility(uint16_t id, IDs sensorIDs, IDs mountIDs, IDs magazineIDs, IDs airFacilityIDs, IDs commIDs)
    {
        auto* r = new FacilityAnnex(id);
        AddIDs(r->sensors, sensorIDs);
        AddIDs(r->mounts, mountIDs);
        AddIDs(r->magazineIDs, magazineIDs);
        AddIDs(r->airFacilityIDs, airFacilityIDs);
        AddIDs(r->commIDs, commIDs);
        facilities.Insert(r);
    }
    void Plane(uint16_t id, IDs sensorIDs, IDs mountIDs, IDs loadoutIDs, IDs propulsionIDs, IDs commIDs)
    {
        auto* r = new PlaneAnnex(id);
        AddIDs(r->sensorIDs, sensorIDs);
        AddIDs(r->mountIDs, mountIDs);
        AddIDs(r->loadouts, loadoutIDs);
        AddIDs(r->propulsionIDs, propulsionIDs);
        AddIDs(r->commIDs, commIDs);
        planes.Insert(r);
    }
    template <class T>
    void Vessel(AnnexTable<T>& table, uint16_t id, IDs sensorIDs, IDs mountIDs, IDs magazineIDs,
                IDs propulsionIDs, IDs commIDs)
    {
        auto* r = new T(id);
        AddIDs(r->sensors, sensorIDs);
        AddIDs(r->mounts, mountIDs);
        AddIDs(r->magazineIDs, magazineIDs);
        AddIDs(r->propulsionIDs, propulsionIDs);
        AddIDs(r->commIDs, commIDs);
        table.Insert(r);
    }
    template <class T>
    void Store(AnnexTable<T>& table, uint16_t id, IDs weaponRecIDs)
    {
        auto* r = new T(id);
        AddIDs(r->weaponRecIDs, weaponRecIDs);
        table.Insert(r);
    }
    void WeaponRecord(uint16_t id, uint16_t weaponID)
    {
        auto* r = new WeaponRec(id);
        r->weaponID = weaponID;
        weaponRecs.Insert(r);
    }
    void Weapon(uint16_t id, IDs warheadIDs, IDs propulsionIDs, IDs commIDs)
    {
        auto* r = new WeaponAnnex(id);
        AddIDs(r->warheadIDs, warheadIDs);
        AddIDs(r->propulsionIDs, propulsionIDs);
        AddIDs(r->commIDs, commIDs);
        weapons.Insert(r);
    }
    void Warhead(uint16_t id, uint32_t type, uint16_t damage)
    {
        auto* r = new WarheadAnnex(id);
        r->warheadType = type;
        r->damage = damage;
        warheads.Insert(r);
    }

    // Writes every file into tree in the layout of the annex version.
    void WriteAll(const TempTree& tree, uint32_t version = ANNEX_VERSION) const
    {
        Write(tree, facilities, version);
        Write(tree, planes, version);
        Write(tree, subs, version);
        Write(tree, ships, version);
        Write(tree, weapons, version);
        Write(tree, sensors, version);
        Write(tree, mounts, version);
        Write(tree, magazines, version);
        Write(tree, loadouts, version);
        Write(tree, weaponRecs, version);
        Write(tree, warheads, version);
        Write(tree, propulsion, version);
        Write(tree, comms, version);
        Write(tree, airFacilities, version);
    }

    template <class T>
    static std::string Bytes(const AnnexTable<T>& table, uint32_t version = ANNEX_VERSION)
    {
        std::ostringstream out;
        EXPECT_TRUE(WriteAnnexFile(out, table, version));
        return out.str();
    }
    template <class T>
    static void Write(const TempTree& tree, const AnnexTable<T>& table, uint32_t version)
    {
        tree.File(table.GetFileName(), Bytes(table, version));
    }

    AnnexTable<FacilityAnnex> facilities{ANNEX_FACILITY};
    AnnexTable<PlaneAnnex> planes{ANNEX_PLANE};
    AnnexTable<SubAnnex> subs{ANNEX_SUB};
    AnnexTable<ShipAnnex> ships{ANNEX_SHIP};
    AnnexTable<WeaponAnnex> weapons{ANNEX_WEAPON};
    AnnexTable<SensorAnnex> sensors{ANNEX_SENSOR};
    AnnexTable<MountAnnex> mounts{ANNEX_MOUNT};
    AnnexTable<MountAnnex> magazines{ANNEX_MAGAZINE};
    AnnexTable<LoadoutAnnex> loadouts{ANNEX_LOADOUT};
    AnnexTable<WeaponRec> weaponRecs{ANNEX_WEAPREC};
    AnnexTable<WarheadAnnex> warheads{ANNEX_WARHEAD};
    AnnexTable<PropulsionAnnex> propulsion{ANNEX_PROPULS};
    AnnexTable<CommAnnex> comms{ANNEX_COMM};
    AnnexTable<AirFacilityAnnex> airFacilities{ANNEX_AIRFACIL};
};

// The files tried through the open hook, in order; one that did not open
// shows as "missing:" and its name.
std::vector<std::string>* triedFiles = nullptr;
void NoteFile(const char* fileName, bool opened)
{
    if (triedFiles != nullptr)
        triedFiles->push_back(opened ? std::string(fileName) : std::string("missing:") + fileName);
}

using Files = std::vector<std::string>;
const Files FACILITY_FILES = {"facility.dat", "sensor.dat", "mount.dat", "magazine.dat",
                              "weaprec.dat", "weapon.dat", "warhead.dat", "weapon.dat",
                              "warhead.dat", "airfacil.dat", "comm.dat"};
const Files PLANE_FILES = {"plane.dat", "sensor.dat", "mount.dat", "loadout.dat",
                           "weaprec.dat", "weapon.dat", "warhead.dat", "weapon.dat",
                           "warhead.dat", "propuls.dat", "comm.dat"};
const Files SUB_FILES = {"sub.dat", "sensor.dat", "mount.dat", "magazine.dat",
                         "weaprec.dat", "weapon.dat", "warhead.dat", "weapon.dat",
                         "warhead.dat", "propuls.dat", "comm.dat"};
const Files SHIP_FILES = {"ship.dat", "sensor.dat", "mount.dat", "magazine.dat",
                          "weaprec.dat", "weapon.dat", "warhead.dat", "weapon.dat",
                          "warhead.dat", "propuls.dat", "comm.dat"};
const Files WEAPON_FILES = {"weapon.dat", "warhead.dat", "weapon.dat", "warhead.dat", "propuls.dat", "comm.dat"};

// The keys of a table, each record once (two records of one ID show twice);
// nothing for a table that does not exist or is empty.
template <class T>
void DescribeTable(std::string& out, const char* label, const AnnexTable<T>* table)
{
    if (table == nullptr || table->First() == nullptr)
        return;
    if (!out.empty())
        out += " | ";
    out += label;
    for (const T* r = table->First(); r != nullptr; r = r->GetNext())
        out += " " + std::to_string(r->GetKey());
}

// Every non-empty temporary table and its keys, e.g. "facility 10 | sensor 1".
std::string Describe()
{
    std::string out;
    DescribeTable(out, "facility", TempAnnexFacility());
    DescribeTable(out, "plane", TempAnnexPlane());
    DescribeTable(out, "sub", TempAnnexSub());
    DescribeTable(out, "ship", TempAnnexShip());
    DescribeTable(out, "sensor", TempAnnexSensor());
    DescribeTable(out, "mount", TempAnnexMount());
    DescribeTable(out, "magazine", TempAnnexMagazine());
    DescribeTable(out, "loadout", TempAnnexLoadout());
    DescribeTable(out, "weaprec", TempAnnexWeapRec());
    DescribeTable(out, "weapon", TempAnnexWeapon());
    DescribeTable(out, "warhead", TempAnnexWarhead());
    DescribeTable(out, "airfacil", TempAnnexAirFacil());
    DescribeTable(out, "propuls", TempAnnexPropuls());
    DescribeTable(out, "comm", TempAnnexComm());
    return out;
}

// Which of the fourteen table pointers are null, in Describe's order.
std::vector<bool> NullTables()
{
    return {TempAnnexFacility() == nullptr, TempAnnexPlane() == nullptr, TempAnnexSub() == nullptr,
            TempAnnexShip() == nullptr,     TempAnnexSensor() == nullptr, TempAnnexMount() == nullptr,
            TempAnnexMagazine() == nullptr, TempAnnexLoadout() == nullptr, TempAnnexWeapRec() == nullptr,
            TempAnnexWeapon() == nullptr,   TempAnnexWarhead() == nullptr, TempAnnexAirFacil() == nullptr,
            TempAnnexPropuls() == nullptr,  TempAnnexComm() == nullptr};
}

using Loader = void (*)(uint16_t);

class TempAnnexLoad : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tree.root.empty());
        FreeTempAnnex();
        previousDir = Annex::GetAnnexDir();
        Annex::SetAnnexDir(tree.root + "/");
        db.WriteAll(tree);
        triedFiles = &tried;
        previousHook = AnnexCallsSeam().SetMember(&AnnexCalls::tempAnnexOpened, &NoteFile);
    }
    void TearDown() override
    {
        AnnexCallsSeam().SetMember(&AnnexCalls::tempAnnexOpened, previousHook);
        triedFiles = nullptr;
        FreeTempAnnex();
        Annex::SetAnnexDir(previousDir);
    }

    // Runs a load and answers the files it tried.
    Files Load(Loader loader, uint16_t id)
    {
        tried.clear();
        loader(id);
        return tried;
    }

    void Remove(const char* fileName) const
    {
        std::filesystem::remove(std::filesystem::path(tree.root) / fileName);
    }

    TempTree tree;
    ViewerDatabase db;
    ReportCapture reports;
    Files tried;
    std::string previousDir;
    decltype(AnnexCalls::tempAnnexOpened) previousHook = nullptr;
};

}  // namespace

// Each loader, from nothing loaded: the files in order and what the tables
// hold after it. The warhead and propulsion tables start empty in each row.
TEST_F(TempAnnexLoad, EachLoaderReadsItsFilesInOrder)
{
    struct Row {
        const char* name;
        Loader load;
        uint16_t id;
        const Files& files;
        const char* tables;
    };
    const Row rows[] = {
        {"facility", &LoadTempAnnexFacility, 10, FACILITY_FILES,
         "facility 10 | sensor 1 | mount 1 | magazine 2 | weaprec 1 3 | weapon 100 102 | warhead 1"
         " | airfacil 1 | comm 1"},
        {"plane", &LoadTempAnnexPlane, 20, PLANE_FILES,
         "plane 20 | sensor 2 | mount 2 | loadout 1 | weaprec 2 3 | weapon 101 102 103 | warhead 1 2 3"
         " | propuls 1 2 | comm 2"},
        // Two sensor records carry ID 3: both are kept.
        {"sub", &LoadTempAnnexSub, 30, SUB_FILES,
         "sub 30 | sensor 1 3 3 | magazine 2 | weaprec 3 | weapon 102 | warhead 1 | propuls 2 | comm 1 3"},
        // Weapon 103 comes in through warhead 2 of weapon 101; warhead 3 of
        // 103 carries weapon 104, which is one level too deep.
        {"ship", &LoadTempAnnexShip, 40, SHIP_FILES,
         "ship 40 | sensor 2 | mount 1 | magazine 1 | weaprec 1 2 | weapon 100 101 103 | warhead 1 2 3"
         " | propuls 1 2 3 | comm 2"},
        // Weapon 103 is reached through weapon record 4 and through warhead
        // 2 of weapon 101: held once. Its warhead 3, found by the first
        // warhead pass, brings weapon 104 in.
        {"ship reaching a weapon twice", &LoadTempAnnexShip, 41, SHIP_FILES,
         "ship 41 | mount 3 | magazine 1 | weaprec 2 4 | weapon 101 103 104 | warhead 1 2 3 | propuls 2"},
        {"weapon", &LoadTempAnnexWeapon, 101, WEAPON_FILES, "weapon 101 103 | warhead 2 3 | propuls 2 | comm 1 3"},
        {"weapon without a carried one", &LoadTempAnnexWeapon, 100, WEAPON_FILES,
         "weapon 100 | warhead 1 | propuls 3 | comm 3"},
        // ID 0 is asked for like any other ID.
        {"facility 0", &LoadTempAnnexFacility, 0, FACILITY_FILES, "facility 0 | sensor 0 | comm 0"},
        // Empty lists still open and check every file.
        {"facility with empty lists", &LoadTempAnnexFacility, 11, FACILITY_FILES, "facility 11"},
        {"plane with empty lists", &LoadTempAnnexPlane, 21, PLANE_FILES, "plane 21"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FreeTempAnnex();
        EXPECT_EQ(Load(r.load, r.id), r.files);
        EXPECT_EQ(Describe(), r.tables);
    }
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(TempAnnexLoad, ShowingTheSamePlatformAgainReadsNothing)
{
    Load(&LoadTempAnnexFacility, 10);
    const std::string tables = Describe();
    EXPECT_EQ(Load(&LoadTempAnnexFacility, 10), Files{});
    EXPECT_EQ(Describe(), tables);

    // The ship load empties the facility table, so the facility is read again.
    EXPECT_EQ(Load(&LoadTempAnnexShip, 40), SHIP_FILES);
    EXPECT_EQ(Load(&LoadTempAnnexShip, 40), Files{});
    EXPECT_EQ(Load(&LoadTempAnnexFacility, 10), FACILITY_FILES);
}

// A weapon that the weapon table holds for another page lacks what only its
// own page loads (propulsion after a facility, communications, the weapons it
// carries): shown as a weapon it is loaded afresh. Its own page shown again
// reads nothing.
TEST_F(TempAnnexLoad, WeaponHeldForAnotherPageIsLoadedAsItsOwnPage)
{
    struct Row {
        const char* name;
        Loader firstLoad;
        uint16_t firstID;
        uint16_t weaponID;
        const char* tables;
    };
    const Row rows[] = {
        {"weapon of a facility", &LoadTempAnnexFacility, 10, 100, "weapon 100 | warhead 1 | propuls 3 | comm 3"},
        // Warhead 3, kept from the ship, brings weapon 104 in.
        {"weapon of a ship", &LoadTempAnnexShip, 40, 101,
         "weapon 101 103 104 | warhead 1 2 3 | propuls 1 2 3 | comm 1 3"},
        // 103 came in through warhead 2 of weapon 101; its own carried
        // weapon 104 is loaded only on its own page.
        {"weapon carried by a weapon", &LoadTempAnnexWeapon, 101, 103,
         "weapon 103 104 | warhead 1 2 3 | propuls 2 | comm 3"},
        {"same weapon again", &LoadTempAnnexWeapon, 100, 100, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FreeTempAnnex();
        Load(r.firstLoad, r.firstID);
        ASSERT_NE(TempAnnexWeapon()->Find(r.weaponID), nullptr);
        if (r.tables == nullptr) {
            const std::string tables = Describe();
            EXPECT_EQ(Load(&LoadTempAnnexWeapon, r.weaponID), Files{});
            EXPECT_EQ(Describe(), tables);
            continue;
        }
        EXPECT_EQ(Load(&LoadTempAnnexWeapon, r.weaponID), WEAPON_FILES);
        EXPECT_EQ(Describe(), r.tables);
        EXPECT_EQ(Load(&LoadTempAnnexWeapon, r.weaponID), Files{});
    }
}

// The warhead and propulsion tables outlive a load; a carrying warhead kept
// from the ship brings its weapon, and that weapon's warheads, into every
// later load, whether the new platform uses them or not.
TEST_F(TempAnnexLoad, KeptWarheadsPullTheirWeaponsIntoLaterLoads)
{
    Load(&LoadTempAnnexShip, 40);
    Load(&LoadTempAnnexFacility, 10);
    EXPECT_EQ(Describe(),
              "facility 10 | sensor 1 | mount 1 | magazine 2 | weaprec 1 3 | weapon 100 102 103 104"
              " | warhead 1 2 3 | airfacil 1 | propuls 1 2 3 | comm 1");

    Load(&LoadTempAnnexPlane, 21);
    EXPECT_EQ(Describe(), "plane 21 | weapon 103 104 | warhead 1 2 3 | propuls 1 2 3");
}

TEST_F(TempAnnexLoad, PlatformNotFoundOpensNoComponentFile)
{
    struct Row {
        const char* name;
        Loader load;
        uint16_t id;
        const char* removed;   // nullptr: the file is there
        Files files;
    };
    const Row rows[] = {
        {"facility ID absent", &LoadTempAnnexFacility, 99, nullptr, {"facility.dat"}},
        {"plane ID absent", &LoadTempAnnexPlane, 99, nullptr, {"plane.dat"}},
        {"sub ID absent", &LoadTempAnnexSub, 99, nullptr, {"sub.dat"}},
        {"ship file missing", &LoadTempAnnexShip, 40, ANNEX_SHIP, {"missing:ship.dat"}},
        {"weapon ID absent", &LoadTempAnnexWeapon, 99, nullptr, {"weapon.dat"}},
        {"weapon file missing", &LoadTempAnnexWeapon, 100, ANNEX_WEAPON, {"missing:weapon.dat"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        db.WriteAll(tree);
        // An earlier load leaves only the kept warheads and propulsion.
        FreeTempAnnex();
        Load(&LoadTempAnnexSub, 30);
        if (r.removed != nullptr)
            Remove(r.removed);
        EXPECT_EQ(Load(r.load, r.id), r.files);
        EXPECT_EQ(Describe(), "warhead 1 | propuls 2");
    }
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(TempAnnexLoad, MissingComponentFileIsPassedOverInSilence)
{
    Remove(ANNEX_MOUNT);
    Files expected = FACILITY_FILES;
    expected[2] = "missing:mount.dat";
    EXPECT_EQ(Load(&LoadTempAnnexFacility, 10), expected);
    EXPECT_EQ(Describe(),
              "facility 10 | sensor 1 | magazine 2 | weaprec 3 | weapon 102 | warhead 1 | airfacil 1 | comm 1");
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(TempAnnexLoad, VersionZeroShowsTheBoxForEveryFileAndReadsOn)
{
    db.WriteAll(tree, 0);
    EXPECT_EQ(Load(&LoadTempAnnexFacility, 10), FACILITY_FILES);
    EXPECT_EQ(reports.errors, std::vector<std::string>(FACILITY_FILES.size(), ANNEX_TEXT_OLDER));
    EXPECT_EQ(Describe(),
              "facility 10 | sensor 1 | mount 1 | magazine 2 | weaprec 1 3 | weapon 100 102 | warhead 1"
              " | airfacil 1 | comm 1");
    EXPECT_TRUE(reports.fatals.empty());
}

// A later version is fatal; should the report return (as under this test's
// capture), nothing is read from that file and the other passes run.
TEST_F(TempAnnexLoad, LaterVersionIsFatalAndReadsNothingFromThatFile)
{
    ViewerDatabase::Write(tree, db.mounts, 2);
    EXPECT_EQ(Load(&LoadTempAnnexFacility, 10), FACILITY_FILES);
    EXPECT_EQ(reports.fatals, std::vector<std::string>{ANNEX_TEXT_LATER});
    EXPECT_EQ(Describe(),
              "facility 10 | sensor 1 | magazine 2 | weaprec 3 | weapon 102 | warhead 1 | airfacil 1 | comm 1");

    reports.Clear();
    ViewerDatabase::Write(tree, db.facilities, 2);
    EXPECT_EQ(Load(&LoadTempAnnexFacility, 11), Files{"facility.dat"});
    EXPECT_EQ(reports.fatals, std::vector<std::string>{ANNEX_TEXT_LATER});
    EXPECT_EQ(Describe(), "warhead 1");
}

// comm.dat cut inside its last record (ID 3): the sub keeps comm 1, read
// whole before the damage, and the table load reports the file.
TEST_F(TempAnnexLoad, RecordCutShortKeepsTheRecordsBeforeIt)
{
    const std::string bytes = ViewerDatabase::Bytes(db.comms);
    tree.File(ANNEX_COMM, bytes.substr(0, bytes.size() - 1));
    EXPECT_EQ(Load(&LoadTempAnnexSub, 30), SUB_FILES);
    EXPECT_EQ(Describe(), "sub 30 | sensor 1 3 3 | magazine 2 | weaprec 3 | weapon 102 | warhead 1 | propuls 2 | comm 1");
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("comm.dat"), std::string::npos) << reports.errors[0];
    EXPECT_TRUE(reports.fatals.empty());
}

// The release empties all fourteen pointers; the platform lists' release
// (each scenario's teardown, and the start of each platform list build)
// runs it, and the next load makes the tables again.
TEST_F(TempAnnexLoad, FreeingThePlatformListsDeletesEveryTable)
{
    struct Row {
        const char* name;
        void (*release)(const std::string& dir);
    };
    const Row rows[] = {
        {"FreePlatformLists", [](const std::string&) { Annex::FreePlatformLists(); }},
        {"LoadPlatformLists", [](const std::string& dir) { Annex::LoadPlatformLists(dir); }},
        {"FreeScenarioAnnex", [](const std::string&) { Annex::FreeScenarioAnnex(); }},
    };
    const std::vector<bool> allNull(14, true);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Load(&LoadTempAnnexFacility, 10);
        Load(&LoadTempAnnexPlane, 20);
        Load(&LoadTempAnnexSub, 30);
        Load(&LoadTempAnnexShip, 40);
        Load(&LoadTempAnnexWeapon, 100);
        EXPECT_EQ(NullTables(), std::vector<bool>(14, false));

        r.release(tree.root + "/");
        EXPECT_EQ(NullTables(), allNull);

        EXPECT_EQ(Load(&LoadTempAnnexWeapon, 101), WEAPON_FILES);
        EXPECT_EQ(Describe(), "weapon 101 103 | warhead 2 3 | propuls 2 | comm 1 3");
        FreeTempAnnex();
    }
    Annex::FreePlatformLists();
}
