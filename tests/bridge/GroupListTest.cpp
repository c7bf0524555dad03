// GroupListTest.cpp: the group bridge's joins and landings: a join with
// station information, the map window's pairing with a missing unit, its
// list grouping round the first surface unit (weapons and hidden units
// taken out of the list, never deleted) or, with aircraft only, into air
// groups by plane type, loadout and mission; the detachment and its
// message; an aircraft landed from its group; and the calls installed
// below the bridge.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GroupWorld.h"
#include "bridge/BridgeFills.h"
#include "bridge/Notice.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "core/Event.h"
#include "core/IDList.h"
#include "engagement/Contact.h"
#include "missions/MissionCalls.h"
#include "missions/gam2grp.h"
#include "simulation/AircraftEvents.h"
#include "support/NoticeTaker.h"
#include "support/WidgetWorld.h"
#include "units/StationRecord.h"
#include "units/UnitsCalls.h"
#include "units/gam2grp.h"

namespace {

using namespace groupworld;

void Fill(IDList& list, std::initializer_list<uint16_t> ids)
{
    for (const uint16_t id : ids)
        list.Insert(new IDNode(id));
}

std::vector<uint16_t> IDsOf(const IDList& list)
{
    std::vector<uint16_t> ids;
    for (const IDNode* n = list.First(); n != nullptr; n = n->GetNext())
        ids.push_back(n->GetKey());
    return ids;
}

using GroupList = GroupWorld;

TEST_F(GroupList, AJoinHandsOnItsStationInformation)
{
    Group& group = AddGroup(100, {1});
    AddShip(2, PLAYER, 0, 0, true);
    StationRecord* const info = StationRecord::CreateStation(StationKind::RANDOM);
    info->maxRange = 12345;
    gam2grp::JoinUnits(1, 2, info);   // into the group the first unit belongs to
    delete info;
    ASSERT_NE(group.GetMemberStation(2), nullptr);
    EXPECT_EQ(group.GetMemberStation(2)->kind, StationKind::RANDOM);
    EXPECT_EQ(group.GetMemberStation(2)->maxRange, 12345);
}

TEST_F(GroupList, ThePairingWithAMissingUnitDoesNothing)
{
    AddPlane(1, 7, 1, 2);
    AddPlane(2, 7, 1, 2);
    const Unit* const last = arena->GetUnitList().Last();
    gam2grp::GroupTwoUnits(1, 99);
    gam2grp::GroupTwoUnits(99, 1);
    EXPECT_EQ(arena->GetUnitList().Last(), last);   // no group made
    EXPECT_EQ(ParentOf(1), 0);
    gam2grp::GroupTwoUnits(1, 2);
    ASSERT_NE(ParentOf(1), 0);
    EXPECT_EQ(ParentOf(2), ParentOf(1));
    EXPECT_EQ(gam2arena::FindUnit(ParentOf(1))->GetTypeLetter(), 'A');
}

TEST_F(GroupList, AListGroupsRoundItsFirstSurfaceUnit)
{
    AddUnit(new KindUnit('W'), 1, PLAYER, 0, 0, true);   // a weapon
    AddShip(2, ENEMY, 0, 0, false);                       // not the player's to see
    AddPlane(3, 7, 1, 2);
    AddShip(4, PLAYER, 0, 0, true);                       // the anchor
    AddShip(5, PLAYER, 0, 0, true);
    IDList list;
    Fill(list, {1, 2, 3, 4, 5});
    gam2grp::GroupUnitList(list);
    EXPECT_EQ(IDsOf(list), (std::vector<uint16_t>{3, 4, 5}));
    const uint16_t group = ParentOf(4);
    ASSERT_NE(group, 0);
    EXPECT_EQ(gam2arena::FindUnit(group)->GetTypeLetter(), 'G');
    EXPECT_EQ(ParentOf(3), group);
    EXPECT_EQ(ParentOf(5), group);
    // The units taken out of the list are still in play, and in no group.
    ASSERT_NE(gam2arena::FindUnit(1), nullptr);
    ASSERT_NE(gam2arena::FindUnit(2), nullptr);
    EXPECT_EQ(ParentOf(1), 0);
    EXPECT_EQ(ParentOf(2), 0);
}

TEST_F(GroupList, AircraftOnlyAreSortedIntoAirGroupsByKey)
{
    const struct {
        uint16_t id, type, loadout, mission;
        int airGroup;   // which air group it ends in (0 none)
    } rows[] = {
        {21, 7, 1, 1, 1},   // the seed; mission 1 counts as 2
        {22, 7, 1, 2, 1},
        {23, 7, 1, 3, 0},   // another mission
        {24, 8, 1, 2, 0},   // another type
        {25, 9, 1, 2, 0},   // a seed with a landing queued takes no one
        {26, 9, 1, 2, 0},
        {27, 7, 1, 2, 1},   // joins the air group now formed, on a rejoin station
        {28, 7, 2, 2, 0},   // another loadout
    };
    IDList list;
    for (const auto& row : rows) {
        AddPlane(row.id, row.type, row.loadout, row.mission);
        list.Insert(new IDNode(row.id));
    }
    auto* const landing = new LandEvent(25, 0, GameTime(100000));
    gam2arena::PostEvent(landing);
    gam2grp::GroupUnitList(list);
    EXPECT_EQ(list.First(), nullptr);
    const uint16_t airGroup = ParentOf(21);
    ASSERT_NE(airGroup, 0);
    auto* const formed = dynamic_cast<Group*>(gam2arena::FindUnit(airGroup));
    ASSERT_NE(formed, nullptr);
    EXPECT_EQ(formed->GetTypeLetter(), 'A');
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ParentOf(row.id), row.airGroup != 0 ? airGroup : 0);
    }
    ASSERT_NE(formed->GetMemberStation(27), nullptr);
    EXPECT_EQ(formed->GetMemberStation(27)->kind, StationKind::REJOIN);
}

