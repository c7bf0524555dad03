// StartupSeamsTest.cpp: what the start-up list hands the unit model: the
// contact records a group shares with its members, whether a leg is open to
// a unit, and the window services the layers below call, still in place once
// every later install has run.
#include <gtest/gtest.h>

#include <iosfwd>
#include <memory>
#include <string>

#include "app/AppFills.h"
#include "app/ProgramMain.h"
#include "core/LatLonPoint.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/LaunchWindowCalls.h"
#include "engagement/SideContacts.h"
#include "engagement/WeaponRun.h"
#include "missions/MissionsCalls.h"
#include "missions/Side.h"
#include "simulation/Arena.h"
#include "simulation/AttackEvents.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ReplenishPlan.h"
#include "simulation/SimulationCalls.h"
#include "support/SampleMap.h"
#include "units/Nav2Game.h"
#include "units/SideRecords.h"
#include "units/Unit.h"
#include "units/UnitsCalls.h"
#include "world/Game2UI2.h"
#include "world/Map.h"

namespace {

// Checks that the start-up list connects the unit model to the layers above it. Each test starts
// from a built world with the seams installed as for a start without a screen, and with one
// contact record, number 5, in the arena's entry list. The first tests call the unit model's
// static functions (UnitEntry, Nav2Game) and look for the effect in that record, or for an answer
// drawn from the map, the unit list and the sides. The last ones call nothing and only compare the
// installed members with null. The order in SetUp matters: the world is built before the seams are
// installed, and the record goes in last.
class StartupSeamsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetArenaStepState();
        // A failure here leaves SetUp at once, with record still null; googletest then skips the
        // test body but still runs TearDown.
        ASSERT_EQ(BuildWorld(), ExitCode::NORMAL);
        InstallStartupSeams(false);
        record = new SideContacts(5);
        gArena->GetEntryList().Insert(record);
    }
    void TearDown() override
    {
        ShutdownWorld();
        ResetArenaStepState();
    }
    // Borrowed: the entry list holds the record and the fixture never deletes it, so it must not
    // be used after TearDown has shut the world down.
    SideContacts* record = nullptr;
};

// The record's number comes first, the unit's ID second. Units 40 and 41 bring the count to 2, and
// taking 40 out brings it to 1. The count is checked beside the list because the two are separate
// members, and one could change without the other.
TEST_F(StartupSeamsTest, AGroupEntersAndLeavesItsMembersRecord)
{
    UnitEntry::AddMember(5, 40);
    UnitEntry::AddMember(5, 41);
    UnitEntry::AddMember(9, 42);   // no such record: nothing happens
    EXPECT_NE(record->ownUnits.Find(40), nullptr);
    EXPECT_NE(record->ownUnits.Find(41), nullptr);
    EXPECT_EQ(record->ownUnitCount, 2);

    UnitEntry::RemoveMember(5, 40);
    // Unit 41 is a member of record 5, but the call names record 9, so 41 must stay: a removal
    // acts on the record named, not on whichever one holds the unit.
    UnitEntry::RemoveMember(9, 41);
    EXPECT_EQ(record->ownUnits.Find(40), nullptr);
    EXPECT_NE(record->ownUnits.Find(41), nullptr);
    EXPECT_EQ(record->ownUnitCount, 1);
}

// The answer comes in two parts: the return value says whether the record has a contact under that
// key, and the position is written to the last argument.
TEST_F(StartupSeamsTest, AGroupFindsWhereItsRecordPlacesAContact)
{
    auto* const contact = new Contact();
    contact->SetKey(77);
    contact->SetPosition(LatLonPoint(1234, -5678));
    record->contacts.Insert(contact);

    // Starts at a position other than the contact's, so the checks below pass only if the call
    // really wrote it.
    LatLonPoint at(0, 0);
    ASSERT_TRUE(UnitEntry::FindContact(5, 77, at));
    EXPECT_EQ(at.lat, 1234);
    EXPECT_EQ(at.lon, -5678);
    EXPECT_FALSE(UnitEntry::FindContact(5, 78, at));   // no contact on that unit
    EXPECT_FALSE(UnitEntry::FindContact(9, 77, at));   // no such record
    EXPECT_FALSE(UnitEntry::FindContact(0, 77, at));
}

