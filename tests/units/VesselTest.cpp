// VesselTest.cpp: ships and submarines: speed caps, noise figures, damage
// percentage, size classes, sensor height, signatures by depth, damage
// intake, the air facility condition refreshes, aircraft room, evasion, and
// the saved records through the unit list.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AirFacilityAnnex.h"
#include "annex/DBEnum.h"
#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "core/Units.h"
#include "engagement/Contact.h"
#include "support/SampleMap.h"
#include "support/StatusRows.h"
#include "support/UnitsCallsGroups.h"
#include "units/DatalinkRecord.h"
#include "units/Ship.h"
#include "units/SideRecords.h"
#include "units/Status.h"
#include "units/StatusWeather.h"
#include "units/Submarine.h"
#include "units/UnitList.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"
#include "world/Map.h"
#include "world/Nav2Game.h"

using namespace unittest;

namespace {

// Equip puts a vessel here, and the evasion test measures its escape bearings from here.
const LatLonPoint HOME = samplemap::At(74.0, 0.6);
constexpr int32_t NM = RANGE_PER_NM;
constexpr int32_t DEGREE = ANGLE_PER_DEGREE;

// A plant whose flank speed is `top` knots at every altitude.
PropulsionPlant* MakePlant(uint16_t top)
{
    // The plant gets key 1, so a test that moves a vessel sets plantKey to 1 to pick it. The rows
    // other than FLANK keep the diesel plant's speeds, which is why 12 knots still reads as a
    // setting of its own when the top is 28 or 30.
    PropulsionPlant* plant = MakeDieselPlant(1);
    for (int band = 0; band < PropulsionPlant::BANDS; ++band)
        plant->speedTable[PlantSetting::FLANK][band].speed = top;
    return plant;
}

// What the stand-ins above the unit model saw.
struct Seen {
    // The hooks are free functions and lambdas without captures, so they reach the running test's
    // record through this pointer. They use it unchecked, so it has to be set for as long as the
    // hooks are installed.
    static Seen*& Active() { static Seen* active = nullptr; return active; }
    LatLonPoint threat;
    uint16_t bandWord = 0;
    // A request past the end of this list is refused, so an empty list refuses each path asked
    // for.
    std::vector<bool> pathAnswers;            // BuildNavPath's answers in turn
    // The length of this list also picks the next answer from pathAnswers, so clearing it starts
    // the answers again from the first.
    std::vector<LatLonPoint> askedPoints;     // the first point of each request
    int pathNodes = 0;
    int firstNodeEvents = 0;
    std::vector<std::string> messages;
    // Filled when the event is made, not when it is handled, so a test sees an action without
    // running the queue.
    std::vector<std::pair<uint32_t, uint16_t>> actions;   // (action, second amount)
};

// The altitude travels in the event's unsigned 16-bit value, so -2 is stored as 65534 and a test
// has to cast one side before comparing. The event must be a TestEvent, because UnitWorld::Queued
// casts what it finds to that type.
Event* MakeAltitude(uint16_t unit, int32_t altitude, GameTime due)
{
    auto* e = new TestEvent(EventCode::SET_ALTITUDE, unit, static_cast<uint16_t>(altitude));
    e->SetDueTime(due);
    return e;
}
Event* MakeMissionUnit(uint16_t unit, GameTime due)
{
    auto* e = new TestEvent(EventCode::MISSION_UNIT, unit);
    e->SetDueTime(due);
    return e;
}
// Stands in for the maker that takes two amounts. The first amount is dropped and the second goes
// to Seen. The action code is kept whole there, while the event's value holds just its low 16
// bits.
Event* MakeAction(uint16_t unit, uint32_t action, uint16_t, uint16_t second)
{
    Seen::Active()->actions.emplace_back(action, second);
    return new TestEvent(EventCode::MULTI_ACTION, unit, static_cast<uint16_t>(action));
}

// Joins a test to the hooks through `seen`: the test sets the path answers, the threat and its
// band word before it calls the vessel, and reads the requests, path counts, messages and actions
// the hooks left there afterwards. Queued events are read from `world` instead.
class VesselTest : public ::testing::Test {
protected:
    // Installs four overrides on the same seam, each starting from a copy of what the seam holds
    // at that moment. Taking a fresh copy each time is what lets a later layer keep the hooks of
    // the earlier ones, and those UnitWorld put in before this body ran.
    VesselTest()
    {
        Seen::Active() = &seen;
        UnitsCalls events = UnitsCallsSeam().Get();
        events.makeSetAltitudeEvent = &MakeAltitude;
        events.makeMissionUnitEvent = &MakeMissionUnit;
        events.makeMultiActionAmounts = &MakeAction;
        previousEvents.emplace(UnitsCallsSeam(), events);

        UnitsCalls station = UnitsCallsSeam().Get();
        // The point is stored before the answer is looked up, so the first request has turn 0.
        // With answers {false, true} the first request is refused and the second granted. The
        // bounds check turns an unplanned request into a refusal.
        station.buildNavPath = [](uint16_t, PositionNode* points) {
            Seen& s = *Seen::Active();
            s.askedPoints.push_back(points->GetPosition());
            const size_t turn = s.askedPoints.size() - 1;
            return turn < s.pathAnswers.size() && s.pathAnswers[turn];
        };
        previousStation.emplace(UnitsCallsSeam(), station);

        UnitsCalls bridge = WithoutUnitBridge(UnitsCallsSeam().Get());
        // Both counts start again from 0 on each call, so they describe the last path handed over
        // and do not add up over several. This hook is assigned after WithoutUnitBridge has
        // returned, so it stands whatever that call put in the member.
        bridge.setUnitPath = [](uint16_t, const PositionNode* path) {
            Seen& s = *Seen::Active();
            s.pathNodes = 0;
            for (const PositionNode* n = path; n != nullptr; n = n->GetNext())
                ++s.pathNodes;
            s.firstNodeEvents = 0;
            for (const Event* e = path->GetEvents().First(); e != nullptr; e = e->GetNext())
                ++s.firstNodeEvents;
        };
        previousBridge.emplace(UnitsCallsSeam(), bridge);

        UnitsCalls plane = UnitsCallsSeam().Get();
        plane.postGameMessage = [](uint16_t, uint16_t, const char* text, uint16_t, char) {
            Seen::Active()->messages.emplace_back(text);
        };
        previousPlane.emplace(UnitsCallsSeam(), plane);
    }
    // The overrides come off newest first, since each was built on the one before it. The Seen
    // pointer is cleared after them, so no hook of this fixture is still installed when it becomes
    // null.
    ~VesselTest() override
    {
        previousPlane.reset();
        previousBridge.reset();
        previousStation.reset();
        previousEvents.reset();
        Seen::Active() = nullptr;
    }

