// PlaneRecTest.cpp: aircraft records: taking, merging and losing aircraft,
// the queries on the aircraft type, arriving aircraft, the saved form and
// arming with the aircraft logistics setting on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "StationTestSupport.h"
#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/PlaneAnnex.h"
#include "annex/SensorAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "core/ConfigurationFileIO.h"
#include "core/IDRecord.h"
#include "support/TempTree.h"
#include "units/AircraftLogistics.h"
#include "units/UnitsCalls.h"

namespace {

using stationtest::Carrier;

// A readiness event that carries its record key.
class ReadyEvent : public unittest::TestEvent {
public:
    // The unit becomes the event's subject and the loadout its value; the record key has no place
    // in the base event and is kept here.
    ReadyEvent(uint16_t unit, uint16_t record, uint16_t loadout)
        : TestEvent(EventCode::UNIT_READY, unit, loadout), recordID(record) {}
    // The copy takes the record key along, so a split can clone a pending arming and then point
    // the clone at the new record.
    Event* Clone() const override { return new ReadyEvent(GetSubject(), recordID, Value()); }
    uint16_t recordID;
};

// A log of what the records report to missions and sides. The replaced calls capture nothing, so
// they reach the running test's log through the static pointer.
struct Told {
    // Returns a reference, so the fixture sets and clears the pointer by assigning to the call.
    static Told*& Active() { static Told* active = nullptr; return active; }
    std::vector<std::string> lines;
    uint16_t sideMission = 0;   // what the side answers to AddPlaneRecID
    // Does nothing while no log is active.
    static void Note(const std::string& line) { if (Active()) Active()->lines.push_back(line); }
};

// Line("gone", {7, 20, 1}) gives "gone 7 20 1". Expected lines are built by the same function, so
// tests compare whole strings.
std::string Line(const char* what, std::initializer_list<uint32_t> values)
{
    std::string s = what;
    for (uint32_t v : values)
        s += " " + std::to_string(v);
    return s;
}

// One aircraft type, one carrier and a log of the outgoing calls. The calls are replaced through
// the UnitsCalls seam in two layers, events first, then the notices.
class PlaneRecTest : public stationtest::StationWorld {
protected:
    static constexpr uint16_t CARRIER_ID = 20;
    static constexpr uint16_t TYPE_ID = 11;

    PlaneRecTest()
    {
        Annex::Tables().Create();
        // The tables own the type; the pointer is kept so that tests can change its flags and
        // figures in place.
        type = new PlaneAnnex(TYPE_ID);
        type->usableRange = 200;
        Annex::Tables().Planes()->Insert(type);
        UnitsCalls events = UnitsCallsSeam().Get();
        events.makeUnitReadyEvent = [](uint16_t record, uint16_t loadout, uint16_t unit, uint16_t) -> Event* {
            return new ReadyEvent(unit, record, loadout);
        };
        // The cast is unchecked, so each event given to these two functions must have been made as
        // a ReadyEvent.
        events.getReadyRecordID = [](const Event& e) { return static_cast<const ReadyEvent&>(e).recordID; };
        events.setReadyRecordID = [](Event& e, uint16_t key) { static_cast<ReadyEvent&>(e).recordID = key; };
        previousEvents.emplace(UnitsCallsSeam(), events);
        // Read again after the first override is in place, so this copy already holds the event
        // functions. Taken earlier, it would undo them when installed.
        UnitsCalls calls = UnitsCallsSeam().Get();
        calls.tellMission = [](uint16_t m, uint16_t u, uint16_t k, uint32_t f) { Told::Note(Line("flags", {m, u, k, f})); };
        calls.tellPlaneRecSplit = [](uint16_t m, uint16_t u, uint16_t o, uint16_t n, uint8_t c) {
            Told::Note(Line("split", {m, u, o, n, c}));
        };
        calls.askMission = [](uint16_t m, uint16_t u, uint16_t k, uint16_t g) { Told::Note(Line("merge", {m, u, k, g})); };
        calls.missionTest = [](uint16_t m, uint16_t u, uint16_t k) { Told::Note(Line("gone", {m, u, k})); return true; };
        calls.tellLoadoutChanged = [](uint16_t m, uint16_t u, uint16_t k, uint16_t l) {
            Told::Note(Line("loadout", {m, u, k, l}));
        };
        calls.sideExists = [](uint16_t) { return true; };
        // Answers with the mission the test chose. It reads the active log without a null check,
        // so the log must be set while records are added.
        calls.addPlaneRecID = [](uint16_t, uint16_t u, uint16_t k, uint16_t m, uint16_t s) -> uint16_t {
            Told::Note(Line("side", {u, k, m, s}));
            return Told::Active()->sideMission;
        };
        calls.checkVictoryConditions2 = [](uint16_t, uint16_t t, uint8_t c, uint16_t n) { Told::Note(Line("lost", {t, c, n})); };
        previousCalls.emplace(UnitsCallsSeam(), calls);
        // Set before the carrier exists, so that no call finds the log missing.
        Told::Active() = &told;
        carrier = new Carrier();
        carrier->SetKey(CARRIER_ID);
        carrier->SetPosition(Home());
        // The unit list takes over the carrier and deletes it in DeleteAll.
        units.Insert(carrier);
    }
    ~PlaneRecTest() override
    {
        units.DeleteAll();   // records tell their end while the calls are installed
        Told::Active() = nullptr;
        // The overrides go in the reverse order of their installation, so each puts back the calls
        // it found.
        previousCalls.reset();
        previousEvents.reset();
        Annex::Tables().Delete();
    }

    // The list owns the record; the pointer is good until the record is deleted or merged away.
    // Records start ready and on mission 7, the number that opens most of the expected log lines.
    PlaneRec* AddRecord(PlaneRecList& list, uint16_t key, uint8_t count, uint16_t holder = CARRIER_ID)
    {
        auto* r = new PlaneRec(key);
        r->planeAnnexID = TYPE_ID;
        r->unitID = holder;
        r->count = count;
        r->missionID = 7;
        r->flags = PlaneRec::READY_FLAGS;
        list.Insert(r);
        return r;
    }

    // A point due north of home at whole nautical miles (truncated).
    static LatLonPoint NorthAt(int32_t nm)
    {
        LatLonPoint p = Home();
        // A nautical mile is 4096 units here. The half mile added keeps a truncated distance on
        // the wanted number: 100 gives 411648 units, or 100.5 miles, which cuts down to 100.
        p.lat += nm * 4096 + 2048;
        return p;
    }

