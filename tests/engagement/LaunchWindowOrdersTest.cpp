// LaunchWindowOrdersTest.cpp: what the air operations windows ask of the
// engagement model: the loadout description, the launch list of a unit or
// group, and a launch onto a drawn sector.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/PlaneAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "core/ConfigurationFileIO.h"
#include "core/IDList.h"
#include "core/ResourceLoader.h"
#include "engagement/EngagementCalls.h"
#include "engagement/LaunchListBuild.h"
#include "engagement/LaunchWindowCalls.h"
#include "engagement/LoadoutDescription.h"
#include "engagement/SectorLaunch.h"
#include "support/ReportCapture.h"
#include "support/TempTree.h"
#include "units/StationTestSupport.h"
#include "world/game2ui.h"

namespace {

// A ship or facility holding aircraft, with air facilities that take sizes
// up to maxSize.
class Holder : public unittest::TestUnit {
public:
    explicit Holder(char letter) : TestUnit(letter) {}
    PlaneRecList* GetPlaneRecList() override { return &records; }
    AnnexEntryList* GetAirFacilityList() override { return &facilities; }
    // Both flags are ignored, so the answer depends on maxSize alone. A test sets it to 0 for a
    // holder that can take nothing, or changes it between launch lists to move the limit.
    uint32_t GetMaxAircraftSize(bool, bool) const override { return maxSize; }
    PlaneRecList records;
    AnnexEntryList facilities;
    uint32_t maxSize = 4;
};

// One call of openAirOperations as the stub saw it: the plane record ids in list order and the
// mode passed on. It keeps ids and not entries, because the stub deletes the list before it
// returns.
struct Opened {
    std::vector<uint16_t> records;
    uint16_t mode;
};

// Carries data both ways between a test and the stubbed calls: opened is written by the stubs, and
// the other fields are set by the test for the stubs to answer with. The stubs are lambdas without
// captures and can't see the fixture, so they reach this object through Active(), which must be
// set before code under test runs.
struct WindowAnswers {
    static WindowAnswers*& Active() { static WindowAnswers* active = nullptr; return active; }
    std::vector<Opened> opened;
    // This is the return value of getFormationPick. The stub fills in the sector either way, so
    // false means that none was drawn, whatever the fields below hold.
    bool hasPick = false;
    uint16_t pickAxis = 0;
    int32_t bearings[2] = {};
    int32_t ranges[2] = {};
    uint16_t shownUnit = 0;
    std::vector<uint16_t> pickEvents;   // values of the events the station is to carry
};

// Builds the surroundings a window call needs: a resource loader, fresh annex tables with one
// plane type, and three engagement calls replaced by stubs that record or answer through window.
// The globals it sets outlive a test, so the destructor has to put them back.
class LaunchWindowOrdersTest : public stationtest::StationWorld {
protected:
    static constexpr uint16_t TYPE_ID = 11;

    LaunchWindowOrdersTest()
    {
        // The loader reads the real resource directory through a temporary ini file. Words() reads
        // the same loader, so the expected texts follow the resources and aren't spelled out in
        // the tests.
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) +
                                      "/RESOURCE\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        loader = std::make_unique<ResourceLoader>(ini);
        TheResourceLoader = loader.get();
        Annex::Tables().Create();
        // The table holds this same object, so a test can change range, loadouts or flags through
        // type after the insertion and the code under test sees the change.
        type = new PlaneAnnex(TYPE_ID);
        Annex::Tables().Planes()->Insert(type);
        // Starts from the calls now in place, so the ones not replaced below keep their behaviour.
        EngagementCalls calls = EngagementCallsSeam().Get();
        calls.openAirOperations = [](LaunchList* list, uint16_t mode) {
            Opened o{{}, mode};
            // The ids have to be copied out first: the stub owns the list it is handed and deletes
            // it below.
            for (const LaunchEntry* e = list->First(); e != nullptr; e = e->GetNext())
                o.records.push_back(e->planeRecId);
            WindowAnswers::Active()->opened.push_back(o);
            delete list;
        };
        calls.getFormationPick = [](uint16_t, SectorPick& out) {
            const WindowAnswers& a = *WindowAnswers::Active();
            out.axis = a.pickAxis;
            out.firstBearing = a.bearings[0];
            out.secondBearing = a.bearings[1];
            out.firstRange = a.ranges[0];
            out.secondRange = a.ranges[1];
            // Each pick gets newly made events, so a second launch never meets events that an
            // earlier pick has handed over.
            for (uint16_t value : a.pickEvents)
                out.events.Append(new unittest::TestEvent(EventCode::SET_SPEED, 0, value));
            return a.hasPick;
        };
        calls.getFormationUnit = [](uint16_t) { return WindowAnswers::Active()->shownUnit; };
        windowCalls.emplace(EngagementCallsSeam(), calls);
        WindowAnswers::Active() = &window;
        // With everything visible a test needs no visibility marks. The launch list test turns
        // this off to check the marks themselves.
        game2ui::SetShowAll(true);
    }
    ~LaunchWindowOrdersTest() override
    {
        // Visibility, the substitution switch and the sector group are globals. Left set, they
        // would change the outcome of the next test in the same process.
        game2ui::ClearVisibility();
        gShowSubstitutions = 0;
        gSectorLaunchGroup = 0;
        WindowAnswers::Active() = nullptr;
        windowCalls.reset();
        units.DeleteAll();
        Annex::Tables().Delete();
        TheResourceLoader = nullptr;
    }