    // A ship at HOME with a plant of flank speed `top` and `points` damage
    // points.
    static void Equip(Vessel& v, int16_t points, uint16_t top = 28)
    {
        // Key 10 is the one the evasion test uses to clear the queue; a test that needs another
        // key sets it after this call. The plant key and the speed are left alone, so tests that
        // move the vessel set those themselves.
        v.SetKey(10);
        v.SetPosition(HOME);
        PropulsionPlant* plant = MakePlant(top);
        plant->NoteFuel(FuelType::DIESEL);
        v.plants.Insert(plant);
        v.fuelTanks.Append(MakeTank(FuelType::DIESEL, 1000, 1000));
        // Sets the full figure and the points left together, so the vessel starts undamaged. A
        // test that wants damage lowers damagePoints or calls TakeDamage afterwards.
        v.SetDamagePoints(points);
    }

    // The threat as a contact: at seen.threat, with seen.bandWord.
    Contact& Threat()
    {
        // Copies the two values out of `seen` at the time of the call, so they must be set first.
        // The same contact object is handed back each time, and a later call changes what an
        // earlier reference shows.
        threat.SetPosition(seen.threat);
        threat.bandWord = seen.bandWord;
        return threat;
    }

    // As a member it is built before the fixture's constructor body and destroyed after the
    // destructor's, so its own event makers lie beneath the four overrides and outlast them.
    UnitWorld world;
    Seen seen;

private:
    Contact threat;
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
    std::optional<Seam<UnitsCalls>::Override> previousStation;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
    std::optional<Seam<UnitsCalls>::Override> previousPlane;
};


}  // namespace

TEST(Vessel, SpeedCapByLossLevel)
{
    struct Row { uint16_t top, level, cap; };
    // For a top of 30 the caps equal 80, 50 and 25 percent at levels 1 to 3, with 7.5 becoming 8,
    // then 3 knots at level 4 and none at level 5. The last two rows are the edges: a top of 1 is
    // lifted to 3, above the top itself, but a top of 0 stays 0.
    const Row rows[] = {
        {30, 0, 30}, {30, 1, 24}, {30, 2, 15}, {30, 3, 8}, {30, 4, 3}, {30, 5, 0},
        {1, 1, 3},   // rounded up: a crawl keeps some way on
        {0, 4, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.top << " kn at level " << r.level);
        EXPECT_EQ(Vessel::CapSpeed(r.top, r.level), r.cap);
    }
}

TEST_F(VesselTest, DamageRaisesTheSpeedLossAndCapsTheSpeed)
{
    Ship ship;
    Equip(ship, 200, 30);
    EXPECT_EQ(ship.SetSpeed(30, 0), 30);
    ship.TakeDamage(100, 0);   // 50 percent: two damage levels
    EXPECT_EQ(ship.GetSpeedLossLevel(), 2);
    // The queue is not run in this test, so the two events stay in it to be counted. The cap is
    // shown by the direct SetSpeed call below, where a request for 30 comes back as 15, half the
    // top at level 2.
    EXPECT_EQ(world.Queued(EventCode::SET_SPEED).size(), 2u) << "one set-speed per level gained";
    EXPECT_EQ(ship.SetSpeed(30, 0), 15);
}

TEST_F(VesselTest, NoiseFiguresFollowTheSpeed)
{
    struct Row { uint16_t knots, rearSonar, tableValue, field4, field5; };
    // The field4 column equals knots / 2 - 3 in whole numbers: 23 / 2 is 11, less 3 is 8. At 3
    // knots it is 1 - 3 = -2, which reads as 0xFFFE in an unsigned 16-bit field.
    const Row rows[] = {
        {3, 0, 0, 0xFFFE, 0},     // below 6 knots field 4 wraps negative
        {20, 0, 20, 7, 26},
        {23, 24, 23, 8, 38},      // rear noise: 24 / 3 + 30
        {50, 0, 38, 22, 45},      // above 45 knots the row of 45, field 4 uncapped
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.knots << " kn");
        Ship ship;
        // The ship has no plant here, so the speed is written straight to the field; that lets the
        // last row use 50 knots. UpdateSpecialReach then works out all three figures from the
        // speed and this sonar value.
        ship.sonarTriples[0].Set(2, r.rearSonar);
        ship.speed = r.knots;
        ship.UpdateSpecialReach();
        EXPECT_EQ(ship.speedTableValue, r.tableValue);
        EXPECT_EQ(ship.GetNoiseValue(), r.field4);
        EXPECT_EQ(ship.GetRearNoiseValue(), r.field5);
    }
}

