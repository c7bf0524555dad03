// GroupStationsTest.cpp: the group bridge's stations and axes: a member's
// station moved between two corners and read back turned by its axis (a
// bearing round to exactly a full circle reads 0, also in the formation
// window's sectors), the codes of the axis and station questions, patrol
// type and axis slot, the axes set by bearing and width, and the formation
// window's sectors.
#include <gtest/gtest.h>

#include <memory>

#include "GroupWorld.h"
#include "core/Event.h"
#include "units/StationRecord.h"

namespace {

using namespace groupworld;

constexpr int32_t DEGREE = 245760;
constexpr int32_t NM = 4096;
constexpr uint16_t GROUP = 100;
constexpr uint16_t MEMBER = 1;
constexpr uint16_t OTHER = 2;

class GroupStations : public GroupWorld {
protected:
    GroupStations() : group(AddGroup(GROUP, {MEMBER, OTHER})) {}
    StationRecord& Station(uint16_t id = MEMBER) { return *group.GetMemberStation(id); }
    bool MoveQueued(uint16_t id = MEMBER) const
    {
        return gam2arena::FindUnitEvent(id, nullptr, EventCode::STATION_MOVE) != nullptr;
    }

    Group& group;
};

TEST_F(GroupStations, AStationMovedBetweenTwoCornersAndReadBack)
{
    group.SetAxisBearing(1, 100 * DEGREE);
    gam2grp::SetStationAxis(MEMBER, 1);
    gam2arena::RemoveUnitEvents(MEMBER, EventCode::STATION_MOVE);
    // The corner of the smaller range comes first; a bearing on the axis is
    // kept as 0 and read back as the axis.
    gam2grp::MoveStation(MEMBER, {20 * NM, 130 * DEGREE}, {5 * NM, 100 * DEGREE}, 7);
    const StationRecord& s = Station();
    EXPECT_EQ(s.minRange, 5 * NM);
    EXPECT_EQ(s.leftBearing, 0);
    EXPECT_EQ(s.maxRange, 20 * NM);
    EXPECT_EQ(s.rightBearing, 30 * DEGREE);
    EXPECT_EQ(s.option, 7);
    EXPECT_EQ(s.leg, 0);
    EXPECT_TRUE(MoveQueued());
    NavVector first, second;
    ASSERT_TRUE(gam2grp::GetStationRange(MEMBER, first, second));
    EXPECT_EQ(first, NavVector(5 * NM, 100 * DEGREE));
    EXPECT_EQ(second, NavVector(20 * NM, 130 * DEGREE));

    // A bearing left of the axis comes round to below a full circle.
    gam2grp::MoveStation(MEMBER, {5 * NM, 90 * DEGREE}, {20 * NM, 110 * DEGREE}, 1);
    EXPECT_EQ(Station().leftBearing, 350 * DEGREE);
    EXPECT_EQ(Station().rightBearing, 10 * DEGREE);
}

TEST_F(GroupStations, WithoutItsAxisTheCornersAreKeptAsGivenAndNothingMoves)
{
    delete group.axes[2];
    group.axes[2] = nullptr;
    gam2grp::SetStationAxis(MEMBER, 2);
    Station().mode = StationMode::OUT;
    gam2arena::RemoveUnitEvents(MEMBER, EventCode::STATION_MOVE);
    gam2grp::MoveStation(MEMBER, {5 * NM, 40 * DEGREE}, {9 * NM, 50 * DEGREE}, 3);
    EXPECT_EQ(Station().leftBearing, 40 * DEGREE);
    EXPECT_EQ(Station().rightBearing, 50 * DEGREE);
    EXPECT_EQ(Station().mode, StationMode::OUT);
    EXPECT_FALSE(MoveQueued());
    NavVector first, second;
    ASSERT_TRUE(gam2grp::GetStationRange(MEMBER, first, second));
    EXPECT_EQ(first, NavVector(5 * NM, 40 * DEGREE));
}

TEST_F(GroupStations, BearingsTurnedByTheAxisStayBelowAFullCircle)
{
    const struct {
        int32_t axis;
        int32_t stored;
        int32_t read;
    } rows[] = {
        {240 * DEGREE, 100 * DEGREE, 340 * DEGREE},
        {240 * DEGREE, 120 * DEGREE, 0},   // exactly a full circle
        {240 * DEGREE, 130 * DEGREE, 10 * DEGREE},
        {0, 359 * DEGREE, 359 * DEGREE},
        {0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored / DEGREE);
        group.axes[0]->bearing = row.axis;
        Station().axis = 0;
        Station().leftBearing = row.stored;
        Station().rightBearing = row.stored;
        NavVector first, second;
        ASSERT_TRUE(gam2grp::GetStationRange(MEMBER, first, second));
        EXPECT_EQ(first.bearing, row.read);
        EXPECT_EQ(second.bearing, row.read);
        // The formation window's sectors read the same bearings.
        std::unique_ptr<Group::StationSector[]> sectors;
        uint16_t count = 0;
        gam2grp::GetStationRects(GROUP, Station().kind, sectors, count);
        ASSERT_GE(count, 1);   // the member's sector comes first (lowest id)
        EXPECT_EQ(sectors[0].leftBearing, row.read);
        EXPECT_EQ(sectors[0].rightBearing, row.read);
    }
}

TEST_F(GroupStations, TheCodesOfTheAxisAndStationQuestions)
{
    AddShip(3, PLAYER, 0, 0, true);                  // in no group
    AddShip(4, PLAYER, 0, 0, true).SetParentID(3);   // its parent is no group
    AddShip(5, PLAYER, 0, 0, true).SetParentID(GROUP);   // no station kept
    delete group.axes[2];
    group.axes[2] = nullptr;
    Station().axis = 1;
    const struct {
        uint16_t id;
        int32_t stationAxis;
        bool range;
    } members[] = {
        {MEMBER, 1, true}, {99, gam2grp::NO_UNIT, false}, {3, gam2grp::NOT_A_GROUP, false},
        {4, gam2grp::NO_UNIT, false}, {5, gam2grp::NO_UNIT, false},
    };
    for (const auto& row : members) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(gam2grp::GetStationAxis(row.id), row.stationAxis);
        NavVector first(1, 2), second(3, 4);
        EXPECT_EQ(gam2grp::GetStationRange(row.id, first, second), row.range);
        if (!row.range) {
            EXPECT_EQ(first, NavVector(1, 2));
        }
    }
    const struct {
        uint16_t id;
        uint16_t slot;
        int32_t bearing;
        int32_t sector;
    } axes[] = {
        {GROUP, 1, 120 * DEGREE, 30 * DEGREE},
        {GROUP, 2, -1, gam2grp::BAD_SLOT},   // empty
        {GROUP, 3, -1, gam2grp::BAD_SLOT},   // above 2
        {99, 3, -1, gam2grp::BAD_SLOT},      // the slot is asked first
        {99, 0, -1, gam2grp::NO_UNIT},
        {MEMBER, 0, -1, gam2grp::NOT_A_GROUP},
    };
    for (const auto& row : axes) {
        SCOPED_TRACE(testing::Message() << row.id << " slot " << row.slot);
        EXPECT_EQ(gam2grp::GetAxisBearing(row.id, row.slot), row.bearing);
        int32_t left = -7, right = -7;
        EXPECT_EQ(gam2grp::GetAxisSector(row.id, row.slot, left, right), row.sector);
        if (row.sector >= 0) {
            // Turned on the ground: the plain angles within a hair.
            EXPECT_NEAR(left, 90 * DEGREE, 100);
            EXPECT_NEAR(right, 150 * DEGREE, 100);
        } else {
            EXPECT_EQ(left, -7);
            EXPECT_EQ(right, -7);
        }
    }
    EXPECT_TRUE(gam2grp::IsGroup(GROUP));
    EXPECT_FALSE(gam2grp::IsGroup(MEMBER));
    EXPECT_FALSE(gam2grp::IsGroup(99));
}

