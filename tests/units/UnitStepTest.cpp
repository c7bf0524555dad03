// UnitStepTest.cpp: the unit step and the end of a unit's play: moving along
// the path, the towed-array resettle at a turn of exactly 5 degrees, stopping
// at the end of the path (ships, not planes), battery charge, the fuel draw
// and running out, a unit without a plant, removal from play, deletion
// delays by class, the path setters and the target motion a fire order takes
// from a contact (the fire orders themselves run through the real mount in
// tests/engagement/UnitFireOrdersTest.cpp).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/WeaponAnnex.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "support/UnitsCallsGroups.h"
#include "units/SideRecords.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"

namespace {

using namespace unittest;

constexpr int32_t FIVE_DEGREES = 5 * ANGLE_PER_DEGREE;

// Counts the interface side's notices.
struct StepCounts {
    static StepCounts*& Active() { static StepCounts* active = nullptr; return active; }
    std::vector<uint16_t> notices;
};

class UnitStep : public testing::Test {
protected:
    UnitStep()
    {
        StepCounts::Active() = &counts;
        UnitsCalls bridge = WithoutUnitBridge(UnitsCallsSeam().Get());
        bridge.unitDestroyed = [](uint16_t id) { StepCounts::Active()->notices.push_back(id); };
        previousBridge.emplace(UnitsCallsSeam(), bridge);
    }
    ~UnitStep() override
    {
        previousBridge.reset();
        StepCounts::Active() = nullptr;
    }

    // A unit of a letter with a running diesel plant at `knots`, a diesel
    // tank and a battery to charge, heading for a point `range` units east.
    void Ready(TestUnit& u, uint16_t knots, int32_t range, int16_t altitude = 0)
    {
        u.SetKey(5);
        u.SetAltitude(altitude);
        PropulsionPlant* plant = MakeDieselPlant(1);
        plant->speedTable[1][0].ceiling = 2000;
        plant->hasFuel = 1;
        u.plants.Insert(plant);
        u.fuelTanks.Append(MakeTank(FuelType::DIESEL, 100, 100));
        u.fuelTanks.Append(MakeTank(FuelType::BATTERY, 1000, 0));
        u.SetSpeed(knots, altitude);
        u.path.Append(new PositionNode(LatLonPoint(0, range)));
    }

    UnitWorld world;
    StepCounts counts;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
};

}  // namespace

TEST_F(UnitStep, MovesTowardTheNextPointAndChargesTheBattery)
{
    TestUnit u;
    Ready(u, 12, 100000);
    u.Move(15);
    EXPECT_EQ(u.GetPosition().lon, 204);   // 15 s x 12 kn x 4096 / 3600
    EXPECT_EQ(u.course, ANGLE_RIGHT);
    EXPECT_STREQ(u.GetLabel() + 6, "090 ");
    // (12 x 15) / 5 = 36 units of fuel 4 stored
    EXPECT_EQ(u.fuelTanks.Last()->GetCount(), 36u);
    EXPECT_LT(u.fuelTanks.First()->GetCount(), 100u);   // diesel drawn
    EXPECT_EQ(world.Queued(EventCode::TOWED_ARRAY).size(), 1u);   // the 90-degree turn
}

TEST_F(UnitStep, ResettlesTheTowedArrayFromAFiveDegreeTurn)
{
    struct Row { int32_t turn; bool resettle; };
    const Row rows[] = {{FIVE_DEGREES, true}, {FIVE_DEGREES - 1, false}, {-FIVE_DEGREES, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.turn);
        TestUnit u;
        Ready(u, 12, 100000);
        const int32_t bearing =
            NavMath::Get_Vector_Planar(u.GetPosition(), u.GetPath()->GetPosition()).bearing;
        u.course = bearing - r.turn;
        world.arena.Queue().Add(new TestEvent(EventCode::TOWED_ARRAY, 5, 99));   // an older one
        u.Move(15);
        const auto queued = world.Queued(EventCode::TOWED_ARRAY);
        ASSERT_EQ(queued.size(), 1u);
        // a resettle replaces the older event by a fresh one
        EXPECT_EQ(queued[0]->Value(), r.resettle ? 0 : 99);
        while (Event* e = world.arena.Queue().First()) {
            world.arena.Queue().Remove(e);
            delete e;
        }
    }
}