// A unit of a given map-symbol kind and side, doing nothing of its own.
class KindUnit : public Unit {
public:
    KindUnit(uint16_t id, uint16_t kind, uint16_t side)
    {
        SetKey(id);
        SetStateFlags(kind);
        SetSideID(side);
    }
    // The same letter for every kind, so the differing answers in the leg test come from the state
    // flags and the side, not from the type letter.
    char GetTypeLetter() const override { return 'S'; }
    // Leaves the stream untouched and reports success, which matches SaveFields writing nothing.
    bool LoadFields(std::istream&) override { return true; }
    void SaveFields(std::ostream&) const override {}
};

// Gives the sample map one height for all land and one depth for all sea, whatever the other
// arguments, so the legs below differ by land or sea and not by depth.
int16_t LandHighSeaDeep(bool land, bool, int32_t, int32_t)
{
    return land ? 120 : -2400;
}

TEST_F(StartupSeamsTest, ALegIsOpenToAUnitAsItsKindAndItsSidesZonesAllow)
{
    std::string error;
    std::unique_ptr<Map> map = samplemap::LoadSampleMap(error, &LandHighSeaDeep);
    ASSERT_NE(map, nullptr) << error;
    delete gMap;
    // The global takes over ownership: without release() the unique_ptr would delete the map at
    // the end of the test while gMap still pointed to it.
    gMap = map.release();
    const LatLonPoint sea = samplemap::At(73.8, 3.0);
    const LatLonPoint sea2 = samplemap::At(73.85, 3.3);
    LatLonPoint land;
    bool found = false;
    // Walks a grid in steps of 0.05 until a land point turns up. Both loops test found, so the
    // point that matched is not overwritten by a later step.
    for (double lat = 71.5; lat < 77 && !found; lat += 0.05) {
        for (double lon = -4.5; lon < 7 && !found; lon += 0.05) {
            land = samplemap::At(lat, lon);
            // Is_On_Map comes first, so Is_Land is asked only about points on the map.
            found = gMap->Is_On_Map(land) && gMap->Is_Land(land);
        }
    }
    ASSERT_TRUE(found);

    gArena->GetSideManager().AddSide(new Side("Blue", 1));   // its zones are answered from the side
    gArena->GetUnitList().Insert(new KindUnit(1, 0x0200, 1));   // a ship: sea only
    gArena->GetUnitList().Insert(new KindUnit(2, 0x0400, 1));   // an aircraft: anywhere
    gArena->GetUnitList().Insert(new KindUnit(3, 0x9000, 1));   // a sonobuoy line: not on land
    gArena->GetUnitList().Insert(new KindUnit(4, 0x0200, 2));   // a side without zones

    struct Case {
        uint16_t unitID;
        LatLonPoint from, to;
        bool open;
    };
    // Unit 1 shows that a ship may not start on land either, and that a leg of no length at sea is
    // open. Unit 4 has the same kind and leg as the first row, so only its side, which was never
    // added, closes it. No unit 9 is in the list, and an unknown unit gets no leg.
    const Case cases[] = {
        {1, sea, sea2, true}, {1, sea, land, false}, {1, land, land, false}, {1, sea, sea, true},
        {2, sea, land, true}, {3, sea, land, false}, {3, sea, sea2, true},
        {4, sea, sea2, false}, {9, sea, sea2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Nav2Game::LegValidForUnit(c.unitID, c.from, c.to), c.open) << "unit " << c.unitID;
}

// What a seam holds now, leaving it as it is.
template <typename Calls>
Calls Peek(Calls (*set)(const Calls&))
{
    const Calls now = set(Calls{});
    set(now);
    return now;
}

// An install that set a whole table from its own members alone would empty those installed before
// it, and the row for each lost member would fail here. Only the presence of a call is checked,
// not what it does.
TEST_F(StartupSeamsTest, TheWindowServicesStayInstalledAfterEveryLaterInstall)
{
    const SimulationCalls& simulation = SimulationCallsSeam().Get();
    const MissionsCalls victory = MissionsCallsSeam().Get();
    const UnitsCalls units = UnitsCallsSeam().Get();
    const UnitsCalls groups = UnitsCallsSeam().Get();
    const EngagementCalls launch = EngagementCallsSeam().Get();
    const struct {
        const char* seam;
        bool installed;
    } rows[] = {
        {"reload window", simulation.openReloadWeaponSelection != nullptr},
        {"busy pointer", simulation.setBusyCursor != nullptr},
        {"normal pointer", simulation.setNormalCursor != nullptr},
        {"victory message", victory.showMessageWindow != nullptr},
        {"evaluation window", victory.runModalWindow != nullptr},
        {"end-of-game picture", victory.showEndOfGamePicture != nullptr},
        {"units' game messages", UnitsCallsSeam().Get().postGameMessage != nullptr},
        {"contacts' game messages", EngagementCallsSeam().Get().postGameMessage != nullptr},
        {"unit deleted", simulation.unitDeleted != nullptr},
        {"unit destroyed", units.unitDestroyed != nullptr},
        {"group path changed", groups.pathChanged != nullptr},
        {"weapon impact", EngagementCallsSeam().Get().showWeaponImpact != nullptr},
        {"refresh of the windows", simulation.refreshGameWindows != nullptr},
        {"cue count reset", simulation.resetCueCount != nullptr},
        {"clock window", simulation.updateClockWindow != nullptr},
        {"formation pick", launch.getFormationPick != nullptr},
        {"formation unit", launch.getFormationUnit != nullptr},
        {"air operations", launch.openAirOperations != nullptr},
        {"ARM target window", simulation.openArmTargetWindow != nullptr},
    };
    // EXPECT rather than ASSERT, so one run names every empty seam instead of stopping at the
    // first.
    for (const auto& row : rows)
        EXPECT_TRUE(row.installed) << row.seam;
}

// The rows down to the unit's aircraft joining a mission read the units' table; those from the
// selectable unit on read the engagement table. Both are copies taken at the top of the test, so
// they show the state SetUp left.
TEST_F(StartupSeamsTest, TheUnitsReachTheirSidesMissionsOnceStartedUp)
{
    const UnitsCalls calls = UnitsCallsSeam().Get();
    const EngagementCalls contacts = EngagementCallsSeam().Get();
    const struct {
        const char* seam;
        bool installed;
    } rows[] = {
        {"focus unit", calls.isFocusUnit != nullptr},
        {"focus cleared", calls.clearFocus != nullptr},
        {"unit's mission id", calls.getUnitMissionID != nullptr},
        {"mission unit's sensors", calls.userSetMissionUnitSensors != nullptr},
        {"unit's mission text", calls.getUnitMissionInfo != nullptr},
        {"unit released", calls.missionReleaseUnit != nullptr},
        {"record's flags", calls.tellMission != nullptr},
        {"record's mission changed", calls.tellMissionChanged != nullptr},
        {"record split", calls.tellPlaneRecSplit != nullptr},
        {"record's loadout", calls.tellLoadoutChanged != nullptr},
        {"records merged", calls.askMission != nullptr},
        {"record ended", calls.missionTest != nullptr},
        {"aircraft arrived", calls.addPlaneRecToMission != nullptr},
        {"record joins a mission", calls.addPlaneRecID != nullptr},
        {"air group's report", calls.missionUnitEvent != nullptr},
        {"unit's group", calls.setUnitGroup != nullptr},
        {"unit's aircraft to a mission", calls.setPlaneMissions != nullptr},
        {"selectable unit", contacts.canSelectUnit != nullptr},
        {"launching submarine", contacts.onNewContact != nullptr},
        {"unit's contact marks", contacts.getUnitContactFlags != nullptr},
        {"records' contact marks", contacts.getPlaneRecContactFlags != nullptr},
        {"units that may mark contacts", contacts.unitMayMarkContacts != nullptr},
        {"aircraft that may mark contacts", contacts.planesMayMarkContacts != nullptr},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(row.installed) << row.seam;
}

}  // namespace
