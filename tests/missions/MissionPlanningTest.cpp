// Tests of a mission's contact planning: classification, re-check
// intervals, ageing, the tasks made and their order, the planning steps and
// the units sent against contacts in reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PlanningWorld.h"
#include "core/Units.h"
#include "support/MissionsCallsGroups.h"
#include "support/ReportCapture.h"
#include "world/UncertainPoly.h"

using planningtest::FakeUnit;
using planningtest::PlanningWorld;

namespace {

std::vector<uint16_t> Targets(const MissionTaskChain& chain)
{
    std::vector<uint16_t> ids;
    for (const MissionTask* t = chain.First(); t != nullptr; t = t->GetNext())
        ids.push_back(t->targetID);
    return ids;
}

}  // namespace

TEST(MissionPlanning, ClassifiesContacts)
{
    struct Row {
        const char* name;
        uint32_t classBits;
        uint8_t sideID;
        uint8_t firstMark, secondMark;
        uint16_t track;
        bool unitExists;
        uint16_t expected;
    };
    const Row rows[] = {
        {"no class", 0, 2, 0, 0, 0, true, 0},
        {"hostile surface", 0x1, 2, 0, 0, 0, true, 1},
        {"friendly surface", 0x1, 3, 0, 0, 0, true, 0},
        {"hostile missile", 0x8, 2, 0, 0, 0, true, 1},
        {"hostile missile, second mark", 0x8, 2, 0, 1, 0, true, 0},
        {"hostile missile, unit gone, course", 0x8, 2, 0, 0, 0x2, false, 0},
        {"hostile torpedo, course known", 0x800, 2, 0, 0, 0x2, true, 5},
        {"hostile torpedo", 0x800, 2, 0, 0, 0, true, 0},
        {"unknown side, surface, first mark", 0x1, 0, 1, 0, 0, true, 1},
        {"unknown side, surface", 0x1, 0, 0, 0, 0, true, 0},
        {"unknown side, missile", 0x8, 0, 0, 0, 0, true, 1},
        {"unknown side, missile unit gone, course", 0x8, 0, 0, 0, 0x2, false, 0},
        {"unknown side, torpedo, course", 0x800, 0, 0, 0, 0x2, true, 5},
    };
    for (const Row& r : rows) {
        PlanningWorld world;
        world.AddUnit(1, 'S').reachTenths = 100;
        if (r.unitExists)
            world.AddUnit(40, 'W', {}, false);
        Contact& contact = world.AddContact(40, r.classBits, {4096, 0}, r.sideID);
        contact.hostileAct = r.firstMark;
        contact.bandFlag = r.secondMark;
        contact.knownBits = r.track;
        EXPECT_EQ(world.mission.ClassifyContact(&contact, world.record), r.expected) << r.name;
    }
}

TEST(MissionPlanning, MissileLaunchedByAircraftIsOnlyWatched)
{
    PlanningWorld world;
    world.AddUnit(1, 'S').reachTenths = 100;
    world.AddUnit(60, 'P', {}, false);
    world.AddUnit(40, 'W', {}, false).launcherID = 60;
    Contact& contact = world.AddContact(40, 0x8, {4096, 0});
    EXPECT_EQ(world.mission.ClassifyContact(&contact, world.record), 0);
    contact.knownBits = ContactKnown::COURSE;
    EXPECT_EQ(world.mission.ClassifyContact(&contact, world.record), 5);
}

