// VictoryBridgeTest.cpp: the victory bridge's unit functions and its answers
// behind the model's seams: the altitude bands at their edges, the clock
// record, a side's reference point, a carrier's cancelled launches (its
// launch events, the planes about to enter play returned to their record and
// one unit-ready event), a group's members cancelled in turn, one record's
// launch events removed, and the evaluation text reaching the window's pane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapWorld.h"
#include "bridge/BridgeFills.h"
#include "bridge/Notice.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "bridge/unit2gam.h"
#include "core/EventQueue.h"
#include "missions/MissionAircraftCalls.h"
#include "missions/SideUnitCalls.h"
#include "missions/unit2gam.h"
#include "simulation/AircraftEvents.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/ReloadEvents.h"
#include "support/WindowSession.h"
#include "support/NoticeTaker.h"
#include "units/PlaneRec.h"
#include "units/ReferencePoint.h"
#include "units/StationRecord.h"

namespace {

using namespace mapworld;

constexpr uint16_t CARRIER = 20;
constexpr uint16_t OTHER_CARRIER = 21;

// A ship holding aircraft records.
class Carrier : public KindUnit {
public:
    Carrier() : KindUnit('S') {}
    PlaneRecList* GetPlaneRecList() override { return &records_; }
    PlaneRec& AddRecord(uint16_t key, uint8_t count)
    {
        auto* record = new PlaneRec(key);
        record->unitID = GetID();
        record->count = count;
        record->loadoutID = 7;
        record->flags = PlaneRec::READY_FLAGS;
        record->stateTime = 600;
        records_.Insert(record);
        return *record;
    }

private:
    PlaneRecList records_;
};

class VictoryBridge : public MapWorld {
protected:
    VictoryBridge() { InstallVictoryBridgeCalls(); }
    ~VictoryBridge() override { UninstallVictoryBridgeCalls(); }

    Carrier& AddCarrier(uint16_t id) { return AddUnit(new Carrier, id, PLAYER, 0, 0, true); }

    void QueueNewUnit(char letter, uint16_t holder, uint16_t record)
    {
        arena->Queue().Add(new NewUnitEvent("F-1", letter, PLAYER, 3, 0, nullptr, holder, record, 0, 0));
    }
    void QueueLaunch(uint16_t holder, uint16_t record)
    {
        arena->Queue().Add(new LaunchAircraftEvent(holder, record, nullptr));
    }