TEST_F(GroupStations, PatrolTypeAndAxisSlotOfAMember)
{
    const uint8_t before = gam2grp::GetPatrolType(MEMBER);
    EXPECT_EQ(before, Station().kind);
    Station().leftBearing = 12 * DEGREE;
    gam2grp::SetPatrolType(MEMBER, StationKind::RANDOM);
    EXPECT_EQ(gam2grp::GetPatrolType(MEMBER), StationKind::RANDOM);
    EXPECT_EQ(Station().leftBearing, 12 * DEGREE);   // the data stays with the new kind
    StationRecord* const kept = &Station();
    gam2grp::SetPatrolType(MEMBER, StationKind::RANDOM);   // the same type changes nothing
    EXPECT_EQ(&Station(), kept);
    EXPECT_EQ(gam2grp::GetPatrolType(99), 0);

    gam2grp::SetStationAxis(MEMBER, 2);
    EXPECT_EQ(gam2grp::GetStationAxis(MEMBER), 2);
    gam2grp::SetStationAxis(MEMBER, 3);   // refused
    EXPECT_EQ(gam2grp::GetStationAxis(MEMBER), 2);
}

TEST_F(GroupStations, AxesSetByBearingReferenceAndWidth)
{
    delete group.axes[2];
    group.axes[2] = nullptr;
    group.SetAxisContact(1, 55);
    gam2grp::SetAxisBearing(GROUP, 1, 200 * DEGREE);   // stops following the contact
    EXPECT_EQ(group.axes[1]->bearing, 200 * DEGREE);
    EXPECT_EQ(group.axes[1]->tracking, 0);
    gam2grp::SetAxisBearing(GROUP, 2, 45 * DEGREE);    // created
    ASSERT_TRUE(group.HasAxis(2));
    EXPECT_EQ(group.axes[2]->bearing, 45 * DEGREE);
    gam2grp::SetAxisReference(GROUP, 2, 77);
    EXPECT_EQ(group.axes[2]->contactID, 77);
    EXPECT_EQ(group.axes[2]->tracking, 1);
    // At the equator the real angle is the plain one, within a hair.
    gam2grp::SetAxisWidth(GROUP, 2, 10 * DEGREE);
    EXPECT_NEAR(group.GetAxisWidth(2), 10 * DEGREE, 100);
}