    static std::string Words(int32_t number)
    {
        // Copies the text into a string before Free gives the resource back, so the result doesn't
        // depend on the loader's buffer.
        std::string words = TheResourceLoader->Get(number);
        TheResourceLoader->Free(number);
        return words;
    }

    // Makes a unit at Home() and hands it to units. The pointer returned is only borrowed, since
    // units.DeleteAll() in the destructor disposes of the unit.
    Holder* AddHolder(uint16_t id, char letter, const char* name = "")
    {
        auto* h = new Holder(letter);
        h->SetKey(id);
        h->SetName(name);
        h->SetPosition(Home());
        units.Insert(h);
        return h;
    }
    // Ties the record to its holder both ways, by unitID and by the holder's own list. The plane
    // type isn't checked, which lets a test name one that no annex holds.
    static PlaneRec* AddRecord(Holder& holder, uint16_t key, uint8_t count, uint16_t loadout = 0,
                               uint16_t planeType = TYPE_ID)
    {
        auto* r = new PlaneRec(key);
        r->planeAnnexID = planeType;
        r->unitID = holder.GetKey();
        r->count = count;
        r->loadoutID = loadout;
        holder.records.Insert(r);
        return r;
    }
    // Makes two linked entries: the weapon, and a weapon record that names it and carries the
    // rounds. Loadouts list the record's id, not the weapon's, so AddWeapon(3, "Lance", "", 600,
    // 4) goes into a loadout as 600.
    void AddWeapon(uint16_t weaponID, const char* first, const char* second, uint16_t recID, uint16_t rounds)
    {
        auto* w = new WeaponAnnex(weaponID);
        w->className.Set(first);
        w->secondName.Set(second);
        Annex::Tables().Weapons()->Insert(w);
        auto* r = new WeaponRec(recID);
        r->weaponID = weaponID;
        r->shotsLeft = rounds;
        Annex::Tables().WeaponRecs()->Insert(r);
    }
    // The record ids are taken unchecked, so a loadout can name a record that doesn't exist.
    static LoadoutAnnex* AddLoadout(uint16_t id, std::initializer_list<uint16_t> recs)
    {
        auto* l = new LoadoutAnnex(id);
        for (uint16_t r : recs)
            l->weaponRecIDs.Insert(new IDNode(r));
        Annex::Tables().Loadouts()->Insert(l);
        return l;
    }
    // Runs DescribeLoadout on a buffer with eight spare bytes, all filled with 'x'. The first
    // spare byte must still be 'x' afterwards, which shows a write just past the given size. The
    // text is read up to its terminator, so the call must have written one.
    std::string Describe(uint16_t unit, uint16_t record, uint16_t loadout, const NavIDList* subs = nullptr,
                         int16_t size = 512)
    {
        std::vector<char> text(static_cast<size_t>(size) + 8, 'x');
        DescribeLoadout(unit, record, loadout, subs, text.data(), size);
        EXPECT_EQ(text[static_cast<size_t>(size)], 'x');   // nothing past the buffer
        return text.data();
    }