    // The queued events of a type, as (subject, record) pairs.
    std::vector<std::pair<uint16_t, uint16_t>> Queued(uint8_t typeCode) const
    {
        std::vector<std::pair<uint16_t, uint16_t>> found;
        for (Event* e = arena->Queue().FindNextOfType(nullptr, typeCode); e != nullptr;
             e = arena->Queue().FindNextOfType(e, typeCode)) {
            if (const auto* n = dynamic_cast<const NewUnitEvent*>(e))
                found.emplace_back(n->firstID, n->secondID);
            else if (const auto* l = dynamic_cast<const LaunchAircraftEvent*>(e))
                found.emplace_back(l->GetSubject(), l->GetRecordKey());
            else if (const auto* r = dynamic_cast<const UnitReadyEvent*>(e))
                found.emplace_back(r->GetSubject(), r->GetRecordKey());
        }
        return found;
    }
    using Pairs = std::vector<std::pair<uint16_t, uint16_t>>;
};

TEST(AltitudeBand, EachBandFromItsLowerEdge)
{
    const struct {
        int16_t altitude;
        uint8_t band;
    } cases[] = {
        {INT16_MIN, 1}, {-31, 1}, {-30, 2}, {0, 2}, {150, 2}, {151, 4}, {235, 4},
        {236, 8}, {284, 8}, {285, 16}, {INT16_MAX, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unit2gam::AltitudeBandOf(c.altitude), c.band) << c.altitude;
    // Without an Arena there is no unit.
    EXPECT_EQ(unit2gam::GetAltitudeBand(1), 0);
}

TEST_F(VictoryBridge, AUnitsBandIsThatOfItsAltitude)
{
    KindUnit& plane = AddShip(5, PLAYER, 0, 0, true);
    plane.SetAltitude(236);
    EXPECT_EQ(unit2gam::GetAltitudeBand(5), 8);
    plane.SetAltitude(-31);
    EXPECT_EQ(unit2gam::GetAltitudeBand(5), 1);
    EXPECT_EQ(unit2gam::GetAltitudeBand(6), 0);   // no such unit
}

TEST_F(VictoryBridge, TheClockRecordIsTheGameClocksWithCompressionZero)
{
    arena->SetTimeCompression(4);
    GameClockRecord expected;
    ASSERT_TRUE(gam2arena::GetGameDateTime(expected));
    GameClockRecord record;
    record.compression = 9;
    EXPECT_EQ(&unit2gam::GetGameClockRecord(record), &record);
    EXPECT_EQ(record.compression, 0);
    EXPECT_EQ(record.year, expected.year);
    EXPECT_EQ(record.month, expected.month);
    EXPECT_EQ(record.day, expected.day);
    EXPECT_EQ(record.hour, expected.hour);
    EXPECT_EQ(record.minute, expected.minute);
    EXPECT_EQ(record.second, expected.second);
    EXPECT_GE(record.month, 1);

    arena.reset();
    unit2gam::GetGameClockRecord(record);
    EXPECT_EQ(record.year, 0);
    EXPECT_EQ(record.month, 0);
    EXPECT_EQ(record.day, 0);
    EXPECT_EQ(record.second, 0);
}

TEST_F(VictoryBridge, ASidesReferencePointByIdThePlayersForSideZero)
{
    const uint16_t own = player->AddPoint(LatLonPoint(100, 200));
    const uint16_t theirs = enemy->AddPoint(LatLonPoint(300, 400));
    ASSERT_NE(own, 0);
    ReferencePoint* const found = unit2gam::FindSideRecord(own, 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, player->FindReferencePoint(own));
    EXPECT_EQ(unit2gam::FindSideRecord(theirs, ENEMY), enemy->FindReferencePoint(theirs));
    EXPECT_EQ(unit2gam::FindSideRecord(999, PLAYER), nullptr);
    EXPECT_EQ(unit2gam::FindSideRecord(own, 9), nullptr);   // no such side
}

TEST_F(VictoryBridge, CancelledLaunchesReturnTheirPlanesAndReadyTheRecordOnce)
{
    Carrier& carrier = AddCarrier(CARRIER);
    PlaneRec& assigned = carrier.AddRecord(1, 2);
    PlaneRec& launching = carrier.AddRecord(2, 3);
    AddCarrier(OTHER_CARRIER).AddRecord(2, 1);
    QueueLaunch(CARRIER, 1);
    QueueLaunch(OTHER_CARRIER, 2);
    QueueNewUnit(NewUnitEvent::PLANE_LETTER, CARRIER, 2);
    QueueNewUnit(NewUnitEvent::AIR_GROUP_LETTER, CARRIER, 2);
    QueueNewUnit(NewUnitEvent::PLANE_LETTER, CARRIER, 2);
    QueueNewUnit(NewUnitEvent::PLANE_LETTER, OTHER_CARRIER, 2);   // another holder's
    QueueNewUnit(NewUnitEvent::WEAPON_LETTER, CARRIER, 2);        // a weapon, not a launch
    ASSERT_EQ(assigned.onStation, 1);   // the launch took it

    unit2gam::CancelAircraftLaunches(CARRIER);

    // The assigned record: launch gone, free again, its time cleared, no
    // plane of it was on the way.
    EXPECT_EQ(Queued(EventCode::LAUNCH_AIRCRAFT), (Pairs{{OTHER_CARRIER, 2}}));
    EXPECT_EQ(assigned.onStation, 0);
    EXPECT_EQ(assigned.stateTime, 0u);
    EXPECT_EQ(assigned.count, 2);
    EXPECT_EQ(assigned.GetFlags(PlaneRec::READY_FLAGS), PlaneRec::READY_FLAGS);

    // The three planes about to enter play are back, the record readies
    // again: one unit-ready event for it alone.
    EXPECT_EQ(Queued(EventCode::NEW_UNIT), (Pairs{{OTHER_CARRIER, 2}, {CARRIER, 2}}));
    EXPECT_EQ(launching.count, 6);
    EXPECT_EQ(launching.GetFlags(PlaneRec::READY_FLAGS), 0u);
    EXPECT_EQ(Queued(EventCode::UNIT_READY), (Pairs{{CARRIER, 2}}));
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(VictoryBridge, AGroupCancelsTheLaunchesOfEachMember)
{
    AddCarrier(CARRIER).AddRecord(1, 1);
    AddCarrier(OTHER_CARRIER).AddRecord(4, 1);
    auto* group = new Group;
    group->SetKey(30);
    group->SetSideID(PLAYER);
    arena->GetUnitList().Insert(group);
    group->AddMember(CARRIER, nullptr);
    group->AddMember(OTHER_CARRIER, nullptr);
    QueueNewUnit(NewUnitEvent::PLANE_LETTER, CARRIER, 1);
    QueueNewUnit(NewUnitEvent::PLANE_LETTER, OTHER_CARRIER, 4);

    unit2gam::CancelAircraftLaunches(30);
    EXPECT_TRUE(Queued(EventCode::NEW_UNIT).empty());
    EXPECT_EQ(Queued(EventCode::UNIT_READY), (Pairs{{CARRIER, 1}, {OTHER_CARRIER, 4}}));

    // Nothing for a unit that is not there, or holds no aircraft.
    unit2gam::CancelAircraftLaunches(99);
    AddShip(40, PLAYER, 0, 0, true);
    unit2gam::CancelAircraftLaunches(40);
    EXPECT_EQ(Queued(EventCode::UNIT_READY).size(), 2u);
}

TEST_F(VictoryBridge, RemovingMissionEventsTakesOneRecordsLaunches)
{
    Carrier& carrier = AddCarrier(CARRIER);
    PlaneRec& record = carrier.AddRecord(1, 2);
    carrier.AddRecord(2, 2);
    QueueLaunch(CARRIER, 1);
    QueueLaunch(CARRIER, 2);
    QueueLaunch(OTHER_CARRIER, 1);
    ASSERT_EQ(record.onStation, 1);   // the launch took it

    unit2gam::RemoveMissionEvents(CARRIER, 1);
    EXPECT_EQ(record.onStation, 0);
    EXPECT_EQ(Queued(EventCode::LAUNCH_AIRCRAFT), (Pairs{{CARRIER, 2}, {OTHER_CARRIER, 1}}));
    // A holder that is not there still loses its queued launches.
    unit2gam::RemoveMissionEvents(OTHER_CARRIER, 1);
    EXPECT_EQ(Queued(EventCode::LAUNCH_AIRCRAFT), (Pairs{{CARRIER, 2}}));
}

TEST_F(VictoryBridge, RemovingMissionEventsFreesOnlyARecordItsLaunchHadTaken)
{
    Carrier& carrier = AddCarrier(CARRIER);
    PlaneRec& free = carrier.AddRecord(1, 2);
    PlaneRec& taken = carrier.AddRecord(2, 2);
    StationRecord patrol;
    patrol.kind = StationKind::KEEP;
    free.SetStation(&patrol);
    taken.SetStation(&patrol);
    QueueLaunch(CARRIER, 2);
    ASSERT_EQ(taken.onStation, 1);

    // A free record keeps the station it was given.
    unit2gam::RemoveMissionEvents(CARRIER, 1);
    EXPECT_NE(free.GetStation(), nullptr);
    EXPECT_EQ(free.GetFlags(PlaneRec::ON_STATION), 0u);
    // A record its launch had taken is free again, its station gone with it.
    unit2gam::RemoveMissionEvents(CARRIER, 2);
    EXPECT_EQ(taken.onStation, 0);
    EXPECT_EQ(taken.GetFlags(PlaneRec::ON_STATION), 0u);
    EXPECT_EQ(taken.GetStation(), nullptr);
    EXPECT_TRUE(Queued(EventCode::LAUNCH_AIRCRAFT).empty());
}

std::vector<std::string>& PaneTexts()
{
    static std::vector<std::string> texts;
    return texts;
}

TEST_F(VictoryBridge, TheEvaluationTextReachesTheWindowsPane)
{
    // Without a desktop nothing is shown and nothing fails.
    unit2gam::ShowEvaluation(9, 0);

    PaneTexts().clear();
    WindowSession session;
    session.desktop.Add(new NoticeTaker(NoticeCode::EVALUATION_TEXT, [](const UI_MESSAGE& notice) {
        PaneTexts().emplace_back(static_cast<const char*>(notice.pointer));
    }));
    unit2gam::ShowEvaluation(9, 0);   // no such side: no manager
    ASSERT_EQ(PaneTexts().size(), 1u);
    EXPECT_EQ(PaneTexts()[0], "There is no Victory Manager, probably because there is no side.\n");
    unit2gam::ShowVictoryStatus(9);   // shows nothing without a manager
    EXPECT_EQ(PaneTexts().size(), 1u);
}

}  // namespace