// A contact the classification takes on nowhere (a side not hostile; of no
// side, neither missile nor torpedo, with no hostile act or a band flag) is
// passed over without asking any unit's reach; every contact, taken on or
// not, in reach or not, lost or not, draws from the generator exactly what
// the reach test alone draws (the position of a contact with an area is one
// of its vertices at random).
TEST(MissionPlanning, ClassificationAsksReachOnlyOfContactsItMayTakeOn)
{
    struct Row {
        const char* name;
        uint32_t classBits;
        uint8_t sideID;
        uint8_t hostileAct, bandFlag;
        bool asksReach;
        uint16_t expectedInReach;
    };
    const Row rows[] = {
        {"hostile surface", 0x1, 2, 0, 0, true, 1},
        {"friendly surface", 0x1, 3, 0, 0, false, 0},
        {"neutral surface", 0x1, 4, 1, 0, false, 0},
        {"friendly torpedo", 0x800, 3, 0, 0, false, 0},
        {"no side, surface", 0x1, 0, 0, 0, false, 0},
        {"no side, surface, hostile act", 0x1, 0, 1, 0, true, 1},
        {"no side, surface, hostile act, band flag", 0x1, 0, 1, 1, false, 0},
        {"no side, missile", 0x8, 0, 0, 0, true, 1},
        {"no side, torpedo", 0x800, 0, 0, 0, true, 0},
    };
    const LatLonPoint near{4096, 0};
    const LatLonPoint far{5 * ANGLE_PER_DEGREE, 0};
    for (const Row& r : rows) {
        for (const bool inReach : {true, false}) {
            for (const bool withArea : {false, true}) {
                for (const bool lost : {false, true}) {
                    const std::string name = std::string(r.name) + (inReach ? ", in reach" : ", beyond") +
                                             (withArea ? ", area" : "") + (lost ? ", lost" : "");
                    const LatLonPoint at = inReach ? near : far;
                    // The generator after the reach test alone, from one seed.
                    uint32_t afterReachTest = 0;
                    {
                        PlanningWorld world;
                        world.AddUnit(1, 'S').reachTenths = 100;
                        world.AddUnit(40, 'W', {}, false);
                        Contact& contact = world.AddContact(40, r.classBits, at, r.sideID);
                        if (withArea)
                            contact.SetArea(new Uncertain_Poly(at, 4096));
                        contact.conditionBits = lost ? 0x8 : 0;
                        world.state.Generator().SetSeed(777);
                        world.mission.IsContactInReach(&contact, world.record);
                        afterReachTest = world.state.Generator().QuerySeed();
                    }
                    PlanningWorld world;
                    FakeUnit& unit = world.AddUnit(1, 'S');
                    unit.reachTenths = 100;
                    world.AddUnit(40, 'W', {}, false);
                    Contact& contact = world.AddContact(40, r.classBits, at, r.sideID);
                    contact.hostileAct = r.hostileAct;
                    contact.bandFlag = r.bandFlag;
                    contact.knownBits = 0x8;   // a firm track: an area does not hold the contact back
                    if (withArea)
                        contact.SetArea(new Uncertain_Poly(at, 4096));
                    contact.conditionBits = lost ? 0x8 : 0;
                    world.state.Generator().SetSeed(777);
                    const uint16_t expected = inReach && !lost ? r.expectedInReach : 0;
                    EXPECT_EQ(world.mission.ClassifyContact(&contact, world.record), expected) << name;
                    EXPECT_EQ(world.state.Generator().QuerySeed(), afterReachTest) << name;
                    EXPECT_EQ(!unit.reachAsked.empty(), r.asksReach && !lost) << name;
                }
            }
        }
    }
}

TEST(MissionPlanning, ContactInReachByRangeOrByCourse)
{
    PlanningWorld world;
    world.AddUnit(1, 'S').reachTenths = 100;   // 10 nm
    Contact& near = world.AddContact(40, 0x1, {9 * 4096, 0});
    Contact& far = world.AddContact(41, 0x1, {20 * 4096, 0});
    EXPECT_TRUE(world.mission.IsContactInReach(&near, world.record));
    EXPECT_FALSE(world.mission.IsContactInReach(&far, world.record));
    near.conditionBits = 0x8;   // lost
    EXPECT_FALSE(world.mission.IsContactInReach(&near, world.record));

    // An air contact due north of the unit heading south (toward it) is in
    // reach however far; 6 degrees off its course it is not.
    Contact& air = world.AddContact(42, 0x4, {40 * 4096, 0});
    air.knownBits = ContactKnown::COURSE;
    air.course = 0;   // the bearing from the unit is 0
    EXPECT_TRUE(world.mission.IsContactInReach(&air, world.record));
    air.course = 354;
    EXPECT_FALSE(world.mission.IsContactInReach(&air, world.record));
    air.course = 356;
    EXPECT_TRUE(world.mission.IsContactInReach(&air, world.record));

    // On the player's own side only air, missile and torpedo classes count.
    world.MakePlayerSide();
    EXPECT_FALSE(world.mission.IsContactInReach(&far, world.record));
    Contact& nearAgain = world.AddContact(43, 0x1, {4096, 0});
    EXPECT_FALSE(world.mission.IsContactInReach(&nearAgain, world.record));
    EXPECT_TRUE(world.mission.IsContactInReach(&air, world.record));
}

// A unit at the antipodes of a contact: its range has no bearing, and the
// reach test reports it as the range and bearing between them always did,
// whether asked alone or by a scan of the side.
TEST(MissionPlanning, ContactAtTheAntipodesIsReported)
{
    const std::vector<std::string> antipodes{"NavMath::Bearing_GreatCircle: sinrange == 0"};
    PlanningWorld world;
    world.AddUnit(1, 'S').reachTenths = 100;
    Contact& surface = world.AddContact(40, 0x1, {0, 180 * ANGLE_PER_DEGREE});
    ReportCapture capture;
    EXPECT_FALSE(world.mission.IsContactInReach(&surface, world.record));
    EXPECT_EQ(capture.fatals, antipodes);

    capture.Clear();
    surface.changeBits = 0x1;
    world.mission.QueuePlanning();
    world.mission.PlanStep();
    EXPECT_EQ(world.mission.scheduled.size(), 1u);
    EXPECT_EQ(capture.fatals, antipodes);
}

