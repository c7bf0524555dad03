// SideCallsTest.cpp: the side relations and mission forwarders reached
// through the lower layers' seams once the bridge and the missions have
// installed theirs: the relations (a side with itself included), the
// player's standing-mission test, focus, mission ids, selection, the
// aircraft-reference reports reaching the unit's own side with their values
// in order, the deletion of a group and of a member, a launching submarine
// revealed once, and the neutral answers without a unit or side.
#include <gtest/gtest.h>

#include <vector>

#include "MapWorld.h"
#include "bridge/BridgeFills.h"
#include "bridge/gam2side.h"
#include "engagement/ContactCalls.h"
#include "engagement/gam2side.h"
#include "missions/MissionCalls.h"
#include "missions/MissionRecord.h"
#include "missions/MissionsFills.h"
#include "missions/OpsStaff.h"
#include "missions/PlaneRecRef.h"
#include "missions/StrikeMission.h"
#include "missions/gam2arena.h"
#include "simulation/RemovalEvents.h"
#include "simulation/gam2side.h"
#include "units/PlaneRec.h"
#include "units/SideRecords.h"
#include "units/gam2side.h"

namespace {

using namespace mapworld;

constexpr uint16_t NO_SIDE = 9;

// A weapon that names its launcher.
class LaunchedWeapon : public KindUnit {
public:
    explicit LaunchedWeapon(uint16_t launcher) : KindUnit('W'), launcher_(launcher) {}
    uint16_t GetLauncherID() const override { return launcher_; }

private:
    uint16_t launcher_;
};

// A ship holding aircraft records.
class Carrier : public KindUnit {
public:
    Carrier() : KindUnit('S') {}
    PlaneRecList* GetPlaneRecList() override { return &records_; }
    void AddRecord(uint16_t key, uint8_t count, uint16_t loadout)
    {
        auto* record = new PlaneRec(key);
        record->count = count;
        record->loadoutID = loadout;
        records_.Insert(record);
    }

private:
    PlaneRecList records_;
};

class SideCalls : public MapWorld {
protected:
    SideCalls()
    {
        InstallSideCalls();
        InstallSideMissionCalls();
    }
    ~SideCalls() override
    {
        UninstallSideMissionCalls();
        UninstallSideCalls();
    }

    MissionRecord& Mission(Side& side, uint16_t id) { return *side.GetOpsStaff()->Find(id); }

    // A ship of the side held by mission `mission` (0: none).
    KindUnit& ShipInMission(uint16_t id, uint16_t side, uint16_t mission, bool own = true)
    {
        KindUnit& ship = AddShip(id, side, 0, 0, own);
        if (Side* const owner = mission != 0 ? gam2arena::GetSide(side) : nullptr) {
            owner->ProcessUnitMission(id, STANDING_MISSION_ID);
            owner->MoveUnitWithinMission(id, mission);
        }
        return ship;
    }

    PlaneRecRef& AddReference(MissionRecord& mission, uint16_t holder, uint16_t record, uint8_t count)
    {
        auto* reference = new PlaneRecRef(mission.planeRefs.NewKey());
        reference->holderID = holder;
        reference->recordID = record;
        reference->count = count;
        mission.planeRefs.Insert(reference);
        return *reference;
    }

    Group& AddGroup(uint16_t id, const std::vector<uint16_t>& members)
    {
        auto* group = new Group;
        group->SetKey(id);
        group->SetSideID(PLAYER);
        arena->GetUnitList().Insert(group);
        for (const uint16_t member : members) {
            AddShip(member, PLAYER, 0, 0, true);
            group->AddMember(member, nullptr);
        }
        return *group;
    }

    static std::vector<uint16_t> Members(const Group& group)
    {
        std::vector<uint16_t> ids;
        for (const GroupEntry* e = group.members.First(); e != nullptr; e = e->GetNext())
            ids.push_back(e->GetKey());
        return ids;
    }