TEST_F(UnitStep, StopsAShipAtTheEndOfItsPathButNotAPlane)
{
    for (char letter : {'S', 'P'}) {
        SCOPED_TRACE(letter);
        TestUnit u(letter);
        Ready(u, 12, 100, letter == 'P' ? 10 : 0);
        u.path.First()->AddEvent(new TestEvent(0x71, 5, 8));
        u.Move(15);
        EXPECT_EQ(u.GetPosition().lon, 100);
        EXPECT_EQ(u.GetPath(), nullptr);
        EXPECT_EQ(world.Queued(0x71).size(), 1u);   // the point's event posted
        const auto stops = world.Queued(EventCode::SET_SPEED);
        if (letter == 'S') {
            ASSERT_EQ(stops.size(), 1u);
            EXPECT_EQ(stops[0]->Value(), 0);
        } else {
            EXPECT_TRUE(stops.empty());
        }
        EXPECT_EQ(counts.notices.back(), 5);   // the path display refreshed
        while (Event* e = world.arena.Queue().First()) {
            world.arena.Queue().Remove(e);
            delete e;
        }
    }
}

// A point the unit already stands on has no bearing of its own (the planar
// solution answers 45 degrees): the unit keeps the heading it came on. A
// stopped ship used to read a course of 45 whatever her last leg had been.
TEST_F(UnitStep, KeepsItsHeadingOnAPointItStandsOn)
{
    const LatLonPoint northWest(70, -70);
    const int32_t legBearing = NavMath::Get_Vector_Planar(LatLonPoint(0, 0), northWest).bearing;
    struct Row { const char* name; std::vector<LatLonPoint> path; int moves; };
    const Row rows[] = {
        {"a path's end plotted twice", {northWest, northWest}, 2},
        {"a point on her own position", {LatLonPoint(0, 0)}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestUnit u('S');
        Ready(u, 12, 100000);
        u.course = legBearing;   // as she came on the leg before
        u.path.DeleteAll();
        for (const LatLonPoint& point : r.path)
            u.path.Append(new PositionNode(point));
        for (int i = 0; i < r.moves; ++i)
            u.Move(15);
        EXPECT_EQ(u.GetPath(), nullptr);
        EXPECT_EQ(u.course, legBearing);
        EXPECT_NE(u.course, 45 * ANGLE_PER_DEGREE);
        while (Event* e = world.arena.Queue().First()) {
            world.arena.Queue().Remove(e);
            delete e;
        }
    }
}

// The stop at the end of the path is due at once and queued ahead of the
// point's own events, which are due at once too: what they order (a
// mission's next leg, its speed) comes after it and stands, and what they
// drop of the unit's queued orders (a move to another mission drops them)
// cannot take the stop with it. Due at the present time, the stop came
// after every order due at once.
TEST_F(UnitStep, TheStopAtThePathsEndComesBeforeThePointsEvents)
{
    world.arena.SetGameTime(GameTime(75));
    TestUnit u('S');
    Ready(u, 12, 100, 0);
    u.path.First()->AddEvent(new TestEvent(0x71, 5, 8));   // the mission's step
    u.Move(15);
    ASSERT_EQ(u.GetPath(), nullptr);
    gam2arena::PostEvent(new TestEvent(EventCode::SET_SPEED, 5, 8));   // the next leg's order
    std::vector<std::pair<uint8_t, uint16_t>> due;
    for (Event* e = world.arena.Queue().First(); e != nullptr; e = e->GetNext())
        if (e->TypeCode() != EventCode::TOWED_ARRAY)
            due.emplace_back(e->TypeCode(), static_cast<TestEvent*>(e)->Value());
    const std::vector<std::pair<uint8_t, uint16_t>> expected = {
        {EventCode::SET_SPEED, 0}, {0x71, 8}, {EventCode::SET_SPEED, 8}};
    EXPECT_EQ(due, expected);
    EXPECT_EQ(world.arena.Queue().First()->GetTime().Get(), 0u);
}

// A ship whose sensors stand 3 (tens of metres) above the water, as a ship
// class answers its altitude.
class TallShip : public TestUnit {
public:
    int16_t GetAltitude() const override { return 3; }
};

TEST_F(UnitStep, ATallShipIsStoppedAtTheSurfaceAllTheSame)
{
    TallShip u;
    Ready(u, 12, 100);
    u.Move(15);
    EXPECT_EQ(world.Queued(EventCode::SET_SPEED).size(), 1u);
    EXPECT_EQ(u.GetHorizon(), 23);   // the horizon goes by the sensor height
}

TEST_F(UnitStep, WithoutAPlantNothingMovesButMountsReload)
{
    // Weapon 1 in weapon.dat, and a record of it in each mount and the
    // magazine: one round every 5 seconds, room for 4 in the mounts.
    Annex::Tables().Create();
    Annex::Tables().Weapons()->Insert(new WeaponAnnex(1));
    auto armed = [](Mount* mount, uint16_t rounds) {
        mount->fireInterval = 5;
        auto* rec = new WeaponRec(1);
        rec->weaponID = 1;
        rec->shotsLeft = rounds;
        rec->secondValue = 4;
        mount->weapons.Insert(rec);
        return mount;
    };
    TestUnit u;
    u.SetKey(5);
    u.speed = 12;
    u.path.Append(new PositionNode(LatLonPoint(0, 5000)));
    u.fuelTanks.Append(MakeTank(FuelType::BATTERY, 1000, 0));
    Mount* empty = armed(new Mount(1), 0);
    empty->capacity = 4;
    empty->emptySpace = 4;   // every round gone: its round counters are equal
    u.mounts.Insert(empty);
    Mount* loaded = armed(new Mount(2), 3);
    loaded->capacity = 4;
    loaded->emptySpace = 1;
    u.mounts.Insert(loaded);
    Mount* magazine = armed(new Mount(1), 20);
    u.magazines.Insert(magazine);
    u.Move(15);
    EXPECT_EQ(u.GetPosition(), LatLonPoint(0, 0));
    EXPECT_EQ(u.fuelTanks.First()->GetCount(), 0u);
    EXPECT_EQ(u.speed, 12);
    EXPECT_TRUE(world.Queued(EventCode::TOWED_ARRAY).empty());
    for (const Mount* m : {empty, loaded, magazine})
        EXPECT_EQ(m->roundsReady, 3) << "mount " << m->GetKey();   // every one reloads: 15 s at 5 s a round
    EXPECT_EQ(empty->inTransfer, 4);   // only the empty mount sends to the magazines
    EXPECT_EQ(loaded->inTransfer, 0);
    EXPECT_EQ(magazine->inTransfer, 4);
    u.mounts.DeleteAll();
    u.magazines.DeleteAll();
    Annex::Tables().Delete();
}

TEST_F(UnitStep, RunningOutOfFuelChoosesTheSpeedAgain)
{
    TestUnit u;
    Ready(u, 12, 100000);
    u.fuelTanks.First()->SetCount(0);
    u.fuelTanks.First()->SetPartial(5);   // less than a step's use
    u.Move(15);
    EXPECT_EQ(u.fuelTanks.First()->GetPartial(), 0u);
    ASSERT_EQ(world.log.speedsSetNow.size(), 1u);
    EXPECT_EQ(world.log.speedsSetNow[0], (std::pair<uint16_t, uint16_t>{5, 12}));
    EXPECT_EQ(u.plants.First()->hasFuel, 0);   // the flags follow the empty tanks
}

TEST_F(UnitStep, DeletionDelayCountsMinutesForShips)
{
    world.arena.SetGameTime(GameTime(1000));
    struct Row { char letter; uint32_t due; };
    const Row rows[] = {{'S', 1120}, {'U', 1002}, {'P', 1002}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.letter);
        TestUnit u(r.letter);
        u.SetKey(7);
        u.ScheduleDeletion(2);
        const auto deletions = world.Queued(EventCode::DELETE_UNIT);
        ASSERT_EQ(deletions.size(), 1u);
        EXPECT_EQ(deletions[0]->GetTime().Get(), r.due);
        EXPECT_EQ(deletions[0]->GetSubject(), 7);
        world.arena.Queue().Remove(deletions[0]);
        delete deletions[0];
    }
}