// A scan of a side asks each unit's reach against a class once, the first
// time a contact needs it and in the order the units are visited, and
// answers every contact as the reach test asked alone does.
TEST(MissionPlanning, ScanAsksEachReachOncePerClass)
{
    PlanningWorld world;
    planningtest::FakeUnit& first = world.AddUnit(1, 'S');
    first.reachByClass = {{0x1, 200}, {0x4, 100}};   // 20 nm against surface, 10 against air
    planningtest::FakeUnit& second = world.AddUnit(2, 'S');
    Contact* const contacts[] = {&world.AddContact(40, 0x1, {15 * 4096, 0}),    // surface within
                                 &world.AddContact(41, 0x4, {15 * 4096, 0}),    // air beyond
                                 &world.AddContact(42, 0x1, {25 * 4096, 0}),    // surface beyond
                                 &world.AddContact(43, 0x4, {5 * 4096, 0})};    // air within
    const bool within[] = {true, false, false, true};
    for (size_t i = 0; i < std::size(contacts); ++i) {
        EXPECT_EQ(world.mission.IsContactInReach(contacts[i], world.record), within[i]) << i;
        contacts[i]->changeBits = 0x1;
    }
    first.reachAsked.clear();
    second.reachAsked.clear();

    world.mission.QueuePlanning();
    world.mission.PlanStep();
    ASSERT_EQ(world.mission.scheduled.size(), std::size(contacts));
    for (size_t i = 0; i < std::size(contacts); ++i)
        EXPECT_EQ(world.mission.scheduled[i] != 0, within[i]) << i;
    // The contacts' classes are asked first; the attacks planned on the two
    // engage tasks after the loop (air first) ask on their own.
    EXPECT_EQ(first.reachAsked, (std::vector<uint32_t>{0x1, 0x4, 0x4, 0x1}));
    EXPECT_EQ(second.reachAsked, (std::vector<uint32_t>{0x4, 0x1, 0x4, 0x1}));
}

// Asks the reach test alone of every contact, then has a scan consider
// them all (each marked changed): the scan schedules exactly the contacts
// the test alone found within reach. Answers how many those were.
size_t ExpectScanAnswersAsAlone(PlanningWorld& world, const std::vector<Contact*>& contacts, const std::string& after)
{
    std::vector<bool> alone;
    for (Contact* contact : contacts) {
        alone.push_back(world.mission.IsContactInReach(contact, world.record));
        contact->changeBits = 0x1;
    }
    world.mission.scheduled.clear();
    world.mission.QueuePlanning();
    world.mission.PlanStep();
    EXPECT_EQ(world.mission.scheduled.size(), contacts.size()) << after;
    for (size_t i = 0; i < std::min(contacts.size(), world.mission.scheduled.size()); ++i)
        EXPECT_EQ(world.mission.scheduled[i] != 0, alone[i]) << after << ", contact " << contacts[i]->GetKey();
    return static_cast<size_t>(std::count(alone.begin(), alone.end(), true));
}

// A scan's reach test answers as the test asked alone for contacts all
// around a unit near the date line: within its reach, just beyond it, and
// far to the north and south, where the latitudes alone settle it.
TEST(MissionPlanning, ScanAnswersAsTheReachTestAloneAllAroundAUnit)
{
    PlanningWorld world;
    const LatLonPoint at{60 * ANGLE_PER_DEGREE, 179 * ANGLE_PER_DEGREE + 50 * ANGLE_PER_MINUTE};
    world.AddUnit(1, 'S', at).reachByClass = {{0x1, 300}};   // 30 nm against surface
    std::vector<Contact*> contacts;
    uint16_t id = 40;
    for (int32_t northNm = -90; northNm <= 90; northNm += 6) {
        for (int32_t eastMinutes = -80; eastMinutes <= 80; eastMinutes += 20) {
            int32_t lon = at.lon + eastMinutes * ANGLE_PER_MINUTE;
            if (lon > ANGLE_HALF)
                lon -= ANGLE_FULL;
            contacts.push_back(&world.AddContact(id++, 0x1, {at.lat + northNm * ANGLE_PER_MINUTE, lon}));
        }
    }
    const size_t within = ExpectScanAnswersAsAlone(world, contacts, "around the unit");
    EXPECT_GT(within, 10u);
    EXPECT_LT(within, contacts.size() / 2);
}