TEST(Vessel, DamagePercent)
{
    struct Row { int16_t points, full; int32_t percent; };
    // The percentage is of points lost, with the fraction cut off: 199 lost of 200 is 99.5 and
    // gives 99, so 100 is kept for a vessel with nothing left. Points below 0 are held at 100
    // percent; -5 of 200 would otherwise give 102.
    const Row rows[] = {{200, 200, 0}, {100, 200, 50}, {1, 200, 99}, {0, 200, 100}, {-5, 200, 100}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.points << " of " << r.full);
        Ship ship;
        ship.SetDamagePoints(r.full);
        // This has to follow SetDamagePoints, which sets the points left along with the full
        // figure and would wipe out the damage.
        ship.damagePoints = r.points;
        EXPECT_EQ(ship.GetDamagePercent(), r.percent);
        EXPECT_EQ(ship.GetSeenDamagePercent(), r.percent);
        EXPECT_EQ(ship.GetActionDamagePercent(), r.percent);
    }
}

TEST(Vessel, SizeClasses)
{
    struct Row { int16_t points; uint8_t ship, sub; };
    // The rows sit on both sides of each step. A ship steps up on reaching 10, 50, 140 and 450
    // points. A submarine goes from 2 straight to 8 on reaching 40, and to 16 only above 150, so
    // 150 itself still gives 8.
    const Row rows[] = {{9, 1, 2},    {10, 2, 2},   {39, 2, 2},   {40, 2, 8},    {49, 2, 8},   {50, 4, 8},
                        {139, 4, 8},  {140, 8, 8},  {150, 8, 8},  {151, 8, 16},  {449, 8, 16}, {450, 16, 16}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.points << " points");
        Ship ship;
        ship.SetDamagePoints(r.points);
        Submarine sub;
        sub.SetDamagePoints(r.points);
        EXPECT_EQ(ship.GetSizeClass(), r.ship);
        EXPECT_EQ(sub.GetSizeClass(), r.sub);
    }
}

TEST(Ship, SensorHeightAndHorizon)
{
    struct Row { uint16_t length; int16_t points; uint16_t height, horizon; };
    // The horizon equals the rounded square root of 170 times the height: 3 gives 510 and 22.58,
    // so 23; 5 gives 850 and 29.15, so 29; 1 gives 13.04, so 13. The points choose what the length
    // is divided by, so 1500 dm gives height 3 at 449 points but 5 at 49.
    const Row rows[] = {
        {1500, 500, 3, 23},   // square root of 510 rounds to 23
        {1500, 449, 3, 23},
        {1500, 49, 5, 29},
        {250, 60, 1, 13},     // a length that divides to 0 gives height 1
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.length << " dm, " << r.points << " points");
        const uint16_t height = Ship::SensorHeightOf(r.length, r.points);
        EXPECT_EQ(height, r.height);
        EXPECT_EQ(Unit::HorizonOf(static_cast<int16_t>(height)), r.horizon);
    }
}

TEST(Submarine, SignaturesByDepth)
{
    struct Row { int16_t altitude; int16_t radar, visual, infrared; uint32_t mask; };
    // The boat fades in steps. At 0 she shows her full values, at -1 and -2 the radar and visual
    // figures drop to -100 and the infrared to 0, and from -3 all three are -32000. The target
    // mask changes earlier, between 0 and -1.
    const Row rows[] = {
        {0, 30, 10, 20, 1},
        {-1, -100, -100, 0, 2},
        {-2, -100, -100, 0, 2},
        {-3, -32000, -32000, -32000, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "altitude " << r.altitude);
        Submarine sub;
        // Four different values, so that a getter reading the wrong table is caught: the surface
        // row expects 10 as visual, 20 as infrared and 30 as radar.
        sub.aspectValues[0].Set(1, 10);
        sub.aspectValues[1].Set(1, 20);
        sub.aspectValues[2].Set(1, 30);
        sub.sonarTriples[0].Set(1, 40);
        sub.SetAltitude(r.altitude);
        EXPECT_EQ(sub.GetRadarSignature(1), r.radar);
        EXPECT_EQ(sub.GetVisualSignature(1), r.visual);
        EXPECT_EQ(sub.GetInfraredSignature(1), r.infrared);
        EXPECT_EQ(sub.GetFirstSonarSignature(1), 40) << "sonar at every depth";
        EXPECT_EQ(sub.GetTargetMask(), r.mask);
    }
}

TEST_F(VesselTest, AnInstantKillSinksAnySubmarine)
{
    struct Row { int16_t points; int32_t amount; uint32_t kind; bool sunk; };
    // The loss must be worked out in more than 16 bits. 28670 - 61439 is -32769, one below what
    // int16_t holds, and would wrap to 32767 points left; 100 - 61439 would wrap to 4197. Either
    // would leave the boat afloat after a hit far beyond her points.
    const Row rows[] = {
        {20000, 61439, 0x10, true},   // used to wrap to 24097 points left
        {28670, 61439, 0x10, true},
        {100, 61439, 0x10, true},
        {100, 100, 0x10, true},
        {100, 10, 0x10, false},
        {100, 500, 8, false},         // bit 8: no points lost
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.amount << " on " << r.points);
        Submarine sub;
        Equip(sub, r.points);
        sub.SetName("Dravik");
        // The hook appends for the whole life of the fixture, so the list is emptied for each row;
        // otherwise the message of an earlier loss would be counted again.
        seen.messages.clear();
        const int32_t result = sub.TakeDamage(r.amount, r.kind);
        EXPECT_EQ(result != 0, r.sunk);
        EXPECT_EQ(sub.TestFlags(Submarine::DESTROYED), r.sunk);
        // A sunk boat stands at exactly 0, however far the hit went past her points, and one still
        // afloat has points left.
        EXPECT_EQ(sub.GetDamagePoints() == 0, r.sunk);
        // Her side is told of her loss, as of a ship's.
        EXPECT_EQ(seen.messages, r.sunk ? std::vector<std::string>{"Dravik has been sunk."} : std::vector<std::string>{});
    }
}

