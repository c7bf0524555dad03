// LoadoutReportTest.cpp: the viewer's page of an aircraft loadout: the
// header and one right-aligned line per weapon record, a plane without a
// loadout, damaged entries (logged, and hiding the rest of the page), the
// viewer tables, and the cut at every buffer length.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "annex/AnnexFile.h"
#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "support/ReportCapture.h"
#include "support/TempTree.h"
#include "windows/LoadoutReport.h"

namespace {

std::string Report(uint16_t id, uint16_t length = 2000, bool* found = nullptr)
{
    std::unique_ptr<char[]> buffer(new char[length]);
    std::memset(buffer.get(), '#', length);
    const bool answer = LoadoutReport(id, buffer.get(), length);
    if (found)
        *found = answer;
    return length == 0 ? std::string() : std::string(buffer.get(), strnlen(buffer.get(), length));
}

LoadoutAnnex* MakeLoadout(uint16_t id, std::initializer_list<uint16_t> weaponRecIDs)
{
    auto* l = new LoadoutAnnex(id);
    for (uint16_t rec : weaponRecIDs)
        l->weaponRecIDs.Insert(new IDNode(rec));
    return l;
}

WeaponRec* MakeRecord(uint16_t id, uint16_t weaponID, uint16_t quantity)
{
    auto* r = new WeaponRec(id);
    r->weaponID = weaponID;
    r->shotsLeft = quantity;
    return r;
}

WeaponAnnex* MakeWeapon(uint16_t id, const char* first, const char* second)
{
    auto* w = new WeaponAnnex(id);
    w->className.Set(first);
    w->secondName.Set(second);
    return w;
}

constexpr const char* HEADER = " Weapon/Store           Quan.";

// Scenario tables: loadout 1 empty; loadout 2 two of "Mk3 Sea Skua" (12
// characters) and 250 of "Gun Pod"; loadout 3, in key order, a record of a
// missing weapon, a missing record, then a sound one; weapon records 1 and 9
// -> weapon 1, 2 -> weapon 2, 3 -> weapon 404 (absent).
class LoadoutReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        Annex::Tables().Create();
        AnnexTables& t = Annex::Tables();
        t.Loadouts()->Insert(MakeLoadout(1, {}));
        t.Loadouts()->Insert(MakeLoadout(2, {1, 2}));
        t.Loadouts()->Insert(MakeLoadout(3, {3, 5, 9}));
        t.WeaponRecs()->Insert(MakeRecord(1, 1, 2));
        t.WeaponRecs()->Insert(MakeRecord(2, 2, 250));
        t.WeaponRecs()->Insert(MakeRecord(3, 404, 1));
        t.WeaponRecs()->Insert(MakeRecord(9, 1, 6));
        t.Weapons()->Insert(MakeWeapon(1, "Sea Skua", "Mk3"));
        t.Weapons()->Insert(MakeWeapon(2, "Gun Pod", ""));
    }
    void TearDown() override
    {
        Annex::Tables().Delete();
        FreeTempAnnex();
    }
    ReportCapture capture;
};

TEST_F(LoadoutReportTest, WritesHeaderAndRightAlignedLines)
{
    struct Row {
        uint16_t id;
        std::string expected;
        bool found;
    };
    const Row rows[] = {
        {1, HEADER, true},
        {2, std::string(HEADER) + "\n" + std::string(16, ' ') + "Mk3 Sea Skua" + "  " + "  2" + "\n"
                + std::string(21, ' ') + "Gun Pod" + "  " + "250",
         true},
        // No record: a plane flying with what it carries inside.
        {0, "Internal fuel and stores only", false},
        {9, "Internal fuel and stores only", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        bool found = !r.found;
        EXPECT_EQ(Report(r.id, 2000, &found), r.expected);
        EXPECT_EQ(found, r.found);
    }
    EXPECT_TRUE(capture.posts.empty());
}

TEST_F(LoadoutReportTest, DamagedEntriesAreLoggedAndEndTheVisibleText)
{
    bool found = false;
    EXPECT_EQ(Report(3, 2000, &found), HEADER);
    EXPECT_TRUE(found);
    ASSERT_EQ(capture.posts.size(), 2u);
    EXPECT_EQ(capture.posts[0], "Loadout error: weapon record corrupt.");
    EXPECT_EQ(capture.posts[1], "Loadout error: weapon list corrupt");
}

TEST_F(LoadoutReportTest, ViewerTablesServeWhatTheScenarioLacks)
{
    // Plane 20 read from the files carries loadout 5: one record of weapon 1,
    // which only the scenario's weapon table names "Mk3 Sea Skua", and one of
    // weapon 8, which only the file holds.
    AnnexTable<PlaneAnnex> planes(ANNEX_PLANE);
    auto* plane = new PlaneAnnex(20);
    plane->loadouts.Insert(new NavIDNode(5));
    planes.Insert(plane);
    AnnexTable<LoadoutAnnex> loadouts(ANNEX_LOADOUT);
    loadouts.Insert(MakeLoadout(5, {60, 61}));
    AnnexTable<WeaponRec> records(ANNEX_WEAPREC);
    records.Insert(MakeRecord(60, 1, 4));
    records.Insert(MakeRecord(61, 8, 1));
    AnnexTable<WeaponAnnex> weapons(ANNEX_WEAPON);
    weapons.Insert(MakeWeapon(8, "Fuel Tank", "Drop"));
    TempTree tree;
    std::ostringstream a, b, c, d;
    ASSERT_TRUE(WriteAnnexFile(a, planes, ANNEX_VERSION));
    ASSERT_TRUE(WriteAnnexFile(b, loadouts, ANNEX_VERSION));
    ASSERT_TRUE(WriteAnnexFile(c, records, ANNEX_VERSION));
    ASSERT_TRUE(WriteAnnexFile(d, weapons, ANNEX_VERSION));
    tree.File(ANNEX_PLANE, a.str());
    tree.File(ANNEX_LOADOUT, b.str());
    tree.File(ANNEX_WEAPREC, c.str());
    tree.File(ANNEX_WEAPON, d.str());
    Annex::SetAnnexDir(tree.root + "/");
    LoadTempAnnexPlane(20);
    ASSERT_NE(TempAnnexLoadout(), nullptr);
    ASSERT_NE(TempAnnexLoadout()->Find(5), nullptr);

    EXPECT_EQ(Report(5), std::string(HEADER) + "\n" + std::string(16, ' ') + "Mk3 Sea Skua" + "    4" + "\n"
                             + std::string(14, ' ') + "Drop Fuel Tank" + "    1");
    EXPECT_TRUE(capture.posts.empty());
}

TEST_F(LoadoutReportTest, NeverWritesPastTheBuffer)
{
    for (uint16_t id : {2, 0}) {
        const std::string whole = Report(id);
        for (uint16_t length = 0; length <= whole.size() + 1; ++length) {
            SCOPED_TRACE(testing::Message() << "loadout " << id << " length " << length);
            ASSERT_EQ(Report(id, length), whole.substr(0, length == 0 ? 0 : length - 1));
        }
    }
}

}  // namespace