// A unit scheduled for deletion leaves play for good: every side record
// forgets it at once, a contact last seen long ago too, and the queued
// attacks at it are given up. The contact used to stay until the deletion
// and then, when not seen lately, for as long as the side's ageing kept it.
TEST_F(UnitStep, DeletionForgetsTheUnitInEveryRecordAndGivesUpTheAttacksAtIt)
{
    SideContactsList records;
    SideContactsList* const previous = SideContactsList::SetArenaList(&records);
    static std::vector<uint16_t> dropped;
    dropped.clear();
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.dropQueuedAttacksOn = [](uint16_t target) { dropped.push_back(target); };
    Seam<UnitsCalls>::Override attacks(UnitsCallsSeam(), calls);

    TestUnit u('U');
    u.SetKey(7);
    TestUnit other('S');
    other.SetKey(8);
    for (uint16_t key : {3, 4}) {
        auto* const record = new SideContacts(key);
        records.Insert(record);
        for (const Unit* seen : {static_cast<const Unit*>(&u), static_cast<const Unit*>(&other)}) {
            Contact* contact = new Contact(*seen, 1);
            record->MergeContact(&contact);
        }
    }
    world.arena.SetGameTime(GameTime(3600));   // seen an hour ago
    u.ScheduleDeletion(2);
    for (uint16_t key : {3, 4}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(records.Find(key)->GetContact(7), nullptr);
        EXPECT_NE(records.Find(key)->GetContact(8), nullptr);
    }
    EXPECT_EQ(dropped, (std::vector<uint16_t>{7}));
    while (Event* e = world.arena.Queue().First()) {
        world.arena.Queue().Remove(e);
        delete e;
    }
    SideContactsList::SetArenaList(previous);
}

