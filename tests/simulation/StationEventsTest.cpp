// StationEventsTest.cpp: the station update of a group member: it marks the
// member's station and has the group review its stations, but only while the
// member still belongs to the group it was made for; it always drops the
// member's other pending updates; its saved form and copy.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/gam2arena.h"
#include "simulation/StationEvents.h"
#include "support/Bytes.h"
#include "units/StationTestSupport.h"

using namespace stationtest;

namespace {

class StationEvents : public StationWorld {
protected:
    StationEvents()
    {
        SetSector(keep, 80, 100, 4, 6);
        ship = AddShip(7, NavMath::Get_LatLonPoint_From_Vector(Home(), Nm(5), Deg(90)), &keep);
        station = group->GetMemberStation(7);
    }

    // Pending updates: a second one for the member, one for another unit.
    void PostPending()
    {
        gam2arena::PostEvent(new TestEvent(EventCode::STATION_UPDATE, 7));
        gam2arena::PostEvent(new TestEvent(EventCode::STATION_UPDATE, 8));
    }
    bool PendingFor(uint16_t unitID)
    {
        return gam2arena::FindUnitEvent(unitID, nullptr, EventCode::STATION_UPDATE) != nullptr;
    }

    StationRecord keep;
    TestUnit* ship = nullptr;
    StationRecord* station = nullptr;
};

TEST_F(StationEvents, MemberOnStationIsMarkedAndItsOtherUpdatesDropped)
{
    ASSERT_NE(station, nullptr);
    StationUpdateEvent update(7, GameTime(40));
    EXPECT_EQ(update.GetGroupID(), GROUP_ID);
    EXPECT_EQ(update.GetSubject(), 7);
    // A station still steering is left so by the review alone: the mark
    // is what ends its steering.
    station->mode = StationMode::STEERING;
    PostPending();
    EXPECT_FALSE(update.HandleEvent());
    EXPECT_EQ(station->mode, StationMode::IN);
    EXPECT_FALSE(PendingFor(7));
    EXPECT_TRUE(PendingFor(8));
}

TEST_F(StationEvents, MemberThatLeftOrIsGoneOnlyDropsItsUpdates)
{
    StationUpdateEvent update(7, GameTime(0));
    ship->SetParentID(0);   // left the group since
    station->mode = StationMode::STEERING;
    PostPending();
    EXPECT_FALSE(update.HandleEvent());
    EXPECT_EQ(station->mode, StationMode::STEERING);
    EXPECT_FALSE(PendingFor(7));
    EXPECT_TRUE(PendingFor(8));

    StationUpdateEvent lost(8, GameTime(0));   // no unit 8
    EXPECT_EQ(lost.GetGroupID(), 0);
    EXPECT_FALSE(lost.HandleEvent());
    EXPECT_FALSE(PendingFor(8));
}

TEST_F(StationEvents, GroupGoneOrMemberRemovedLaterOnlyDropsTheUpdates)
{
    // The member still names its group, but the group is out of play.
    StationUpdateEvent orphan(7, GameTime(0));
    units.Remove(group);
    delete group;
    group = nullptr;
    PostPending();
    EXPECT_FALSE(orphan.HandleEvent());
    EXPECT_FALSE(PendingFor(7));
    EXPECT_TRUE(PendingFor(8));
    EXPECT_EQ(ship->GetParentID(), GROUP_ID);

    // The member leaves play after the event was made.
    StationUpdateEvent late(7, GameTime(0));
    EXPECT_EQ(late.GetGroupID(), GROUP_ID);
    units.Remove(ship);
    delete ship;
    ship = nullptr;
    PostPending();
    EXPECT_FALSE(late.HandleEvent());
    EXPECT_FALSE(PendingFor(7));
    EXPECT_TRUE(PendingFor(8));
}

TEST_F(StationEvents, SavedFormIsNineBytesAndACopyKeepsEveryField)
{
    StationUpdateEvent update(7, GameTime(0x11223344));
    std::ostringstream out;
    update.Save(out);
    const std::string bytes = out.str();
    EXPECT_EQ(bytes, Bytes({0x3C, 0x64, 0x00, 0x07, 0x00, 0x44, 0x33, 0x22, 0x11}));

    StationUpdateEvent loaded;
    std::istringstream in(bytes.substr(1));
    ASSERT_TRUE(loaded.Load(in));
    std::unique_ptr<Event> copy(loaded.Clone());
    ASSERT_NE(copy, nullptr);
    const auto* copied = static_cast<const StationUpdateEvent*>(copy.get());
    for (const StationUpdateEvent* e : {static_cast<const StationUpdateEvent*>(&loaded), copied}) {
        EXPECT_EQ(e->GetGroupID(), GROUP_ID);
        EXPECT_EQ(e->GetSubject(), 7);
        EXPECT_EQ(e->GetTime(), GameTime(0x11223344));
    }
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        StationUpdateEvent damaged;
        std::istringstream part(bytes.substr(1, cut - 1));
        EXPECT_FALSE(damaged.Load(part)) << cut;
        EXPECT_EQ(damaged.GetSubject(), 0) << cut;
    }
}

} // namespace
