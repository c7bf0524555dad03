// MountReportTest.cpp: the viewer's mount page (the rate shown, the scenario
// then the viewer table) and the status table of a unit's mount, magazine or
// aircraft load (columns byte for byte, the state words, weapons the table
// lacks), both cut at every buffer length.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "annex/AnnexFile.h"
#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "support/ReportCapture.h"
#include "support/TempTree.h"
#include "units/Mount.h"
#include "windows/DatabaseReport.h"
#include "windows/MountReport.h"

namespace {

// The text a report leaves in a heap buffer of exactly `length` bytes.
template <class Call>
std::string Written(uint16_t length, Call call, bool* result = nullptr)
{
    std::unique_ptr<char[]> buffer(new char[length]);
    std::memset(buffer.get(), '#', length);
    const bool answer = call(buffer.get(), length);
    if (result)
        *result = answer;
    return length == 0 ? std::string() : std::string(buffer.get(), strnlen(buffer.get(), length));
}

MountAnnex* MakeStore(uint16_t id, const char* name, int8_t rate, uint16_t capacity)
{
    auto* m = new MountAnnex(id);
    m->name.Set(name);
    m->rateOfFire = static_cast<uint8_t>(rate);
    m->capacity = capacity;
    return m;
}

void AddEntry(Mount& mount, uint16_t weaponID, uint16_t held, uint16_t maximum)
{
    uint16_t key = 1;
    for (const WeaponRec* r = mount.weapons.First(); r; r = r->GetNext())
        ++key;
    auto* rec = new WeaponRec(key);
    rec->weaponID = weaponID;
    rec->shotsLeft = held;
    rec->secondValue = maximum;
    mount.weapons.Insert(rec);
}

std::string Padded(const std::string& text, size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Scenario tables: mount 1 "Launcher" (rate 4, capacity 20), mount 2 rate -1,
// mount 3 rate -2, magazine 1 "Deep Store" (rate 0, capacity 300), loadout 1
// "Strike"; weapon 1 "Mk2 Seadart", weapon 2 "Shell" (no second name).
class MountReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        Annex::Tables().Create();
        AnnexTables& t = Annex::Tables();
        t.Mounts()->Insert(MakeStore(1, "Launcher", 4, 20));
        t.Mounts()->Insert(MakeStore(2, "Slow Gun", -1, 10));
        t.Mounts()->Insert(MakeStore(3, "Slower Gun", -2, 10));
        t.Magazines()->Insert(MakeStore(1, "Deep Store", 0, 300));
        auto* load = new LoadoutAnnex(1);
        load->name.Set("Strike");
        t.Loadouts()->Insert(load);
        auto* missile = new WeaponAnnex(1);
        missile->className.Set("Seadart");
        missile->secondName.Set("Mk2");
        t.Weapons()->Insert(missile);
        auto* shell = new WeaponAnnex(2);
        shell->className.Set("Shell");
        t.Weapons()->Insert(shell);
    }
    void TearDown() override
    {
        Annex::Tables().Delete();
        FreeTempAnnex();
    }
    std::string Status(const Mount& mount, uint16_t length = 2000, bool* found = nullptr)
    {
        return Written(length, [&](char* b, uint16_t n) { return MountStatusText(mount, b, n); }, found);
    }
    std::string Page(uint16_t id, uint16_t length = 2000, bool* found = nullptr)
    {
        return Written(length, [&](char* b, uint16_t n) { return MountReport(id, b, n); }, found);
    }
    ReportCapture capture;
};

