// PlatformListTest.cpp: the viewer's platform lists: entry texts and order,
// copies handed out, the sensor filters, missing and damaged files.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexCalls.h"
#include "annex/AnnexFile.h"
#include "annex/AnnexTables.h"
#include "annex/FacilityAnnex.h"
#include "annex/PlaneAnnex.h"
#include "annex/PlatformList.h"
#include "annex/ShipAnnex.h"
#include "annex/SubAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/RecordList.h"
#include "support/ReportCapture.h"
#include "support/TempTree.h"

namespace {

using Entries = std::vector<std::pair<std::string, intptr_t>>;

// Flattens the chain into text and value pairs, so that one comparison covers the texts, the
// values, their order and repeated entries. The chain itself is left as it was.
Entries Read(const Chain<StringNode>& chain)
{
    Entries entries;
    for (const StringNode* e = chain.First(); e != nullptr; e = e->GetNext())
        entries.emplace_back(e->GetText(), e->GetValue());
    return entries;
}

// Runs the getter on an empty chain. The chain dies on return, which does no harm because Read has
// copied the texts into strings.
Entries Copy(void (*getter)(Chain<StringNode>&))
{
    Chain<StringNode> out;
    getter(out);
    return Read(out);
}

// The bytes of an annex file holding records in the order given.
template <class Record>
std::string FileOf(const std::vector<const Record*>& records, uint32_t version = ANNEX_VERSION,
                   bool withVersionWord = true)
{
    std::ostringstream out;
    // Without this word the file starts with the record count, which is the form of a version-0
    // file. With it the header is 4 + 2 = 6 bytes.
    if (withVersionWord)
        SaveField(out, version);
    SaveField(out, static_cast<uint16_t>(records.size()));
    // Records are saved in the order of the vector and not by key. That lets a test tell file
    // order from the key order a table would give.
    for (const Record* r : records)
        r->Save(out, version);
    return out.str();
}

// A template because ship, submarine, plane and weapon records share these two field names.
// Facilities have a single name and set it directly.
template <class Record>
void SetNames(Record& r, const char* first, const char* second)
{
    r.className.Set(first);
    r.secondName.Set(second);
}

// The sensors become list nodes with value 0xFF; the filters look for their IDs. The ship is meant
// for the fixture's ships vector, whose entries TearDown deletes.
ShipAnnex* Ship(uint16_t id, const char* first, const char* second, std::vector<uint16_t> sensors = {})
{
    auto* ship = new ShipAnnex(id);
    SetNames(*ship, first, second);
    for (uint16_t s : sensors)
        ship->sensors.Insert(new IDRecord(s, 0xFF));
    return ship;
}

// A global, since the hook that counts releases is a plain function and can carry no state of its
// own. The test that uses it sets it back to 0 first.
int viewerReleases = 0;
void CountViewerRelease() { ++viewerReleases; }

// Gives each test an empty annex folder, captured reports and a set of ships that can be written
// to ship.dat and indexed by sensor. The lists and indexes belong to Annex and outlive a test, so
// TearDown has to free them.
class PlatformLists : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tree.root.empty());
        // The closing slash is part of the folder name: the tests pass dir on as it is, or with
        // "nowhere/" added.
        dir = tree.root + "/";
    }
    void TearDown() override
    {
        // Lists and indexes go before the ships, because the sensor index was built from these
        // ship records. Lists left standing would also spoil the test that expects a fatal report
        // when there are none.
        Annex::FreePlatformLists();
        Annex::FreeSensorIndexes();
        for (ShipAnnex* s : ships)
            delete s;
    }

    // Writes ship.dat from the ships made so far, in their order, and
    // indexes their sensors as the scenario's annex tables do.
    void WriteShips()
    {
        // The vector's order becomes the order in the file. The copy turns the pointers into
        // pointers to const, which FileOf asks for.
        std::vector<const ShipAnnex*> records(ships.begin(), ships.end());
        tree.File("ship.dat", FileOf(records));
        // The old index is dropped first, so a second call does not add the same ships to it
        // again.
        Annex::FreeSensorIndexes();
        for (ShipAnnex* s : ships)
            Annex::IndexShipSensors(s);
    }

    // Starts from a null pointer, so the filter has to create the chain, and the chain is then
    // deleted here. The tests using Filter need WriteShips and LoadPlatformLists first, for the
    // index and the list.
    Entries Filter(std::vector<uint16_t> sensorIDs)
    {
        IDList sensors;
        for (uint16_t s : sensorIDs)
            sensors.Insert(new IDNode(s));
        Chain<StringNode>* out = nullptr;
        EXPECT_FALSE(Annex::ShipsWithSensors(sensors, out));
        if (out == nullptr)
            return {{"<no chain>", -1}};
        Entries entries = Read(*out);
        delete out;
        return entries;
    }

    TempTree tree;
    std::string dir;
    // Owned by the fixture and deleted in TearDown. A test fills it and then calls WriteShips,
    // since the file and the index do not follow later changes.
    std::vector<ShipAnnex*> ships;
    ReportCapture reports;
};

}  // namespace