    // Collects the waiting events in queue order. The pointers belong to the queue, and the cast
    // relies on the replaced factory making each UNIT_READY event a ReadyEvent.
    std::vector<ReadyEvent*> ReadyEvents()
    {
        std::vector<ReadyEvent*> found;
        for (Event* e = world.arena.Queue().First(); e != nullptr; e = e->GetNext())
            if (e->TypeCode() == EventCode::UNIT_READY)
                found.push_back(static_cast<ReadyEvent*>(e));
        return found;
    }

    Told told;
    PlaneAnnex* type = nullptr;
    Carrier* carrier = nullptr;

private:
    // Optional, so that the constructor can install them in its body and the destructor can remove
    // them at a chosen moment.
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
    std::optional<Seam<UnitsCalls>::Override> previousCalls;
};

TEST_F(PlaneRecTest, TakingTwoOfFourSplitsAndCopiesThePendingArming)
{
    PlaneRec* record = AddRecord(carrier->records, 3, 4);
    record->stateTime = 500;
    record->readyTime = 900;
    // The arming still pending for record 3, which the split has to copy for the aircraft taken
    // out.
    gam2arena::PostEvent(new ReadyEvent(CARRIER_ID, 3, 0));
    Waypoint request;
    request.planeRecID = 3;
    request.count = 2;
    // The request works both ways: it names the record to take from and comes back naming the
    // record that holds the aircraft taken.
    ASSERT_TRUE(carrier->records.TakePlanes(request, 1));
    EXPECT_NE(request.planeRecID, 3);
    EXPECT_EQ(request.aircraftType, TYPE_ID);
    const PlaneRec* taken = carrier->records.Find(request.planeRecID);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->count, 2);
    EXPECT_EQ(record->count, 2);
    // The state time is copied to the new record but the ready time of 900 is not.
    EXPECT_EQ(taken->stateTime, 500u);
    EXPECT_EQ(taken->readyTime, 0u);
    EXPECT_EQ(taken->missionID, 7);
    const auto ready = ReadyEvents();
    ASSERT_EQ(ready.size(), 2u);   // the first stays; its copy names the new record
    // The sum checks both keys without depending on which event stands first in the queue.
    EXPECT_EQ(ready[0]->recordID + ready[1]->recordID, 3 + request.planeRecID);
    // The line reads mission, unit, old record, new record, aircraft moved.
    EXPECT_NE(std::find(told.lines.begin(), told.lines.end(),
                        Line("split", {7, CARRIER_ID, 3, request.planeRecID, 2})),
              told.lines.end());
}

TEST_F(PlaneRecTest, TakingAllOrMoreMovesNoAircraftAndAMissingRecordAnswersFalse)
{
    // 4 is the whole record, 9 more than it holds. Both succeed on the record itself, without a
    // split.
    for (uint8_t wanted : {4, 9}) {
        // Frees key 3 for the next round.
        carrier->records.DeleteAll();
        AddRecord(carrier->records, 3, 4);
        Waypoint request;
        request.planeRecID = 3;
        request.count = wanted;
        ASSERT_TRUE(carrier->records.TakePlanes(request, 1));
        EXPECT_EQ(request.planeRecID, 3);
        EXPECT_EQ(carrier->records.First()->count, 4);
        EXPECT_EQ(carrier->records.First()->GetNext(), nullptr);
    }
    Waypoint missing;
    missing.planeRecID = 44;
    EXPECT_FALSE(carrier->records.TakePlanes(missing, 1));
    // The request's key is cleared, so the caller is not left with one that names nothing.
    EXPECT_EQ(missing.planeRecID, 0);
}

TEST_F(PlaneRecTest, TakingForAnotherLoadoutArmsTheRecord)
{
    AddRecord(carrier->records, 3, 2);
    Waypoint request;
    request.planeRecID = 3;
    request.count = 2;
    // A loadout other than the one carried, so the taking also starts an arming.
    request.loadout = 5;
    ASSERT_TRUE(carrier->records.TakePlanes(request, 1));
    EXPECT_EQ(carrier->records.Find(3)->loadoutID, 5);
    const auto ready = ReadyEvents();
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0]->recordID, 3);
    EXPECT_EQ(ready[0]->Value(), 5);
}

TEST_F(PlaneRecTest, MergingKeepsTheLatestArmedAndSumsTheCounts)
{
    // The state times are out of key order, so record 2 has to win by its time of 30 and not by
    // its place in the list.
    AddRecord(carrier->records, 1, 2)->stateTime = 10;
    AddRecord(carrier->records, 2, 3)->stateTime = 30;
    AddRecord(carrier->records, 3, 4)->stateTime = 20;
    IDList named;
    // Key 9 names no record and is passed over.
    for (uint16_t key : {1, 2, 3, 9})
        named.Insert(new IDNode(key));
    // The answer is the key of the record that remains.
    EXPECT_EQ(carrier->records.MergeRecords(named), 2);
    ASSERT_NE(carrier->records.Find(2), nullptr);
    // 2 + 3 + 4 aircraft.
    EXPECT_EQ(carrier->records.Find(2)->count, 9);
    EXPECT_EQ(carrier->records.Find(1), nullptr);
    EXPECT_EQ(carrier->records.Find(3), nullptr);
    // The kept record comes before the merged one in the line.
    EXPECT_NE(std::find(told.lines.begin(), told.lines.end(), Line("merge", {7, CARRIER_ID, 2, 1})), told.lines.end());
    EXPECT_NE(std::find(told.lines.begin(), told.lines.end(), Line("gone", {7, CARRIER_ID, 3})), told.lines.end());

    IDList none;
    none.Insert(new IDNode(50));
    // 0 stands for no record found among those named.
    EXPECT_EQ(carrier->records.MergeRecords(none), 0);
}

TEST_F(PlaneRecTest, MergingStopsAt255AndKeepsTheRestInItsRecord)
{
    // Record 1 is the later armed and is kept. It has room for 55 of the other's 100, so 45 stay
    // behind in record 2.
    AddRecord(carrier->records, 1, 200)->stateTime = 10;
    AddRecord(carrier->records, 2, 100)->stateTime = 5;
    IDList named;
    named.Insert(new IDNode(1));
    named.Insert(new IDNode(2));
    EXPECT_EQ(carrier->records.MergeRecords(named), 1);
    EXPECT_EQ(carrier->records.Find(1)->count, 255);
    ASSERT_NE(carrier->records.Find(2), nullptr);
    EXPECT_EQ(carrier->records.Find(2)->count, 45);
    // A merge that stops halfway must not cost the kept record its readiness.
    EXPECT_TRUE(carrier->records.Find(1)->HasFlags(PlaneRec::READY_FLAGS));
}