    PlaneAnnex* type = nullptr;
    WindowAnswers window;
    ReportCapture reports;

private:
    // Members are destroyed in reverse order, so the loader goes before the directory its ini file
    // was written in.
    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    std::optional<Seam<EngagementCalls>::Override> windowCalls;
};

// Unit letters 'S' and 'F' each get a heading, and 'G' gets none. An attached unit adds " at " and
// the other's name, but only if that unit can be found: 30 exists, 99 doesn't. No holder has a
// record 1 and there is no loadout 0, so only the 0x7B01F6 line follows.
TEST_F(LaunchWindowOrdersTest, TheHeadingFollowsTheHolder)
{
    AddHolder(30, 'S', "Aldor");
    AddHolder(31, 'F', "North Field");
    Holder* attached = AddHolder(32, 'F', "Pier");
    attached->attachedID = 30;
    Holder* lost = AddHolder(33, 'F', "Strip");
    lost->attachedID = 99;   // no longer exists
    AddHolder(34, 'G', "Task group");
    const std::string none = Words(0x7B01F6) + "\n";
    EXPECT_EQ(Describe(30, 1, 0), Words(0x7B01F1) + "Aldor.\n" + none);
    EXPECT_EQ(Describe(31, 1, 0), Words(0x7B01F2) + "North Field.\n" + none);
    EXPECT_EQ(Describe(32, 1, 0), Words(0x7B01F2) + "Pier at Aldor.\n" + none);
    EXPECT_EQ(Describe(33, 1, 0), Words(0x7B01F2) + "Strip.\n" + none);
    EXPECT_EQ(Describe(34, 1, 0), none);
}

TEST_F(LaunchWindowOrdersTest, WeaponLinesUseWidths36And25AndTheRadiusFollows)
{
    Holder* ship = AddHolder(30, 'S', "Aldor");
    AddWeapon(1, "Dart", "", 101, 4);
    AddWeapon(2, "Pike", "Mk 7 heavy", 102, 12);   // a second name of 10 characters
    AddLoadout(50, {101, 102});
    type->loadouts.Insert(new NavIDNode(50, 300));
    type->usableRange = 500;
    AddRecord(*ship, 3, 2, 50);
    const std::string heading = Words(0x7B01F1) + "Aldor.\n";
    // The name column is 36 wide: "Dart" takes 4 and 32 spaces. With a second name, that name and
    // a space come first and the class name is padded to 25: 10 + 1 + 25 = 36, so "Pike" is
    // followed by 21 spaces. The rounds take five characters, starting in the third. Line breaks
    // stand between lines, so the last weapon line has none of its own.
    const std::string lines = Words(0x7B01F3) + "\n" + "Dart" + std::string(32, ' ') + "  4  " + "\n" +
                              "Mk 7 heavy Pike" + std::string(21, ' ') + "  12 ";
    // With a usable range of 500 and 300 entered for loadout 50, the expected 100 equals (500 -
    // 300) / 2. The unloaded 250 further down equals 500 / 2.
    const std::string radius = "\n" + Words(0x7B01F4) + "100 " + Words(0x7B01F5) + "\n";
    EXPECT_EQ(Describe(30, 3, 50), heading + lines + radius);

    // Without a loadout: the unloaded radius of the record's type.
    EXPECT_EQ(Describe(30, 3, 77),
              heading + Words(0x7B01F6) + "\n" + Words(0x7B01F7) + "250 " + Words(0x7B01F5) + "\n");
    // No such unit: the loadout alone, no record, no radius.
    EXPECT_EQ(Describe(99, 3, 50), lines);

    // Cut at the buffer, always ended.
    const std::string whole = heading + lines + radius;
    // The size counts the terminator: 20 bytes hold 19 characters, and a size of 1 leaves room for
    // the empty text only.
    EXPECT_EQ(Describe(30, 3, 50, nullptr, 20), whole.substr(0, 19));
    EXPECT_EQ(Describe(30, 3, 50, nullptr, 1), "");
}

