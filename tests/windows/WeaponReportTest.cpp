// WeaponReportTest.cpp: the weapon page of the database viewer: the lines
// a record's values call for, the warhead text from the scenario and from the
// viewer tables, the legal targets, the description and its fallback, and the
// cut at every buffer length.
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
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "support/ReportCapture.h"
#include "support/TempTree.h"
#include "windows/DatabaseReport.h"
#include "windows/WeaponReport.h"

namespace {

// The report at a buffer of exactly `length` bytes on the heap, so that a
// byte written past it is caught; the text up to its zero byte.
std::string Report(uint16_t id, uint16_t length, bool* found = nullptr)
{
    std::unique_ptr<char[]> buffer(new char[length]);
    std::memset(buffer.get(), '#', length);
    const bool result = WeaponReport(id, buffer.get(), length);
    if (found)
        *found = result;
    if (length == 0)
        return {};
    return std::string(buffer.get(), strnlen(buffer.get(), length));
}

void AddIDs(IDList& list, std::initializer_list<uint16_t> ids)
{
    for (uint16_t id : ids)
        list.Insert(new IDNode(id));
}

WeaponAnnex* MakeWeapon(uint16_t id, const char* first, const char* second, uint32_t kind, uint32_t mask,
                        std::initializer_list<uint16_t> warheads)
{
    auto* w = new WeaponAnnex(id);
    w->className.Set(first);
    w->secondName.Set(second);
    w->weaponKind = kind;
    w->targetMask = mask;
    AddIDs(w->warheadIDs, warheads);
    return w;
}

WarheadAnnex* MakeWarhead(uint16_t id, uint32_t type, uint16_t damage, uint16_t count, const char* name = "")
{
    auto* h = new WarheadAnnex(id);
    h->warheadType = type;
    h->damage = damage;
    h->count = count;
    h->name.Set(name);
    return h;
}

// Scenario tables holding:
//   weapon 1  gun, no propulsion, length, span, weight or climb rate
//   weapon 2  missile with every line: propulsion 1 (top 1200 knots)
//   weapon 3  decoy (kind 2048): target mask 0x10
//   weapon 4  air -10, ranges 1234 / 0
//   weapon 5  a warhead carrying weapon 1 named "Bomblets"
//   weapon 6  nuclear warhead
//   weapon 7  a target bit above 0x200
//   weapon 8  text number 5, the description resource of the fixture
class WeaponReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        Annex::Tables().Create();
        AnnexTables& t = Annex::Tables();
        t.Warheads()->Insert(MakeWarhead(1, 0x20, 50, 0, "HE"));
        t.Warheads()->Insert(MakeWarhead(2, 2, 1, 0, "Bomblets"));
        t.Warheads()->Insert(MakeWarhead(3, 0x1000, 1, 0, "Nuke"));

        WeaponAnnex* gun = MakeWeapon(1, "Gun A", "", 8, 0x1 | 0x4, {1});
        gun->surfaceChance = 60;
        gun->surfaceChanceFar = 40;
        gun->airChance = 10;
        gun->maxRange = 50;
        t.Weapons()->Insert(gun);

        WeaponAnnex* missile = MakeWeapon(2, "Seadart", "Mk2", 1, 0x4, {1});
        AddIDs(missile->propulsionIDs, {1, 77});   // 77 is missing: passed over
        missile->length = 44;
        missile->span = 9;
        missile->weight = 550;
        missile->climbRate = 300;
        missile->airChance = 50;
        missile->maxRange = 300;
        missile->minRange = 15;
        t.Weapons()->Insert(missile);
        auto* plant = new PropulsionAnnex(1);
        plant->speedTable[0][0].speed = 400;
        plant->speedTable[3][2].speed = 1200;
        plant->speedTable[3][2].upper = 30000;
        t.Propulsions()->Insert(plant);

        t.Weapons()->Insert(MakeWeapon(3, "Chaff", "", 2048, 0x1, {1}));

        WeaponAnnex* air = MakeWeapon(4, "Dart", "", 1, 0x4, {1});
        air->airChance = -10;
        air->maxRange = 1234;
        t.Weapons()->Insert(air);

        t.Weapons()->Insert(MakeWeapon(5, "Cluster", "", 2, 0x40, {1, 2}));
        t.Weapons()->Insert(MakeWeapon(6, "Big One", "", 1, 0x40, {3}));
        t.Weapons()->Insert(MakeWeapon(7, "Odd", "", 1, 0x1 | 0x400, {1}));
        WeaponAnnex* described = MakeWeapon(8, "Told", "", 1, 0x40, {1});
        described->textNumber = 5;
        t.Weapons()->Insert(described);
    }
    void TearDown() override
    {
        Annex::Tables().Delete();
        FreeTempAnnex();
    }
    ReportCapture capture;
};