TEST_F(VesselTest, ShipDamageIntake)
{
    struct Row { const char* what; int16_t points; int32_t amount; uint32_t kind; int16_t left; bool sunk; };
    // Sinking needs the points to reach 0, not to pass it: 100 off 100 sinks her, 40 off 100
    // leaves 60. Kind 8 loses nothing even at five times the points.
    const Row rows[] = {
        {"a hit short of the points", 100, 40, 0x20, 60, false},
        {"exactly the points left", 100, 100, 0x20, 0, true},
        {"kind 8 takes no points", 100, 500, 8, 100, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        seen.messages.clear();
        seen.actions.clear();
        Ship ship;
        Equip(ship, r.points);
        ship.SetName("Tarsk");
        const int32_t result = ship.TakeDamage(r.amount, r.kind);
        EXPECT_EQ(ship.GetDamagePoints(), r.left);
        EXPECT_EQ(ship.TestFlags(Ship::DESTROYED), r.sunk);
        if (r.sunk) {
            EXPECT_EQ(result, 1) << "the hit reached the full points";
            // An ASSERT, because the next line reads the first element and must not run on an
            // empty list.
            ASSERT_EQ(seen.messages.size(), 1u);
            EXPECT_EQ(seen.messages[0], "Tarsk has been sunk.");
            // The second hit lands on a ship already flagged DESTROYED, and the answer goes from 1
            // to 0, so a caller can tell the sinking hit from later ones.
            EXPECT_EQ(ship.TakeDamage(10, 0x20), 0) << "nothing more happens to a sunk ship";
        } else {
            EXPECT_EQ(result, 0);
        }
    }
}

TEST_F(VesselTest, KindEightAlwaysDrawsAnEffect)
{
    // With every damage class at level 0 each drawn effect stands; kind 8
    // drops only the codes 7, 12 and 14, so over many hits some arrive.
    Ship ship;
    Equip(ship, 100);
    // The amount is 0, so the ship stays undamaged over all twenty hits and the draws are made
    // under the same conditions each time.
    for (int i = 0; i < 20; ++i)
        ship.TakeDamage(0, 8);
    // Without this check the loop below would pass on an empty list and prove nothing.
    EXPECT_FALSE(seen.actions.empty());
    for (const auto& [action, amount] : seen.actions) {
        EXPECT_NE(action, 7u);
        EXPECT_NE(action, 12u);
        EXPECT_NE(action, 14u);
    }
}

TEST(Ship, ConditionRefreshesClearFlagsWithoutDamagedFacilities)
{
    struct Row { const char* what; uint32_t type, state; void (Ship::*refresh)(); uint32_t flag; bool kept; };
    // Each refresh looks at facilities of its own kinds. OnAction17 counts damaged parking but not
    // a catapult, OnAction3 counts an elevator but not a hangar, and OnAction16 is tried with a
    // runway, damaged and then active. The flag outlives the refresh just where a facility that
    // counts is still damaged or destroyed.
    const Row rows[] = {
        {"hangar damaged keeps the hangar flag", AIR_FACILITY_PARKING, AIR_STATE_DAMAGED, &Ship::OnAction17,
         UnitFlag::HANGAR_HIT, true},
        {"parking repaired", AIR_FACILITY_PARKING, AIR_STATE_OFF, &Ship::OnAction17, UnitFlag::HANGAR_HIT, false},
        {"a damaged catapult is no hangar", AIR_FACILITY_CATAPULT, AIR_STATE_DESTROYED, &Ship::OnAction17,
         UnitFlag::HANGAR_HIT, false},
        {"any damaged facility keeps the deck flag", AIR_FACILITY_RUNWAY, AIR_STATE_DAMAGED, &Ship::OnAction16,
         UnitFlag::FLIGHT_DECK_HIT, true},
        {"deck repaired", AIR_FACILITY_RUNWAY, AIR_STATE_ACTIVE, &Ship::OnAction16, UnitFlag::FLIGHT_DECK_HIT,
         false},
        {"elevator destroyed", AIR_FACILITY_ELEVATOR, AIR_STATE_DESTROYED, &Ship::OnAction3,
         UnitFlag::AIR_OPS_DAMAGE, true},
        {"a damaged hangar is no catapult", AIR_FACILITY_HANGAR, AIR_STATE_DAMAGED, &Ship::OnAction3,
         UnitFlag::AIR_OPS_DAMAGE, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Ship ship;
        auto* entry = new AnnexEntry(1);
        entry->typeCode = r.type;
        entry->state = r.state;
        ship.airFacilities.Insert(entry);
        // The flag is set by hand before the refresh, so a row that ends without it shows that the
        // refresh cleared it.
        ship.SetFlags(r.flag);
        (ship.*r.refresh)();
        EXPECT_EQ(ship.TestFlags(r.flag), r.kept);
    }
    // An empty facility list counts as nothing damaged, so the flag is cleared here too.
    Ship bare;
    bare.SetFlags(UnitFlag::FLIGHT_DECK_HIT);
    bare.OnAction16();
    EXPECT_FALSE(bare.TestFlags(UnitFlag::FLIGHT_DECK_HIT)) << "no facilities at all";
}

TEST(Ship, AircraftRoomAndCounts)
{
    Ship ship;
    // Asked before the hangar goes in: a ship without air facilities answers 0.
    EXPECT_EQ(ship.GetAircraftRoom(0), 0) << "no air facilities";
    auto* hangar = new AnnexEntry(1);
    hangar->typeCode = AIR_FACILITY_HANGAR;
    hangar->long1 = 0x80;
    hangar->byte1 = 20;
    ship.airFacilities.Insert(hangar);
    ship.aircraftRoomCap = 20;
    // 20 / 8 is 2 with 4 units left over, and a part of a place does not count. The next call
    // gives 10 for the same 20 units, which fits places of 2 units.
    EXPECT_EQ(ship.GetAircraftRoom(0), 2) << "two 8-unit places in 20";
    EXPECT_EQ(ship.GetAircraftRoom(0x01000000), 10);
    auto* record = new PlaneRec(1);
    // Three aircraft of size 8 need 24 units, more than the cap of 20. The subtraction would go
    // below 0, and the answer must still be 0.
    record->count = 3;
    record->sizeFactor = 8;
    record->flags = PlaneRec::READY_FLAGS;
    ship.aircraft.Insert(record);
    // Has no ready flags, so it adds 2 to the total of 5 but nothing to the flagged count of 3.
    auto* unready = new PlaneRec(2);
    unready->count = 2;
    ship.aircraft.Insert(unready);
    EXPECT_EQ(ship.GetAircraftRoom(0), 0) << "more aircraft than room is none, never negative";
    EXPECT_EQ(CountAircraft(ship.aircraft), 5u);
    EXPECT_EQ(CountFlaggedAircraft(ship.aircraft), 3u);
}

TEST_F(VesselTest, StatusRowsOfAShipAndASubmarine)
{
    // Each value differs from the others the same vessel shows, so that a
    // value written into a neighbour's row is seen.
    auto link = [](Vessel& v, uint16_t key, uint16_t range, uint16_t flags) {
        auto* record = new DatalinkRecord(3);
        record->SetKey(key);
        record->linkRange = range;
        record->channelFlags = flags;
        v.datalinks.Insert(record);
    };
    Ship ship;
    Equip(ship, 100);
    ship.damagePoints = 60;
    ship.course = 135 * DEGREE;
    ship.SetName("Tarsk");
    ship.SetClassName("Oslo Frigate");
    ship.SetSpeed(12, 0);
    link(ship, 1, 150, DatalinkRecord::FLAG_NEEDS_LINK_FLAG);
    link(ship, 2, 80, 0);
    // The records went straight into the list, so the reach figures are worked out again once both
    // are in. The record with FLAG_NEEDS_LINK_FLAG shows up in the active row, the other in the
    // passive one.
    ship.RefreshLinkReach();
    auto* ready = new PlaneRec(1);
    ready->count = 3;
    ready->flags = PlaneRec::READY_FLAGS;
    ship.aircraft.Insert(ready);
    auto* unready = new PlaneRec(2);
    unready->count = 2;
    ship.aircraft.Insert(unready);
    ship.SetFlags(UnitFlag::ON_FIRE | UnitFlag::FLIGHT_DECK_HIT | UnitFlag::FLOODING);

    Submarine boat;
    Equip(boat, 100);
    boat.damagePoints = 25;
    boat.course = 270 * DEGREE;
    boat.SetName("Narwhal");
    boat.SetClassName("Coastal Boat");
    boat.SetAltitude(-60);
    // The count is in seconds: 7200 is two hours and shows as 2:00:00. The diesel tank from Equip
    // feeds the fuel row, so the boat has two different times to show.
    boat.fuelTanks.Append(MakeTank(FuelType::BATTERY, 9000, 7200));
    link(boat, 1, 40, DatalinkRecord::FLAG_NEEDS_LINK_FLAG);
    link(boat, 2, 30, 0);
    boat.RefreshLinkReach();
    boat.SetFlags(UnitFlag::STEERING_FAILURE | UnitFlag::SENSOR_DAMAGE | UnitFlag::MOUNT_DAMAGE);

    // These expected texts are built from the vessel's own answers. Their rows therefore check
    // that a value lands in the right place, not that it was worked out correctly.
    char sizeName[64] = {};
    DBEnum::GetAircraftSizeName(ship.GetMaxAircraftSize(true, false), sizeName);
    char band[64] = {};
    boat.GetAltitudeBandName(band);
    char shipFuel[32] = {};
    FormatStatusTime(ship.GetEndurance(), shipFuel);
    char boatFuel[32] = {};
    FormatStatusTime(boat.GetEndurance(), boatFuel);
    const std::string percent = ResourceString(0x7B0224);
    const std::string silent = ResourceString(STATUS_SILENT_TEXT);
    struct Case {
        const char* what;
        // A reference, so the ship and the boat must outlive the table. The flags, damage and
        // links set above are read when GetStatus runs in the loop.
        const Vessel& vessel;
        std::map<int, std::string> rows;
    };
    const Case cases[] = {
        {"ship", ship,
         {{UnitStatus::ROW_NAME, "Tarsk"},
          {UnitStatus::ROW_SIDE, STATUS_SIDE},
          {UnitStatus::ROW_CLASS, "Oslo Frigate"},
          {UnitStatus::ROW_COURSE, "135"},
          {UnitStatus::ROW_SPEED, "12 " + ResourceString(0x7B019B)},   // cruise
          {UnitStatus::ROW_DAMAGE, "40" + percent},
          {UnitStatus::ROW_FUEL, shipFuel},
          {UnitStatus::ROW_EMCON, silent},
          {UnitStatus::ROW_MISSION, STATUS_MISSION},
          {UnitStatus::ROW_RUNWAY, sizeName},
          {UnitStatus::ROW_READY_AIRCRAFT, "3/5"},
          {UnitStatus::ROW_SEA_STATE, "0"},
          {UnitStatus::ROW_CLOUDS, "Clear"},
          {UnitStatus::ROW_PRECIPITATION, "Clear"},
          {UnitStatus::ROW_ACTIVE_COMM, "150"},
          {UnitStatus::ROW_PASSIVE_COMM, "80"}}},
        {"submarine", boat,
         {{UnitStatus::ROW_NAME, "Narwhal"},
          {UnitStatus::ROW_SIDE, STATUS_SIDE},
          {UnitStatus::ROW_CLASS, "Coastal Boat"},
          {UnitStatus::ROW_COURSE, "270"},
          {UnitStatus::ROW_SPEED, "0 " + ResourceString(0x7B01EE)},   // stopped: no setting
          {UnitStatus::ROW_DEPTH, std::string("-60 ") + band},
          {UnitStatus::ROW_DAMAGE, "75" + percent},
          {UnitStatus::ROW_FUEL, boatFuel},
          {UnitStatus::ROW_BATTERY, "2:00:00"},   // 7200 seconds of battery
          {UnitStatus::ROW_EMCON, silent},
          {UnitStatus::ROW_MISSION, STATUS_MISSION},
          {UnitStatus::ROW_SEA_STATE, "0"},
          {UnitStatus::ROW_CLOUDS, "Clear"},
          {UnitStatus::ROW_PRECIPITATION, "Clear"},
          {UnitStatus::ROW_ACTIVE_COMM, "40"},
          {UnitStatus::ROW_PASSIVE_COMM, "30"}}},
    };
    const StatusNames names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitStatus status;
        c.vessel.GetStatus(status);
        ExpectStatusRows(status, c.rows);
        EXPECT_EQ(status.lineCount, UnitStatus::KIND_WORD_OTHER);
        ExpectDamageReport(status, c.vessel);
    }
    EXPECT_STRNE(boatFuel, "2:00:00");   // the two times of a submarine can be told apart
}

// A vessel lying stopped reads "Stopped" whatever setting her plant keeps;
// under way she reads her setting.
TEST_F(VesselTest, AStoppedVesselReadsStopped)
{
    const struct {
        uint16_t speed;
        std::string shown;
    } rows[] = {{0, "0 " + ResourceString(0x7B01EE)}, {12, "12 " + ResourceString(0x7B019B)}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.shown);
        Ship ship;
        Equip(ship, 100);
        // Gives the plant its cruise setting. The next line then overwrites the speed alone, so in
        // the first row the plant still holds cruise while the ship lies at 0, the case in which
        // the text must follow the speed.
        ship.SetSpeed(12, 0);
        ship.speed = r.speed;
        UnitStatus status;
        ship.GetStatus(status);
        EXPECT_STREQ(status.lines[UnitStatus::ROW_SPEED], r.shown.c_str());
    }
}