TEST_F(PlaneRecTest, DamageSplitsOffTheHitAircraftEvenForAGroup)
{
    PlaneRec* record = AddRecord(group->planeRecs, 1, 4, GROUP_ID);
    record->loadoutID = 6;
    // One of four is hit: the record keeps three, and the hit one moves to a new record with the
    // next key, 2.
    record->DamagePlanes(1);
    EXPECT_EQ(record->count, 3);
    const PlaneRec* hit = group->planeRecs.Find(2);
    ASSERT_NE(hit, nullptr);   // kept in the group's own list, not lost
    EXPECT_EQ(hit->count, 1);
    // The damaged aircraft are not ready, though they keep their loadout.
    EXPECT_EQ(hit->flags, 0u);
    EXPECT_EQ(hit->loadoutID, 6);
    EXPECT_EQ(hit->unitID, GROUP_ID);
}

TEST_F(PlaneRecTest, DamageToEveryAircraftIsSparedOnceBy0x100)
{
    PlaneRec* record = AddRecord(carrier->records, 1, 2);
    // Asking for 5 of 2 aircraft counts as 2, so the whole record is hit and there is nothing to
    // split off.
    record->DamagePlanes(5);   // limited to the count; 0x100 is set
    ASSERT_EQ(carrier->records.Find(1), record);
    EXPECT_EQ(record->count, 2);
    EXPECT_EQ(record->flags, PlaneRec::READY_FLAGS & ~PlaneRec::HARDENED);
    // Leaves just the lines of the second hit, so the exact comparison below also fixes their
    // order: the loss first, then the end of the record.
    told.lines.clear();
    record->DamagePlanes(2);   // now lost
    EXPECT_EQ(carrier->records.Find(1), nullptr);
    EXPECT_EQ(told.lines, (std::vector<std::string>{Line("lost", {TYPE_ID, 0x50, 2}), Line("gone", {7, CARRIER_ID, 1})}));
}

TEST_F(PlaneRecTest, DestroyingTheLastAircraftOfAGroupRecordDeletesIt)
{
    PlaneRec* record = AddRecord(group->planeRecs, 1, 3, GROUP_ID);
    record->DestroyPlanes(1);
    EXPECT_EQ(record->count, 2);
    // Takes the last two, which deletes the record; the pointer must not be used after this line.
    record->DestroyPlanes(2);
    EXPECT_EQ(group->planeRecs.First(), nullptr);
    EXPECT_EQ(told.lines.back(), Line("gone", {7, GROUP_ID, 1}));
}

TEST_F(PlaneRecTest, SizeClassAndSizeFactorFollowTheTypeFlags)
{
    PlaneRec* record = AddRecord(carrier->records, 1, 1);
    // Class and factor are read from different bits of one word: 0x02008000 gives class 8 and
    // factor 3. With two class bits set the earlier one decides, so 0x800 with 0x80000 gives 1.
    // The factors 2, 3 and 4 need their bit alone: 0x0F000000 falls back to 8.
    const struct {
        uint32_t flags;
        uint16_t sizeClass;
        uint8_t factor;
    } cases[] = {
        {0x2000, 4, 8}, {0x4000, 4, 8}, {0x6000, 4, 8}, {0x800 | 0x80000, 1, 8}, {0x80000, 128, 8},
        {0x01000000, 0, 2}, {0x02008000, 8, 3}, {0x04000000, 0, 4}, {0x0F000000, 0, 8},
    };
    for (const auto& c : cases) {
        type->aircraftFlags = c.flags;
        EXPECT_EQ(record->GetSizeClass(), c.sizeClass) << std::hex << c.flags;
        EXPECT_EQ(PlaneRec::SizeFactorOf(TYPE_ID), c.factor) << std::hex << c.flags;
    }
    record->planeAnnexID = 99;   // missing type
    EXPECT_EQ(record->GetSizeClass(), 0);
    // A missing type gives 0, not the 8 of a type without a matching bit.
    EXPECT_EQ(PlaneRec::SizeFactorOf(99), 0);
}

// A holder of aircraft whose runways and pads take aircraft up to `pads`,
// and with its catapults up to `launchers`; `facilities` false: it has no air
// facility list at all.
class Airstrip : public Carrier {
public:
    // Null stands for a holder without air facilities, which is different from one with an empty
    // list.
    AnnexEntryList* GetAirFacilityList() override { return facilities ? &facilityList : nullptr; }
    uint32_t GetMaxAircraftSize(bool first, bool second) const override
    {
        // Asked for the first alone it gives the pads, for the second alone the launchers, and 0
        // for both or neither.
        return first && !second ? pads : !first && second ? launchers : 0;
    }
    bool facilities = true;
    uint32_t pads = 0;
    uint32_t launchers = 0;
    AnnexEntryList facilityList;
};

// A type flies from a holder only when its launch list offers it (the
// runways and pads take the type's size, halved above 4) and the launch lets
// it go (runways, pads and catapults take its hangar size class): aircraft of
// an airfield's size kept on a helipad would never leave the ground.
TEST_F(PlaneRecTest, AircraftLaunchOnlyFromAHolderWhoseRunwaysTakeThem)
{
    // Flag 0x8000 is size class 8, above both limits of 4, while 0x2000 is class 4 and just fits.
    // The two rows with 0x10000 swap 8 and 16 and both fail, so one measure cannot make up for the
    // other. In the last row catapults for all do not help where the pads take none.
    const struct {
        const char* what;
        uint32_t pads, launchers;
        uint32_t typeFlags;
        bool launches;
    } cases[] = {
        {"small aircraft from a runway for all", 0x80, 0x80, 0x8000, true},
        {"medium helicopter from a helipad for large ones", 4, 4, 0x1000, true},
        {"large helicopter from a helipad just its size", 4, 4, 0x2000, true},
        {"small aircraft from a helipad", 4, 4, 0x8000, false},
        {"very large aircraft from a runway for medium ones", 32, 32, 0x40000, false},
        {"medium aircraft the catapults take but the deck does not", 8, 16, 0x10000, false},
        {"aircraft the deck takes but the launch measure does not", 16, 8, 0x10000, false},
        {"any aircraft from a holder taking none", 0, 0x80, 0x800, false},
    };
    Airstrip holder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        holder.pads = c.pads;
        holder.launchers = c.launchers;
        // The type is shared by all rows, so its flags are set anew for each.
        type->aircraftFlags = c.typeFlags;
        EXPECT_EQ(PlaneRec::CanLaunchFrom(holder, TYPE_ID), c.launches);
    }
    // A missing type, and a holder without air facilities, launch nothing.
    holder.pads = holder.launchers = 0x80;
    type->aircraftFlags = 0x8000;
    // A control: with this setup the launch works, so the two refusals after it come from the
    // missing type and the missing list.
    EXPECT_TRUE(PlaneRec::CanLaunchFrom(holder, TYPE_ID));
    EXPECT_FALSE(PlaneRec::CanLaunchFrom(holder, 99));
    holder.facilities = false;
    EXPECT_FALSE(PlaneRec::CanLaunchFrom(holder, TYPE_ID));
}