// A scan's reach test answers as the test asked alone for many units with
// reaches of their own, spread over latitude and longitude, with a unit gone
// from the arena and one far to the east: contacts near a unit, between
// units and far from all of them, of two classes.
TEST(MissionPlanning, ScanAnswersAsTheReachTestAloneAmongManyUnits)
{
    PlanningWorld world;
    std::mt19937 random(12345);
    const auto uniform = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    std::vector<LatLonPoint> places;
    for (uint16_t id = 1; id <= 30; ++id) {
        LatLonPoint at{uniform(20, 40) * ANGLE_PER_DEGREE + uniform(0, 59) * ANGLE_PER_MINUTE,
                       uniform(-10, 20) * ANGLE_PER_DEGREE + uniform(0, 59) * ANGLE_PER_MINUTE};
        if (id == 30)
            at.lon = 70 * ANGLE_PER_DEGREE;
        planningtest::FakeUnit& unit = world.AddUnit(id, 'S', at);
        unit.reachByClass = {{0x1, static_cast<uint16_t>(uniform(20, 2500))},
                             {0x80, static_cast<uint16_t>(uniform(0, 1200))}};
        places.push_back(at);
        if (id == 10)
            world.mission.units.Insert(new MissionUnitRec(900));   // not in the arena
    }
    std::vector<Contact*> contacts;
    uint16_t id = 1000;
    for (int n = 0; n < 400; ++n) {
        LatLonPoint at;
        if (n % 3 == 0) {
            // Near a unit: within a few tens of miles.
            const LatLonPoint& near = places[static_cast<size_t>(uniform(0, 29))];
            at = {near.lat + uniform(-200, 200) * ANGLE_PER_MINUTE / 4, near.lon + uniform(-200, 200) * ANGLE_PER_MINUTE / 4};
        } else {
            at = {uniform(5, 55) * ANGLE_PER_DEGREE + uniform(0, 59) * ANGLE_PER_MINUTE,
                  uniform(-30, 40) * ANGLE_PER_DEGREE + uniform(0, 59) * ANGLE_PER_MINUTE};
        }
        if (n % 50 == 7)
            at.lon = 150 * ANGLE_PER_DEGREE;   // nearer the far unit than the others
        contacts.push_back(&world.AddContact(id++, n % 2 == 0 ? 0x1 : 0x80, at));
    }
    const size_t within = ExpectScanAnswersAsAlone(world, contacts, "among many units");
    EXPECT_GT(within, contacts.size() / 10);
    EXPECT_LT(within, contacts.size() * 9 / 10);
}

// Each scan tries first the unit that had the last contact of a class
// within reach in the scan before, and sorts the units by latitude starting
// from the order of the scan before. Whatever became of the units since
// (moved, out of the mission, gone from the arena), a scan answers as the
// reach test asked alone.
TEST(MissionPlanning, ScanAnswersAsTheReachTestAloneWhateverBecameOfTheLastUnitInReach)
{
    PlanningWorld world;
    for (uint16_t id = 1; id <= 6; ++id)
        world.AddUnit(id, 'S', {id * ANGLE_PER_DEGREE, 0}).reachByClass = {{0x1, 200}};   // 20 nm
    std::vector<Contact*> contacts;
    for (int32_t minutes = 0; minutes <= 7 * 60; minutes += 12)
        contacts.push_back(&world.AddContact(static_cast<uint16_t>(100 + minutes), 0x1, {minutes * ANGLE_PER_MINUTE, 0}));
    const auto scanAnswersAsAlone = [&world, &contacts](const char* after) {
        ExpectScanAnswersAsAlone(world, contacts, after);
    };
    const auto unitOf = [](uint16_t id) { return static_cast<planningtest::FakeUnit*>(gam2arena::FindUnit(id)); };
    const auto leaveMission = [&world](uint16_t id) {
        MissionUnitRec* const record = world.mission.units.Find(id);
        world.mission.units.Remove(record);
        delete record;
    };

    scanAnswersAsAlone("first scan");
    unitOf(1)->SetPosition({6 * ANGLE_PER_DEGREE + 30 * ANGLE_PER_MINUTE, 0});
    scanAnswersAsAlone("the first unit moved past the others");
    unitOf(6)->SetPosition({20 * ANGLE_PER_DEGREE, 0});
    scanAnswersAsAlone("the last unit moved away");
    unitOf(5)->reachByClass = {{0x1, 5}};
    scanAnswersAsAlone("a unit's reach shortened");
    leaveMission(6);
    leaveMission(5);
    scanAnswersAsAlone("the last two units out of the mission");
    planningtest::FakeUnit* const gone = unitOf(4);
    world.units.Remove(gone);
    gone->ForgetMemberships();
    delete gone;
    scanAnswersAsAlone("a unit gone from the arena");
    for (Contact* contact : contacts)
        contact->SetPosition({contact->GetKey() * ANGLE_PER_MINUTE, 0});
    scanAnswersAsAlone("the contacts moved");
}