TEST_F(VesselTest, EvasionTurnsAtRightAnglesEitherSide)
{
    struct Row { const char* what; std::vector<bool> answers; bool laid; int requests; };
    const Row rows[] = {
        {"first side", {true}, true, 1},
        {"the other side after a refusal", {false, true}, true, 2},
        {"refused both ways", {false, false}, false, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Also restarts the answers, since the hook counts its turns by the length of this list.
        seen.askedPoints.clear();
        seen.pathAnswers = r.answers;
        seen.threat = NavMath::Get_LatLonPoint_From_Vector(HOME, 10 * NM, 0);   // due north
        seen.bandWord = Ship::THREAT_TO_EVADE;
        // Clears out what the row before queued for unit 10, so that the speed orders counted
        // below belong to this row.
        world.arena.Queue().RemoveEventsOf(10, 0);
        Ship ship;
        Equip(ship, 100);
        ship.speed = 10;
        // One node of an old path, leading south. It must be kept behind the escape point, which
        // is why a laid path has two nodes.
        ship.path.Append(new PositionNode(NavMath::Get_LatLonPoint_From_Vector(HOME, 30 * NM, 180 * DEGREE)));
        EXPECT_EQ(ship.EvadeThreat(Threat()), r.laid);
        ASSERT_EQ(static_cast<int>(seen.askedPoints.size()), r.requests);
        const NavVector first = NavMath::Get_Vector(HOME, seen.askedPoints[0]);
        EXPECT_NEAR(first.range, 5 * NM, 2);
        // The threat bears due north, so a right angle is 90 or 270 degrees. The test takes either
        // as the first choice, within a degree, and on a refusal demands the opposite one as the
        // second.
        const bool east = std::abs(first.bearing - 90 * DEGREE) < DEGREE;
        const bool west = std::abs(first.bearing - 270 * DEGREE) < DEGREE;
        EXPECT_TRUE(east || west) << first.bearing;
        if (r.requests == 2) {
            const NavVector second = NavMath::Get_Vector(HOME, seen.askedPoints[1]);
            EXPECT_NEAR(second.bearing, east ? 270 * DEGREE : 90 * DEGREE, DEGREE);
        }
        const std::vector<TestEvent*> speeds = world.Queued(EventCode::SET_SPEED);
        if (r.laid) {
            EXPECT_EQ(seen.pathNodes, 2) << "the escape point, then the old path";
            EXPECT_EQ(seen.firstNodeEvents, 2) << "mission resumed and old speed";
            ASSERT_EQ(speeds.size(), 1u);
            EXPECT_EQ(speeds[0]->Value(), 28) << "the flank speed";
        } else {
            EXPECT_TRUE(speeds.empty());
        }
    }
    // With this band word the ship must do nothing at all: the answer is false and no path is even
    // asked for.
    seen.bandWord = 0x2000;
    Ship calm;
    Equip(calm, 100);
    seen.askedPoints.clear();
    EXPECT_FALSE(calm.EvadeThreat(Threat())) << "no evasion without 0x4000";
    EXPECT_TRUE(seen.askedPoints.empty());
}

TEST_F(VesselTest, TheBoatDivesFromAThreatItCannotRunFrom)
{
    seen.bandWord = 0x1000;
    Submarine sub;
    Equip(sub, 100);
    // The answer is false, as for a ship that lays no path, although the boat does act: the dive
    // shows up as one altitude event in the queue.
    EXPECT_FALSE(sub.EvadeThreat(Threat()));
    const std::vector<TestEvent*> dives = world.Queued(EventCode::SET_ALTITUDE);
    ASSERT_EQ(dives.size(), 1u);
    EXPECT_EQ(static_cast<int16_t>(dives[0]->Value()), Submarine::EVASION_DEPTH);
}

// The sample sea with its floor rising eastward from 800 to 30 below the
// surface between 0.5 and 1.0 degrees east.
std::unique_ptr<Map> RisingFloorSea(std::string& error)
{
    // The lambda knows just two sea depths, -800 west of 1.0 degrees and -30 from there on; the
    // slope between them comes from the map. A failed load gives null and leaves its reason in
    // `error`.
    return samplemap::LoadSampleMap(error, [](bool land, bool, int32_t, int32_t lon) -> int16_t {
        if (land)
            return 300;
        return lon >= samplemap::Deg(1.0) ? -30 : -800;
    });
}

TEST_F(VesselTest, SubmarineStepKeepsAboveARisingFloor)
{
    std::string error;
    std::unique_ptr<Map> map = RisingFloorSea(error);
    ASSERT_NE(map, nullptr) << error;
    Map* const previous = gMap;
    gMap = map.get();
    // Lies on the slope, and the path leads east to 1.5, so the floor comes up under the boat as
    // she moves.
    const LatLonPoint start = samplemap::At(74.0, 0.7);
    const int16_t floorBefore = Nav2Game::GetAltitudeAt(start);
    struct Row { const char* what; int16_t above; bool lifted; };
    // The step must raise the floor by more than 2 and less than 52. Then a boat 2 above the old
    // floor would end up inside the new one and has to be lifted, while one 52 above it still
    // clears it and keeps her altitude.
    const Row rows[] = {
        {"hugging the floor: lifted to one above the new floor", 2, true},
        {"well clear of the floor: left alone", 52, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Submarine sub;
        Equip(sub, 100, 28);
        sub.plantKey = 1;
        sub.SetPosition(start);
        sub.SetAltitude(static_cast<int16_t>(floorBefore + r.above));
        sub.speed = 28;
        sub.path.Append(new PositionNode(samplemap::At(74.0, 1.5)));
        sub.Move(255);
        const int16_t floorAfter = Nav2Game::GetAltitudeAt(sub.GetPosition());
        ASSERT_GT(floorAfter, floorBefore + 2) << "the floor must rise past a boat hugging it";
        // Naming the base class reads PositionObject's own altitude, whatever a derived class may
        // declare under the same name.
        if (r.lifted)
            EXPECT_EQ(sub.PositionObject::GetAltitude(), floorAfter + 1);
        else
            EXPECT_EQ(sub.PositionObject::GetAltitude(), floorBefore + r.above);
        EXPECT_GT(sub.PositionObject::GetAltitude(), floorAfter);
    }
    gMap = previous;
}

TEST_F(VesselTest, SubmarineOutOfPowerComesUpThenMakesWay)
{
    world.arena.SetGameTime(GameTime(1000));
    struct Row { const char* what; int16_t altitude; uint16_t knots; bool ordered; };
    const Row rows[] = {
        {"stopped deep: up to -2, then 5 knots 30 s on", -20, 0, true},
        {"stopped at -2 already: nothing", -2, 0, false},
        {"still under way: nothing", -20, 12, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Events left by the row before would be counted again. Each is taken out of the queue
        // before it is deleted, so that First moves on to the next one.
        while (Event* e = world.arena.Queue().First()) {
            world.arena.Queue().Remove(e);
            delete e;
        }
        Submarine sub;
        Equip(sub, 100, 28);
        sub.plantKey = 1;
        sub.fuelTanks.First()->SetCount(0);   // the stores are spent
        sub.SetAltitude(r.altitude);
        // The order matters: this sets the plant running, and the next line then puts the row's
        // speed over it. Rows of 0 knots thus have a boat lying stopped with her plant set and her
        // stores empty.
        sub.SetSpeed(12, 0);   // the plant set running
        sub.speed = r.knots;
        sub.Move(15);
        const auto dives = world.Queued(EventCode::SET_ALTITUDE);
        const auto speeds = world.Queued(EventCode::SET_SPEED);
        if (!r.ordered) {
            EXPECT_TRUE(dives.empty());
            continue;
        }
        ASSERT_EQ(dives.size(), 1u);
        EXPECT_EQ(dives[0]->Value(), static_cast<uint16_t>(-2));
        // The climb is due at once, at the clock's 1000, and the speed order 30 seconds later at
        // 1030, so the boat starts up before she is told to make way.
        EXPECT_EQ(dives[0]->GetTime().Get(), 1000u);
        ASSERT_EQ(speeds.size(), 1u);
        EXPECT_EQ(speeds[0]->Value(), 5);
        EXPECT_EQ(speeds[0]->GetTime().Get(), 1030u);
    }
}

TEST_F(VesselTest, SubmarineRechargesItsStoreNearTheSurface)
{
    struct Row { int16_t altitude; uint32_t count, busy, countAfter, busyAfter; };
    const Row rows[] = {
        {-2, 3, 35990, 4, 5},       // a full 36000 busy seconds: one more count
        {-2, 3, 100, 3, 115},
        {0, 10, 100, 10, 100},      // full: left alone
        {-3, 3, 35990, 3, 35990},   // too deep to recharge
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.altitude << " " << r.count << " " << r.busy);
        Submarine sub;
        Equip(sub, 100, 28);
        sub.plantKey = 1;
        sub.fuelTanks.Append(MakeTank(FuelType::AIR_INDEPENDENT, 10, r.count, r.busy));
        // A second, empty store, there to show that it gets nothing while the first is charging.
        sub.fuelTanks.Append(MakeTank(FuelType::AIR_INDEPENDENT, 10, 0, 0));
        sub.SetAltitude(r.altitude);
        sub.Move(15);
        // The diesel tank from Equip heads the list, so the first of the two stores is the one
        // after it.
        const FuelTank* store = sub.fuelTanks.First()->GetNext();
        EXPECT_EQ(store->GetCount(), r.countAfter);
        EXPECT_EQ(store->GetPartial(), r.busyAfter);
        EXPECT_EQ(store->GetNext()->GetPartial(), 0u) << "only the first store recharges";
    }
}

TEST_F(VesselTest, ShipsAndSubmarinesRoundTripThroughTheUnitList)
{
    // Register hands back the maker it replaces. Both are kept and put back at the end, so the
    // real ship and submarine classes do not stay registered for later tests.
    const UnitFactory::Maker previousS = UnitFactory::Register('S', nullptr);
    const UnitFactory::Maker previousU = UnitFactory::Register('U', nullptr);
    RegisterShipClass();
    RegisterSubmarineClass();
    std::string saved;
    {
        UnitList list;
        auto* ship = new Ship;
        Equip(*ship, 200, 30);
        // Replaces the key 10 that Equip gives to both vessels; the loaded list is searched by 1
        // and 2.
        ship->SetKey(1);
        ship->classCode = 3;
        ship->sensorHeight = 4;
        ship->aircraftRoom = ship->aircraftRoomCap = 16;
        // All bits set, so that the 0 found after loading shows the mask is left out of the
        // record.
        ship->capabilityMask = 0xFFFFFFFF;
        auto* facility = new AnnexEntry(1);
        facility->typeCode = AIR_FACILITY_HANGAR;
        ship->airFacilities.Insert(facility);
        auto* record = new PlaneRec(1);
        record->count = 4;
        record->sizeFactor = 2;
        record->readyTime = 600;
        ship->aircraft.Insert(record);
        ship->TakeDamage(120, 0);   // 60 percent: level 2
        list.Insert(ship);
        auto* sub = new Submarine;
        Equip(*sub, 100);
        sub->SetKey(2);
        sub->maxDepth = -45;
        sub->TakeDamage(80, 0);     // 80 percent: level 3
        list.Insert(sub);
        // Loading works these figures out again. Unless they are current before the save, the
        // reloaded vessels would save different bytes and the comparison below would fail.
        ship->UpdateSensorReach();   // the figures a load works out again
        sub->UpdateSensorReach();
        std::ostringstream out;
        ASSERT_TRUE(list.Save(out));
        saved = out.str();
    }
    UnitList loaded;
    std::istringstream in(saved);
    ASSERT_TRUE(loaded.Load(in));
    // The cast gives null for a unit of another class, so this also checks that the type letter
    // led to the right maker.
    auto* ship = dynamic_cast<Ship*>(loaded.Find(1));
    auto* sub = dynamic_cast<Submarine*>(loaded.Find(2));
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(ship->classCode, 3u);
    EXPECT_EQ(ship->sensorHeight, 4);
    EXPECT_EQ(ship->aircraftRoomCap, 16);
    EXPECT_EQ(ship->capabilityMask, 0u) << "not saved";
    EXPECT_EQ(ship->airFacilities.Find(1)->typeCode, AIR_FACILITY_HANGAR);
    EXPECT_EQ(ship->aircraft.Find(1)->count, 4);
    EXPECT_EQ(ship->GetDamagePoints(), 80);
    EXPECT_EQ(ship->GetSpeedLossLevel(), 2) << "speed loss restored from the damage level";
    EXPECT_EQ(sub->maxDepth, -45);
    EXPECT_EQ(sub->GetSpeedLossLevel(), 3);
    // The list writes two bytes ahead of its first record. After them come the two records end to
    // end, ship first, each starting with its type letter.
    EXPECT_EQ(SavedRecord(*ship) + SavedRecord(*sub), saved.substr(2)) << "saved again byte for byte";
    // The restored loss levels work as well as read back: level 2 caps 30 knots at 15, and level 3
    // caps 28 at 7.
    EXPECT_EQ(ship->SetSpeed(30, 0), 15);
    EXPECT_EQ(sub->SetSpeed(28, 0), 7);

    // Every cut, and a count beyond the stream, is refused whole.
    for (size_t cut = 0; cut < saved.size(); ++cut) {
        UnitList partial;
        std::istringstream short_in(saved.substr(0, cut));
        EXPECT_FALSE(partial.Load(short_in)) << "cut at " << cut;
        // Holds even where the cut falls in the second record: the ship read in full before it
        // must not stay in the list.
        EXPECT_EQ(partial.First(), nullptr) << "cut at " << cut;
    }
    EXPECT_FALSE(world.reports.errors.empty()) << "a cut record is reported";
    std::string inflated = saved;
    // Offset 7 within the first record, behind the list's two leading bytes. With both bytes at
    // 0xFF the count is 65535, far more entries than the stream holds, so the load has to fail
    // instead of making them up.
    inflated[2 + 7] = '\xFF';   // the air facility count of the first record
    inflated[2 + 8] = '\xFF';
    UnitList refused;
    std::istringstream bad(inflated);
    EXPECT_FALSE(refused.Load(bad));
    EXPECT_EQ(refused.First(), nullptr);

    UnitFactory::Register('S', previousS);
    UnitFactory::Register('U', previousU);
}