TEST_F(PlaneRecTest, ReachNeedsMoreThanAFifthOfTheFuelLeft)
{
    PlaneRec* record = AddRecord(carrier->records, 1, 1);
    // The band ceilings are read from the row of setting 1, here 100, 200, 300 and 400, while
    // speed and range below are set in the first cell of setting 0.
    for (int b = 0; b < 4; ++b)
        type->perfCeiling[4 + b] = static_cast<int16_t>(100 * (b + 1));
    type->perfSpeed[0] = 300;
    // 100 nm: 150 x 100 / 200 = 75 out, 50 x 100 / range back.
    const struct {
        uint16_t range;
        bool reach;
    } cases[] = {{1250, true} /* 79 used, 21 left */, {1000, false} /* 80 used */, {0, false}};
    // The way out is measured by the type's usable range of 200, the way back by the table. 50 x
    // 100 / 1250 is 4, which makes 79 with the 75 out; 50 x 100 / 1000 is 5, which makes 80 and
    // leaves exactly a fifth, not more.
    for (const auto& c : cases) {
        type->perfRange[0] = c.range;
        // Speed 250 fits under the 300 of setting 0 and altitude 50 under the ceiling of 100, so
        // entry 0 decides. A range of 0 there has to answer false without being divided by.
        EXPECT_EQ(record->CanReach(NorthAt(100), 250, 50), c.reach) << c.range;
    }
    type->perfRange[0] = 0;   // a zero row answers false one way too
    EXPECT_FALSE(record->CanReachOneWay(NorthAt(10), 250, 50));
    type->perfRange[0] = 2000;
    EXPECT_TRUE(record->CanReachOneWay(NorthAt(10), 250, 50));
    EXPECT_FALSE(record->CanReach(NorthAt(10), 250, 450));   // above every band
    EXPECT_FALSE(record->CanReach(NorthAt(10), 301, 50));    // faster than every setting
    record->loadoutID = 3;                                    // a loadout the type lacks
    // Everything else is as in the call that succeeded, so the refusal comes from the loadout.
    EXPECT_FALSE(record->CanReach(NorthAt(10), 250, 50));
}

TEST_F(PlaneRecTest, SpeedAndAltitudeLimitsReadTheTable)
{
    PlaneRec* record = AddRecord(carrier->records, 1, 1);
    const int16_t ceilings[] = {50, 200, 600, 900};
    for (int b = 0; b < 4; ++b) {
        // Entries 8 to 11 are the four bands of setting 2. Each speed differs by its band, so the
        // answer tells which band was chosen.
        type->perfCeiling[8 + b] = ceilings[b];
        type->perfSpeed[8 + b] = static_cast<uint16_t>(300 + b);
    }
    // 150 is above the first ceiling of 50 and below the second of 200, so band 1 answers with
    // 301.
    EXPECT_EQ(record->GetSpeedAtAltitude(2, 150), 301);
    EXPECT_EQ(record->GetSpeedAtAltitude(2, 700), 0);   // band 3 is not tried
    int16_t low = 0;
    int16_t high = 0;
    const struct {
        uint32_t flags;
        int16_t low;
    } floors[] = {{0x40, 2}, {0x20000000, 2}, {0x20, 4}, {0, 10}};
    // The floor depends on the type's flags: 2 for either of the first two bits, 4 for 0x20, and
    // 10 without any of them.
    for (const auto& f : floors) {
        type->aircraftFlags = f.flags;
        record->GetAltitudeLimits(2, low, high);
        EXPECT_EQ(low, f.low);
        // The upper limit does come from band 3, unlike the speed lookup.
        EXPECT_EQ(high, 900);
    }
    record->planeAnnexID = 99;
    record->GetAltitudeLimits(2, low, high);
    EXPECT_EQ(low, 0);
    // High below low makes an empty span, so no altitude fits a missing type.
    EXPECT_EQ(high, -1);
}

TEST_F(PlaneRecTest, CapabilitiesOfKind2ReportASonar)
{
    PlaneRec* record = AddRecord(carrier->records, 1, 1);
    EXPECT_EQ(record->GetCapabilities(3), 1u);
    // The kind sits in the low bits and further bits may be added to it; kind 2 answers 0 while
    // the type has no sonar.
    EXPECT_EQ(record->GetCapabilities(2 | 0x18), 0u);
    auto* sonar = new SensorAnnex(40);
    sonar->sensorType = SENSOR_TYPE_PASSIVE_VDS;
    Annex::Tables().Sensors()->Insert(sonar);
    // The type names the sensor by key alone, so its record has to be in the sensor table as well.
    type->sensorIDs.Insert(new IDRecord(40));
    EXPECT_EQ(record->GetCapabilities(2 | 0x1800), PlaneRec::CAN_DIP);
    record->planeAnnexID = 99;
    EXPECT_EQ(record->GetCapabilities(3), 0u);
}

TEST_F(PlaneRecTest, CapabilitiesOfKind2ReadTheLoadoutsWeapons)
{
    PlaneRec* record = AddRecord(carrier->records, 1, 1);
    auto* sonar = new SensorAnnex(40);
    sonar->sensorType = SENSOR_TYPE_ACTIVE_PASSIVE_SONAR;
    Annex::Tables().Sensors()->Insert(sonar);
    // Weapon 60 carries the sonar (a pod), 61 names it as a plain weapon
    // would not, 62 is a sonobuoy.
    const struct {
        // Weapon 61 names the same sonar as the pod but has another kind, so it shows that the
        // kind is tested and not just the sensor list.
        uint16_t id;
        uint32_t kind;
        bool sonar;
    } weapons[] = {{60, 0x80, true}, {61, 0x1, true}, {62, 0x100, false}};
    for (const auto& w : weapons) {
        auto* weapon = new WeaponAnnex(w.id);
        weapon->weaponKind = w.kind;
        if (w.sonar)
            weapon->sensors.Insert(new IDRecord(40));
        Annex::Tables().Weapons()->Insert(weapon);
        auto* rec = new WeaponRec(w.id);
        rec->weaponID = w.id;
        Annex::Tables().WeaponRecs()->Insert(rec);
    }
    const struct {
        std::vector<uint16_t> recs;
        uint32_t bits;
    } cases[] = {
        {{}, 0}, {{61}, 0}, {{60}, PlaneRec::CAN_DIP}, {{62}, PlaneRec::CAN_LAY_BUOYS},
        {{60, 62}, PlaneRec::CAN_DIP | PlaneRec::CAN_LAY_BUOYS},
    };
    uint16_t loadoutID = 5;
    for (const auto& c : cases) {
        auto* loadout = new LoadoutAnnex(loadoutID);
        // 40 is also the key of the sonar. Were this list read as sensors, the empty loadout would
        // report CAN_DIP.
        loadout->firstIDs.Insert(new IDNode(40));   // not a sensor list
        for (uint16_t id : c.recs)
            loadout->weaponRecIDs.Insert(new IDNode(id));
        Annex::Tables().Loadouts()->Insert(loadout);
        // Each case gets a loadout key of its own, 5 to 9, since the earlier loadouts stay in the
        // table.
        record->loadoutID = loadoutID++;
        EXPECT_EQ(record->GetCapabilities(2), c.bits) << c.recs.size();
    }
}