TEST_F(GroupList, AnAirGroupSeedAnswersWithItsLeadAircraft)
{
    AddPlane(1, 7, 1, 2);
    AddPlane(2, 7, 1, 2);
    gam2grp::GroupTwoUnits(1, 2);
    const uint16_t airGroup = ParentOf(1);
    ASSERT_NE(airGroup, 0);
    AddPlane(13, 7, 1, 1);   // the lead's key, mission 1 as 2
    AddPlane(14, 7, 3, 2);
    IDList list;
    Fill(list, {13, 14, airGroup});
    gam2grp::GroupUnitList(list);   // the air group is the seed, though last
    EXPECT_EQ(ParentOf(13), airGroup);
    EXPECT_EQ(ParentOf(14), 0);

    // Without a lead aircraft an air group takes no one.
    auto* const group = dynamic_cast<Group*>(gam2arena::FindUnit(airGroup));
    group->leadID = 0;
    AddPlane(15, 7, 1, 2);
    list.DeleteAll();
    Fill(list, {15, airGroup});
    gam2grp::GroupUnitList(list);
    EXPECT_EQ(ParentOf(15), 0);
}

// The lines that reach the message log.
std::vector<std::string>& LogLines()
{
    static std::vector<std::string> lines;
    return lines;
}

TEST_F(GroupList, ADetachedUnitLeavesItsGroupAndThePlayerIsTold)
{
    WidgetWorld desktop;   // messages need a desktop
    desktop.desktop.Add(new NoticeTaker(NoticeCode::MESSAGE_LOG_LINE, [](const UI_MESSAGE& notice) {
        LogLines().push_back(static_cast<const char*>(notice.pointer));
    }));
    WindowCalls windows = WindowCallsSeam().Set({});
    LogLines().clear();
    Group& group = AddGroup(100, {1, 2, 3});
    group.SetName("Task Force");
    gam2arena::FindUnit(1)->SetName("A ship with a name well beyond thirty letters");
    gam2grp::DetachFromGroup(100, 1);   // the unit model's call, installed
    EXPECT_EQ(ParentOf(1), 0);
    EXPECT_EQ(group.members.Find(1), nullptr);
    gam2grp::DetachFromGroup(1, 2);     // not a group: nothing
    gam2grp::DetachFromGroup(100, 99);  // no unit: nothing told
    EXPECT_EQ(ParentOf(2), 100);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"A ship with a name well beyond has been detached from Task Force."});
    WindowCallsSeam().Set(windows);
}