constexpr const char* NO_TEXT = "Weapon Text Resource NotFound!";

TEST_F(WeaponReportTest, WritesTheLinesTheRecordCallsFor)
{
    struct Row {
        uint16_t id;
        std::string expected;
    };
    const Row rows[] = {
        // A gun: name, hit, warhead, range and target lines only.
        {1, "Weapon Name : Gun A\n"
            "Surface % Hit (Near) : 60    \n"
            "              (Far)  : 40\n"
            "Air     % Hit (Near) : 40\n"
            "              (Far)  : 40\n"
            "Warhead              : 50 DP\n"
            "Range (Maximum)      : 5.0 nm     \n"
            "      (Minimum)      : 0.0 nm\n"
            "Legal Targets \n"
            "\tSurface Vessel\n"
            "\tAircraft\n"
            "\n"},
        // Every line; the joined name puts the second name first.
        {2, "Weapon Name : Mk2 Seadart\n"
            "Max Speed   : 1200 knots\n"
            "Length               : 4.4 meters    \n"
            "Span                 : 0.9 meters\n"
            "Weight               : 550 kg\n"
            "Air     % Hit (Near) : 80\n"
            "              (Far)  : 80\n"
            "Climb Rate           : 300 m/s at SL\n"
            "Warhead              : 50 DP\n"
            "Range (Maximum)      : 30.0 nm     \n"
            "      (Minimum)      : 1.5 nm\n"
            "Legal Targets \n"
            "\tAircraft\n"
            "\n"},
        // A decoy attacks radars only; its hit values are 0, so no hit lines.
        {3, "Weapon Name : Chaff\n"
            "Warhead              : 50 DP\n"
            "Range (Maximum)      : 0.0 nm     \n"
            "      (Minimum)      : 0.0 nm\n"
            "Legal Targets \n"
            "\tRadar\n"
            "\n"},
        // Air -10 shows 20 on both lines; 1234 tenths as 123.4.
        {4, "Weapon Name : Dart\n"
            "Air     % Hit (Near) : 20\n"
            "              (Far)  : 20\n"
            "Warhead              : 50 DP\n"
            "Range (Maximum)      : 123.4 nm     \n"
            "      (Minimum)      : 0.0 nm\n"
            "Legal Targets \n"
            "\tAircraft\n"
            "\n"},
        // A sub-munition warhead names the warhead text.
        {5, "Weapon Name : Cluster\n"
            "Surface % Hit (Near) : 0    \n"
            "              (Far)  : 0\n"
            "Warhead              : Bomblets\n"
            "Range (Maximum)      : 0.0 nm     \n"
            "      (Minimum)      : 0.0 nm\n"
            "Legal Targets \n"
            "\tLand Structure\n"
            "\n"},
        {6, "Weapon Name : Big One\n"
            "Surface % Hit (Near) : 0    \n"
            "              (Far)  : 0\n"
            "Warhead              : NUCLEAR\n"
            "Range (Maximum)      : 0.0 nm     \n"
            "      (Minimum)      : 0.0 nm\n"
            "Legal Targets \n"
            "\tLand Structure\n"
            "\n"},
        // A target bit with no name: the tab alone.
        {7, "Weapon Name : Odd\n"
            "Surface % Hit (Near) : 0    \n"
            "              (Far)  : 0\n"
            "Warhead              : 50 DP\n"
            "Range (Maximum)      : 0.0 nm     \n"
            "      (Minimum)      : 0.0 nm\n"
            "Legal Targets \n"
            "\tSurface Vessel\n"
            "\t\n"
            "\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        bool found = false;
        EXPECT_EQ(Report(r.id, 2000, &found), r.expected + NO_TEXT);
        EXPECT_TRUE(found);
        EXPECT_FALSE(gRecordFromFiles);
    }
    EXPECT_TRUE(capture.fatals.empty());
    EXPECT_TRUE(capture.posts.empty());
}

TEST_F(WeaponReportTest, DecoyShowsHitLinesOnlyForValuesGiven)
{
    WeaponAnnex* decoy = Annex::Tables().Weapons()->Find(3);
    decoy->surfaceChance = 5;
    const std::string text = Report(3, 2000);
    EXPECT_NE(text.find("Surface % Hit (Near) : 5    \n"), std::string::npos);
    EXPECT_EQ(text.find("Air     % Hit"), std::string::npos);
    decoy->airChance = 1;
    EXPECT_NE(Report(3, 2000).find("Air     % Hit (Near) : 31\n              (Far)  : 31\n"), std::string::npos);
}

TEST_F(WeaponReportTest, UnknownIdLeavesTheBufferAlone)
{
    TempTree tree;   // an annex folder without a weapon file
    Annex::SetAnnexDir(tree.root + "/");
    gRecordFromFiles = false;
    char buffer[8] = "abcdefg";
    EXPECT_FALSE(WeaponReport(999, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_TRUE(gRecordFromFiles) << "the viewer's set was asked last";
}

TEST_F(WeaponReportTest, NeverWritesPastTheBuffer)
{
    for (uint16_t id : {1, 2, 7}) {
        const std::string whole = Report(id, 2000);
        for (uint16_t length = 0; length <= whole.size() + 1; ++length) {
            SCOPED_TRACE(testing::Message() << "weapon " << id << " length " << length);
            ASSERT_EQ(Report(id, length), whole.substr(0, length == 0 ? 0 : length - 1));
        }
    }
}

// A weapon only the annex files hold: read into the viewer tables, its
// warheads searched there, each missing one logged.
TEST_F(WeaponReportTest, ViewerWeaponReadsItsOwnWarheads)
{
    AnnexTable<WeaponAnnex> weapons(ANNEX_WEAPON);
    weapons.Insert(MakeWeapon(40, "Far Shot", "", 1, 0x1, {11, 99}));
    weapons.Insert(MakeWeapon(41, "Spread", "", 2, 0x1, {11, 12}));
    weapons.Insert(MakeWeapon(42, "Spread B", "", 2, 0x1, {13}));
    weapons.Insert(MakeWeapon(43, "Bright", "", 1, 0x1, {14}));
    AnnexTable<WarheadAnnex> warheads(ANNEX_WARHEAD);
    warheads.Insert(MakeWarhead(11, 0x20, 50, 2));
    warheads.Insert(MakeWarhead(12, 2, 40, 0, "Minelets"));
    warheads.Insert(MakeWarhead(13, 0x802, 40, 0, "Not exact"));
    warheads.Insert(MakeWarhead(14, 0x2000, 1, 0));
    TempTree tree;
    std::ostringstream file;
    ASSERT_TRUE(WriteAnnexFile(file, weapons, ANNEX_VERSION));
    tree.File(ANNEX_WEAPON, file.str());
    std::ostringstream heads;
    ASSERT_TRUE(WriteAnnexFile(heads, warheads, ANNEX_VERSION));
    tree.File(ANNEX_WARHEAD, heads.str());
    Annex::SetAnnexDir(tree.root + "/");

    struct Row {
        uint16_t id;
        const char* warheadText;
        int posts;
    };
    const Row rows[] = {
        {40, "100 DP", 1},      // damage x count; the missing 99 logged
        {41, "Minelets", 0},    // the first warhead of type exactly 2
        {42, " WEAPON", 0},     // bit 0x2 but no warhead of type exactly 2
        {43, "NUCLEAR", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        capture.Clear();
        gRecordFromFiles = false;
        bool found = false;
        const std::string text = Report(r.id, 2000, &found);
        EXPECT_TRUE(found);
        EXPECT_TRUE(gRecordFromFiles);
        EXPECT_NE(text.find(std::string("Warhead              : ") + r.warheadText + "\n"), std::string::npos)
            << text;
        ASSERT_EQ(static_cast<int>(capture.posts.size()), r.posts);
        if (r.posts) {
            EXPECT_EQ(capture.posts[0], "tempAnnexWarhead:: warhead annex entry not found  # 99");
        }
    }
}

// The description: whole with a line feed when it fits, cut without one when
// it does not; a text number beyond its file's table gives the fallback line
// and the program goes on.
TEST_F(WeaponReportTest, DescriptionFitsIsCutOrFallsBack)
{
    TempTree tree;
    ResourceWriter texts(0x43);
    ASSERT_TRUE(texts.AddText(5, "A weapon that explains itself."));
    ASSERT_TRUE(texts.WriteFile(tree.root + "/WEAPONS.RES"));
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    ResourceLoader* const previous = TheResourceLoader;
    TheResourceLoader = &loader;

    const std::string head = "Weapon Name : Told\n"
                             "Surface % Hit (Near) : 0    \n"
                             "              (Far)  : 0\n"
                             "Warhead              : 50 DP\n"
                             "Range (Maximum)      : 0.0 nm     \n"
                             "      (Minimum)      : 0.0 nm\n"
                             "Legal Targets \n"
                             "\tLand Structure\n"
                             "\n";
    const std::string told = "A weapon that explains itself.";
    EXPECT_EQ(Report(8, 2000), head + told + "\n");
    // Room for the head and ten characters: the text is cut, no line feed.
    EXPECT_EQ(Report(8, static_cast<uint16_t>(head.size() + 11)), head + told.substr(0, 10));

    // Text number 900 lies beyond the file's table.
    Annex::Tables().Weapons()->Find(8)->textNumber = 900;
    EXPECT_EQ(Report(8, 2000), head + NO_TEXT);
    TheResourceLoader = previous;
}

}  // namespace