TEST_F(LaunchWindowOrdersTest, SubstitutionsShowOnlyWithTheSwitchAndAMissingWeaponEndsTheText)
{
    Holder* ship = AddHolder(30, 'S');
    AddWeapon(1, "Dart", "", 101, 4);
    AddWeapon(2, "Spear", "", 102, 4);
    AddWeapon(3, "Lance", "", 600, 4);
    AddLoadout(50, {101});
    AddRecord(*ship, 3, 2, 50);
    NavIDList subs;
    // A pair reads as weapon carried for, weapon carried instead: 1 is replaced by 2. While the
    // switch is off the list has no effect and "Dart" stays.
    subs.Insert(new NavIDNode(1, 2));
    const std::string prefix = Words(0x7B01F1) + ".\n" + Words(0x7B01F3) + "\n";
    EXPECT_EQ(Describe(30, 3, 50, &subs), prefix + "Dart" + std::string(32, ' ') + "  4  ");
    gShowSubstitutions = 1;
    EXPECT_EQ(Describe(30, 3, 50, &subs), prefix + "Spear" + std::string(31, ' ') + "  4  ");
    NavIDList nothing;   // the magazines were short: nothing carried for weapon 1
    nothing.Insert(new NavIDNode(1, 0));
    AddLoadout(53, {101, 600});
    // A 0 drops the line of weapon 1 and the text goes on with the next record, without a blank
    // line and without a report.
    EXPECT_EQ(Describe(30, 3, 53, &nothing), prefix + "Lance" + std::string(31, ' ') + "  4  ");
    EXPECT_TRUE(reports.posts.empty());
    NavIDList unknown;   // a 0 for a weapon the database lacks ends the text
    unknown.Insert(new NavIDNode(77, 0));
    auto* lost = new WeaponRec(104);
    lost->weaponID = 77;
    Annex::Tables().WeaponRecs()->Insert(lost);
    AddLoadout(54, {104, 600});
    // The text stops right after the 0x7B01F3 heading, with no line break, because the break is
    // written only with a weapon line. Record 600 is sound but is no longer reached.
    EXPECT_EQ(Describe(30, 3, 54, &unknown), Words(0x7B01F1) + ".\n" + Words(0x7B01F3));
    ASSERT_EQ(reports.posts.size(), 1u);
    EXPECT_EQ(reports.posts[0], Words(0x7B0258));
    reports.posts.clear();

    AddLoadout(51, {101, 555, 600});   // 555: no such weapon record; lines go in key order
    // The lines before the gap stay and 600 after it is left out. A missing weapon record posts
    // 0x7B0259, while a missing weapon posts 0x7B0258.
    EXPECT_EQ(Describe(30, 3, 51), prefix + "Dart" + std::string(32, ' ') + "  4  ");
    ASSERT_EQ(reports.posts.size(), 1u);
    EXPECT_EQ(reports.posts[0], Words(0x7B0259));

    auto* orphan = new WeaponRec(103);   // its weapon is missing
    orphan->weaponID = 77;
    Annex::Tables().WeaponRecs()->Insert(orphan);
    AddLoadout(52, {101, 103, 600});
    EXPECT_EQ(Describe(30, 3, 52), prefix + "Dart" + std::string(32, ' ') + "  4  ");
    // The posts weren't cleared since the loadout before, so this report is the second, at index
    // 1.
    ASSERT_EQ(reports.posts.size(), 2u);
    EXPECT_EQ(reports.posts[1], Words(0x7B0258));
}