// A scan after one that asked every unit and found no contact of a class
// within any unit's reach asks every reach against the class at once;
// whatever changed since (a unit moved near a contact, a reach lengthened,
// a unit gone from the arena or new to the mission), it answers as the
// reach test asked alone.
TEST(MissionPlanning, ScanAnswersAsTheReachTestAloneAfterAScanNoUnitReached)
{
    PlanningWorld world;
    for (uint16_t id = 1; id <= 5; ++id)
        world.AddUnit(id, 'S', {id * ANGLE_PER_DEGREE, 0}).reachByClass = {{0x200, 200}};   // 20 nm
    std::vector<Contact*> contacts;
    for (uint16_t n = 0; n < 6; ++n)
        contacts.push_back(&world.AddContact(static_cast<uint16_t>(100 + n), 0x200,
                                             {10 * ANGLE_PER_DEGREE + n * 30 * ANGLE_PER_MINUTE, 0}));
    const auto unitOf = [](uint16_t id) { return static_cast<planningtest::FakeUnit*>(gam2arena::FindUnit(id)); };

    EXPECT_EQ(ExpectScanAnswersAsAlone(world, contacts, "first scan"), 0u);
    EXPECT_EQ(ExpectScanAnswersAsAlone(world, contacts, "again, nothing changed"), 0u);
    unitOf(3)->SetPosition({10 * ANGLE_PER_DEGREE + 45 * ANGLE_PER_MINUTE, 0});
    EXPECT_EQ(ExpectScanAnswersAsAlone(world, contacts, "a unit moved near two contacts"), 2u);
    unitOf(3)->SetPosition({3 * ANGLE_PER_DEGREE, 0});
    EXPECT_EQ(ExpectScanAnswersAsAlone(world, contacts, "the unit moved back"), 0u);
    unitOf(5)->reachByClass = {{0x200, 3600}};   // 360 nm
    EXPECT_GT(ExpectScanAnswersAsAlone(world, contacts, "a unit's reach lengthened"), 0u);
    unitOf(5)->reachByClass = {{0x200, 200}};
    EXPECT_EQ(ExpectScanAnswersAsAlone(world, contacts, "the reach shortened again"), 0u);
    planningtest::FakeUnit* const gone = unitOf(2);
    world.units.Remove(gone);
    gone->ForgetMemberships();
    delete gone;
    EXPECT_EQ(ExpectScanAnswersAsAlone(world, contacts, "a unit gone from the arena"), 0u);
    world.AddUnit(6, 'S', {12 * ANGLE_PER_DEGREE + 30 * ANGLE_PER_MINUTE, 0}).reachByClass = {{0x200, 200}};
    EXPECT_EQ(ExpectScanAnswersAsAlone(world, contacts, "a unit new to the mission near a contact"), 1u);
}

TEST(MissionPlanning, ReCheckIntervals)
{
    struct Row {
        uint32_t classBits;
        uint8_t sideID;
        uint16_t code;
        uint32_t seconds;
    };
    const Row rows[] = {
        {0x1, 3, 0, 3600},   // friendly, identified
        {0x4, 2, 0, 60},   {0x14, 2, 0, 60}, {0x8, 2, 0, 5}, {0x800, 2, 0, 120}, {0x1, 2, 0, 300},
        {0x4, 2, 1, 15},   {0x8, 2, 5, 1},   {0x1, 2, 1, 120}, {0x1, 2, 2, 0},   {0x1, 2, 6, 0},
    };
    for (const Row& r : rows) {
        PlanningWorld world;
        Contact& contact = world.AddContact(40, r.classBits, {}, r.sideID);
        world.mission.ScheduleContactCheck(&contact, r.code);
        EXPECT_EQ(contact.pendingHold, r.seconds) << "class " << r.classBits << " code " << r.code;
    }
}

TEST(MissionPlanning, AgesContactsByClass)
{
    struct Row {
        uint32_t classBits;
        uint32_t silence;   // seconds since the last report
        bool aged;
    };
    const Row rows[] = {
        {0x8, 120, false}, {0x8, 121, true},  {0x18, 121, true}, {0x20, 100000, false},
        {0x1, 7200, false}, {0x1, 7201, true}, {0x2, 3601, true}, {0x4, 181, true},
        {0x800, 301, true}, {0, 301, true},    {0x1000, 61, true}, {0x1000, 60, false},
    };
    for (const Row& r : rows) {
        PlanningWorld world;
        world.SetTime(10000);
        Contact& contact = world.AddContact(40, r.classBits);
        contact.lastDetection = GameTime(10000 - r.silence);
        world.mission.AgeContact(&contact);
        EXPECT_EQ((contact.changeBits & 0x40) != 0, r.aged) << "class " << r.classBits << " after " << r.silence;
    }
}