TEST_F(MountReportTest, MountPageShowsNameRateAndCapacity)
{
    struct Row {
        uint16_t id;
        const char* expected;
    };
    const Row rows[] = {
        {1, "Mount Name   : Launcher\nRate Of Fire : 4\nCapacity     : 20\n\n"},
        {2, "Mount Name   : Slow Gun\nRate Of Fire : 30\nCapacity     : 10\n\n"},      // -1: one per 30 s
        {3, "Mount Name   : Slower Gun\nRate Of Fire : 60\nCapacity     : 10\n\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        gRecordFromFiles = true;
        bool found = false;
        EXPECT_EQ(Page(r.id, 2000, &found), r.expected);
        EXPECT_TRUE(found);
        EXPECT_FALSE(gRecordFromFiles);
    }
}

TEST_F(MountReportTest, MountPageFallsBackToTheViewerTable)
{
    // A ship page read from the files brings its mount 7 into the viewer
    // table.
    AnnexTable<ShipAnnex> ships(ANNEX_SHIP);
    auto* ship = new ShipAnnex(40);
    ship->mounts.Insert(new IDRecord(7, 0xFF));
    ships.Insert(ship);
    AnnexTable<MountAnnex> mounts(ANNEX_MOUNT);
    mounts.Insert(MakeStore(7, "Far Mount", 2, 8));
    TempTree tree;
    std::ostringstream shipFile, mountFile;
    ASSERT_TRUE(WriteAnnexFile(shipFile, ships, ANNEX_VERSION));
    ASSERT_TRUE(WriteAnnexFile(mountFile, mounts, ANNEX_VERSION));
    tree.File(ANNEX_SHIP, shipFile.str());
    tree.File(ANNEX_MOUNT, mountFile.str());
    Annex::SetAnnexDir(tree.root + "/");
    LoadTempAnnexShip(40);

    gRecordFromFiles = false;
    EXPECT_EQ(Page(7), "Mount Name   : Far Mount\nRate Of Fire : 2\nCapacity     : 8\n\n");
    EXPECT_TRUE(gRecordFromFiles);

    // Found in neither: false, the buffer and the flag as they were.
    char buffer[6] = "keep!";
    EXPECT_FALSE(MountReport(8, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "keep!");
    EXPECT_TRUE(gRecordFromFiles);
}

TEST_F(MountReportTest, StatusTableColumnsByteForByte)
{
    Mount mount;
    mount.mountAnnexID = 1;
    mount.state = Mount::STATE_READY;
    AddEntry(mount, 1, 12, 20);
    bool found = false;
    EXPECT_EQ(Status(mount, 2000, &found),
              Padded("Launcher", 31) + "     4" + " " + "  12" + "/" + "20 " + "    " + "READY\r\n"
                  + "    " + Padded("Mk2 Seadart", 31) + "   " + "  12" + "/" + "20  " + "    \r\n");
    EXPECT_TRUE(found);
}

TEST_F(MountReportTest, StatusTableStateWords)
{
    struct Row {
        uint32_t state;
        uint16_t engaged;
        const char* word;
    };
    const Row rows[] = {
        {2, 0, "READY\r\n"}, {2, 3, "ENGAGED\r\n"}, {3, 0, "--\r\n"},        {4, 0, "--\r\n"},
        {5, 0, "RELOADING\r\n"}, {6, 0, "DAMAGED\r\n"}, {7, 0, "DESTROYED\r\n"}, {0, 0, "--\r\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.state << "/" << r.engaged);
        Mount mount;
        mount.mountAnnexID = 1;
        mount.state = r.state;
        mount.transferBlock = r.engaged;
        EXPECT_EQ(Status(mount), Padded("Launcher", 31) + "     4    0/20     " + r.word);
    }
}

TEST_F(MountReportTest, StatusTableKindsAndEntries)
{
    // Entries: 12 of weapon 1, 5 of a weapon the table lacks (counted, no
    // line), none of weapon 2 (no line).
    Mount magazine;
    magazine.mountAnnexID = 1;
    magazine.capabilities = Mount::MAGAZINE;
    AddEntry(magazine, 1, 12, 20);
    AddEntry(magazine, 99, 5, 5);
    AddEntry(magazine, 2, 0, 40);
    const std::string line = "    " + Padded("Mk2 Seadart", 31) + "     12/20      \r\n";
    // The capacity is left-aligned in 3 columns, a longer one not cut.
    EXPECT_EQ(Status(magazine), Padded("Deep Store", 31) + "     0   17/300    READY\r\n" + line);

    Mount load;
    load.mountAnnexID = 1;
    load.capabilities = Mount::LOADOUT;
    load.state = 6;
    AddEntry(load, 2, 4, 4);
    EXPECT_EQ(Status(load), Padded("Strike", 31) + "       " + "   4\r\n" + "    " + Padded("Shell", 31)
                                + "      4/4       \r\n");

    // No record of the id: the zero byte alone and false.
    Mount lost;
    lost.mountAnnexID = 50;
    AddEntry(lost, 1, 3, 3);
    bool found = true;
    EXPECT_EQ(Status(lost, 2000, &found), "");
    EXPECT_FALSE(found);

    // The viewer tables are not searched, nor without scenario tables.
    Annex::Tables().Delete();
    EXPECT_EQ(Status(magazine, 2000, &found), "");
    EXPECT_FALSE(found);
}

TEST_F(MountReportTest, NeverWritesPastTheBuffer)
{
    Mount mount;
    mount.mountAnnexID = 1;
    AddEntry(mount, 1, 12, 20);
    AddEntry(mount, 2, 100, 400);
    const std::string status = Status(mount);
    const std::string page = Page(1);
    for (uint16_t length = 0; length <= status.size() + 1; ++length) {
        SCOPED_TRACE(length);
        const size_t keep = length == 0 ? 0 : length - 1;
        ASSERT_EQ(Status(mount, length), status.substr(0, keep));
        if (length <= page.size() + 1) {
            ASSERT_EQ(Page(1, length), page.substr(0, keep));
        }
    }
}

}  // namespace