TEST_F(LaunchWindowOrdersTest, TheLaunchListTakesTheVisibleMembersRecordsThatFit)
{
    // From here only units marked below count as visible; 32 is left out of those marks on
    // purpose.
    game2ui::SetShowAll(false);
    type->aircraftFlags = 6u << 11;   // size code 6 counts as 3
    auto* big = new PlaneAnnex(12);
    big->aircraftFlags = 10u << 11;   // counts as 5
    Annex::Tables().Planes()->Insert(big);
    auto* four = new PlaneAnnex(13);
    four->aircraftFlags = 4u << 11;   // stays 4
    Annex::Tables().Planes()->Insert(four);

    Holder* a = AddHolder(30, 'S');
    Holder* b = AddHolder(31, 'S');
    Holder* hidden = AddHolder(32, 'S');
    Holder* none = AddHolder(33, 'S');
    // Holder 33 is visible but takes no size at all, so its record 9 must be missing for the size
    // alone.
    none->maxSize = 0;
    for (uint16_t id : {30, 31, 32, 33})
        group->AddMember(id, nullptr);
    for (uint16_t id : {stationtest::StationWorld::GROUP_ID, uint16_t{30}, uint16_t{31}, uint16_t{33}})
        game2ui::SetVisibleToPlayer(id, true);
    AddRecord(*a, 1, 2);
    AddRecord(*a, 2, 2, 0, 12);    // too big for the facilities (4)
    AddRecord(*a, 3, 2, 0, 13);
    PlaneRec* away = AddRecord(*a, 4, 2);
    away->onStation = 1;           // taken, not arming
    PlaneRec* arming = AddRecord(*a, 5, 2);
    arming->onStation = 1;
    arming->flags = PlaneRec::ARMING;
    AddRecord(*a, 6, 2, 0, 99);    // type unknown
    AddRecord(*b, 7, 1);
    AddRecord(*hidden, 8, 1);
    AddRecord(*none, 9, 1);

    EXPECT_TRUE(BuildLaunchList(stationtest::StationWorld::GROUP_ID, nullptr, 2));
    ASSERT_EQ(window.opened.size(), 1u);
    // Records 1 and 5 count as size 3 and record 3 as 4, all within the limit of 4, and 7 comes
    // from the second ship. Record 2 counts as 5, 4 is on station without arming, 6 has no known
    // type, 8 belongs to the hidden ship and 9 to the one without room.
    EXPECT_EQ(window.opened[0].records, (std::vector<uint16_t>{1, 3, 5, 7}));
    EXPECT_EQ(window.opened[0].mode, 2);

    // Nothing qualifies: no window, and the answer says so.
    EXPECT_FALSE(BuildLaunchList(33, nullptr, 2));
    EXPECT_FALSE(BuildLaunchList(32, nullptr, 2));   // not visible
    EXPECT_EQ(window.opened.size(), 1u);

    // The further ids are collected once each.
    IDList further;
    further.Insert(new IDNode(31));
    BuildLaunchList(31, &further, 2);
    ASSERT_EQ(window.opened.size(), 2u);
    // Unit 31 is named both as the unit asked for and in the further ids. Collected twice, it
    // would list record 7 twice.
    EXPECT_EQ(window.opened[1].records, (std::vector<uint16_t>{7}));
}

// The code is a nine-bit field starting at bit 11. Up to 4 it is compared as it stands; above that
// it is halved, rounding down: 5 becomes 2 and 0x1FF (511) becomes 255. An aircraft fits when the
// result is no larger than the facility limit, so 6 fits a limit of 3 but not 2.
TEST_F(LaunchWindowOrdersTest, TheSizeCodeIsHalvedAboveFourBeforeTheFacilitiesCompareIt)
{
    struct Case {
        uint32_t sizeCode;
        uint32_t largest;
        bool listed;
    };
    const Case cases[] = {
        {6, 3, true}, {6, 2, false}, {4, 4, true}, {4, 3, false}, {5, 2, true}, {0x1FF, 255, true},
    };
    Holder* ship = AddHolder(30, 'S');
    AddRecord(*ship, 1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeCode);
        type->aircraftFlags = (c.sizeCode << 11) | 0x80000000u | 0x7FFu;   // bits around the code do not count
        ship->maxSize = c.largest;
        // The fixture serves all the cases, so a window from the case before must not be counted
        // again.
        window.opened.clear();
        BuildLaunchList(30, nullptr, 2);
        EXPECT_EQ(window.opened.size(), c.listed ? 1u : 0u);
    }
}

TEST_F(LaunchWindowOrdersTest, AGroupAmongItsOwnMembersIsWalkedOnce)
{
    Holder* ship = AddHolder(30, 'S');
    AddRecord(*ship, 1, 2);
    group->AddMember(30, nullptr);
    // The group now leads back to itself, so a walk that didn't remember where it had been would
    // not end. The group isn't collected either: the result holds unit 30 alone.
    group->members.Insert(new GroupEntry(stationtest::StationWorld::GROUP_ID));   // a damaged saved game
    IDList collected;
    CollectVisibleUnits(stationtest::StationWorld::GROUP_ID, collected);
    ASSERT_NE(collected.First(), nullptr);
    EXPECT_EQ(collected.First()->GetKey(), 30);
    EXPECT_EQ(collected.First()->GetNext(), nullptr);
}