TEST(MissionPlanning, MakesTasksWithPriorityAndEstimate)
{
    struct Row {
        uint32_t classBits;
        uint8_t size;
        uint16_t priority, needCount, needValue;
    };
    const Row rows[] = {
        {0x8, 0, 100, 0, 0},   {0x800, 0, 100, 0, 0}, {0x4, 0, 90, 0, 0},   {0x1, 8, 80, 12, 250},
        {0x11, 1, 80, 2, 20},  {0x1, 3, 80, 1, 1},    {0x2, 0, 10, 0, 20},  {0x20, 0, 10, 0, 50},
        {0x200, 0, 10, 0, 40},
    };
    for (const Row& r : rows) {
        PlanningWorld world;
        world.mission.targetClasses = 0x1;
        Contact& contact = world.AddContact(40, r.classBits);
        contact.sizeClass = r.size;
        contact.threat[0] = 3;
        contact.threat[1] = 44;
        MissionTask* task = world.mission.MakeTask(&contact);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->targetID, 40);
        EXPECT_EQ(task->priority, r.priority) << "class " << r.classBits;
        EXPECT_EQ(task->needCount, r.needCount) << "class " << r.classBits;
        EXPECT_EQ(task->needValue, r.needValue) << "class " << r.classBits;
        EXPECT_EQ(task->allocatedCount, 3);
        EXPECT_EQ(task->allocatedValue, 44);
        delete task;
    }
}

TEST(MissionPlanning, IdentifiedContactTakesItsUnitsStrength)
{
    PlanningWorld world;
    planningtest::FakeUnit& target = world.AddUnit(40, 'S', {}, false);
    target.strengthLow = 7;
    target.strengthHigh = 700;
    Contact& contact = world.AddContact(40, 0x1);
    contact.identifiedAs = 40;
    MissionTask task(40);
    world.mission.FillTaskEstimate(&task, &contact, 0x1);
    EXPECT_EQ(task.needCount, 7);
    EXPECT_EQ(task.needValue, 700);
}

TEST(MissionPlanning, WeaponsHoldOnThePlayersSideWatchesInstead)
{
    PlanningWorld world;
    world.AddUnit(1, 'S').reachTenths = 100;
    world.mission.weaponsFree = 0;
    world.MakePlayerSide();
    Contact& contact = world.AddContact(40, 0x4, {4096, 0});
    world.mission.ConsiderContact(&contact, world.record);
    EXPECT_EQ(world.mission.scheduled, (std::vector<uint16_t>{0, 5}));
    EXPECT_EQ(Targets(world.mission.watchTasks), (std::vector<uint16_t>{40}));
    EXPECT_EQ(world.mission.engageTasks.First(), nullptr);

    world.mission.weaponsFree = 1;
    world.mission.scheduled.clear();
    world.mission.ConsiderContact(&contact, world.record);
    EXPECT_EQ(world.mission.scheduled, (std::vector<uint16_t>{1}));
    EXPECT_EQ(Targets(world.mission.engageTasks), (std::vector<uint16_t>{40}));
    // The same contact again is not queued twice.
    world.mission.ConsiderContact(&contact, world.record);
    EXPECT_EQ(Targets(world.mission.engageTasks), (std::vector<uint16_t>{40}));
}

TEST(MissionPlanning, EngageTasksQueueByPriority)
{
    PlanningWorld world;
    world.AddUnit(1, 'S').reachTenths = 100;
    world.AddContact(40, 0x4, {4096, 0});   // 90
    world.AddContact(41, 0x8, {4096, 0});   // 100
    world.AddContact(42, 0x4, {4096, 0});   // 90
    world.AddUnit(41, 'W', {}, false);
    for (const uint16_t id : {40, 41, 42})
        world.mission.ConsiderContact(world.record->GetContact(id), world.record);
    EXPECT_EQ(Targets(world.mission.engageTasks), (std::vector<uint16_t>{41, 40, 42}));
}

TEST(MissionPlanning, QueueAndStepVisitEachSideOnce)
{
    PlanningWorld world;
    world.AddUnit(1, 'S');
    world.AddUnit(2, 'S');   // same record: queued once
    SideContacts* other = new SideContacts(11);
    world.sides.Insert(other);
    planningtest::FakeUnit& far = world.AddUnit(3, 'S');
    far.sideEntryID = 11;
    world.mission.QueuePlanning();
    EXPECT_NE(world.mission.sideQueue.Find(10), nullptr);
    EXPECT_NE(world.mission.sideQueue.Find(11), nullptr);

    EXPECT_TRUE(world.mission.PlanStep());
    EXPECT_TRUE(world.mission.idleChecked.empty());
    EXPECT_FALSE(world.mission.PlanStep());
    EXPECT_EQ(world.mission.idleChecked, (std::vector<uint16_t>{1, 2, 3}));

    // An empty queue: every record checked, false.
    world.mission.idleChecked.clear();
    EXPECT_FALSE(world.mission.PlanStep());
    EXPECT_EQ(world.mission.idleChecked, (std::vector<uint16_t>{1, 2, 3}));
}

