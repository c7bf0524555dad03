// PlaneTest.cpp: the aircraft in flight: its speed floor, circling, terrain
// following, fuel range and the turn for home, running dry, hovering sonar,
// the reach tests, the choice of a home base, its task word and the return
// when its weapons are spent, its evasion of a missile, the hit, its status
// lines and its record in the unit list.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/WarheadAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/CoreCalls.h"
#include "core/IDList.h"
#include "core/NavMath.h"
#include "core/ScenarioAdmin.h"
#include "core/Units.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "support/SampleMap.h"
#include "support/StatusRows.h"
#include "support/UnitsCallsGroups.h"
#include "units/DatalinkRecord.h"
#include "units/Plane.h"
#include "units/SideRecords.h"
#include "units/Status.h"
#include "units/UnitList.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"
#include "world/Nav2Game.h"

namespace {

using namespace unittest;

constexpr int32_t DEGREE = ANGLE_PER_DEGREE;
// The literal ranges in the tests rest on 4096 units to the nautical mile: 4096 for the one mile
// flown while circling, 20480 for the five miles of the missile escape.
constexpr int32_t NM = RANGE_PER_NM;

const LatLonPoint HOME_POSITION = samplemap::At(74.0, 0.6);
// The key of the side record the test aircraft belong to.
constexpr uint16_t ENTRY_KEY = 7;

// With the default bearing of 0 the point lies due north, so units placed by range alone stand on
// one line from the plane and differ only in distance.
LatLonPoint Away(const LatLonPoint& from, int32_t range, int32_t bearing = 0)
{
    return NavMath::Get_LatLonPoint_From_Vector(from, range, bearing);
}

// What the stand-ins saw.
struct Seen {
    // The callbacks installed by the fixture capture nothing, so they reach the running test's
    // record through this one static pointer. The fixture sets it before installing them and
    // clears it after they are taken down.
    static Seen*& Active() { static Seen* active = nullptr; return active; }
    std::vector<std::string> messages;
    SideContacts record{ENTRY_KEY};        // the planes' side record
    // Counted down past zero by the leg check, so a test that loops over cases has to set it again
    // for each case.
    int blockedLegs = 0;                   // legs refused before one is open
    bool noLegs = false;                   // every leg refused
    bool pathPlanned = true;
    int pathNodes = 0;                     // the path last handed to a unit
    int firstNodeEvents = 0;
    LatLonPoint firstNode;
};

Event* MakeLand(uint16_t unit, uint16_t base, GameTime due)
{
    // The base travels as the event's value, which is why the landing tests compare Value() with
    // the base's id and GetSubject() with the plane's.
    auto* e = new TestEvent(EventCode::LAND, unit, base);
    e->SetDueTime(due);
    return e;
}
Event* MakeAltitude(uint16_t unit, int32_t altitude, GameTime due)
{
    // The altitude is narrowed to the event's 16-bit value. The heights used here, such as 1 and
    // 100, pass through unchanged.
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

// A unit that takes aircraft: its largest aircraft size and its room.
class BaseUnit : public TestUnit {
public:
    // The size is the upper limit for the aircraft it takes and the room is its free space. Both
    // getters ignore their arguments, so a test can make a base fail on one ground alone: size 7
    // with room 4, or size 0x1FF with room 0.
    BaseUnit(char letter, uint32_t size, int32_t room) : TestUnit(letter), size_(size), room_(room) {}
    uint32_t GetMaxAircraftSize(bool, bool) const override { return size_; }
    int32_t GetAircraftRoom(uint32_t) const override { return room_; }

private:
    uint32_t size_;
    int32_t room_;
};

// A missile in flight from a launcher.
class MissileUnit : public TestUnit {
public:
    // The launcher's id is what the evasion tests vary: the same missile counts differently when a
    // ship fired it than when an aircraft did.
    explicit MissileUnit(uint16_t launcher) : TestUnit('W'), launcher_(launcher) {}
    uint16_t GetLauncherID() const override { return launcher_; }

private:
    uint16_t launcher_;
};

// A jet plant: settings 0 to 3 at 100, 300, 400 and 500 knots in every band
// from sea level to 5000, fuel rate 1 in each band.
PropulsionPlant* MakeJetPlant()
{
    // Each table entry holds the band's top, its bottom and the speed, in that order. Every band
    // here covers 0 to 5000, so the speeds do not depend on the height until a test rewrites a
    // row.
    auto* plant = new PropulsionPlant();
    plant->SetKey(1);
    plant->engineType = EngineType::JET;
    plant->hasFuel = 1;
    const uint16_t speeds[] = {100, 300, 400, 500};
    for (int row = 0; row < PropulsionPlant::SETTINGS; ++row) {
        for (int band = 0; band < PropulsionPlant::BANDS; ++band)
            plant->speedTable[row][band] = {5000, 0, speeds[row]};
    }
    for (uint16_t& rate : plant->useRate)
        rate = 1;
    return plant;
}

// Counts of aviation fuel that give `nm` nautical miles at the jet's cruise
// (300 knots at 60 units an hour: 100 units a count last 100 seconds).
uint32_t CountsFor(uint32_t nm)
{
    // The multiplication comes first so that the integer divisions lose nothing for the ranges
    // used: 100 miles give 360000 / 300 / 100 = 12 counts, 25 miles give 3 and 950 miles give 114.
    return nm * 3600 / 300 / 100;
}

// Gives each test its own unit list, record tables and callbacks. The constructor copies the
// current callback table, changes a few entries and installs the copy, layer upon layer, so a
// later layer keeps what the earlier ones set.
class PlaneTest : public testing::Test {
protected:
    PlaneTest()
    {
        Seen::Active() = &seen;
        UnitsCalls events = UnitsCallsSeam().Get();
        events.makeLandEvent = &MakeLand;
        events.makeSetAltitudeEvent = &MakeAltitude;
        events.makeMissionUnitEvent = &MakeMissionUnit;
        previousEvents.emplace(UnitsCallsSeam(), events);

        UnitsCalls plane = UnitsCallsSeam().Get();
        plane.postGameMessage = [](uint16_t, uint16_t, const char* text, uint16_t, char) {
            Seen::Active()->messages.emplace_back(text);
        };
        // The sum test makes sides 1 and 2 friends in either order. Side 5 is hostile to side 1,
        // since 1 + 5 is 6.
        plane.areFriendly = [](uint16_t a, uint16_t b) { return a == b || a + b == 3; };   // sides 1 and 2
        previousPlane.emplace(UnitsCallsSeam(), plane);

        UnitsCalls bridge = WithoutUnitBridge(UnitsCallsSeam().Get());
        // A refusal of all legs is tested first and leaves the counter alone. Otherwise the
        // counter is compared before it drops: with 2 the first two calls refuse (2, then 1) and
        // the third, at 0, lets the leg through.
        bridge.legValidForUnit = [](uint16_t, const LatLonPoint&, const LatLonPoint&) {
            Seen& s = *Seen::Active();
            if (s.noLegs)
                return false;
            return s.blockedLegs-- <= 0;
        };
        // Records the path instead of handing it to the unit, so the plane's own path is not
        // changed by this call. The position and the events are taken from the first node, so the
        // path must have at least one.
        bridge.setUnitPath = [](uint16_t, const PositionNode* path) {
            Seen& s = *Seen::Active();
            s.pathNodes = 0;
            for (const PositionNode* n = path; n != nullptr; n = n->GetNext())
                ++s.pathNodes;
            s.firstNode = path->GetPosition();
            int events = 0;
            for (const Event* e = path->GetEvents().First(); e != nullptr; e = e->GetNext())
                ++events;
            s.firstNodeEvents = events;
        };
        previousBridge.emplace(UnitsCallsSeam(), bridge);

        UnitsCalls station = UnitsCallsSeam().Get();
        station.buildNavPath = [](uint16_t, PositionNode*) { return Seen::Active()->pathPlanned; };
        previousStation.emplace(UnitsCallsSeam(), station);

        CoreCalls records = CoreCallsSeam().Get();
        // Only the planes' own key finds a record. Any other key gives null.
        records.findSide = [](uint16_t key) { return key == ENTRY_KEY ? &Seen::Active()->record : nullptr; };
        records.getCurrentSide = nullptr;
        records.setCurrentSide = nullptr;
        records.getSideList = nullptr;
        previousRecords.emplace(CoreCallsSeam(), records);

        // The code under test looks units up through this list, so it must be set before a plane
        // moves or searches for a base. The tables are created empty and each test inserts the
        // records it needs.
        UnitList::SetArenaList(&units);
        Annex::Tables().Create();
    }
    ~PlaneTest() override
    {
        // Undoes the constructor in reverse order, the top layer of callbacks first. The pointer
        // to the record goes last because the callbacks read through it without a null check.
        Annex::Tables().Delete();
        UnitList::SetArenaList(nullptr);
        previousRecords.reset();
        previousStation.reset();
        previousBridge.reset();
        previousPlane.reset();
        previousEvents.reset();
        Seen::Active() = nullptr;
    }

    // A jet aircraft of side 1, id 30, at HOME_POSITION and altitude 100,
    // with `counts` of aviation fuel, in the unit list.
    Plane& AddPlane(uint32_t counts = 1000, uint32_t flags = 0)
    {
        // The tank is made full, with the same number for its contents and its capacity. The plant
        // has to be in place before ComputeCruise, which works from its speed table, and before
        // SetSpeed, whose floor depends on the top speed.
        auto* p = new Plane();
        p->SetKey(30);
        p->SetSideID(1);
        p->SetName("Hawk 1");
        p->sideEntryID = ENTRY_KEY;
        p->aircraftFlags = flags;
        p->SetPosition(HOME_POSITION);
        p->SetAltitude(100);
        p->plants.Insert(MakeJetPlant());
        p->fuelTanks.Append(MakeTank(FuelType::AVIATION, counts, counts));
        p->ComputeCruise();
        p->SetSpeed(300, 100);
        units.Insert(p);
        return *p;
    }

    // The key is set before the insertion because the list finds its units by key. The reference
    // is good until the list is emptied, which the tests with several cases do at the start of
    // each one.
    template <typename T>
    T& Add(T* unit, uint16_t id, const LatLonPoint& at, uint16_t side = 1)
    {
        unit->SetKey(id);
        unit->SetSideID(side);
        unit->SetPosition(at);
        units.Insert(unit);
        return *unit;
    }

    BaseUnit& AddBase(uint16_t id, char letter, int32_t range, uint16_t side = 1)
    {
        // Size limit 0x1FF and room for 4 let the base pass both checks, so that distance, letter
        // and side decide whether it is chosen.
        return Add(new BaseUnit(letter, 0x1FF, 4), id, Away(HOME_POSITION, range), side);
    }

    // Members are destroyed in reverse order of declaration, so the unit list goes before the
    // record and the world it was used with.
    UnitWorld world;
    Seen seen;
    UnitList units;
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
    std::optional<Seam<UnitsCalls>::Override> previousPlane;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
    std::optional<Seam<UnitsCalls>::Override> previousStation;
    std::optional<Seam<CoreCalls>::Override> previousRecords;
};

}  // namespace

TEST_F(PlaneTest, ASpeedBelowAFifthOfTheTopIsRaisedToItOrStopsAHoveringType)
{
    Plane& fixed = AddPlane();
    // The top setting is 500 knots, so the floor is 100: a request for 1 becomes 100, while 250 is
    // kept although no setting has exactly that speed.
    EXPECT_EQ(fixed.SetSpeed(1, 100), 100);
    EXPECT_EQ(fixed.SetSpeed(250, 100), 250);
    fixed.aircraftFlags = Plane::HOVERS;
    EXPECT_EQ(fixed.SetSpeed(1, 100), 0);
    // This flag value has the same effect as HOVERS: 99 is just under the floor of 100 and becomes
    // 0 instead of being raised.
    fixed.aircraftFlags = 0x4000;
    EXPECT_EQ(fixed.SetSpeed(99, 100), 0);
}

TEST_F(PlaneTest, CruiseIsTheBestSpeedPerFuelAndAnEqualBandWidensItUpward)
{
    Plane p;
    auto* plant = MakeJetPlant();
    // The ratio is speed x 100 / fuel rate: 200 x 100 / 4 and 400 x 100 / 8 are both 5000, and 300
    // x 100 / 9 is 3333. Only setting 1 takes part; setting 3 in the first band would give 500 x
    // 100 / 4 = 12500 and win.
    plant->speedTable[1][0] = {100, 0, 200};
    plant->speedTable[1][1] = {300, 100, 400};
    plant->speedTable[1][2] = {600, 300, 300};
    plant->speedTable[1][3] = {900, 600, 0};
    plant->useRate[0] = 4;   // ratio 5000
    plant->useRate[1] = 8;   // ratio 5000: equal, widens the band
    plant->useRate[2] = 9;   // ratio 3333
    plant->useRate[3] = 1;   // speed 0: skipped
    p.plants.Insert(plant);
    p.ComputeCruise();
    // On a tie the first band keeps its speed and burn rate, 4 x 60 = 240, and only the upper edge
    // moves, from 100 to the second band's 300.
    EXPECT_EQ(p.cruiseSpeed, 200);
    EXPECT_EQ(p.cruiseBurnRate, 240u);
    EXPECT_EQ(p.cruiseBandLow, 0);
    EXPECT_EQ(p.cruiseBandHigh, 300);

    // Without a propulsion plant there is nothing to compare, and the cruise speed stays 0.
    Plane none;
    none.ComputeCruise();
    EXPECT_EQ(none.cruiseSpeed, 0);
}

TEST_F(PlaneTest, CirclingMovesOneMileInTenSecondsAt360KnotsAndTurns20Degrees)
{
    struct Case {
        const char* what;
        int blocked;
        bool noLegs;
        int32_t startCourse;
        bool moves;
        int32_t endCourse;
    };
    // An open leg turns the plane 20 degrees. Two refusals add another 60, which makes 80, and 350
    // + 20 wraps round to 10. When no leg opens, both the position and the course stay as they
    // were.
    const Case cases[] = {
        {"open sea ahead", 0, false, 0, true, 20 * DEGREE},
        {"land ahead for two tries", 2, false, 0, true, 80 * DEGREE},
        {"turning past north", 0, false, 350 * DEGREE, true, 10 * DEGREE},
        {"no open way at all", 0, true, 10 * DEGREE, false, 10 * DEGREE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The plane and the base use the ids 30 and 40 again, so the previous case's units must go
        // first.
        units.DeleteAll();
        seen.blockedLegs = c.blocked;
        seen.noLegs = c.noLegs;
        Plane& p = AddPlane();
        // A plane without a home base would search for one during Move and report its failure, so
        // a base well within reach keeps that out of the test.
        p.homeBaseID = AddBase(40, 'F', 10 * NM).GetID();
        ASSERT_EQ(p.SetSpeed(360, 100), 360);
        p.course = c.startCourse;
        const LatLonPoint start = p.GetPosition();
        // 360 knots for 10 seconds make 360 x 10 / 3600 = 1 nautical mile. The tolerance of 2
        // units allows for rounding when the position is turned back into a range.
        p.Move(10);
        const int32_t moved = NavMath::Get_Vector(start, p.GetPosition()).range;
        if (c.moves)
            EXPECT_NEAR(moved, 4096, 2);
        else
            EXPECT_EQ(p.GetPosition(), start) << moved;
        EXPECT_EQ(p.course, c.endCourse);
    }
}

TEST_F(PlaneTest, AHoveringTypeWithoutAPathStaysPut)
{
    // The plane has 300 knots set and still does not move: without a path a hovering type holds
    // its place where another type would circle.
    Plane& p = AddPlane(1000, Plane::HOVERS);
    p.SetSpeed(300, 100);
    p.Move(10);
    EXPECT_EQ(p.GetPosition(), HOME_POSITION);
}

TEST_F(PlaneTest, FlyingThePathPostsTheEventsOfAPointReachedAndSlowsAtTheEnd)
{
    Plane& p = AddPlane();
    p.homeBaseID = AddBase(40, 'F', 10 * NM).GetID();
    // The point lies half a mile east, closer than the distance covered in this one move, so the
    // plane reaches it and runs out of path in the same call.
    auto* node = new PositionNode(Away(HOME_POSITION, NM / 2, 90 * DEGREE));
    node->AddEvent(new TestEvent(EventCode::STATION_UPDATE, 30));
    p.path.Append(node);
    p.SetSpeed(300, 100);
    p.Move(10);   // 0.83 nautical miles: the point is reached
    EXPECT_EQ(p.GetPath(), nullptr);
    // Events attached to a path point wait there until the point is reached and are then posted to
    // the world's queue. With the path used up the plane drops to setting 0, which is 100 knots.
    EXPECT_EQ(world.Queued(EventCode::STATION_UPDATE).size(), 1u);
    EXPECT_EQ(p.speed, 100);   // the idle setting at its altitude
    EXPECT_NEAR(p.course, 90 * DEGREE, DEGREE);
}

TEST_F(PlaneTest, TerrainFollowingOverARidge)
{
    std::string error;
    // Land is 320 high west of longitude 1.0 and 3200 from there on, and water lies at -800. A
    // plane crossing the mainland eastward therefore meets rising ground.
    std::unique_ptr<Map> map = samplemap::LoadSampleMap(
        error, [](bool land, bool, int32_t, int32_t lon) -> int16_t {
            if (!land)
                return -800;
            return lon >= samplemap::Deg(1.0) ? 3200 : 320;
        });
    ASSERT_NE(map, nullptr) << error;
    Map* const previous = gMap;
    gMap = map.get();
    struct Case {
        const char* what;
        int16_t above;
        uint32_t flags;
        bool keepsHeight;   // else: exactly 10 above the new ground
    };
    // Up to 10 above the ground the plane follows the terrain at its own height. Higher up it
    // keeps its altitude until the ground comes too close and is then lifted to 10 above it,
    // unless one of the two flags makes it keep its height.
    const Case cases[] = {
        {"5 above keeps 5", 5, 0, true},
        {"20 above is held 10 above the higher ground", 20, 0, false},
        {"20 above hugging the terrain keeps 20", 20, 0x20, true},
        {"20 above hugging the terrain keeps 20 (0x40)", 20, 0x40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        units.DeleteAll();
        Plane& p = AddPlane(1000, c.flags);
        p.homeBaseID = AddBase(40, 'F', 10 * NM).GetID();
        p.SetPosition(samplemap::At(72.3, 0.70));   // mainland, rising eastward
        // The height is set from the ground under the starting point, so the position has to be in
        // place first.
        const int16_t oldGround = Nav2Game::GetAltitudeAt(p.GetPosition());
        p.SetAltitude(static_cast<int16_t>(oldGround + c.above));
        p.SetSpeed(500, p.PositionObject::GetAltitude());
        p.course = 90 * DEGREE;
        p.Move(10);
        const int16_t newGround = Nav2Game::GetAltitudeAt(p.GetPosition());
        // The ground must rise by more than 20. Otherwise a plane 20 above could pass over it
        // without being lifted as far as the case expects.
        ASSERT_GT(newGround, oldGround + 20);
        EXPECT_EQ(p.PositionObject::GetAltitude(), newGround + (c.keepsHeight ? c.above : 10));
        // The horizon follows the height, as a loaded plane's does.
        EXPECT_EQ(p.GetHorizon(), Unit::HorizonOf(p.GetAltitude()));
    }
    // Flying down the slope: 20 above keeps its altitude, 5 above keeps its
    // height.
    for (int16_t above : {int16_t{20}, int16_t{5}}) {
        units.DeleteAll();
        Plane& p = AddPlane();
        p.homeBaseID = AddBase(40, 'F', 10 * NM).GetID();
        p.SetPosition(samplemap::At(72.3, 0.80));
        const int16_t oldGround = Nav2Game::GetAltitudeAt(p.GetPosition());
        p.SetAltitude(static_cast<int16_t>(oldGround + above));
        p.SetSpeed(500, p.PositionObject::GetAltitude());
        // Heading west from 0.80 the ground falls. At 20 above the plane does not sink with it and
        // its altitude stays oldGround + 20; at 5 above it follows down to newGround + 5.
        p.course = 270 * DEGREE;
        p.Move(10);
        const int16_t newGround = Nav2Game::GetAltitudeAt(p.GetPosition());
        ASSERT_LT(newGround, oldGround);
        EXPECT_EQ(p.PositionObject::GetAltitude(), above > 10 ? oldGround + above : newGround + above);
        EXPECT_EQ(p.GetHorizon(), Unit::HorizonOf(p.GetAltitude()));
    }
    // The map belongs to this test and is freed at its end, so the global pointer must go back to
    // the earlier map before that.
    gMap = previous;
}

TEST_F(PlaneTest, AtRangeOneMileShortOfItsBaseThePlaneTurnsHomeOnce)
{
    struct Case {
        int32_t baseNm;
        size_t lands;
    };
    // The fuel lasts 100 miles. The plane flies on while the base is 100 whole miles away and
    // turns home at 101, when the range is one mile short.
    for (const Case c : {Case{100, 0}, Case{101, 1}}) {
        SCOPED_TRACE(c.baseNm);
        units.DeleteAll();
        // The queue belongs to the world and outlives a case, so landing orders left from the
        // previous one would be counted again. An event is taken off the queue before it is
        // deleted, so that the queue does not keep a dead pointer.
        while (Event* e = world.arena.Queue().First()) {
            world.arena.Queue().Remove(e);
            delete e;
        }
        seen.messages.clear();
        Plane& p = AddPlane(CountsFor(100));
        // The extra half mile keeps the distance away from a whole number, so a rounding
        // difference of a few units cannot change the miles from 100 to 99 or from 101 to 102.
        p.homeBaseID = AddBase(40, 'F', c.baseNm * NM + NM / 2).GetID();
        uint16_t low = 0, high = 0, range = 0;
        EXPECT_EQ(p.GetFuelRange(low, high, range), 300);
        EXPECT_EQ(range, 100);
        // Moves of no duration burn no fuel and change no position, so both calls see the same
        // figures. The second shows that a plane already marked RETURNING gets no second order and
        // no second message.
        p.Move(0);
        p.Move(0);
        const std::vector<TestEvent*> lands = world.Queued(EventCode::LAND);
        ASSERT_EQ(lands.size(), c.lands);
        EXPECT_EQ(seen.messages.size(), c.lands);
        EXPECT_EQ(p.TestFlags(Plane::RETURNING), c.lands != 0);
        EXPECT_EQ(p.homeLegFuel, (p.cruiseBurnRate / 100) * ((uint32_t(c.baseNm) * 60) / 300));
        if (c.lands != 0) {
            EXPECT_EQ(lands[0]->GetSubject(), 30);
            EXPECT_EQ(lands[0]->Value(), 40);
            EXPECT_NE(seen.messages[0].find("Hawk 1 is low on fuel"), std::string::npos) << seen.messages[0];
        }
    }
}

TEST_F(PlaneTest, FuelBelowTheReserveGivesNoRangeAndTurnsThePlaneHome)
{
    Plane& p = AddPlane(CountsFor(25));
    p.rangeReserve = 50;
    p.homeBaseID = AddBase(40, 'F', 5 * NM + NM / 2).GetID();
    uint16_t low = 0, high = 0, range = 0;
    p.GetFuelRange(low, high, range);
    // The fuel gives 25 miles and the reserve asks for 50. The result must stop at 0, because 25 -
    // 50 in the unsigned 16-bit range would wrap to 65511 and look like plenty of fuel.
    EXPECT_EQ(range, 0);
    p.Move(0);
    // The base is only five miles off and the fuel would cover that, yet the plane turns for home
    // because its range beyond the reserve is 0.
    EXPECT_EQ(world.Queued(EventCode::LAND).size(), 1u);
}

TEST_F(PlaneTest, WithLessFuelThanTheReserveTheSearchReachesOnlyAsFarAsTheFuel)
{
    Plane& p = AddPlane(CountsFor(25));
    p.rangeReserve = 50;
    AddBase(40, 'F', 30 * NM);
    // The search measures against the fuel on board, 25 miles, and not against the larger reserve
    // of 50: a base at 30 miles is refused and one at 20 is taken.
    p.ChooseHomeBase();
    EXPECT_EQ(p.homeBaseID, 0) << "30 nautical miles lie beyond the fuel on board";
    AddBase(41, 'F', 20 * NM);
    p.ChooseHomeBase();
    EXPECT_EQ(p.homeBaseID, 41);
}

TEST_F(PlaneTest, TheReservesAreATenthOfTheFullTanks)
{
    Plane& p = AddPlane(CountsFor(950));   // 114 counts: 950 nautical miles
    p.ComputeReserves();
    // A tenth of 950 miles is 95, and a tenth of 114 counts is 11 after the fraction is dropped.
    // The range reported afterwards leaves the reserve out: 950 - 95 = 855.
    EXPECT_EQ(p.rangeReserve, 95);
    EXPECT_EQ(p.reserveFuel, 11u);
    uint16_t low = 0, high = 0, range = 0;
    p.GetFuelRange(low, high, range);
    EXPECT_EQ(range, 855);
    // Worked out again with the tanks half empty, they stay what the full
    // tanks gave, and the fuel on board is untouched.
    FuelTank* const tank = p.fuelTanks.First();
    // The contents and the partly used count are both changed, so the checks below notice if
    // ComputeReserves works from the present fuel or leaves the tank filled up.
    tank->SetCount(57);
    tank->SetPartial(40);
    p.ComputeReserves();
    EXPECT_EQ(p.rangeReserve, 95);
    EXPECT_EQ(p.reserveFuel, 11u);
    EXPECT_EQ(tank->GetCount(), 57u);
    EXPECT_EQ(tank->GetPartial(), 40u);
}

TEST_F(PlaneTest, RunningDryCrashesThePlaneWithOneMessage)
{
    Plane& p = AddPlane(1);
    p.homeBaseID = AddBase(40, 'F', 10 * NM).GetID();
    // One count lasts 100 seconds at cruise, so a move of 200 seconds empties the tank on the way.
    p.Move(200);
    EXPECT_TRUE(p.TestFlags(Plane::DESTROYED));
    EXPECT_EQ(world.Queued(EventCode::DELETE_UNIT).size(), 1u);
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_NE(seen.messages[0].find("run out of fuel"), std::string::npos) << seen.messages[0];
    // Running dry takes the place of the turn for home: the plane is queued for deletion, and
    // neither a landing order nor a low fuel message comes with it.
    EXPECT_TRUE(world.Queued(EventCode::LAND).empty());
}

TEST_F(PlaneTest, AHitDestroysThePlaneOnce)
{
    Plane& p = AddPlane();
    // The return value is 1 for the hit that destroys the plane and 0 for a later one, so a caller
    // that counts losses by it counts the plane once. The message follows the same rule.
    EXPECT_EQ(p.TakeDamage(5, 0), 1);
    EXPECT_EQ(p.TakeDamage(5, 0), 0);
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_NE(seen.messages[0].find("Hawk 1 has been shot down."), std::string::npos) << seen.messages[0];
}

TEST_F(PlaneTest, TheClimbRateIsAtLeast100AndDoubledForADescent)
{
    Plane p;
    p.climbRate = 40;
    // The floor is applied before the doubling: a rate of 40 becomes 100 and then 200 for a
    // descent, not 80. A change of 0 counts as a climb.
    EXPECT_EQ(p.GetClimbRate(1), 100);
    EXPECT_EQ(p.GetClimbRate(-1), 200);
    p.climbRate = 150;
    EXPECT_EQ(p.GetClimbRate(0), 150);
}

TEST_F(PlaneTest, AHoveringSonarListensOnlyLowAndStill)
{
    struct Case {
        int16_t altitude;
        uint16_t knots;
        uint32_t flags;
        uint32_t sonar;
        uint32_t dipping;
    };
    // The sonars work at a height of 5 or less with no speed; height 6 or 60 knots turns them off.
    // In position the passive sonar goes active only with SONAR_ACTIVE, while the active-only one
    // is active with or without that flag.
    const Case cases[] = {
        {5, 0, 0, Sensor::STATE_PASSIVE, Sensor::STATE_ACTIVE},
        {5, 0, Plane::SONAR_ACTIVE, Sensor::STATE_ACTIVE, Sensor::STATE_ACTIVE},
        {6, 0, 0, Sensor::STATE_OFF, Sensor::STATE_OFF},
        {5, 60, 0, Sensor::STATE_OFF, Sensor::STATE_OFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude * 1000 + c.knots);
        Plane p;
        auto* sonar = new TestSensor(Sensor::TYPE_PASSIVE_SONAR);
        sonar->SetKey(1);
        auto* dipping = new TestSensor(Sensor::TYPE_ACTIVE_ONLY_SONAR);
        dipping->SetKey(2);
        auto* radar = new TestSensor(Sensor::TYPE_RADAR);
        radar->SetKey(3);
        // The radar serves as the control: the sonar rule must leave its state alone in all the
        // cases.
        radar->Set(Sensor::STATE_ACTIVE);
        p.sensors.Insert(sonar);
        p.sensors.Insert(dipping);
        p.sensors.Insert(radar);
        p.SetFlags(c.flags);
        p.SetAltitude(c.altitude);
        p.speed = c.knots;
        p.UpdateSensorReach();
        EXPECT_EQ(sonar->GetState(), c.sonar);
        EXPECT_EQ(dipping->GetState(), c.dipping);
        EXPECT_EQ(radar->GetState(), Sensor::STATE_ACTIVE);
    }
}

TEST_F(PlaneTest, TheReachTestsWantElevenPointsToSpare)
{
    // The record's tables allow 400 knots up to a ceiling of 5000 in each entry, and loadout 3 is
    // listed with a range of 0. The refusals at the end of the test each run into one of these
    // limits.
    auto* record = new PlaneAnnex(7);
    record->usableRange = 100;
    record->loadouts.Insert(new NavIDNode(3, 0));
    for (int i = 0; i < PlaneAnnex::PERF_ENTRIES; ++i) {
        record->perfCeiling[i] = 5000;
        record->perfSpeed[i] = 400;
        record->perfRange[i] = 50;
    }
    Annex::Tables().Planes()->Insert(record);
    Plane& p = AddPlane(CountsFor(100));
    p.SetAnnexID(7);
    struct Case {
        int32_t outNm;
        bool half;
        bool reach;
    };
    // Full: 100 - 2 x out; half: 100 - (out / 2 + 2 x (out - out / 2)).
    const Case cases[] = {
        {45, false, false}, {44, false, true}, {45, true, true}, {60, true, false}, {59, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outNm * 10 + c.half);
        const LatLonPoint target = Away(HOME_POSITION, c.outNm * NM + NM / 2);
        EXPECT_EQ(c.half ? p.CanReachAndReturnHalf(target, 300, 100) : p.CanReachAndReturn(target, 300, 100),
                  c.reach);
    }
    // One mile out is far inside the reach, so a refusal below comes from the one condition
    // changed before it and not from the distance.
    const LatLonPoint near = Away(HOME_POSITION, NM);
    EXPECT_FALSE(p.CanReachAndReturn(near, 450, 100)) << "no setting that fast";
    EXPECT_FALSE(p.CanReachAndReturn(near, 300, 6000)) << "no band that high";
    p.loadoutID = 9;
    EXPECT_FALSE(p.CanReachAndReturn(near, 300, 100)) << "a loadout the type does not list";
    p.loadoutID = 3;
    EXPECT_FALSE(p.CanReachAndReturn(near, 300, 100)) << "a loadout of range 0";
    // The loadout goes back to the value that passed above, so the last refusal is due to the
    // missing record alone.
    p.loadoutID = 0;
    p.SetAnnexID(8);
    EXPECT_FALSE(p.CanReachAndReturn(near, 300, 100)) << "no aircraft record";
}

TEST_F(PlaneTest, TheHomeBaseIsTheNearestOfTheMostPreferredClass)
{
    struct Case {
        const char* what;
        uint32_t flags;
        std::vector<uint16_t> own;
        uint16_t expected;
    };
    // Units: 41 'F' 20 nm, 42 'F' 30 nm, 43 'F' 50 nm (side 1); 44 'S' 10 nm,
    // 45 'B' 5 nm (side 1); 46 'F' 8 nm of friendly side 2; 47 'F' 7 nm of
    // hostile side 5; 48 'F' 150 nm, out of reach; 49 'F' 3 nm without room.
    const Case cases[] = {
        {"the nearer of two airfields", 0, {}, 41},
        {"a member of the side record first, even farther", 0, {43}, 43},
        {"a member of another side before non-members", 0, {46}, 46},
        {"a ship for a ship-based type", 0x100000, {}, 44},
        {"out of reach members do not count", 0, {48}, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        units.DeleteAll();
        seen.record.ownUnits.DeleteAll();
        // Membership is read from the side record, which outlives the units of a case, so it is
        // emptied and filled again for each one.
        for (uint16_t own : c.own)
            seen.record.ownUnits.Insert(new IDNode(own));
        Plane& p = AddPlane(CountsFor(100), c.flags);
        AddBase(41, 'F', 20 * NM);
        AddBase(42, 'F', 30 * NM);
        AddBase(43, 'F', 50 * NM);
        AddBase(44, 'S', 10 * NM);
        AddBase(45, 'B', 5 * NM);
        AddBase(46, 'F', 8 * NM, 2);
        AddBase(47, 'F', 7 * NM, 5);
        AddBase(48, 'F', 150 * NM);
        Add(new BaseUnit('F', 0x1FF, 0), 49, Away(HOME_POSITION, 3 * NM));
        p.ChooseHomeBase();
        EXPECT_EQ(p.homeBaseID, c.expected);
    }
}

TEST_F(PlaneTest, FriendlySidesAndTheSizeOfTheBaseCount)
{
    // Eight times 0x800 puts the value 8 into the flag field that starts at bit 11. The nearest
    // base belongs to the plane's own side but takes sizes up to 7 only, so the friendly base 46
    // wins, and the nearer 47 is hostile.
    Plane& p = AddPlane(CountsFor(100), 0x800 * 8);   // size class value 8
    AddBase(46, 'F', 8 * NM, 2);
    AddBase(47, 'F', 7 * NM, 5);
    Add(new BaseUnit('F', 7, 4), 41, Away(HOME_POSITION, 2 * NM));   // too small
    p.ChooseHomeBase();
    EXPECT_EQ(p.homeBaseID, 46);
}

TEST_F(PlaneTest, ABaseExactlyAtTheFullRangeIsAccepted)
{
    Plane& p = AddPlane(CountsFor(100));
    // With the reserve taken off only 90 miles would remain, so accepting a base at 100 shows both
    // that the reserve is counted in and that the limit itself still passes.
    p.rangeReserve = 10;   // the search counts the reserve in
    // A position whose range from the plane is exactly 100 nautical miles.
    LatLonPoint at;
    int32_t placed = 100 * NM;
    // Turning a range into a position and back can lose a few units. Each round adds the shortfall
    // to the range asked for until the measured range is exact; the assertion after the loop stops
    // the test if 50 rounds were not enough.
    for (int tries = 0; tries < 50; ++tries) {
        at = Away(HOME_POSITION, placed);
        const int32_t range = NavMath::Get_Vector(HOME_POSITION, at).range;
        if (range == 100 * NM)
            break;
        placed += 100 * NM - range;
    }
    ASSERT_EQ(NavMath::Get_Vector(HOME_POSITION, at).range, 100 * NM);
    Add(new BaseUnit('F', 0x1FF, 4), 41, at);
    p.ChooseHomeBase();
    EXPECT_EQ(p.homeBaseID, 41);
}

TEST_F(PlaneTest, NoBaseInReachIsReportedOncePerFlightAndSearchedAgain)
{
    Plane& p = AddPlane(CountsFor(100));
    AddBase(48, 'F', 150 * NM);
    p.Move(0);
    // The second move searches again without success and must not repeat the message. Only the
    // report is limited to one; the search goes on, so the base added later is found by the next
    // move.
    p.Move(0);
    EXPECT_EQ(p.homeBaseID, 0);
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_NE(seen.messages[0].find("Hawk 1 cannot reach any friendly base!"), std::string::npos);
    AddBase(41, 'F', 20 * NM);
    p.Move(0);
    EXPECT_EQ(p.homeBaseID, 41);
}

class PlaneWeapons : public PlaneTest {
protected:
    // The weapons rate 50 a round against the classes of their target mask
    // (WeaponRec::CanFireAt): those against surface classes by a warhead of
    // 50 points and a sure hit, the one against aircraft by its air chance.
    PlaneWeapons()
    {
        auto* warhead = new WarheadAnnex(1);
        warhead->warheadType = 0x20;
        warhead->damage = 50;
        Annex::Tables().Warheads()->Insert(warhead);
        // The mask bits differ from the task bits that ComputeTaskFlags sets: mask 0x1 leads to
        // task 1 and 0x2 to 2, but 0x4 leads to 8 and 0x20 to 4.
        AddWeapon(101, 1, 0x1);      // against surface ships
        AddWeapon(102, 1, 0x4);      // against aircraft
        AddWeapon(103, 0x100, 0x2);  // sonobuoys
        AddWeapon(104, 1, 0x20);     // class 4
    }

    static void AddWeapon(uint16_t id, uint32_t kind, uint32_t mask)
    {
        auto* w = new WeaponAnnex(id);
        w->weaponKind = kind;
        w->targetMask = mask;
        w->surfaceChance = 100;
        w->airChance = 70;   // with the rating's bonus of 30, a sure hit
        // Refers to the warhead the constructor inserted under id 1, which gives the weapon its
        // damage.
        w->warheadIDs.Insert(new IDNode(1));
        Annex::Tables().Weapons()->Insert(w);
    }
    static WeaponRec* Load(Plane& p, uint16_t weaponID, uint16_t shots)
    {
        // Repeated calls for one plane share the mount with key 1. NewKey gives each weapon its
        // own key there, so a second load is added beside the first.
        Mount* mount = p.mounts.Find(1);
        if (mount == nullptr) {
            mount = new Mount(1);
            p.mounts.Insert(mount);
        }
        auto* rec = new WeaponRec();
        rec->SetKey(mount->weapons.NewKey());
        rec->weaponID = weaponID;
        rec->shotsLeft = shots;
        mount->weapons.Insert(rec);
        return rec;
    }
};

TEST_F(PlaneWeapons, TheTaskIsTheClassWithTheMostRounds)
{
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, uint16_t>> load;
        uint32_t task;
    };
    // Rounds are added up by class and the largest total wins: three against aircraft beat two
    // against ships, and four sonobuoys beat one anti-ship round, which gives 2 together with the
    // sonobuoy bit. Empty sonobuoys add neither.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"anti-ship", {{101, 2}}, 1},
        {"more anti-air", {{101, 2}, {102, 3}}, 8},
        {"a tie keeps the earlier class", {{104, 2}, {101, 2}}, 4},
        {"sonobuoys add their bit", {{101, 1}, {103, 4}}, 2 | Plane::TASK_SONOBUOYS},
        {"spent sonobuoys do not", {{101, 1}, {103, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        units.DeleteAll();
        Plane& p = AddPlane();
        // Starts with every low bit set, so the test fails if the new task is merely added to the
        // old word instead of replacing it.
        p.taskFlags = 0xFFFF;
        for (const auto& [id, shots] : c.load)
            Load(p, id, shots);
        p.ComputeTaskFlags();
        EXPECT_EQ(p.taskFlags, c.task);
    }
}

TEST_F(PlaneWeapons, WhenTheTasksWeaponsAreSpentThePlaneLandsOnce)
{
    Plane& p = AddPlane();
    p.homeBaseID = AddBase(40, 'F', 10 * NM).GetID();
    WeaponRec* shipKiller = Load(p, 101, 1);
    Load(p, 102, 2);
    // TASK_RECHECK asks the next move to look at the weapons. The move clears the bit and leaves
    // the task itself in place while a round for it remains.
    p.taskFlags = 1 | Plane::TASK_RECHECK;
    p.Move(0);
    EXPECT_TRUE(world.Queued(EventCode::LAND).empty()) << "one anti-ship round left";
    EXPECT_EQ(p.taskFlags, 1u);

    // The two anti-air rounds are still on board but do not serve task 1, so the plane goes home
    // with them.
    shipKiller->shotsLeft = 0;
    p.taskFlags |= Plane::TASK_RECHECK;
    p.Move(0);
    ASSERT_EQ(world.Queued(EventCode::LAND).size(), 1u);
    EXPECT_EQ(world.Queued(EventCode::LAND)[0]->Value(), 40);
    EXPECT_EQ(p.taskFlags, 0u);
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_NE(seen.messages[0].find("Hawk 1 has expended its weapons"), std::string::npos) << seen.messages[0];
    // A new request for the check after the plane has been ordered home must not queue a second
    // landing.
    p.taskFlags = Plane::TASK_RECHECK;
    p.Move(0);
    EXPECT_EQ(world.Queued(EventCode::LAND).size(), 1u);
}

TEST_F(PlaneWeapons, ADippingSonarKeepsASonobuoyTaskOpen)
{
    Plane& p = AddPlane();
    p.homeBaseID = AddBase(40, 'F', 10 * NM).GetID();
    auto* sonar = new TestSensor(Sensor::TYPE_ACTIVE_SONAR);
    sonar->SetKey(1);
    p.sensors.Insert(sonar);
    // The sonar alone gives 4, and a loaded sonobuoy adds 2 to make 6. With the buoys spent the 4
    // remains, and this is what keeps the task from being closed below.
    EXPECT_EQ(p.GetCapabilities(2), 4u);
    EXPECT_EQ(p.GetCapabilities(0x12), 4u);
    Load(p, 103, 1);
    EXPECT_EQ(p.GetCapabilities(2), 6u);
    p.taskFlags = Plane::TASK_SONOBUOYS;
    p.mounts.Find(1)->weapons.First()->shotsLeft = 0;
    p.CheckWeaponsExpended();
    EXPECT_EQ(p.taskFlags, Plane::TASK_SONOBUOYS) << "the dipping sonar still serves the task";
}

TEST_F(PlaneTest, AnInboundMissileSendsThePlaneDownAndAway)
{
    Plane& p = AddPlane();
    const int16_t altitude = p.PositionObject::GetAltitude();
    // Missile and launcher both lie due north, so the way out is due south whichever of the two
    // bearings is used.
    Add(new TestUnit('S'), 50, Away(HOME_POSITION, 20 * NM, 0));   // launcher due north
    Add(new MissileUnit(50), 51, Away(HOME_POSITION, 10 * NM, 0));
    auto* onward = new PositionNode(Away(HOME_POSITION, 30 * NM, 180 * DEGREE));
    p.path.Append(onward);
    // A contact on the missile, its band word's class field a missile's.
    Contact threat;
    threat.SetKey(51);
    // The low nine bits of the word are zero here. The next test uses 0x71FF, which differs from
    // this value in those bits alone, and 0x7200, which differs in the bit above them.
    threat.bandWord = 0x7000;

    EXPECT_TRUE(p.EvadeThreat(threat));
    EXPECT_EQ(seen.pathNodes, 2) << "the escape point, then the path it had";
    EXPECT_EQ(seen.firstNodeEvents, 2);
    const NavVector escape = NavMath::Get_Vector(HOME_POSITION, seen.firstNode);
    EXPECT_NEAR(escape.range, 20480, 2);
    EXPECT_NEAR(escape.bearing, 180 * DEGREE, DEGREE / 10);
    const std::vector<TestEvent*> altitudes = world.Queued(EventCode::SET_ALTITUDE);
    // The plane dives to 1 at once and goes back to its former altitude after 120 seconds. That
    // altitude has to be read before the dive, so the test keeps it from the start.
    ASSERT_EQ(altitudes.size(), 2u);
    EXPECT_EQ(altitudes[0]->Value(), 1);
    EXPECT_EQ(altitudes[0]->GetTime().Get(), 0u);
    EXPECT_EQ(altitudes[1]->Value(), altitude);
    EXPECT_EQ(altitudes[1]->GetTime().Get(), 120u);
    const std::vector<TestEvent*> speeds = world.Queued(EventCode::SET_SPEED);
    ASSERT_EQ(speeds.size(), 1u);
    // 500 knots is the plant's top setting.
    EXPECT_EQ(speeds[0]->Value(), 500);
}

TEST_F(PlaneTest, TheEvasionNeedsAMissileAPlannedPathAndNoGroup)
{
    Plane& p = AddPlane();
    Add(new TestUnit('S'), 50, Away(HOME_POSITION, 20 * NM, 0));
    Add(new MissileUnit(50), 51, Away(HOME_POSITION, 10 * NM, 0));
    Add(new TestUnit('P'), 52, Away(HOME_POSITION, 20 * NM, 90 * DEGREE));
    Add(new MissileUnit(52), 53, Away(HOME_POSITION, 10 * NM, 90 * DEGREE));
    Contact threat;
    struct Case {
        const char* what;
        uint16_t group;
        uint32_t classification;
        uint16_t key;
        bool planned;
        size_t altitudeEvents;
    };
    // The first three cases stop before anything is posted. The last two still queue both altitude
    // events, down and back up, but hand over no path, and EvadeThreat returns false in all five:
    // true is kept for an escape path that was set.
    const Case cases[] = {
        {"in a group", 60, 0x7000, 51, true, 0},
        {"not a missile", 0, 0x7200, 51, true, 0},
        {"no such unit", 0, 0x71FF, 99, true, 0},
        {"fired by an aircraft: only the dive", 0, 0x7000, 53, true, 2},
        {"no path planned: only the dive", 0, 0x7000, 51, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same plane serves all the cases, so the events of the previous one are removed and
        // the node count is set back before the next call.
        while (Event* e = world.arena.Queue().First()) {
            world.arena.Queue().Remove(e);
            delete e;
        }
        seen.pathNodes = 0;
        p.SetParentID(c.group);
        threat.bandWord = static_cast<uint16_t>(c.classification);
        threat.SetKey(c.key);
        seen.pathPlanned = c.planned;
        EXPECT_FALSE(p.EvadeThreat(threat));
        EXPECT_EQ(seen.pathNodes, 0);
        EXPECT_EQ(world.Queued(EventCode::SET_ALTITUDE).size(), c.altitudeEvents);
    }
}

TEST_F(PlaneTest, TheStatusShowsSpeedEnduranceLoadoutAndWeatherInTheirRows)
{
    Plane& p = AddPlane(CountsFor(100));
    p.SetFlags(UnitFlag::ENGINE_FAILURE | UnitFlag::SENSOR_DAMAGE | UnitFlag::MOUNT_DAMAGE);
    p.course = 200 * ANGLE_PER_DEGREE;
    // Two links, one needing the link flag: the two reaches differ.
    auto* wide = new DatalinkRecord(3);
    wide->SetKey(1);
    wide->linkRange = 150;
    // The link of range 150 counts only for the active reach and the one of 80 needs no flag, so
    // the two communication rows show 150 and 80. With equal ranges a mix-up of the rows would go
    // unnoticed.
    wide->channelFlags = DatalinkRecord::FLAG_NEEDS_LINK_FLAG;
    p.datalinks.Insert(wide);
    auto* near = new DatalinkRecord(3);
    near->SetKey(2);
    near->linkRange = 80;
    p.datalinks.Insert(near);
    const StatusNames names;
    UnitStatus status;
    p.GetStatus(status);
    char endurance[32] = {};
    FormatStatusTime(p.GetEndurance(), endurance);
    // The expected text comes from the same function as the row, so this check is needed to show
    // that the endurance is not simply 0 on both sides.
    EXPECT_GT(p.GetEndurance(), 0);
    char band[64] = {};
    p.GetAltitudeBandName(band);
    ExpectStatusRows(status, {
                                 {UnitStatus::ROW_NAME, "Hawk 1"},
                                 {UnitStatus::ROW_SIDE, STATUS_SIDE},
                                 {UnitStatus::ROW_COURSE, "200"},
                                 {UnitStatus::ROW_SPEED, "300 Cruise"},
                                 {UnitStatus::ROW_ALTITUDE, band},
                                 {UnitStatus::ROW_FUEL, endurance},
                                 {UnitStatus::ROW_EMCON, "Silent"},
                                 {UnitStatus::ROW_MISSION, STATUS_MISSION},
                                 {UnitStatus::ROW_LOADOUT, "Minimal"},
                                 {UnitStatus::ROW_SEA_STATE, "0"},
                                 {UnitStatus::ROW_CLOUDS, "Clear"},
                                 {UnitStatus::ROW_PRECIPITATION, "Clear"},   // no precipitation
                                 {UnitStatus::ROW_ACTIVE_COMM, "150"},
                                 {UnitStatus::ROW_PASSIVE_COMM, "80"},
                             });
    EXPECT_EQ(status.lineCount, UnitStatus::KIND_WORD_OTHER);
    ExpectDamageReport(status, p);
}

TEST_F(PlaneTest, TheLabelEndsWithTheAltitudeBand)
{
    Plane& p = AddPlane();
    p.UpdateLabel();
    const char* part = p.GetLabel();
    // The label is a run of strings, each ended by its own zero byte. Stepping over a string's
    // length plus one, three times, leads to the fourth, the altitude band.
    for (int i = 0; i < 3; ++i)
        part += std::strlen(part) + 1;
    EXPECT_STREQ(part, "Medium");
}

namespace {

// Loading creates a unit through the maker registered for its letter, so the round trip needs one
// that builds a Plane for 'P'.
Unit* MakePlane()
{
    return new Plane();
}

// A scenario header of a file version for the scope.
class VersionScope {
public:
    // The global pointer refers to a member of this object, so it must be put back before the
    // object goes; the destructor does so at the end of each case, even when an assertion leaves
    // the scope early.
    explicit VersionScope(VersionNumber version) : previous_(gAdmin)
    {
        admin_.SetFileVersion(version);
        gAdmin = &admin_;
    }
    ~VersionScope() { gAdmin = previous_; }

private:
    ScenarioAdmin admin_;
    ScenarioAdmin* previous_;
};

}  // namespace

TEST_F(PlaneTest, ThePlaneRoundTripsThroughTheUnitList)
{
    // The earlier maker is kept so that the end of the test can register it again, since the
    // registration is not tied to this test.
    const UnitFactory::Maker previous = UnitFactory::Register('P', &MakePlane);
    auto* record = new PlaneAnnex(7);
    record->climbRate = 0;
    Annex::Tables().Planes()->Insert(record);
    Plane& p = AddPlane(CountsFor(100), 0x20000040);
    p.SetAnnexID(7);
    p.loadoutID = 3;
    p.homeBaseID = 41;
    p.taskFlags = 0x21;
    // The plane's own rate of 77 differs from the record's 0, so a loaded 77 can only come from
    // the saved bytes.
    p.climbRate = 77;
    auto check = [&p](const UnitList& loaded, uint8_t climbRate) {
        auto* back = dynamic_cast<Plane*>(loaded.Find(30));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetAnnexID(), 7);
        EXPECT_EQ(back->loadoutID, 3);
        EXPECT_EQ(back->aircraftFlags, 0x20000040u);
        EXPECT_EQ(back->homeBaseID, 41);
        EXPECT_EQ(back->taskFlags, 0x21u);
        EXPECT_EQ(back->climbRate, climbRate);
        EXPECT_EQ(back->cruiseSpeed, p.cruiseSpeed);
        EXPECT_EQ(back->cruiseBurnRate, p.cruiseBurnRate);
        EXPECT_EQ(back->cruiseBandHigh, p.cruiseBandHigh);
        EXPECT_EQ(back->GetPosition(), p.GetPosition());
        EXPECT_EQ(back->speed, p.speed);
    };
    std::ostringstream out;
    ASSERT_TRUE(units.Save(out));
    const std::string bytes = out.str();
    {
        UnitList loaded;
        std::istringstream in(bytes);
        ASSERT_TRUE(loaded.Load(in));
        check(loaded, 77);
        // The plane was saved before ComputeReserves was called on it, so the loaded 10 is worked
        // out during loading: a tenth of the 100 miles in the full tank.
        EXPECT_EQ(dynamic_cast<Plane*>(loaded.Find(30))->rangeReserve, 10) << "from the tanks";
    }
    {
        // Saved with half its fuel burnt, the plane keeps the reserves of its
        // full tanks and the fuel it had.
        p.ComputeReserves();
        const uint16_t reserve = p.rangeReserve;
        const uint32_t fuelReserve = p.reserveFuel;
        // The tank goes from 12 counts to 6. Reserves taken from the remaining fuel would come out
        // at 5 miles instead of 10.
        p.fuelTanks.First()->SetCount(p.fuelTanks.First()->GetCapacity() / 2);
        std::ostringstream half;
        ASSERT_TRUE(units.Save(half));
        UnitList loaded;
        std::istringstream in(half.str());
        ASSERT_TRUE(loaded.Load(in));
        auto* back = dynamic_cast<Plane*>(loaded.Find(30));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->rangeReserve, reserve);
        EXPECT_EQ(back->reserveFuel, fuelReserve);
        EXPECT_EQ(back->fuelTanks.First()->GetCount(), p.fuelTanks.First()->GetCount());
    }
    // Files of 2.1.2 and 2.1.3: a plane without tanks, whose unit part those
    // versions lay out as this one does.
    p.fuelTanks.DeleteAll();
    std::ostringstream old;
    ASSERT_TRUE(units.Save(old));
    struct Case {
        const char* what;
        VersionNumber version;
        bool dropClimbByte;
        uint8_t recordClimbRate;
        uint8_t climbRate;
    };
    const Case cases[] = {
        {"2.1.3 reads the saved climb rate", VersionNumber(2, 1, 3, 0), false, 55, 77},
        {"2.1.2 takes the record's", VersionNumber(2, 1, 2, 0), true, 55, 55},
        {"2.1.2 takes 100 for the record's 0", VersionNumber(2, 1, 2, 0), true, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table holds this same record, so the change is seen by the load that follows.
        record->climbRate = c.recordClimbRate;
        VersionScope scope(c.version);
        std::string image = old.str();
        // The image has a count of 2 bytes, then 15 bytes of the record, then the climb rate at
        // offset 17. An image for 2.1.2 goes without that byte, and the loader takes the rate from
        // the aircraft record, or 100 when that is 0.
        if (c.dropClimbByte)
            image.erase(2 + 15, 1);   // after the count and the record's first 15 bytes
        UnitList loaded;
        std::istringstream in(image);
        ASSERT_TRUE(loaded.Load(in));
        check(loaded, c.climbRate);
        // A reader that expects the wrong layout for the version could still produce plausible
        // values. Bytes left in the stream would give it away.
        EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << "the whole record read";
    }
    // The cuts fall just after the count, inside the first fields, right before the climb rate,
    // further into the unit and one byte before the end. Wherever the data stops, Load must fail
    // and leave no partly read plane in the list.
    for (size_t cut : {size_t{3}, size_t{10}, size_t{17}, size_t{40}, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        UnitList loaded;
        std::istringstream in(bytes.substr(0, cut));
        EXPECT_FALSE(loaded.Load(in));
        EXPECT_EQ(loaded.First(), nullptr);
    }
    UnitFactory::Register('P', previous);
}