TEST_F(PlaneRecTest, ArrivingAircraftAreReadyOrArmedAndTheSideIsTold)
{
    told.sideMission = 0;
    // With 0 as the last argument the aircraft are set up ready, without an arming.
    PlaneRec* setUp = carrier->records.AddPlaneRec(CARRIER_ID, TYPE_ID, 2, 4, 0);
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->flags, PlaneRec::READY_FLAGS);
    EXPECT_EQ(setUp->sizeFactor, 8);
    EXPECT_TRUE(world.reports.posts.empty());
    // A side answer of 0 passed quietly above; another mission's number is reported but the record
    // is still wanted by no check here.
    told.sideMission = 5;   // the side answers another mission
    carrier->records.AddPlaneRec(CARRIER_ID, TYPE_ID, 2, 4, 0);
    EXPECT_EQ(world.reports.posts, (std::vector<std::string>{"AddPlaneRecID Failed"}));

    // A last argument other than 0 marks aircraft that arrive: they come unready and are armed at
    // once.
    PlaneRec* landed = carrier->records.AddPlaneRec(CARRIER_ID, TYPE_ID, 1, 4, 77);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->flags, 0u);
    EXPECT_EQ(landed->loadoutID, 0);   // armed with loadout 0
    // Exactly one event, so the two records set up before posted none.
    ASSERT_EQ(ReadyEvents().size(), 1u);
    EXPECT_EQ(ReadyEvents()[0]->recordID, landed->GetKey());
    EXPECT_EQ(told.lines.back(), Line("side", {CARRIER_ID, landed->GetKey(), 0, 77}));

    // A holder that cannot be found is fatal.
    EXPECT_EQ(carrier->records.AddPlaneRec(555, TYPE_ID, 1, 0, 0), nullptr);
    EXPECT_EQ(world.reports.fatals.size(), 1u);
}

// The saved form of a list of one record.
std::string SavedList(const PlaneRecList& list)
{
    // The bytes are compared as a string, so any field that is lost or changed on the way shows up
    // when the list is saved again.
    std::ostringstream out;
    list.Save(out);
    return out.str();
}

TEST_F(PlaneRecTest, RecordsRoundTripWithTheirStationKinds)
{
    // Kind 0 stands for a record without a station, so both forms of the saved record are covered.
    for (uint8_t kind = 0; kind <= StationKind::LAST; ++kind) {
        carrier->records.DeleteAll();
        PlaneRec* record = AddRecord(carrier->records, 6, 3);
        record->stateTime = 40;
        record->readyTime = 50;
        record->airGroupID = 9;
        record->sizeFactor = 8;
        record->substitutions.Insert(new NavIDNode(8, 12));
        if (kind != 0) {
            StationRecord* station = StationRecord::CreateStation(kind);
            ASSERT_NE(station, nullptr);
            // 20 nautical miles at 4096 units each.
            station->maxRange = 4096 * 20;
            // The record keeps a copy: the station made here is deleted on the next line and the
            // record is still saved with it.
            record->SetStation(station);
            delete station;
        }
        const std::string bytes = SavedList(carrier->records);
        PlaneRecList back;
        std::istringstream in(bytes);
        ASSERT_TRUE(back.Load(in)) << int(kind);
        const PlaneRec* r = back.Find(6);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->count, 3);
        EXPECT_EQ(r->airGroupID, 9);
        EXPECT_EQ(r->readyTime, 50u);
        ASSERT_NE(r->substitutions.Find(8), nullptr);
        EXPECT_EQ(r->substitutions.Find(8)->GetValue(), 12);
        if (kind == 0) {
            EXPECT_EQ(r->GetStation(), nullptr);
        } else {
            ASSERT_NE(r->GetStation(), nullptr);
            EXPECT_EQ(r->GetStation()->kind, kind);
            EXPECT_EQ(r->GetStation()->maxRange, 4096 * 20);
        }
        // Saving what was loaded must give the same bytes, which also covers the fields not
        // compared one by one.
        EXPECT_EQ(SavedList(back), bytes);
        // The list's last key comes back with the record.
        EXPECT_EQ(back.GetLastKey(), 6);
    }
}

TEST_F(PlaneRecTest, ADamagedListIsRefusedWhole)
{
    AddRecord(carrier->records, 1, 3);
    // Null is accepted and leaves the record without a station, so both records take the same
    // number of bytes.
    AddRecord(carrier->records, 2, 3)->SetStation(nullptr);
    std::string bytes = SavedList(carrier->records);
    // Tries each shorter length, from nothing to one byte short. The full length is left out
    // because it would load.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        PlaneRecList back;
        std::istringstream in(bytes.substr(0, cut));
        EXPECT_FALSE(back.Load(in)) << cut;
        // Even where the first record was complete before the cut, it must not stay in the list.
        EXPECT_EQ(back.First(), nullptr) << cut;
    }
    // The station byte of the second record (after count, one record of 27
    // bytes without station tail ... found by its place): a kind of 13.
    const size_t recordSize = (bytes.size() - 2) / 2;
    // Skips the count and the first record, then the 21 bytes of fields that stand before the
    // station kind in the second.
    const size_t stationByte = 2 + recordSize + 2 + 4 + 2 + 2 + 2 + 1 + 2 + 1 + 1 + 2 + 2;
    // Checks that the sum still points at a zero byte. A change of the saved layout has to be
    // followed in the sum above.
    ASSERT_EQ(bytes[stationByte], 0);
    bytes[stationByte] = 13;
    // The short reads above may have left errors, which would hide a missing report for the bad
    // kind.
    world.reports.Clear();
    PlaneRecList back;
    std::istringstream in(bytes);
    EXPECT_FALSE(back.Load(in));
    EXPECT_EQ(back.First(), nullptr);
    EXPECT_FALSE(world.reports.errors.empty());
}