TEST_F(UnitStep, RemoveFromPlayEmptiesTheUnit)
{
    TestUnit u;
    Ready(u, 12, 100000);
    u.SetFlags(UnitFlag::SEEKER_ON | UnitFlag::LINKS_RECORDS | UnitFlag::ON_FIRE);
    u.mounts.Insert(new Mount(1));
    u.datalinks.Insert(new DatalinkRecord(2));
    auto* option = new TimedRecord;
    option->idD = 3;
    u.AddTargetingRecord(option);
    world.arena.Queue().Add(new TestEvent(0x71, 5));
    world.arena.Queue().Add(new TestEvent(0x71, 6));
    u.RemoveFromPlay();
    EXPECT_EQ(u.GetFlags(), UnitFlag::DATA_LINK | UnitFlag::ON_FIRE);
    EXPECT_EQ(u.plants.First(), nullptr);
    EXPECT_EQ(u.plantKey, 0);
    EXPECT_EQ(u.mounts.First(), nullptr);
    EXPECT_EQ(u.datalinks.First(), nullptr);
    EXPECT_EQ(u.fuelTanks.First(), nullptr);
    EXPECT_EQ(u.GetPath(), nullptr);
    EXPECT_EQ(u.TargetingRecords().First(), nullptr);
    ASSERT_FALSE(world.log.speedsSetNow.empty());   // speed 0 handled at once
    EXPECT_EQ(world.log.speedsSetNow.back().second, 0);
    const auto left = world.Queued(0x71);
    ASSERT_EQ(left.size(), 1u);   // only the other unit's event stays
    EXPECT_EQ(left[0]->GetSubject(), 6);
}

TEST_F(UnitStep, PathSettersTellTheInterfaceSide)
{
    TestUnit u;
    u.SetKey(9);
    auto* first = new PositionNode(LatLonPoint(1, 1));
    first->InsertChainAfter(new PositionNode(LatLonPoint(2, 2)));
    u.SetPath(first);
    EXPECT_EQ(u.GetPath(), first);
    EXPECT_EQ(u.path.Last()->GetPosition(), LatLonPoint(2, 2));
    u.ClearPath();
    EXPECT_EQ(u.GetPath(), nullptr);
    EXPECT_EQ(counts.notices, (std::vector<uint16_t>{9, 9}));
}

// The motion an order to fire takes the target to have, which the planners
// check their shots at as well: the contact's course folded into one turn
// (a course read from a file may be any value), or the bearing to the aim
// for a classification with bit 0x4; the contact's speed either way.
TEST(FiringMotion, FoldsTheCourseOrTakesTheBearing)
{
    struct Case {
        int32_t courseDegrees;
        uint32_t classification;
        int32_t course;
    };
    const NavVector toAim(4096, 30 * ANGLE_PER_DEGREE);
    const Case cases[] = {
        {90, 1, 90 * ANGLE_PER_DEGREE},
        {0, 2, 0},
        {360, 2, 0},
        {370, 1, 10 * ANGLE_PER_DEGREE},
        {-90, 1, 270 * ANGLE_PER_DEGREE},
        {-720, 1, 0},
        {90, 4, 30 * ANGLE_PER_DEGREE},
        {90, 3, 90 * ANGLE_PER_DEGREE},   // an aim without a contact
    };
    for (const Case& c : cases) {
        ContactAim aim;
        aim.courseDegrees = c.courseDegrees;
        aim.classification = c.classification;
        aim.speed = 12;
        const AimMotion motion = SideRecord::FiringMotion(aim, toAim);
        EXPECT_EQ(motion.course, c.course) << c.courseDegrees << " " << c.classification;
        EXPECT_EQ(motion.speed, 12);
    }
}

TEST(RemoveFromPlay, WithoutTheEventClassTheSpeedIsSetDirectly)
{
    TestUnit u;
    PropulsionPlant* plant = MakeDieselPlant(1);
    plant->hasFuel = 1;
    u.plants.Insert(plant);
    u.SetSpeed(12, 0);
    ASSERT_EQ(u.speed, 12);
    u.RemoveFromPlay();
    EXPECT_EQ(u.speed, 0);
    EXPECT_STREQ(u.GetLabel() + 11, "0    ");
}