TEST_F(GroupList, AnAircraftLandsFromItsGroup)
{
    AddPlane(1, 7, 1, 2).homeBaseID = 40;
    AddPlane(2, 7, 1, 2);
    gam2grp::GroupTwoUnits(1, 2);
    auto* const group = dynamic_cast<Group*>(gam2arena::FindUnit(ParentOf(1)));
    ASSERT_NE(group, nullptr);
    auto* const flying = StationRecord::CreateStation(StationKind::CAP);
    flying->mode = StationMode::FLYING;
    flying->unitID = 1;
    group->airStations.Append(flying);
    ASSERT_NE(group->GetMemberStation(1), nullptr);
    group->GetMemberStation(1)->relief = 1;

    gam2grp::RecoverAircraft(1);
    EXPECT_EQ(group->airStations.First(), nullptr);
    EXPECT_EQ(group->GetMemberStation(1)->relief, 0);
    const auto* const landing =
        dynamic_cast<const LandEvent*>(gam2arena::FindUnitEvent(1, nullptr, EventCode::LAND));
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(landing->GetBaseID(), 40);

    // A unit that is no aircraft, or an aircraft in no group: nothing.
    AddPlane(13, 7, 1, 2);
    for (const uint16_t id : {uint16_t{13}, group->GetID(), uint16_t{99}}) {
        gam2grp::RecoverAircraft(id);
        EXPECT_EQ(gam2arena::FindUnitEvent(id, nullptr, EventCode::LAND), nullptr) << id;
    }
}

TEST_F(GroupList, TheCallsInstalledBelowTheBridge)
{
    // The stations' intercept solver: a still target met where it stands.
    int32_t course = 0, seconds = 0;
    LatLonPoint meeting;
    EXPECT_TRUE(engage::ComputeIntercept({0, 4096 * 60}, 0, 0, {0, 0}, &course, 10, &seconds, &meeting));
    EXPECT_GT(seconds, 0);
    EXPECT_EQ(meeting.lon, 4096 * 60);
    UninstallGroupCalls();
    EXPECT_FALSE(engage::ComputeIntercept({0, 4096 * 60}, 0, 0, {0, 0}, &course, 10, &seconds, &meeting));
    InstallGroupCalls();

    // The contacts of a side record, as the threat axes weigh them.
    Contact& known = AddContact(50, 0, 0);
    known.threat[0] = 12;
    known.SetPosition({4096, 8192});
    Contact& unknown = AddContact(51, 0, 0, 4, SHIP_GROUP, 0);
    std::vector<ThreatContact> found;
    EXPECT_TRUE(UnitEntry::CollectContacts(RECORD, found));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].contactID, 50);
    EXPECT_EQ(found[0].threat, 12);
    EXPECT_EQ(found[0].position.lat, 4096);
    EXPECT_TRUE(found[0].sideKnown);
    EXPECT_EQ(found[0].sideID, ENEMY);
    EXPECT_EQ(found[0].typeFlags, 1u);
    EXPECT_FALSE(found[0].hasArea);
    EXPECT_FALSE(found[1].sideKnown);
    EXPECT_EQ(found[1].typeFlags, unknown.GetTypeFlags());
    EXPECT_FALSE(UnitEntry::CollectContacts(99, found));

    // The missions' join.
    AddGroup(100, {1});
    AddShip(2, PLAYER, 0, 0, true);
    gam2grp::JoinGroup(1, 2, 0);
    EXPECT_EQ(ParentOf(2), 100);
}

}  // namespace