TEST_F(GroupStations, TheFormationWindowsSectors)
{
    Station(MEMBER).kind = StationKind::RANDOM;
    Station(MEMBER).minRange = 2 * NM;
    Station(MEMBER).maxRange = 8 * NM;
    Station(OTHER).kind = StationKind::SPRINT_DRIFT;
    std::unique_ptr<Group::StationSector[]> sectors(new Group::StationSector[1]);
    uint16_t count = 9;
    gam2grp::GetStationRects(GROUP, StationKind::RANDOM, sectors, count);
    ASSERT_EQ(count, 1);
    ASSERT_NE(sectors, nullptr);
    const Group::StationSector expected = group.GetStationSectors(StationKind::RANDOM)[0];
    EXPECT_EQ(sectors[0].minRange, 2 * NM);
    EXPECT_EQ(sectors[0].maxRange, 8 * NM);
    EXPECT_EQ(sectors[0].leftBearing, expected.leftBearing);
    EXPECT_EQ(sectors[0].rightBearing, expected.rightBearing);
    // A unit that is no group, and a type without stations: both cleared.
    gam2grp::GetStationRects(MEMBER, StationKind::RANDOM, sectors, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(sectors, nullptr);
    sectors.reset(new Group::StationSector[1]);
    count = 9;
    gam2grp::GetStationRects(GROUP, StationKind::AEW, sectors, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(sectors, nullptr);
    XYRect view;
    EXPECT_TRUE(gam2grp::GetGroupViewRect(GROUP, view));
    EXPECT_FALSE(gam2grp::GetGroupViewRect(MEMBER, view));
}

}  // namespace