TEST(MissionPlanning, StepConsidersOnlyContactsDue)
{
    PlanningWorld world;
    world.SetTime(500);
    world.AddUnit(1, 'S').reachTenths = 100;
    world.AddContact(40, 0x1, {4096, 0}).changeBits = 0x1;            // new
    world.AddContact(41, 0x1, {4096, 0}).holdUntil = GameTime(500);   // due now
    world.AddContact(42, 0x1, {4096, 0}).holdUntil = GameTime(501);   // not yet
    world.AddContact(43, 0x1, {4096, 0});                              // nothing pending
    world.mission.QueuePlanning();
    world.mission.PlanStep();
    EXPECT_EQ(world.mission.scheduled.size(), 2u);
    EXPECT_EQ(world.mission.engageTasks.First(), nullptr);   // emptied at the end
}

TEST(MissionPlanning, ReactSendsFittingUnitsWithinThirtyMiles)
{
    struct Row {
        const char* name;
        char letter;
        uint32_t classBits;
        int32_t rangeNm;
        bool accepts;
        int16_t state;
        int asked;
        int16_t stateAfter;
    };
    const Row rows[] = {
        {"plane against missile", 'P', 0x8, 20, true, MissionUnitState::IDLE, 1, MissionUnitState::ORDERED},
        {"ship against torpedo", 'S', 0x800, 20, true, MissionUnitState::IDLE, 1, MissionUnitState::ORDERED},
        {"ship refuses", 'S', 0x800, 20, false, MissionUnitState::IDLE, 1, MissionUnitState::IDLE},
        {"ship against missile", 'S', 0x8, 20, true, MissionUnitState::IDLE, 0, MissionUnitState::IDLE},
        {"too far", 'P', 0x8, 30, true, MissionUnitState::IDLE, 0, MissionUnitState::IDLE},
        {"already ordered", 'P', 0x8, 20, true, MissionUnitState::ORDERED, 0, MissionUnitState::ORDERED},
        {"surfaced submarine against missile", 'U', 0x8, 20, true, MissionUnitState::IDLE, 1,
         MissionUnitState::ORDERED},
    };
    for (const Row& r : rows) {
        PlanningWorld world;
        planningtest::FakeUnit& unit = world.AddUnit(1, r.letter);
        unit.acceptsEngagement = r.accepts;
        world.mission.units.Find(1)->state = r.state;
        world.AddUnit(40, 'W', {}, false);
        world.AddContact(40, r.classBits, {r.rangeNm * 4096, 0});
        InsertTaskInOrder(world.mission.engageTasks, new MissionTask(40));
        world.mission.ReactToTasks(world.record);
        EXPECT_EQ(unit.engageAsked, r.asked) << r.name;
        EXPECT_EQ(world.mission.units.Find(1)->state, r.stateAfter) << r.name;
        if (r.stateAfter == MissionUnitState::ORDERED && r.state != MissionUnitState::ORDERED) {
            EXPECT_EQ(world.mission.units.Find(1)->targetID, 40) << r.name;
        }
    }
}

TEST(MissionPlanning, EngageResultPutsAnIdleUnitOnTheContact)
{
    PlanningWorld world;
    world.AddUnit(1, 'S');
    Contact& contact = world.AddContact(40, 0x1);
    world.mission.OnEngageResult(1, 1, &contact, 1);   // done counts only for aircraft
    const MissionUnitRec* record = world.mission.units.Find(1);
    EXPECT_EQ(record->state, MissionUnitState::ENGAGING);
    EXPECT_EQ(record->targetID, 40);
    EXPECT_EQ(record->markBits, UNIT_POSTURE_APPLIED);

    PlanningWorld air;
    air.AddUnit(2, 'P');
    Contact& target = air.AddContact(40, 0x1);
    air.mission.OnEngageResult(2, 1, &target, 1);
    EXPECT_EQ(air.mission.units.Find(2)->state, MissionUnitState::IDLE);
}

TEST(MissionPlanning, UnitPostureOncePerMark)
{
    PlanningWorld world;
    world.AddUnit(1, 'S');
    MissionUnitRec* record = world.mission.units.Find(1);
    record->state = MissionUnitState::ON_DUTY;
    world.mission.SetUnitPosture(1, record);
    EXPECT_EQ(record->markBits, UNIT_POSTURE_APPLIED);
    const auto first = world.TakeEvents();
    world.mission.SetUnitPosture(1, record);   // marked: nothing more
    EXPECT_TRUE(world.TakeEvents().empty());
    EXPECT_LE(first.size(), 1u);

    // While a delayed start is pending nothing is set.
    record->markBits = 0;
    world.mission.missionFlags |= MissionFlag::DELAYED_START;
    world.mission.SetUnitPosture(1, record);
    EXPECT_EQ(record->markBits, 0);
}