    size_t ContactCount() const
    {
        size_t n = 0;
        for (const Contact* c = record->contacts.First(); c != nullptr; c = c->GetNext())
            ++n;
        return n;
    }
};

TEST_F(SideCalls, RelationsFollowTheFirstSidesRecordAndASideIsFriendlyToItself)
{
    struct Row {
        uint16_t a, b;
        bool hostile, friendly;
    };
    const Row rows[] = {
        {PLAYER, ENEMY, true, false},    // the player's record says hostile
        {ENEMY, PLAYER, false, false},   // the other way round: still neutral
        {PLAYER, NEUTRAL, false, false},
        {PLAYER, PLAYER, false, true},
        {NEUTRAL, NEUTRAL, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << " toward " << row.b);
        EXPECT_EQ(gam2side::AreHostile(row.a, row.b), row.hostile);
        EXPECT_EQ(gam2side::AreFriendly(row.a, row.b), row.friendly);
    }
    EXPECT_TRUE(reports.fatals.empty());

    // A side that does not exist is a fatal error and answers no.
    EXPECT_FALSE(gam2side::AreHostile(NO_SIDE, PLAYER));
    EXPECT_FALSE(gam2side::AreFriendly(NO_SIDE, NO_SIDE));
    EXPECT_EQ(reports.fatals.size(), 2u);
}

TEST_F(SideCalls, OnlyThePlayersOwnUnitsOfTheStandingMissionsAreInside)
{
    ShipInMission(1, PLAYER, STANDING_MISSION_ID);
    ShipInMission(2, PLAYER, STANDING_MISSION2_ID);
    ShipInMission(3, PLAYER, 0);
    ShipInMission(4, ENEMY, STANDING_MISSION_ID);
    ShipInMission(5, PLAYER, STANDING_MISSION_ID, false);   // not of the current record
    struct Row {
        uint16_t unit;
        bool outside;
    };
    const Row rows[] = {{0, false}, {77, false}, {1, false}, {2, false}, {3, true}, {4, true}, {5, true}};
    for (const Row& row : rows)
        EXPECT_EQ(gam2side::IsOutsidePlayerStandingMission(row.unit), row.outside) << row.unit;

    gam2arena::SetCurrentSide(nullptr);
    EXPECT_TRUE(gam2side::IsOutsidePlayerStandingMission(1));
    EXPECT_FALSE(gam2side::IsOutsidePlayerStandingMission(77));
}

TEST_F(SideCalls, FocusMissionIdAndSelectionComeFromTheUnitsOwnSide)
{
    ShipInMission(1, PLAYER, STANDING_MISSION_ID);
    ShipInMission(2, PLAYER, STANDING_MISSION2_ID);
    ShipInMission(3, PLAYER, 0);
    ShipInMission(4, ENEMY, STANDING_MISSION2_ID, false);

    EXPECT_EQ(gam2side::GetUnitMissionID(1), STANDING_MISSION_ID);
    EXPECT_EQ(gam2side::GetUnitMissionID(2), STANDING_MISSION2_ID);
    EXPECT_EQ(gam2side::GetUnitMissionID(3), 0);
    EXPECT_EQ(gam2side::GetUnitMissionID(4), STANDING_MISSION2_ID);   // the enemy's own mission
    EXPECT_EQ(gam2side::GetUnitMissionID(77), 0);

    EXPECT_TRUE(SideRelations::CanSelectUnit(PLAYER, 1));
    EXPECT_FALSE(SideRelations::CanSelectUnit(PLAYER, 3));
    EXPECT_FALSE(SideRelations::CanSelectUnit(PLAYER, 4));   // another side's mission
    EXPECT_FALSE(SideRelations::CanSelectUnit(NO_SIDE, 1));

    player->SetFocusUnit(1);
    EXPECT_TRUE(gam2side::IsFocusUnit(1));
    EXPECT_FALSE(gam2side::IsFocusUnit(2));
    EXPECT_TRUE(gam2side::IsFocusUnit(4));   // the enemy's own focus
    gam2side::ClearFocus(1);   // the side picks another unit
    EXPECT_FALSE(gam2side::IsFocusUnit(1));
    EXPECT_NE(player->GetFocusUnitID(), 1);
}

TEST_F(SideCalls, AircraftReportsReachTheHoldersSideWithTheirValuesInOrder)
{
    const uint16_t HOLDER = 5;
    ShipInMission(HOLDER, PLAYER, STANDING_MISSION_ID);
    ShipInMission(6, ENEMY, STANDING_MISSION_ID, false);
    MissionRecord& mission = Mission(*player, STANDING_MISSION_ID);
    PlaneRecRef& first = AddReference(mission, HOLDER, 1, 4);
    PlaneRecRef& second = AddReference(mission, HOLDER, 2, 2);

    gam2side::TellMission(STANDING_MISSION_ID, HOLDER, 1, 0x55);
    EXPECT_EQ(first.recordFlags, 0x55u);
    gam2side::TellLoadoutChanged(STANDING_MISSION_ID, HOLDER, 2, 77);
    EXPECT_EQ(second.loadoutID, 77);
    gam2side::TellPlaneRecSplit(STANDING_MISSION_ID, HOLDER, 1, 3, 1);
    ASSERT_NE(mission.FindReference(HOLDER, 3), nullptr);
    EXPECT_EQ(mission.FindReference(HOLDER, 3)->count, 1);
    EXPECT_EQ(first.count, 3);
    gam2side::AskMission(STANDING_MISSION_ID, HOLDER, 1, 2);   // 2 merged into 1
    EXPECT_EQ(first.count, 5);
    EXPECT_EQ(mission.FindReference(HOLDER, 2), nullptr);

    // A unit of another side, or none, reaches nothing of the player's; the
    // answer says whether the mission held a reference to drop.
    EXPECT_FALSE(gam2side::MissionTest(STANDING_MISSION_ID, 6, 1));
    EXPECT_FALSE(gam2side::MissionTest(STANDING_MISSION_ID, 77, 1));
    EXPECT_NE(mission.FindReference(HOLDER, 1), nullptr);
    EXPECT_TRUE(gam2side::MissionTest(STANDING_MISSION_ID, HOLDER, 1));
    EXPECT_EQ(mission.FindReference(HOLDER, 1), nullptr);
    EXPECT_FALSE(gam2side::MissionTest(STANDING_MISSION_ID, HOLDER, 1));
    EXPECT_FALSE(gam2side::MissionTest(99, HOLDER, 3));

    // A new reference joins the mission named, mission 1 when it is absent.
    EXPECT_EQ(gam2side::AddPlaneRecID(NO_SIDE, HOLDER, 9, STANDING_MISSION_ID, 0), 0);
}

TEST_F(SideCalls, TheOtherAircraftCallsReachTheHoldersSideWithTheirValuesInOrder)
{
    const uint16_t HOLDER = 5, LEADER = 7;
    Carrier& carrier = AddUnit(new Carrier, HOLDER, PLAYER, 0, 0, true);
    player->ProcessUnitMission(HOLDER, STANDING_MISSION_ID);
    ShipInMission(LEADER, PLAYER, STANDING_MISSION_ID);
    MissionRecord& standing = Mission(*player, STANDING_MISSION_ID);
    MissionRecord& holding = Mission(*player, STANDING_MISSION2_ID);
    carrier.AddRecord(2, 6, 40);

    // (mission, unit, record): the mission's reference takes the record's figures.
    PlaneRecRef& reference = AddReference(standing, HOLDER, 2, 1);
    gam2side::MissionPlaneCall6(STANDING_MISSION_ID, HOLDER, 2);
    EXPECT_EQ(reference.count, 6);
    EXPECT_EQ(reference.loadoutID, 40);

    // (unit, record, from, to): the reference changes missions.
    gam2side::TellMissionChanged(HOLDER, 2, STANDING_MISSION_ID, STANDING_MISSION2_ID);
    EXPECT_EQ(standing.FindReference(HOLDER, 2), nullptr);
    EXPECT_NE(holding.FindReference(HOLDER, 2), nullptr);

    // (unit, group): the holding mission's record names the group.
    gam2side::SetUnitGroup(HOLDER, LEADER);
    ASSERT_NE(standing.units.Find(HOLDER), nullptr);
    EXPECT_EQ(standing.units.Find(HOLDER)->leaderID, LEADER);

    // A record joins the mission named, mission 1 when that does not exist.
    carrier.AddRecord(3, 2, 0);
    carrier.AddRecord(4, 2, 0);
    EXPECT_EQ(gam2side::AddPlaneRecID(PLAYER, HOLDER, 3, STANDING_MISSION2_ID, 0), STANDING_MISSION2_ID);
    EXPECT_NE(holding.FindReference(HOLDER, 3), nullptr);
    EXPECT_EQ(gam2side::AddPlaneRecID(PLAYER, HOLDER, 4, 77, 0), STANDING_MISSION_ID);
    EXPECT_NE(standing.FindReference(HOLDER, 4), nullptr);
}

TEST_F(SideCalls, AStrikeMarksTheContactItAttacksForItsUnits)
{
    auto* strike = new StrikeMission(11, "Strike", nullptr, player);
    strike->SetKey(3);
    player->GetOpsStaff()->Insert(strike);
    KindUnit& striker = ShipInMission(5, PLAYER, 0);
    player->ProcessUnitMission(5, 3);
    ASSERT_EQ(player->FindMissionOfUnit(5), 3);
    KindUnit& standing = ShipInMission(6, PLAYER, STANDING_MISSION_ID);
    Contact& target = AddContact(50, 0, 0);
    Contact& other = AddContact(51, 0, 0);

    EXPECT_EQ(gam2side::GetUnitContactFlags(striker, target), 0);   // nothing locked yet
    strike->lockedTarget = 50;
    EXPECT_EQ(gam2side::GetUnitContactFlags(striker, target), StrikeContact::UNDER_ATTACK);
    EXPECT_EQ(gam2side::GetUnitContactFlags(striker, other), 0);
    EXPECT_EQ(gam2side::GetUnitContactFlags(standing, target), 0);
    EXPECT_EQ(gam2side::GetPlaneRecContactFlags(striker, target), 0);   // no aircraft records
    // Only the strike's unit is asked for its marks when a record's contacts
    // are evaluated.
    EXPECT_TRUE(gam2side::UnitMayMarkContacts(striker));
    EXPECT_FALSE(gam2side::UnitMayMarkContacts(standing));
}

// A record's contacts are evaluated asking each unit's aircraft records
// only where one of them has a strike's reference: the question answers as
// GetPlaneRecContactFlags could answer anything but 0.
TEST_F(SideCalls, OnlyAUnitWithAStrikesAircraftMayMarkContactsByItsRecords)
{
    auto* strike = new StrikeMission(11, "Strike", nullptr, player);
    strike->SetKey(3);
    player->GetOpsStaff()->Insert(strike);
    const uint16_t HOLDER = 5;
    Carrier& carrier = AddUnit(new Carrier, HOLDER, PLAYER, 0, 0, true);
    player->ProcessUnitMission(HOLDER, STANDING_MISSION_ID);
    KindUnit& ship = ShipInMission(6, PLAYER, STANDING_MISSION_ID);

    EXPECT_FALSE(gam2side::PlanesMayMarkContacts(ship));      // no aircraft records
    EXPECT_FALSE(gam2side::PlanesMayMarkContacts(carrier));   // no records yet
    carrier.AddRecord(2, 4, 0);
    AddReference(Mission(*player, STANDING_MISSION_ID), HOLDER, 2, 4);
    EXPECT_FALSE(gam2side::PlanesMayMarkContacts(carrier));   // the standing mission's
    carrier.AddRecord(3, 2, 0);
    carrier.GetPlaneRecList()->Find(3)->missionID = 3;
    EXPECT_FALSE(gam2side::PlanesMayMarkContacts(carrier));   // the strike holds no reference
    AddReference(*strike, HOLDER, 3, 2);
    EXPECT_TRUE(gam2side::PlanesMayMarkContacts(carrier));
}

TEST_F(SideCalls, PlaneMissionsMoveOnlyAUnitThePlayerSees)
{
    ShipInMission(1, PLAYER, STANDING_MISSION_ID);
    ShipInMission(2, ENEMY, STANDING_MISSION_ID, false);   // neither own nor a contact

    gam2side::SetPlaneMissions(2, STANDING_MISSION2_ID);
    EXPECT_EQ(enemy->FindMissionOfUnit(2), STANDING_MISSION_ID);
    gam2side::SetPlaneMissions(1, STANDING_MISSION2_ID);
    EXPECT_EQ(player->FindMissionOfUnit(1), STANDING_MISSION2_ID);
}

TEST_F(SideCalls, ReturnToStandingMissionGoesToTheUnitsOwnSide)
{
    ShipInMission(1, PLAYER, STANDING_MISSION_ID);
    gam2side::ReturnToStandingMission(1);
    EXPECT_EQ(player->FindMissionOfUnit(1), STANDING_MISSION2_ID);
    gam2side::ReturnToStandingMission(77);   // nothing
}

TEST_F(SideCalls, DeletingAGroupWithMembersDetachesThemAndKeepsTheGroup)
{
    Group& group = AddGroup(20, {21, 22});
    ASSERT_EQ(Members(group), (std::vector<uint16_t>{21, 22}));

    gam2side::DeleteUnit(20);
    EXPECT_TRUE(Members(group).empty());
    EXPECT_EQ(gam2arena::FindUnit(20), &group);
    EXPECT_EQ(gam2arena::FindUnit(21)->GetParentID(), 0);
    EXPECT_EQ(gam2arena::FindUnit(22)->GetParentID(), 0);

    // Without members the group itself goes.
    gam2side::DeleteUnit(20);
    EXPECT_EQ(gam2arena::FindUnit(20), nullptr);
}

TEST_F(SideCalls, DeletingAMemberTakesItOutOfGroupMissionAndRecord)
{
    Group& group = AddGroup(20, {21, 22});
    player->ProcessUnitMission(21, STANDING_MISSION_ID);
    ASSERT_EQ(player->FindMissionOfUnit(21), STANDING_MISSION_ID);

    gam2side::DeleteUnit(21);
    EXPECT_EQ(gam2arena::FindUnit(21), nullptr);
    EXPECT_EQ(Members(group), (std::vector<uint16_t>{22}));
    EXPECT_FALSE(Mission(*player, STANDING_MISSION_ID).HasUnit(21));
    EXPECT_EQ(record->ownUnits.Find(21), nullptr);
    EXPECT_NE(record->ownUnits.Find(22), nullptr);

    gam2side::DeleteUnit(21);   // already gone: nothing
    gam2side::DeleteUnit(0);
}

TEST_F(SideCalls, DeletingAUnitClearsTheRecordItsEntryNames)
{
    AddShip(21, PLAYER, 0, 0, true);
    AddShip(22, PLAYER, 0, 0, true);
    AddContact(21, 0, 0);   // the record's own picture of the unit
    gam2side::DeleteUnit(21);
    EXPECT_EQ(record->GetContact(21), nullptr);
    EXPECT_EQ(record->ownUnits.Find(21), nullptr);
    EXPECT_NE(record->ownUnits.Find(22), nullptr);
    EXPECT_EQ(gam2arena::FindUnit(21), nullptr);
}

TEST_F(SideCalls, ALaunchingSubmarineIsRevealedOnce)
{
    AddUnit(new KindUnit('U'), 31, ENEMY, 100, 100, false);
    AddShip(33, ENEMY, 200, 200, false);
    AddUnit(new LaunchedWeapon(31), 32, ENEMY, 0, 0, false);
    AddUnit(new LaunchedWeapon(33), 34, ENEMY, 0, 0, false);
    AddUnit(new LaunchedWeapon(31), 35, ENEMY, 0, 0, false);

    gam2side::OnNewContact(RECORD, 35);   // no contact on this weapon: nothing
    EXPECT_EQ(record->GetContact(31), nullptr);

    AddContact(32, 0, 0);
    AddContact(34, 0, 0);
    gam2side::OnNewContact(RECORD, 34);   // launched by a ship: nothing
    EXPECT_EQ(record->GetContact(33), nullptr);

    gam2side::OnNewContact(RECORD, 32);
    const Contact* const revealed = record->GetContact(31);
    ASSERT_NE(revealed, nullptr);
    const size_t count = ContactCount();
    gam2side::OnNewContact(RECORD, 32);   // the record already holds it
    EXPECT_EQ(record->GetContact(31), revealed);
    EXPECT_EQ(ContactCount(), count);
    gam2side::OnNewContact(RECORD + 1, 32);   // no such record
}

TEST_F(SideCalls, WithoutTheUnitsSideEveryCallAnswersNeutrally)
{
    ShipInMission(1, NO_SIDE, 0);
    EXPECT_EQ(gam2side::GetUnitMissionID(1), 0);
    EXPECT_FALSE(gam2side::IsFocusUnit(1));
    EXPECT_EQ(gam2side::GetUnitMissionInfo(1), nullptr);
    EXPECT_EQ(gam2side::GetUnitMissionInfo(77), nullptr);
    EXPECT_FALSE(gam2side::MissionUnitEvent(1, 2, 3, 4, 0));
    gam2side::ClearFocus(1);
    gam2side::MissionReleaseUnit(1);
    gam2side::SetUnitGroup(1, 2);
    gam2side::MissionPlaneCall6(STANDING_MISSION_ID, 1, 1);
    gam2side::ReturnToStandingMission(1);
    EXPECT_TRUE(reports.fatals.empty());
    EXPECT_TRUE(reports.errors.empty());

    // The unit still goes when deleted.
    gam2side::DeleteUnit(1);
    EXPECT_EQ(gam2arena::FindUnit(1), nullptr);
}

}  // namespace