TEST_F(PlaneRecTest, ALoadedRecordGetsItsReadyTime)
{
    auto* loadout = new LoadoutAnnex(4);
    loadout->armingMinutes = 20;
    Annex::Tables().Loadouts()->Insert(loadout);
    // The ready time is the state time of 100 plus the arming time. Loadout 4 takes 20 minutes, so
    // 100 + 1200; without a loadout, or with one that has no record like 9, it is 1800. Ready
    // records get 0.
    const struct {
        uint32_t flags;
        uint16_t loadout;
        uint32_t readyTime;
    } cases[] = {{0, 0, 100 + 1800},
                 {0x10E, 4, 100 + 1200},
                 {0, 9, 100 + 1800},
                 {PlaneRec::READY_FLAGS, 0, 0},
                 // Ready aircraft kept for a station are ready too: they used
                 // to be given a ready time, so that a game saved, loaded and
                 // saved again changed.
                 {PlaneRec::READY_FLAGS | PlaneRec::ON_STATION, 4, 0},
                 {0x10E | PlaneRec::ON_STATION, 4, 100 + 1200}};
    for (const auto& c : cases) {
        carrier->records.DeleteAll();
        PlaneRec* record = AddRecord(carrier->records, 1, 1);
        record->flags = c.flags;
        record->loadoutID = c.loadout;
        record->stateTime = 100;
        // Saved as 0, so the 3 expected after the load has to come from the type's flag
        // 0x02000000.
        record->sizeFactor = 0;
        type->aircraftFlags = 0x02000000;
        PlaneRecList back;
        std::istringstream in(SavedList(carrier->records));
        ASSERT_TRUE(back.Load(in));
        EXPECT_EQ(back.First()->readyTime, c.readyTime);
        EXPECT_EQ(back.First()->sizeFactor, 3);
    }
}

// Every aircraft of a ready record kept for a station launched: the record
// stays, empty and no longer ready, and is never timed in the running game.
// A load must not time it either, or a game saved, loaded and saved again
// changes (its loadout's arming time showed up as the ready time).
TEST_F(PlaneRecTest, ARecordEmptiedByALaunchSavesAsItLoads)
{
    auto* loadout = new LoadoutAnnex(4);
    // 50 minutes would show as a ready time of 3000 after the state time, far from the 0 expected.
    loadout->armingMinutes = 50;
    Annex::Tables().Loadouts()->Insert(loadout);
    PlaneRec* record = AddRecord(carrier->records, 2, 4);
    record->loadoutID = 4;
    record->sizeFactor = 2;
    // Assigning to a station and then setting the active number to 0 brings the record into its
    // emptied state the way the game does, not by writing the fields.
    record->SetAssigned(1);
    record->SetActive(0);
    // The starting point the test depends on: not ready, yet untimed. An unready record that still
    // has aircraft would be timed by the load.
    ASSERT_FALSE(record->HasFlags(PlaneRec::READY_FLAGS));
    ASSERT_EQ(record->readyTime, 0u);

    const std::string first = SavedList(carrier->records);
    PlaneRecList back;
    std::istringstream in(first);
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.First()->readyTime, 0u);
    EXPECT_EQ(SavedList(back), first);
}

TEST_F(PlaneRecTest, ArmingWithTheLoadoutCarriedActsOnlyWhileNotReadyAndUntimed)
{
    PlaneRec* record = AddRecord(carrier->records, 1, 2);
    record->loadoutID = 5;
    record->SetReadyState(5, true, 30);   // ready: nothing
    // Not the full set of ready flags, so from here on the record counts as unready.
    record->flags = 0x20;
    // A ready time other than 0 means that an arming is already under way, and a second one must
    // not be started.
    record->readyTime = 700;
    record->SetReadyState(5, true, 30);   // timed: nothing
    EXPECT_TRUE(ReadyEvents().empty());
    record->readyTime = 0;
    // Unready and untimed at last, so the same loadout is armed and the mission told.
    record->SetReadyState(5, true, 30);
    // A different loadout acts without those conditions. The false keeps the mission from being
    // told.
    record->SetReadyState(6, false, 30);
    const auto ready = ReadyEvents();
    ASSERT_EQ(ready.size(), 2u);
    // The events stand in the order of the two calls that acted.
    EXPECT_EQ(ready[1]->Value(), 6);
    EXPECT_EQ(record->loadoutID, 6);
    // Counts one notice where four calls were made: two did nothing and the last was silent.
    EXPECT_EQ(std::count(told.lines.begin(), told.lines.end(), Line("loadout", {7, CARRIER_ID, 1, 5})), 1);
    EXPECT_EQ(told.lines.back(), Line("loadout", {7, CARRIER_ID, 1, 5}));   // no notice without notify
}

// Arming with logistics. Weapons: 40 and 41 missiles (each the other's
// alternate as a case needs), 42 a missile without alternate, 50 a gun (not
// counted), 99 missing. Weapon records 100..104 carry 1 of 40, 1 of 42, 2 of
// 50, 1 of 99 and 2 of 41 per aircraft. Loadouts: 5 {100}, 6 {101},
// 7 {100, 102, 103}, 8 {100, 104}. The carrier's magazine 3 holds 3 of 40
// (8 when full) and 10 of 41 (10 when full).
class ArmingTest : public PlaneRecTest {
protected:
    ArmingTest()
    {
        // A global setting, so it is switched on per test and off again in the destructor.
        AircraftLogistics::SetOn(true);
        // The gun's alternate is 40. As guns are not counted, no test may see 40 drawn for it.
        for (auto [id, kind, alternate] : {std::tuple<uint16_t, uint32_t, uint16_t>{40, 1, 41}, {41, 1, 0},
                                           {42, 1, 0}, {50, 8, 40}}) {
            auto* weapon = new WeaponAnnex(id);
            weapon->weaponKind = kind;
            weapon->alternateID = alternate;
            Annex::Tables().Weapons()->Insert(weapon);
        }
        for (auto [id, weapon, each] : {std::tuple<uint16_t, uint16_t, uint16_t>{100, 40, 1}, {101, 42, 1},
                                        {102, 50, 2}, {103, 99, 1}, {104, 41, 2}}) {
            auto* rec = new WeaponRec(id);
            rec->weaponID = weapon;
            // Here shotsLeft is the number per aircraft; in the magazine's records below it is the
            // stock, and secondValue is what the magazine holds when full.
            rec->shotsLeft = each;
            Annex::Tables().WeaponRecs()->Insert(rec);
        }
        const std::vector<std::pair<uint16_t, std::vector<uint16_t>>> loadouts = {
            {5, {100}}, {6, {101}}, {7, {100, 102, 103}}, {8, {100, 104}}};
        for (const auto& [id, recs] : loadouts) {
            auto* loadout = new LoadoutAnnex(id);
            for (uint16_t rec : recs)
                loadout->weaponRecIDs.Insert(new IDNode(rec));
            Annex::Tables().Loadouts()->Insert(loadout);
        }
        auto* magazine = new Mount(3);
        magazine->capabilities = Mount::MAGAZINE;
        for (auto [key, weapon, onHand, full] : {std::tuple<uint16_t, uint16_t, uint16_t, uint16_t>{1, 40, 3, 8},
                                                 {2, 41, 10, 10}}) {
            auto* rec = new WeaponRec(key);
            rec->weaponID = weapon;
            rec->shotsLeft = onHand;
            rec->secondValue = full;
            magazine->weapons.Insert(rec);
        }
        carrier->magazines.Insert(magazine);
    }
    // Runs before the base destructor, so the units are already deleted with the setting off.
    ~ArmingTest() override { AircraftLogistics::SetOn(false); }