TEST_F(PlatformLists, EntryTextsFollowFileOrder)
{
    // Keys 7, 0, 3, 5 are out of order on purpose. Sorting by key would put Tern (3) before
    // Kestrel (7), and the expected list has Kestrel first.
    ships = {Ship(7, "Kestrel", "DDG"), Ship(0, "Nameless", "XX"), Ship(3, "Tern", ""),
             Ship(5, "", "FFG")};
    WriteShips();

    SubAnnex sub(4);
    SetNames(sub, "Grayling", "SSK");
    tree.File("sub.dat", FileOf<SubAnnex>({&sub}));
    PlaneAnnex plane(9);
    SetNames(plane, "Skua", "MPA");
    tree.File("plane.dat", FileOf<PlaneAnnex>({&plane}));
    FacilityAnnex facility(2);
    facility.name.Set("North Airfield");
    tree.File("facility.dat", FileOf<FacilityAnnex>({&facility}));
    WeaponAnnex weapon(11);
    SetNames(weapon, "Harrow", "SAM");
    tree.File("weapon.dat", FileOf<WeaponAnnex>({&weapon}));

    Annex::LoadPlatformLists(dir);

    // File order, not key order; ID 0 gets no entry; an empty second name
    // gives the first name alone, without a leading blank.
    EXPECT_EQ(Copy(Annex::GetShipButtonList),
              (Entries{{"DDG Kestrel", 7}, {"Tern", 3}, {"FFG ", 5}}));
    EXPECT_EQ(Copy(Annex::GetSubButtonList), (Entries{{"SSK Grayling", 4}}));
    EXPECT_EQ(Copy(Annex::GetPlaneButtonList), (Entries{{"MPA Skua", 9}}));
    EXPECT_EQ(Copy(Annex::GetFacilityButtonList), (Entries{{"North Airfield", 2}}));
    EXPECT_EQ(Copy(Annex::GetWeaponButtonList), (Entries{{"SAM Harrow", 11}}));
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(PlatformLists, LongestNamesFitTheEntry)
{
    const std::string first(31, 'f');
    const std::string second(31, 's');
    // The longest text is 31 + 1 + 31 = 63 characters, which needs 64 bytes with its closing zero.
    // Getting it back whole shows that PLATFORM_TEXT_SIZE has room for it.
    ships = {Ship(1, first.c_str(), second.c_str())};
    WriteShips();
    Annex::LoadPlatformLists(dir);

    Chain<StringNode> out;
    Annex::GetShipButtonList(out);
    ASSERT_NE(out.First(), nullptr);
    EXPECT_EQ(std::string(out.First()->GetText()), second + " " + first);
    EXPECT_EQ(out.First()->GetBufferSize(), Annex::PLATFORM_TEXT_SIZE);
}

TEST_F(PlatformLists, GettersAppendCopies)
{
    ships = {Ship(1, "Kestrel", "DDG")};
    WriteShips();
    Annex::LoadPlatformLists(dir);

    Chain<StringNode> out;
    out.Append(new StringNode("already here", 99));
    Annex::GetShipButtonList(out);
    Annex::GetShipButtonList(out);
    // A getter neither clears the chain nor looks for entries already there: the first entry stays
    // in front, and two calls give the ship twice.
    EXPECT_EQ(Read(out), (Entries{{"already here", 99}, {"DDG Kestrel", 1}, {"DDG Kestrel", 1}}));

    // The copies are the caller's: freeing the lists leaves them intact.
    Annex::FreePlatformLists();
    EXPECT_EQ(Read(out).back(), (Entries::value_type{"DDG Kestrel", 1}));
}

TEST_F(PlatformLists, BuiltFromTheAnnexDirSetting)
{
    ships = {Ship(7, "Kestrel", "DDG")};
    WriteShips();
    const std::string before = Annex::GetAnnexDir();
    Annex::SetAnnexDir(dir);
    Annex::LoadPlatformLists();
    // The folder setting is shared by the whole program, so it is put back before the check and
    // not after it.
    Annex::SetAnnexDir(before);
    EXPECT_EQ(Copy(Annex::GetShipButtonList), (Entries{{"DDG Kestrel", 7}}));
}

TEST_F(PlatformLists, MissingFilesGiveEmptyListsSilently)
{
    Annex::LoadPlatformLists(dir + "nowhere/");
    // An empty list and no list are different states. A missing file still leaves a list standing,
    // so the getters return nothing and report nothing, where without a list they would report a
    // fatal error.
    for (auto kind : {Annex::PlatformKind::Ship, Annex::PlatformKind::Sub, Annex::PlatformKind::Plane,
                      Annex::PlatformKind::Facility, Annex::PlatformKind::Weapon})
        EXPECT_TRUE(Annex::HasPlatformList(kind));
    EXPECT_TRUE(Copy(Annex::GetShipButtonList).empty());
    EXPECT_TRUE(Copy(Annex::GetWeaponButtonList).empty());
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(PlatformLists, GetterWithoutAListIsFatal)
{
    struct Row { void (*getter)(Chain<StringNode>&); const char* text; };
    const Row rows[] = {
        {Annex::GetShipButtonList, "Ship Button list is NULL"},
        {Annex::GetSubButtonList, "Sub Button list is NULL"},
        {Annex::GetPlaneButtonList, "Plane Button list is NULL"},
        {Annex::GetFacilityButtonList, "Facility Button list is NULL"},
        {Annex::GetWeaponButtonList, "Weapon Button list is NULL"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Clearing the reports for each getter keeps the count at one, so a getter that reports
        // nothing cannot hide behind the one before it.
        reports.Clear();
        Chain<StringNode> out;
        out.Append(new StringNode("kept", 1));
        r.getter(out);
        ASSERT_EQ(reports.fatals.size(), 1u);
        EXPECT_EQ(reports.fatals[0], r.text);
        // The getter returns after its report with the caller's chain unchanged.
        EXPECT_EQ(Read(out), (Entries{{"kept", 1}}));
    }
}

TEST_F(PlatformLists, FreeReleasesListsAndViewerTables)
{
    viewerReleases = 0;
    // SetMember hands back the function that was installed, and the last line of the test puts it
    // back. TearDown frees the lists once more after that and so no longer reaches the counter.
    const auto previous = AnnexCallsSeam().SetMember(&AnnexCalls::releaseViewerTables, &CountViewerRelease);
    Annex::LoadPlatformLists(dir);
    EXPECT_EQ(viewerReleases, 1);   // a rebuild frees what stood before
    Annex::FreePlatformLists();
    EXPECT_EQ(viewerReleases, 2);
    EXPECT_FALSE(Annex::HasPlatformList(Annex::PlatformKind::Facility));
    AnnexCallsSeam().SetMember(&AnnexCalls::releaseViewerTables, previous);
}

TEST_F(PlatformLists, SensorFilters)
{
    ships = {Ship(10, "Alpha", "DD", {1, 2}), Ship(20, "Bravo", "FF", {1}),
             Ship(30, "Charlie", "CG", {2, 3, 2}), Ship(40, "Delta", "DD", {1, 2, 3})};
    WriteShips();
    Annex::LoadPlatformLists(dir);

    struct Row { std::vector<uint16_t> sensors; Entries expected; };
    // A ship must carry all the sensors asked for: 1 and 2 leave Alpha and Delta, since Bravo
    // lacks 2 and Charlie lacks 1. An empty request finds no ships, not all of them.
    const Row rows[] = {
        {{1, 2}, {{"DD Alpha", 10}, {"DD Delta", 40}}},
        {{1}, {{"DD Alpha", 10}, {"FF Bravo", 20}, {"DD Delta", 40}}},
        {{2}, {{"DD Alpha", 10}, {"CG Charlie", 30}, {"DD Delta", 40}}},   // Charlie once
        {{1, 3}, {{"DD Delta", 40}}},
        {{1, 9}, {}},   // a sensor no ship carries
        {{9, 1}, {}},
        {{}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.sensors.size() << " sensors");
        EXPECT_EQ(Filter(r.sensors), r.expected);
    }
}

TEST_F(PlatformLists, FilterEmptiesAGivenChainAndCopesWithoutIndexOrList)
{
    ships = {Ship(10, "Alpha", "DD", {1})};
    WriteShips();
    Annex::LoadPlatformLists(dir);

    IDList sensors;
    sensors.Insert(new IDNode(1));
    Chain<StringNode> held;
    held.Append(new StringNode("old", 5));
    // Unlike the getters, the filter empties the chain it is given, so "old" is gone. The pointer
    // still has to name the same chain, which lives on the stack and must not be replaced or
    // deleted.
    Chain<StringNode>* out = &held;
    Annex::ShipsWithSensors(sensors, out);
    EXPECT_EQ(out, &held);
    EXPECT_EQ(Read(held), (Entries{{"DD Alpha", 10}}));

    // Subs have no index installed, planes no list built below.
    Chain<StringNode>* none = nullptr;
    // With no index to search, the result is still a new, empty chain and not null, and the caller
    // has to delete it.
    Annex::SubsWithSensors(sensors, none);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->First(), nullptr);
    delete none;

    none = nullptr;
    // The ship index exists here and finds ship 10, but without a list there are no entries to
    // copy, so the chain stays empty.
    EXPECT_FALSE(Annex::PlatformsWithSensors(nullptr, Annex::GetSensorIndex(Annex::PlatformKind::Ship), sensors,
                                             none));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->First(), nullptr);
    delete none;
}

TEST_F(PlatformLists, VersionZeroFileReadsWithWarning)
{
    ShipAnnex ship(1);
    SetNames(ship, "Kestrel", "DDG");
    // With no version word, count 1 and ID 1 are read together as the u32 0x00010001. Its high
    // half is not zero, which marks the file as version 0.
    tree.File("ship.dat", FileOf<ShipAnnex>({&ship}, 0, false));
    Annex::LoadPlatformLists(dir);
    EXPECT_EQ(Copy(Annex::GetShipButtonList), (Entries{{"DDG Kestrel", 1}}));
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(reports.errors[0], ANNEX_TEXT_OLDER);
}

TEST_F(PlatformLists, LaterVersionStopsThatFile)
{
    ShipAnnex ship(1);
    SetNames(ship, "Kestrel", "DDG");
    tree.File("ship.dat", FileOf<ShipAnnex>({&ship}, 2));
    // sub.dat is in order and the other files are missing, which is no error, so the one fatal
    // report belongs to ship.dat.
    SubAnnex sub(4);
    SetNames(sub, "Grayling", "SSK");
    tree.File("sub.dat", FileOf<SubAnnex>({&sub}));
    Annex::LoadPlatformLists(dir);
    EXPECT_TRUE(Copy(Annex::GetShipButtonList).empty());
    ASSERT_EQ(reports.fatals.size(), 1u);
    EXPECT_EQ(reports.fatals[0], ANNEX_TEXT_LATER);
}

TEST_F(PlatformLists, DamagedFilesKeepOnlyWholeRecords)
{
    ShipAnnex first(1);
    SetNames(first, "Kestrel", "DDG");
    ShipAnnex second(2);
    SetNames(second, "Tern", "FFG");
    const std::string whole = FileOf<ShipAnnex>({&first, &second});

    // Cut inside the second record: the first stays while the bytes left
    // could still hold two records; shorter, the count itself is refused.
    // Either way one report.
    const size_t header = 6;
    const size_t firstEnd = FileOf<ShipAnnex>({&first}).size();
    ASSERT_LT(header + 2 * ShipAnnex::MIN_FILE_BYTES, whole.size());
    // The first file ends at byte 134 and the whole at 259, with 112 bytes as the smallest ship.
    // Two of those need 6 + 2 * 112 = 230 bytes, so cuts 134 to 229 give an empty list and cuts
    // 230 to 258 keep Kestrel.
    for (size_t cut = firstEnd; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        reports.Clear();
        tree.File("ship.dat", whole.substr(0, cut));
        Annex::LoadPlatformLists(dir);
        const bool countFits = cut >= header + 2 * ShipAnnex::MIN_FILE_BYTES;
        const Entries expected = countFits ? Entries{{"DDG Kestrel", 1}} : Entries{};
        EXPECT_EQ(Copy(Annex::GetShipButtonList), expected);
        EXPECT_EQ(reports.errors.size(), 1u);
    }

    // A count the bytes cannot hold reads nothing.
    std::string inflated = whole;
    // The count sits at bytes 4 and 5, after the four-byte version word. With the low byte first,
    // FF 7F makes it 32767 records.
    inflated[4] = static_cast<char>(0xFF);
    inflated[5] = static_cast<char>(0x7F);
    tree.File("ship.dat", inflated);
    reports.Clear();
    Annex::LoadPlatformLists(dir);
    EXPECT_TRUE(Copy(Annex::GetShipButtonList).empty());
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("ship.dat"), std::string::npos);

    // Every cut of the whole file reads without harm.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        tree.File("ship.dat", whole.substr(0, cut));
        Annex::LoadPlatformLists(dir);
    }
}