TEST(MissionPlanning, UnitPostureByStateAndLetter)
{
    struct Order {
        uint16_t unitID;
        uint32_t mode, value;
        bool operator==(const Order&) const = default;
    };
    static std::vector<Order> orders;
    MissionsCalls calls = WithoutMissionEventCalls(MissionsCallsSeam().Get());
    calls.makeSetSensorsEvent = [](uint16_t unitID, uint32_t mode, uint32_t value, uint16_t, uint8_t, uint16_t,
                                   uint8_t) -> Event* {
        orders.push_back({unitID, mode, value});
        return nullptr;
    };
    const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), calls);
    struct Row {
        const char* name;
        char letter;
        int16_t state;
        bool unitExists;
        std::vector<Order> expected;
        uint8_t markAfter;
    };
    const Row rows[] = {
        {"engaging ship", 'S', MissionUnitState::ENGAGING, true, {{1, 2, 1}}, UNIT_POSTURE_APPLIED},
        {"engaging, unit gone", 'S', MissionUnitState::ENGAGING, false, {{1, 2, 1}}, UNIT_POSTURE_APPLIED},
        {"ship on duty", 'S', MissionUnitState::ON_DUTY, true, {{1, 2, 5}}, UNIT_POSTURE_APPLIED},
        {"ordered submarine", 'U', MissionUnitState::ORDERED, true, {{1, 2, 5}}, UNIT_POSTURE_APPLIED},
        {"plane on duty", 'P', MissionUnitState::ON_DUTY, true, {}, UNIT_POSTURE_APPLIED},
        {"air group ordered", 'A', MissionUnitState::ORDERED, true, {}, UNIT_POSTURE_APPLIED},
        {"on duty, unit gone", 'S', MissionUnitState::ON_DUTY, false, {}, 0},
        {"idle ship", 'S', MissionUnitState::IDLE, true, {}, UNIT_POSTURE_APPLIED},
    };
    for (const Row& r : rows) {
        orders.clear();
        PlanningWorld world;
        if (r.unitExists)
            world.AddUnit(1, r.letter, {}, false);
        auto* record = new MissionUnitRec(1);
        record->state = r.state;
        world.mission.units.Insert(record);
        world.mission.SetUnitPosture(1, record);
        EXPECT_EQ(orders, r.expected) << r.name;
        EXPECT_EQ(record->markBits, r.markAfter) << r.name;
    }
}

TEST(MissionPlanning, EngagingMemberAnswersWhetherItEngaged)
{
    const MissionsCalls calls = WithoutMissionEventCalls(MissionsCallsSeam().Get());
    const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), calls);
    PlanningWorld world;
    planningtest::FakeUnit& member = world.AddUnit(1, 'S');
    MissionUnitRec* record = world.mission.units.Find(1);
    record->leaderID = 9;
    Contact& contact = world.AddContact(40, 0x800, {4096, 0});
    member.acceptsEngagement = true;
    EXPECT_TRUE(world.mission.EngageIfInReach(record, &member, &contact, 2 * 4096));
    EXPECT_EQ(record->state, MissionUnitState::ORDERED);
    EXPECT_EQ(record->targetID, 40);
    member.acceptsEngagement = false;
    EXPECT_FALSE(world.mission.EngageIfInReach(record, &member, &contact, 4096));   // not below 1 nm
    record->leaderID = 0;
    world.mission.EngageIfInReach(record, &member, &contact, 2 * 4096);
    EXPECT_EQ(member.engageAsked, 2);
}

// The firm test: unlike the plain test, class 0x800 counts as firm.
TEST(MissionPlanning, FirmContactByClassAreaOrTrack)
{
    struct Row {
        const char* name;
        uint32_t classBits;
        bool withArea;
        uint16_t track;
        bool firm;
    };
    const Row rows[] = {
        {"no area", 0x1, false, 0, true},
        {"area", 0x1, true, 0, false},
        {"area, track bit 0x8", 0x1, true, 0x8, true},
        {"area, track bit 0x200", 0x20, true, 0x200, true},
        {"area, course only", 0x4, true, 0x2, false},
        {"class 0x800 with area", 0x800, true, 0, true},
    };
    for (const Row& r : rows) {
        Contact contact;
        contact.SetTypeFlags(r.classBits);
        contact.knownBits = r.track;
        if (r.withArea)
            contact.SetArea(new Uncertain_Poly(LatLonPoint{0, 0}, 4096));
        EXPECT_EQ(MissionRecord::IsFirmContact(&contact), r.firm) << r.name;
    }
    EXPECT_FALSE(MissionRecord::IsFirmContact(nullptr));
}