TEST_F(LaunchWindowOrdersTest, AFormationWindowOpensTheListOfItsUnit)
{
    Holder* a = AddHolder(30, 'S');
    AddRecord(*a, 1, 2);
    OpenLaunchListForWindow(30001, -1);   // no unit shown: nothing
    EXPECT_TRUE(window.opened.empty());
    // The stub now answers with unit 30 for the window. The list then opens in mode 3, and the
    // unit and the flag passed in are kept in the two globals checked below.
    window.shownUnit = 30;
    OpenLaunchListForWindow(30001, -1);
    ASSERT_EQ(window.opened.size(), 1u);
    EXPECT_EQ(window.opened[0].mode, 3);
    EXPECT_EQ(gLaunchWindowUnit, 30);
    EXPECT_EQ(gLaunchWindowFlag, -1);
}

TEST_F(LaunchWindowOrdersTest, ASectorLaunchGivesTheRecordAStationInTheDrawnSector)
{
    Holder* ship = AddHolder(30, 'S');
    ship->attachedID = stationtest::StationWorld::GROUP_ID;
    PlaneRec* record = AddRecord(*ship, 3, 2);
    record->flags = PlaneRec::READY_FLAGS;
    ASSERT_NE(group->axes[0], nullptr);   // a new group has its main axis
    group->axes[0]->bearing = 3000;
    const int32_t axisBearing = group->GetAxisBearing(0);
    ASSERT_EQ(axisBearing, 3000);
    // Makes a new list for each launch, so the second launch doesn't depend on what the first did
    // with its list.
    auto list = [] {
        auto* l = new LaunchList;
        auto* e = new LaunchEntry(1);
        e->unitId = 30;
        e->planeRecId = 3;
        e->aircraftWanted = 2;
        e->launchFlag = 1;
        l->Insert(e);
        return l;
    };

    // No sector drawn: prepared only.
    gSectorLaunchGroup = stationtest::StationWorld::GROUP_ID;
    LaunchToSector(list());
    EXPECT_TRUE(world.Queued(EventCode::LAUNCH_AIRCRAFT).empty());

    window.hasPick = true;
    // The pick gives bearings as drawn, and the station keeps them relative to the group's axis at
    // 3000. 2000 becomes -1000, stored as ANGLE_FULL - 1000 to stay within the circle, and 5000
    // becomes 2000.
    window.bearings[0] = axisBearing - 1000;   // comes out a full circle up
    window.bearings[1] = axisBearing + 2000;
    // The larger range ends up as the station's maxRange and the smaller as its minRange.
    window.ranges[0] = 40 * 4096;
    window.ranges[1] = 10 * 4096;
    window.pickEvents = {7, 8};
    LaunchToSector(list());
    EXPECT_EQ(gSectorLaunchGroup, 0);
    ASSERT_EQ(world.Queued(EventCode::LAUNCH_AIRCRAFT).size(), 1u);
    const StationRecord* station = record->GetStation();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->kind, gSectorLaunchKind);
    EXPECT_EQ(station->leftBearing, ANGLE_FULL - 1000);
    EXPECT_EQ(station->rightBearing, 2000);
    EXPECT_EQ(station->maxRange, 40 * 4096);
    EXPECT_EQ(station->minRange, 10 * 4096);
    std::vector<uint16_t> carried;   // the drawn sector's events go with the station
    for (const Event* e = station->eventList.First(); e != nullptr; e = e->GetNext())
        carried.push_back(static_cast<const unittest::TestEvent*>(e)->Value());
    // The vectors are compared in order, so the events must arrive as 7 and then 8, with none lost
    // or doubled.
    EXPECT_EQ(carried, window.pickEvents);
}

// Unit 30 exists but is a plain holder, so finding the unit isn't enough: it must be a group. The
// empty list shows that the fatal report doesn't depend on any aircraft being chosen.
TEST_F(LaunchWindowOrdersTest, ASectorAroundAUnitThatIsNoGroupIsFatal)
{
    AddHolder(30, 'S');
    window.hasPick = true;
    gSectorLaunchGroup = 30;
    LaunchToSector(new LaunchList);
    ASSERT_EQ(reports.fatals.size(), 1u);
    EXPECT_EQ(reports.fatals[0], Words(0x7B025A));
}

}  // namespace