    // An unready record of the carrier's without a loadout.
    PlaneRec* Unarmed(uint8_t count)
    {
        // The key is fixed at 1, so tests that call this in a loop empty the carrier's list after
        // each round.
        PlaneRec* record = AddRecord(carrier->records, 1, count);
        record->flags = 0;
        return record;
    }
    // The rounds of a weapon in the magazine; -1 without the magazine or
    // the weapon's record.
    int32_t Rounds(const Unit& unit, uint16_t magazineKey, uint16_t weaponID) const
    {
        // The answer is wider than the 16-bit stock, so -1 cannot be mistaken for a full 65535.
        const Mount* magazine = unit.magazines.Find(magazineKey);
        for (const WeaponRec* rec = magazine ? magazine->weapons.First() : nullptr; rec; rec = rec->GetNext())
            if (rec->weaponID == weaponID)
                return rec->shotsLeft;
        return -1;
    }
    // The substitutions as "named>carried" pairs in key order.
    static std::string Substitutions(const PlaneRec& record)
    {
        // An alternate reads as "40>41", nothing carried as "40>0". A weapon drawn as named has no
        // entry, so an empty string means no deviation.
        std::string s;
        for (const NavIDNode* n = record.substitutions.First(); n != nullptr; n = n->GetNext())
            s += (s.empty() ? "" : " ") + std::to_string(n->GetKey()) + ">" + std::to_string(n->GetValue());
        return s;
    }
};

TEST_F(ArmingTest, DrawsTheAlternateWhenShortAndReturnsItUpToCapacity)
{
    PlaneRec* record = Unarmed(4);
    // 4 aircraft need 4 of weapon 40; the magazine holds 3: its alternate 41.
    record->SetReadyState(5, true, 30);
    EXPECT_EQ(Substitutions(*record), "40>41");
    // The draw is not shared out: the 3 of weapon 40 stay and all 4 rounds come from 41, which
    // goes from 10 to 6.
    EXPECT_EQ(Rounds(*carrier, 3, 40), 3);
    EXPECT_EQ(Rounds(*carrier, 3, 41), 6);
    // Rearming: the 4 of 41 carried go back (10, the capacity); 42 has no
    // stock and no alternate: nothing carried, noted as such.
    record->SetReadyState(6, true, 30);
    // The old entry for 40 is gone, since the substitutions describe just the loadout now carried.
    EXPECT_EQ(Substitutions(*record), "42>0");
    EXPECT_EQ(Rounds(*carrier, 3, 41), 10);
    EXPECT_EQ(ReadyEvents().size(), 2u);
}

TEST_F(ArmingTest, ReturnsStopAtTheCapacityEvenPastSixteenBitsAndNeverLowerAStock)
{
    struct Row {
        uint16_t onHand, full;
        uint8_t aircraft;
        uint16_t each;
        uint16_t expected;
    };
    // Each row returns aircraft x each to the stock, limited by the full quantity. 7 + 4 would be
    // 11 and stops at 8. 65000 + 60000 is 125000, which in 16 bits would read 59464, less than
    // before the return.
    const Row rows[] = {
        {2, 8, 4, 1, 6},
        {7, 8, 4, 1, 8},                 // not 11
        {65000, 65535, 200, 300, 65535},  // 60000 more wraps 16 bits
        {10, 8, 4, 1, 10},               // already past the capacity: not lowered
        {48, 0, 4, 1, 48},               // no full quantity given
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.onHand);
        // Entry 1 of the magazine is weapon 40, the one that loadout 5 carries.
        WeaponRec* stock = carrier->magazines.First()->weapons.Find(1);
        stock->shotsLeft = r.onHand;
        stock->secondValue = r.full;
        // Changes the rounds per aircraft in the record that loadout 5 names.
        Annex::Tables().WeaponRecs()->Find(100)->shotsLeft = r.each;
        PlaneRec* record = Unarmed(r.aircraft);
        // Written directly, so nothing is drawn for it and the whole change of the stock is the
        // return.
        record->loadoutID = 5;   // weapon 40 carried as named
        // Loadout 0 gives everything back and draws nothing.
        record->SetReadyState(0, true, 30);
        EXPECT_EQ(stock->shotsLeft, r.expected);
        EXPECT_EQ(record->loadoutID, 0);
        carrier->records.DeleteAll();
    }
}

TEST_F(ArmingTest, AlternatesThatLeadBackEndWithNothingCarried)
{
    Annex::Tables().Weapons()->Find(41)->alternateID = 40;   // 40 -> 41 -> 40
    // With 2 of 41 and 3 of 40, neither can supply the 4 rounds, so the search goes round the
    // whole ring.
    carrier->magazines.First()->weapons.Find(2)->shotsLeft = 2;
    PlaneRec* record = Unarmed(4);
    record->SetReadyState(5, true, 30);   // used to loop for ever
    EXPECT_EQ(Substitutions(*record), "40>0");
    EXPECT_EQ(Rounds(*carrier, 3, 40), 3);
    EXPECT_EQ(Rounds(*carrier, 3, 41), 2);
    // The arming goes on although no round is carried: the loadout is set and the event posted.
    EXPECT_EQ(record->loadoutID, 5);
    EXPECT_EQ(ReadyEvents().size(), 1u);

    Annex::Tables().Weapons()->Find(41)->alternateID = 41;   // an alternate of itself
    // Without this the call would name the loadout already carried, and the search for an
    // alternate would not be tried again.
    record->loadoutID = 0;
    record->SetReadyState(5, true, 30);
    EXPECT_EQ(Rounds(*carrier, 3, 41), 2);
}

