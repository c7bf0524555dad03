// LaunchOrdersTest.cpp: preparing and launching the aircraft of a launch
// list.
#include <gtest/gtest.h>

#include "engagement/LaunchOrders.h"
#include "units/StationTestSupport.h"
#include "units/UnitsCalls.h"

namespace {

using stationtest::Carrier;

// Runs LaunchAircraft and PrepareLaunch against one carrier whose aircraft records each test fills
// in. A launch list names a record, a number of aircraft and a loadout; the outcome is read from
// the launch events queued and from the carrier's records. Queued events stay in the queue when
// looked at, so counts within a test add up.
class LaunchOrdersTest : public stationtest::StationWorld {
protected:
    static constexpr uint16_t CARRIER_ID = 20;

    LaunchOrdersTest()
    {
        UnitsCalls calls = UnitsCallsSeam().Get();
        // The cast is unchecked, so an event reaching this call must be a TestEvent; its value is
        // taken as the record key.
        calls.getReadyRecordID = [](const Event& e) { return static_cast<const unittest::TestEvent&>(e).Value(); };
        UnitsCallsSeam().Set(calls);
        carrier = new Carrier();
        carrier->SetKey(CARRIER_ID);
        carrier->SetPosition(Home());
        units.Insert(carrier);
    }

    PlaneRec* AddRecord(uint16_t key, uint8_t count, uint16_t loadout, uint32_t flags = PlaneRec::READY_FLAGS)
    {
        auto* r = new PlaneRec(key);
        r->unitID = CARRIER_ID;
        r->count = count;
        r->loadoutID = loadout;
        r->flags = flags;
        carrier->records.Insert(r);
        return r;
    }

    // The tests hand the list to LaunchAircraft and keep no pointer to it, while the caller of
    // PrepareLaunch keeps the list and deletes it.
    static LaunchList* ListOf(uint16_t record, uint8_t wanted, uint16_t loadout, uint8_t launch)
    {
        auto* list = new LaunchList;
        auto* entry = new LaunchEntry(1);
        entry->unitId = CARRIER_ID;
        entry->planeRecId = record;
        entry->aircraftWanted = wanted;
        // The wanted loadout travels in readyState, and is compared with or becomes the record's
        // loadoutID.
        entry->readyState = loadout;
        entry->launchFlag = launch;
        list->Insert(entry);
        return list;
    }

    Carrier* carrier = nullptr;
};

TEST_F(LaunchOrdersTest, FewerThanTheRecordHoldsAreSplitOffBeforeTheLaunch)
{
    // Two of four are wanted: record 3 keeps two, a new record 4 takes the other two, and the
    // event names 4.
    AddRecord(3, 4, 5);
    LaunchAircraft(ListOf(3, 2, 5, 1), nullptr);
    const auto launches = world.Queued(EventCode::LAUNCH_AIRCRAFT);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0]->GetSubject(), CARRIER_ID);
    EXPECT_EQ(launches[0]->Value(), 4);   // the split-off record
    EXPECT_EQ(carrier->records.Find(3)->count, 2);
    EXPECT_EQ(carrier->records.Find(4)->count, 2);
}

TEST_F(LaunchOrdersTest, AllOfTheRecordLaunchWholeAndUnflaggedEntriesOnlyPrepare)
{
    AddRecord(3, 4, 5);
    LaunchAircraft(ListOf(3, 4, 5, 1), nullptr);
    ASSERT_EQ(world.Queued(EventCode::LAUNCH_AIRCRAFT).size(), 1u);
    EXPECT_EQ(world.Queued(EventCode::LAUNCH_AIRCRAFT)[0]->Value(), 3);
    EXPECT_EQ(carrier->records.First()->GetNext(), nullptr);

    // The launch event from the first half is still queued, so a count staying at 1 means this
    // entry, the null list and the missing record added none.
    AddRecord(6, 2, 0);
    LaunchAircraft(ListOf(6, 2, 8, 0), nullptr);   // not flagged: armed, not launched
    EXPECT_EQ(world.Queued(EventCode::LAUNCH_AIRCRAFT).size(), 1u);
    EXPECT_EQ(carrier->records.Find(6)->loadoutID, 8);
    LaunchAircraft(nullptr, nullptr);
    LaunchAircraft(ListOf(77, 1, 0, 1), nullptr);   // a missing record is skipped
    EXPECT_EQ(world.Queued(EventCode::LAUNCH_AIRCRAFT).size(), 1u);
}

TEST_F(LaunchOrdersTest, AStationGoesToTheRecordOnlyWhenTheHolderIsAttached)
{
    // One station serves both cases and is deleted by the test at the end, so ownership stays with
    // the caller of LaunchAircraft.
    StationRecord* station = StationRecord::CreateStation(StationKind::SONOBUOY);
    const struct {
        uint16_t attachedTo;
        bool gotStation;
    } cases[] = {{0, false}, {GROUP_ID, true}};
    for (const auto& c : cases) {
        carrier->records.DeleteAll();
        carrier->attachedID = c.attachedTo;
        AddRecord(3, 2, 5);
        LaunchAircraft(ListOf(3, 2, 5, 1), station);
        const PlaneRec* record = carrier->records.Find(3);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->GetStation() != nullptr, c.gotStation) << c.attachedTo;
        if (c.gotStation) {
            EXPECT_EQ(record->GetStation()->kind, StationKind::SONOBUOY);
        }
    }
    delete station;
}

TEST_F(LaunchOrdersTest, AnIdleRecordInTheWantedStateIsMarkedReady)
{
    world.arena.SetGameTime(GameTime(5000));
    const struct {
        uint32_t stateTime;
        bool pendingArming;
        bool ready;
    } cases[] = {{3199, false, true}, {3200, false, false}, {0xFFFFFF00u, false, false}, {0, true, false}};
    // At time 5000, state time 3199 is 1801 old and passes, while 3200 is exactly 1800 old and
    // does not. 0xFFFFFF00 lies in the future; an unsigned difference would wrap to 5256 and
    // wrongly pass. The last record is old enough but held back by its queued event.
    for (const auto& c : cases) {
        carrier->records.DeleteAll();
        PlaneRec* record = AddRecord(3, 2, 5, 0x20);
        record->stateTime = c.stateTime;
        // Value 3 is the record's key, found through the call set in the constructor. The loop
        // never clears the queue, so this case has to stay last.
        if (c.pendingArming)
            gam2arena::PostEvent(new unittest::TestEvent(EventCode::UNIT_READY, CARRIER_ID, 3));
        LaunchList* list = ListOf(3, 2, 5, 0);
        PrepareLaunch(list);
        delete list;
        EXPECT_EQ(record->HasFlags(PlaneRec::READY_FLAGS), c.ready) << c.stateTime;
    }
}

}  // namespace