TEST_F(ArmingTest, ArmedShortThenRearmedTheMagazinesHoldWhatTheyHeld)
{
    struct Row {
        const char* name;
        uint16_t alternateOf41;   // 0: the alternates run out; 40: they lead back
    };
    // The chain ends in two ways, by an alternate of 0 or by coming back to 40, and both have to
    // leave the same result.
    for (const Row& r : {Row{"alternates run out", 0}, Row{"alternates lead back", 40}}) {
        SCOPED_TRACE(r.name);
        Annex::Tables().Weapons()->Find(41)->alternateID = r.alternateOf41;
        carrier->magazines.First()->weapons.Find(1)->shotsLeft = 3;
        carrier->magazines.First()->weapons.Find(2)->shotsLeft = 2;
        PlaneRec* record = Unarmed(4);   // 4 of 40 needed: 3 of 40, 2 of 41 held
        record->SetReadyState(5, true, 30);
        EXPECT_EQ(Substitutions(*record), "40>0");
        // The entry "40>0" records that no round was taken. Without it the return would add 4
        // rounds that never left the magazine.
        record->SetReadyState(6, true, 30);   // nothing of 40 goes back
        record->SetReadyState(0, true, 30);
        EXPECT_EQ(Rounds(*carrier, 3, 40), 3);
        EXPECT_EQ(Rounds(*carrier, 3, 41), 2);
        // Loadout 0 also clears the entry that loadout 6 made for weapon 42.
        EXPECT_EQ(Substitutions(*record), "");
        carrier->records.DeleteAll();
    }
}

TEST_F(ArmingTest, UncountedAndMissingWeaponsAreNotedAndLeaveTheStocksAlone)
{
    PlaneRec* record = Unarmed(2);
    // Loadout 7 names weapons 40, 50 and 99. Two aircraft take 2 of 40, leaving 1; a draw of the
    // gun's alternate would have taken more.
    record->SetReadyState(7, true, 30);
    // 40 drawn as named; the gun 50 is not counted; 99 is missing: nothing.
    EXPECT_EQ(Substitutions(*record), "99>0");
    EXPECT_EQ(Rounds(*carrier, 3, 40), 1);
    record->SetReadyState(6, true, 30);
    EXPECT_EQ(Rounds(*carrier, 3, 40), 3);   // only the counted weapon came back
    // The magazine still has two entries, so none was opened for the gun or the missing weapon.
    EXPECT_EQ(carrier->magazines.First()->weapons.First()->GetNext()->GetNext(), nullptr);
}

TEST_F(ArmingTest, AReturnWithoutStockOpensAMagazineForIt)
{
    // A second carrier without any magazine, so the return has nowhere to go at first.
    auto* ship = new Carrier();
    ship->SetKey(21);
    units.Insert(ship);
    PlaneRec* record = AddRecord(ship->records, 1, 3, 21);
    record->flags = 0;
    // Per aircraft one of 40 and two of 41, so three aircraft bring back 3 and 6.
    record->loadoutID = 8;
    record->SetReadyState(0, true, 30);
    // A magazine keyed 1 holds 3 of 40 and 6 of 41, full at that.
    const Mount* magazine = ship->magazines.First();
    ASSERT_NE(magazine, nullptr);
    EXPECT_EQ(magazine->GetKey(), 1);
    EXPECT_EQ(magazine->GetOwner(), ship);
    struct Row {
        uint16_t key, weapon, rounds;
    };
    for (const Row& r : {Row{1, 40, 3}, Row{2, 41, 6}}) {
        const WeaponRec* rec = magazine->weapons.Find(r.key);
        ASSERT_NE(rec, nullptr) << r.key;
        EXPECT_EQ(rec->weaponID, r.weapon);
        EXPECT_EQ(rec->shotsLeft, r.rounds);
        // The new entry's full quantity is set to the rounds returned.
        EXPECT_EQ(rec->secondValue, r.rounds);
    }
    // Its stock entry, capacity 32767, then serves the next draw.
    StockChain stocks;
    ship->CollectWeaponEntries(stocks, true);
    ASSERT_NE(stocks.First(), nullptr);
    // Entries collected from the ship name the magazine by its key, which is how the next draw
    // finds the stock.
    EXPECT_EQ(stocks.First()->magazineKey, 1);
    record->SetReadyState(5, true, 30);
    // Three aircraft need exactly the 3 held: a stock equal to the need is enough, and no
    // alternate is looked for.
    EXPECT_EQ(Rounds(*ship, 1, 40), 0);
    EXPECT_EQ(Substitutions(*record), "");
}

TEST_F(ArmingTest, OffOrAlreadyArmedTheMagazinesStayAsTheyAre)
{
    PlaneRec* record = Unarmed(2);
    record->loadoutID = 5;
    record->flags = PlaneRec::READY_FLAGS;
    // Same loadout on a ready record, so the magazine is not touched either.
    record->SetReadyState(5, true, 30);   // carried and ready: nothing at all
    EXPECT_TRUE(ReadyEvents().empty());
    record->flags = 0;
    record->SetReadyState(5, true, 30);   // untimed, not ready: armed again
    EXPECT_EQ(Rounds(*carrier, 3, 40), 3);   // 2 back, 2 drawn
    EXPECT_EQ(ReadyEvents().size(), 1u);

    AircraftLogistics::SetOn(false);
    // An entry left from before, to show that with the setting off the substitutions are neither
    // used nor cleared.
    record->substitutions.Insert(new NavIDNode(42, 41));
    record->SetReadyState(6, true, 30);
    // Nothing of loadout 5 goes back and nothing is drawn for loadout 6.
    EXPECT_EQ(Rounds(*carrier, 3, 40), 3);
    EXPECT_EQ(Rounds(*carrier, 3, 41), 10);
    EXPECT_EQ(Substitutions(*record), "42>41");
    EXPECT_EQ(record->loadoutID, 6);
    EXPECT_EQ(ReadyEvents().size(), 2u);   // the readiness event still comes
}

TEST(AircraftLogisticsSetting, OnOnlyForTheWordOnInAnyCase)
{
    struct Row {
        const char* line;
        bool on;
    };
    // "onion" shows that the whole word is compared and not its beginning, and the spaces after
    // "On" that the end is trimmed. A file without the entry reads as off, as does the number 1.
    const Row rows[] = {{"AircraftLogistics on\n", true},  {"AircraftLogistics ON\n", true},
                        {"AircraftLogistics On  \n", true}, {"AircraftLogistics off\n", false},
                        {"AircraftLogistics onion\n", false}, {"AircraftLogistics 1\n", false},
                        {"", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        // A new folder for each row, so no row reads the file of the one before.
        TempTree tree;
        tree.File("t.ini", std::string("[Tessarn3]\n") + r.line);
        ConfigurationFileIO ini((tree.root + "/t.ini").c_str());
        EXPECT_EQ(AircraftLogistics::Read(ini), r.on);
    }
}

}  // namespace
