// PatrolMissionTest.cpp: the patrol's creation by kind, area and ASW threat
// zone, description, point edits and messages, altitudes, saved form, and
// its contact classification, priorities and check delays.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PlanningWorld.h"
#include "core/ConfigurationFileIO.h"
#include "core/IDList.h"
#include "core/ResourceLoader.h"
#include "core/StreamFields.h"
#include "engagement/SideEntry.h"
#include "missions/OpsStaff.h"
#include "missions/PatrolMission.h"
#include "missions/Side.h"
#include "support/ReportCapture.h"
#include "support/TempTree.h"
#include "support/TwentyKnotPlant.h"
#include "support/UnitsCallsGroups.h"
#include "support/ZoneLists.h"
#include "units/PlaneRec.h"
#include "units/PropulsionPlant.h"
#include "units/UnitEvents.h"
#include "units/UnitsCalls.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"

namespace {

using planningtest::FakeUnit;
using planningtest::PlanningWorld;

// Positions are held as 32-bit integers with ANGLE_PER_DEGREE units to the degree, so 12 * DEG is
// exactly twelve degrees and the tests can compare corners for equality without a tolerance.
constexpr int32_t DEG = ANGLE_PER_DEGREE;

// The list is a function static because RecordMessage is installed as a plain function and has no
// fixture to write to. It outlives a single test, so the fixture's constructor empties it.
std::vector<std::string>& Messages()
{
    static std::vector<std::string> messages;
    return messages;
}

// Matches the signature of the postGameMessage hook. Only the text is kept, so the tests check the
// wording and the number of messages, not the other arguments.
void RecordMessage(uint16_t, uint16_t, const char* text, uint16_t, char) { Messages().emplace_back(text); }

// Builds a list without repeats: Ids({2, 2}) holds a single 2. The caller owns the list and must
// keep it until the call that reads it has returned.
std::unique_ptr<IDList> Ids(std::initializer_list<uint16_t> ids)
{
    auto list = std::make_unique<IDList>();
    for (const uint16_t id : ids)
        if (list->Find(id) == nullptr)
            list->Insert(new IDNode(id));
    return list;
}

// Gives each test a side with two relations, three reference points and a zone list, over a
// replaced table of unit calls. Several of these are reached through globals, so the constructor
// installs them and the destructor body takes them out while the members behind them still exist.
class PatrolTest : public ::testing::Test {
protected:
    PatrolTest()
    {
        // The contact tests rest on these two relations: side 2 is treated as hostile and side 3
        // as friendly. A contact with side 0 has no entry and counts as unknown.
        blue.AddRelation(new SideEntry(2, 1));
        blue.AddRelation(new SideEntry(3, 2));
        // Registers blue's own zone list under side id 1, the id blue is built with. The
        // registration points into blue, so the destructor withdraws it before blue is destroyed.
        zonelists::Set(1, blue.GetThreatZones());
        // Starts from a copy of the table in force and changes single entries, so calls not named
        // here keep the behaviour they had.
        UnitsCalls calls = UnitsCallsSeam().Get();
        // No other call of an aircraft in flight answers here.
        calls.areFriendly = nullptr;
        calls.getBaseName = nullptr;
        calls.checkVictoryConditions = nullptr;
        calls.postGameMessage = &RecordMessage;
        // The optional lets the destructor body end the override at a chosen moment instead of
        // leaving it to member destruction.
        previousCalls.emplace(UnitsCallsSeam(), calls);
        Messages().clear();
        // ResourceLoader is built from an ini file, so one is written into the temporary tree,
        // naming a single resource directory under the test data.
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) +
                                      "/RESOURCE\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        loader = std::make_unique<ResourceLoader>(ini);
        // The global is a bare pointer to an object the fixture owns. It must be set to null
        // before the loader goes, which the destructor does first.
        TheResourceLoader = loader.get();
        // Points 1..3 at (lat, lon) degrees (10,20), (12,21), (11,24).
        blue.AddPoint({10 * DEG, 20 * DEG});
        // Ids follow the order of these calls, which is why a point added later by a test becomes
        // number 4 in the description.
        blue.AddPoint({12 * DEG, 21 * DEG});
        blue.AddPoint({11 * DEG, 24 * DEG});
    }
    // Runs after the members of derived fixtures are gone but before this fixture's own, so a
    // patrol held by a derived fixture is destroyed while the call table and the zone registration
    // are still in place.
    ~PatrolTest() override
    {
        TheResourceLoader = nullptr;
        previousCalls.reset();
        zonelists::Set(1, nullptr);
    }

    // Walks the side's live list and counts every zone on it, whichever mission made it. A leaked
    // zone therefore shows up as one too many.
    int ZoneCount() const
    {
        int n = 0;
        for (const AreaPolygon* z = blue.GetThreatZones()->GetFirst(); z != nullptr; z = z->GetNext())
            ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the side goes before the planning world, and the
    // loader before the directory tree its ini file was written to.
    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    PlanningWorld world;
    Side blue{"Blue", 1};
    ReportCapture reports;
    std::optional<Seam<UnitsCalls>::Override> previousCalls;
};

TEST_F(PatrolTest, KindSetsThreatMaskAreaAndDescription)
{
    // Each kind hunts one class bit: 0x4 is air, 0x1 surface and 0x2 submarine. The contact tests
    // further down use the same bits.
    struct Case {
        uint16_t kind;
        uint32_t mask;
        const char* description;
    };
    for (const Case& c : {Case{1, 0x4, "AAW patrol over points 1, 2, 3"}, Case{2, 0x1, "ASu patrol over points 1, 2, 3"},
                          Case{3, 0x2, "ASW patrol over points 1, 2, 3"}}) {
        SCOPED_TRACE(c.kind);
        // The ids are given out of order on purpose; the description must still list them as 1, 2,
        // 3.
        const auto points = Ids({3, 1, 2});
        PatrolMission patrol(c.kind, "North", points.get(), &blue);
        EXPECT_EQ(patrol.GetType(), PatrolMission::TYPE);
        EXPECT_EQ(patrol.missionFlags, PatrolMission::NEW_FLAGS);
        EXPECT_EQ(patrol.targetClasses, c.mask);
        // The corners are given as north, west, south, east. Over the points (10,20), (12,21) and
        // (11,24), the north edge comes from point 2, south and west from point 1, and east from
        // point 3.
        EXPECT_EQ(patrol.PatrolArea, LatLonRect(12 * DEG, 20 * DEG, 10 * DEG, 24 * DEG));
        EXPECT_STREQ(patrol.GetSavedName(), c.description);
        EXPECT_TRUE(patrol.IsValid());
    }
}

TEST_F(PatrolTest, OnlyAnAswPatrolKeepsOneThreatZoneOverItsArea)
{
    for (const uint16_t kind : {1, 2}) {
        const auto points = Ids({1, 2, 3});
        PatrolMission patrol(kind, "P", points.get(), &blue);
        // A zone id of 0 means that the patrol has no zone.
        EXPECT_EQ(patrol.ThreatPolyID, 0);
        EXPECT_EQ(ZoneCount(), 0);
    }
    const auto points = Ids({1, 2, 3});
    {
        // The patrol lives in an inner block so that its destructor has run by the time the zones
        // are counted at the end of the test.
        PatrolMission patrol(3, "P", points.get(), &blue);
        ASSERT_NE(patrol.ThreatPolyID, 0);
        // The mission stores the zone id unsigned while the zone list takes it signed, so the id
        // is cast here and cast back for the later comparison.
        const int16_t id = static_cast<int16_t>(patrol.ThreatPolyID);
        EXPECT_EQ(blue.GetThreatZones()->GetType(id), PatrolMission::THREAT_ZONE_TYPE);
        const AreaPolygon* zone = blue.GetThreatZones()->Find(id);
        ASSERT_NE(zone, nullptr);
        // North-west first, clockwise.
        const LatLonPoint expected[4] = {{12 * DEG, 20 * DEG}, {12 * DEG, 24 * DEG}, {10 * DEG, 24 * DEG},
                                         {10 * DEG, 20 * DEG}};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(zone->GetLatLonPoint(i), expected[i]) << i;

        // A fourth point outside the rectangle reshapes the same zone.
        const uint16_t far = blue.AddPoint({15 * DEG, 26 * DEG});
        const auto more = Ids({far});
        patrol.AddPoints(more.get());
        // The same id together with a count of 1 shows that the zone was changed in place, not
        // removed and made again.
        EXPECT_EQ(patrol.ThreatPolyID, static_cast<uint16_t>(id));
        EXPECT_EQ(ZoneCount(), 1);
        // Corner 1 is the north-east one. The new point is both the northernmost and the
        // easternmost, so the grown rectangle has this corner exactly on it.
        EXPECT_EQ(blue.GetThreatZones()->Find(id)->GetLatLonPoint(1), (LatLonPoint{15 * DEG, 26 * DEG}));
        EXPECT_STREQ(patrol.GetSavedName(), "ASW patrol over points 1, 2, 3, 4");
    }
    // Deleting the mission takes its zone away.
    EXPECT_EQ(ZoneCount(), 0);
}

TEST_F(PatrolTest, LoadingTheSideKeepsTheZonesOfItsAswPatrols)
{
    const auto points = Ids({1, 2, 3});
    // This patrol is made through the side's ops staff, not as a local object, so that saving and
    // loading the side takes it along.
    ASSERT_NE(blue.GetOpsStaff()->CreateMission("P", 3, nullptr, points.get()), 0);
    ASSERT_EQ(ZoneCount(), 1);
    std::ostringstream out;
    blue.Save(out);
    const std::string saved = out.str();

    // Cut in the last field: the patrol read so far goes, the live zone stays.
    std::istringstream cut(saved.substr(0, saved.size() - 1));
    // A failed load has to clean up the half-read patrol without touching the zone of the patrol
    // still in service. A count of 0 would mean it took that zone away, and 2 that it left one
    // behind.
    EXPECT_FALSE(blue.Load(cut));
    EXPECT_EQ(ZoneCount(), 1);

    // Whole: the old patrol goes with its zone, the loaded one keeps its own.
    std::istringstream whole(saved);
    ASSERT_TRUE(blue.Load(whole));
    EXPECT_EQ(ZoneCount(), 1);
    std::ostringstream again;
    blue.Save(again);
    // Byte equality goes further than the count: a patrol saves its zone id, so a zone that came
    // back under a new id would change the output.
    EXPECT_EQ(again.str(), saved);
}

TEST_F(PatrolTest, NoPointsAndEmptyEditsPostTheirMessages)
{
    const auto none = Ids({});
    // The constructor itself posts the refusal. The object still exists afterwards, and callers
    // learn of the failure from IsValid.
    PatrolMission patrol(1, "Gate", none.get(), &blue);
    EXPECT_FALSE(patrol.IsValid());
    ASSERT_EQ(Messages().size(), 1u);
    // The refusal says how to give a patrol its points.
    EXPECT_EQ(Messages()[0], "Patrol mission Gate has no patrol points and was not created.\n"
                             "A patrol is made on marked points: Mission, Add Reference Point and a click on the map; "
                             "a rectangle dragged round the point marks it; then Create Mission.");
    // Nothing found: the area stays inverted and holds no position.
    EXPECT_GT(patrol.PatrolArea.south, patrol.PatrolArea.north);

    // Each edit with an empty list posts one message of its own, which brings the total from 1 to
    // 3.
    const auto empty = Ids({});
    patrol.AddPoints(empty.get());
    patrol.RemovePoints(empty.get());
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(Messages()[1], "Gate: no points were given to add.");
    EXPECT_EQ(Messages()[2], "Gate: no points were given to remove.");

    const auto two = Ids({2, 2});
    patrol.AddPoints(two.get());
    // Point 2 is already held, so only 3 is new, and the description must name 2 once.
    const auto again = Ids({2, 3});
    patrol.AddPoints(again.get());
    EXPECT_STREQ(patrol.GetSavedName(), "AAW patrol over points 2, 3");
    // Id 9 was never held and must be passed over, while 2 and 3 go. With no point left, the
    // description loses its list and the area returns to its inverted, empty state.
    const auto gone = Ids({2, 3, 9});
    patrol.RemovePoints(gone.get());
    EXPECT_EQ(patrol.PatrolPoints.First(), nullptr);
    EXPECT_STREQ(patrol.GetSavedName(), "AAW patrol");
    EXPECT_GT(patrol.PatrolArea.south, patrol.PatrolArea.north);
}

TEST_F(PatrolTest, SavedFormRoundTripsAndACutStreamChangesNothing)
{
    const auto points = Ids({1, 3});
    PatrolMission patrol(3, "Deep", points.get(), &blue);
    patrol.SetKey(7);
    // The part common to all missions is written separately, so this test pins only the bytes that
    // the patrol adds after it.
    std::ostringstream base;
    patrol.SaveBase(base);
    std::ostringstream out;
    ASSERT_TRUE(patrol.Save(out));
    const std::string bytes = out.str();
    // Base, points (count and ids), the four corners, the zone id.
    std::ostringstream tail;
    // Two points give a count of 2 followed by the ids 1 and 3, each 16 bits wide.
    SaveField(tail, uint16_t{2});
    SaveField(tail, uint16_t{1});
    SaveField(tail, uint16_t{3});
    for (const int32_t v : {patrol.PatrolArea.north, patrol.PatrolArea.west, patrol.PatrolArea.south,
                            patrol.PatrolArea.east})
        SaveField(tail, v);
    SaveField(tail, patrol.ThreatPolyID);
    EXPECT_EQ(bytes, base.str() + tail.str());

    {
        PatrolMission loaded(PatrolMission::TYPE, &world.side);
        // The saved bytes begin with the 16-bit mission type, which Load does not expect to find
        // in its stream.
        std::istringstream in(bytes.substr(2));   // the list reads the type
        ASSERT_TRUE(loaded.Load(in));
        std::ostringstream again;
        loaded.Save(again);
        EXPECT_EQ(again.str(), bytes);
        EXPECT_EQ(loaded.ThreatPolyID, patrol.ThreatPolyID);
    }
    // The cuts fall in different fields. Counted from the end, the zone id takes 2 bytes and the
    // corners 16, so 1 byte less ends inside the zone id, 3 less inside the east corner and 17
    // less inside the north corner. The last cut leaves one byte of the point count.
    for (const size_t cut : {bytes.size() - 1, bytes.size() - 3, bytes.size() - 17, base.str().size() + 1}) {
        SCOPED_TRACE(cut);
        PatrolMission loaded(PatrolMission::TYPE, &world.side);
        // The cut is measured on the whole saved form, so the two type bytes dropped at the front
        // are taken off the length as well.
        std::istringstream in(bytes.substr(2, cut - 2));
        EXPECT_FALSE(loaded.Load(in));
        // A failed load must leave the mission as freshly constructed: no points, no zone and a
        // default area, even when the points had already been read in full.
        EXPECT_EQ(loaded.PatrolPoints.First(), nullptr);
        EXPECT_EQ(loaded.ThreatPolyID, 0);
        EXPECT_EQ(loaded.PatrolArea, LatLonRect());
    }
}

// A ship holding aircraft records.
class Carrier : public Unit {
public:
    explicit Carrier(uint16_t id) { SetKey(id); }
    char GetTypeLetter() const override { return 'S'; }
    // The launch code reaches the aircraft records through this call on the holding unit, so it
    // has to return the carrier's own list.
    PlaneRecList* GetPlaneRecList() override { return &records; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
    PlaneRecList records;
};

// Static because the launch hook below is a lambda without captures, stored as a function pointer.
// It has to be cleared before each pass.
std::vector<std::pair<uint16_t, uint16_t>>& LaunchedRecords()
{
    static std::vector<std::pair<uint16_t, uint16_t>> launched;
    return launched;
}

TEST_F(PatrolTest, AircraftLaunchTakesWholeReferencesOrAThirdUnderTheSwitch)
{
    constexpr uint16_t HOME = 30;
    constexpr uint32_t READY = PlaneRec::READY_FLAGS;
    UnitsCalls events = WithoutUnitEvents(UnitsCallsSeam().Get());
    // Notes which record would be launched and returns no event, so the test sees the decision
    // without anything being scheduled.
    events.makeLaunchAircraftEvent = [](uint16_t holder, uint16_t record, uint32_t) -> Event* {
        LaunchedRecords().emplace_back(holder, record);
        return nullptr;
    };
    // This override is built on the table the fixture installed and has to end before the
    // fixture's own, hence the explicit reset at the end of the test.
    std::optional<Seam<UnitsCalls>::Override> previousEvents(std::in_place, UnitsCallsSeam(), events);
    struct Ref {
        uint8_t count;
        uint16_t state;
        uint32_t flags;
    };
    // Whole 6 and 2 are launched; held back (0x2000), not ready or already
    // committed references are not.
    const Ref refs[] = {{6, PlaneRecRef::HELD, READY},
                        {2, PlaneRecRef::HELD, READY},
                        {3, PlaneRecRef::HELD, READY | 0x2000},
                        {3, PlaneRecRef::HELD, 0x10E},
                        {3, PlaneRecRef::COMMITTED, READY}};
    for (const bool third : {false, true}) {
        SCOPED_TRACE(third);
        LaunchedRecords().clear();
        auto* carrier = new Carrier(HOME);
        world.units.Insert(carrier);
        const auto points = Ids({1, 2, 3});
        PatrolMission patrol(2, "P", points.get(), &blue);
        // Replaces the flags given at creation, so the switch under test is the only one that can
        // be set.
        patrol.missionFlags = third ? MissionFlag::THIRD_AT_A_TIME : 0;
        for (const Ref& r : refs) {
            // The position in the table gives the record its key, 1 to 5. The reference gets a
            // separate key from the patrol and points to the record through holderID and recordID.
            const auto key = static_cast<uint16_t>(1 + (&r - refs));
            auto* record = new PlaneRec(key);
            record->unitID = HOME;
            record->count = r.count;
            record->flags = r.flags;
            carrier->records.Insert(record);
            auto* ref = new PlaneRecRef(patrol.planeRefs.NewKey());
            ref->holderID = HOME;
            ref->recordID = key;
            ref->count = r.count;
            ref->refState = r.state;
            ref->recordFlags = r.flags;
            patrol.planeRefs.Insert(ref);
        }
        patrol.SetAircraftWait();
        std::vector<int> counts;
        // The counts are read from the launched records, so a part split off into a record of its
        // own is seen with its own size.
        for (const auto& [holder, record] : LaunchedRecords())
            counts.push_back(carrier->records.Find(record)->count);
        // Under the switch, 6 aircraft send 2, and 2 aircraft still send 1 where a plain division
        // by three would give none.
        const std::vector<int> expected = third ? std::vector<int>{2, 1} : std::vector<int>{6, 2};
        EXPECT_EQ(counts, expected);
        // Once set, the wait launches nothing more.
        LaunchedRecords().clear();
        patrol.SetAircraftWait();
        EXPECT_TRUE(LaunchedRecords().empty());
        // The unit has to leave the list before it is deleted, and the next pass inserts a new
        // carrier under the same id.
        world.units.Remove(carrier);
        delete carrier;
    }
    previousEvents.reset();
}

TEST_F(PatrolTest, AltitudesByKindLetterAndClass)
{
    struct Case {
        uint16_t kind;
        char letter;
        int16_t patrol;
        int16_t search;
        int16_t transit;
        int16_t taskSubsurface;   // any state but 2, class 0x2
        int16_t taskAir;          // any state but 2, class 0x4
    };
    // FakeUnit: the default envelope.
    FakeUnit probe(99, 'P');
    // The limits are read from the fake units rather than written as numbers, so the table follows
    // the default envelope if that changes.
    int16_t low = 0, high = 0;
    probe.GetAltitudeEnvelope(1, low, high);
    FakeUnit sub(98, 'U');
    int16_t subLow = 0, subHigh = 0;
    sub.GetAltitudeEnvelope(1, subLow, subHigh);
    // The deeper limit is cut off at -10: a subLow of -300 would give -10, while a subLow of -6
    // would stay -6. The template argument is needed because -10 is an int.
    const int16_t subFloor = std::max<int16_t>(subLow, -10);
    // Kind 5 is not one of the three patrol kinds and shows the values used when neither the air
    // nor the submarine rule applies. Ships and groups get 0 everywhere.
    const Case cases[] = {
        {1, 'P', high, high, 61, low, high},
        {3, 'P', low, low, 61, low, high},
        {5, 'P', 61, 61, 61, low, high},
        {1, 'U', -4, -4, subLow, subFloor, subHigh},
        {3, 'U', subFloor, -4, subLow, subFloor, subHigh},
        {5, 'U', subFloor, subFloor, subLow, subFloor, subHigh},
        {1, 'S', 0, 0, 0, 0, 0},
        {3, 'G', 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.kind));
        const auto points = Ids({1});
        PatrolMission patrol(c.kind, "A", points.get(), &blue);
        FakeUnit unit(50, c.letter);
        EXPECT_EQ(patrol.GetPatrolAltitude(&unit, 0), c.patrol);
        EXPECT_EQ(patrol.GetSearchAltitude(&unit), c.search);
        EXPECT_EQ(PatrolMission::GetTransitAltitude(&unit), c.transit);
        // 0x12 carries the 0x10 bit besides the submarine bit 0x2, and the submarine bit must
        // decide the altitude.
        EXPECT_EQ(patrol.GetTaskAltitude(&unit, PatrolState::PATROLLING, 0x12), c.taskSubsurface);
        EXPECT_EQ(patrol.GetTaskAltitude(&unit, PatrolState::PATROLLING, 0x4), c.taskAir);
        EXPECT_EQ(PatrolMission::GetSubmarineLegAltitude(&unit), c.letter == 'U' ? -2 : 0);
    }
}

TEST_F(PatrolTest, UnitTestsByLetterAndClass)
{
    const auto points = Ids({1});
    PatrolMission asw(3, "A", points.get(), &blue);
    PatrolMission aaw(1, "A", points.get(), &blue);
    MissionUnitRec record(50);
    // The attack column depends on the letter and the class; the two eligibility columns depend
    // only on the letter and the patrol's kind. An ASW patrol takes aircraft but no ships, an AAW
    // patrol takes both, and neither takes a submarine.
    struct Case {
        char letter;
        uint32_t targetClass;
        bool canAttack;
        bool eligibleAsw;
        bool eligibleAaw;
    };
    for (const Case& c : {Case{'P', 0x2, true, true, true}, Case{'A', 0x1, true, true, true},
                          Case{'S', 0x12, false, false, true}, Case{'S', 0x4, true, false, true},
                          Case{'S', 0x1, true, false, true}, Case{'U', 0x1, false, false, false},
                          Case{'U', 0x8, true, false, false}}) {
        SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.targetClass));
        FakeUnit unit(50, c.letter);
        record.targetClass = c.targetClass;
        EXPECT_EQ(PatrolMission::CanUnitAttackClass(&unit, &record), c.canAttack);
        EXPECT_EQ(asw.IsUnitEligible(&unit), c.eligibleAsw);
        EXPECT_EQ(aaw.IsUnitEligible(&unit), c.eligibleAaw);
        EXPECT_EQ(PatrolMission::IsNotSubmarine(&unit), c.letter != 'U');
    }
}

// ---- contact handling ----

class PatrolContactTest : public PatrolTest {
protected:
    // A patrol of the kind over points 1..3, with one unit (id 20) in it.
    PatrolMission& Patrol(uint16_t kind)
    {
        const auto points = Ids({1, 2, 3});
        // The new patrol is built before the old one is released, so two exist for a moment. A
        // reference returned by an earlier call is no longer valid after this. Tests that need
        // unit records insert them afterwards.
        patrol = std::make_unique<PatrolMission>(kind, "P", points.get(), &blue);
        return *patrol;
    }
    // Inside the area: (11, 22).
    static constexpr LatLonPoint INSIDE{11 * DEG, 22 * DEG};
    // Far north and east of the area, which ends at 12 north and 24 east, so the contact is beyond
    // reach as well as outside the rectangle.
    static constexpr LatLonPoint OUTSIDE{40 * DEG, 60 * DEG};

    std::unique_ptr<PatrolMission> patrol;
};

TEST_F(PatrolContactTest, ClassificationByKindSideAndMarks)
{
    struct Case {
        const char* name;
        uint16_t kind;
        uint32_t classBits;
        uint8_t sideID;
        uint8_t firstMark;
        bool exact;   // no uncertainty area: a plain contact
        LatLonPoint at;
        // 0 leaves the contact alone, 1 engages it and 2 sends a unit to investigate.
        uint16_t expected;
    };
    const Case cases[] = {
        {"AAW ignores a surface contact", 1, 0x1, 2, 0, true, INSIDE, 0},
        {"ASW ignores an unknown air contact", 3, 0x4, 0, 0, true, INSIDE, 0},
        {"ASu investigates an unknown air contact", 2, 0x4, 0, 0, true, INSIDE, 2},
        {"AAW investigates an unknown air contact", 1, 0x4, 0, 0, true, INSIDE, 2},
        {"out of the area and reach", 2, 0x1, 2, 0, true, OUTSIDE, 0},
        {"hostile plain surface contact engaged", 2, 0x1, 2, 0, true, INSIDE, 1},
        {"friendly contact ignored", 2, 0x1, 3, 0, true, INSIDE, 0},
        {"unknown plain submarine engaged", 3, 0x2, 0, 0, true, INSIDE, 1},
        {"unknown marked plain surface contact engaged", 2, 0x1, 0, 1, true, INSIDE, 1},
        {"unknown unmarked surface contact investigated", 2, 0x1, 0, 0, true, INSIDE, 2},
        {"torpedo without a course ignored", 2, 0x800, 0, 0, true, INSIDE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatrolMission& p = Patrol(c.kind);
        // The row number goes into the key, so every case has a contact of its own and no marks
        // carry over from the row before.
        Contact& contact = world.AddContact(static_cast<uint16_t>(100 + (&c - cases)), c.classBits, c.at, c.sideID);
        contact.hostileAct = c.firstMark;
        EXPECT_EQ(p.ClassifyContact(&contact, world.record), c.expected);
    }
}

TEST_F(PatrolContactTest, TaskPriorityByClass)
{
    struct Case {
        uint16_t kind;
        uint32_t classBits;
        uint16_t priority;
    };
    // Class 0x8 comes first whatever the kind. A surface contact depends on the patrol: 90 for the
    // ASu patrol, whose own class it is, and 10 for the ASW patrol.
    for (const Case& c : {Case{1, 0x8, 100}, Case{3, 0x8, 100}, Case{2, 0x800, 95}, Case{2, 0x11, 90},
                          Case{2, 0x4, 80}, Case{3, 0x1, 10}}) {
        SCOPED_TRACE(c.classBits);
        PatrolMission& p = Patrol(c.kind);
        Contact& contact = world.AddContact(static_cast<uint16_t>(200 + c.classBits + c.kind), c.classBits);
        // MakeTask hands over a task that the caller must free, hence the unique_ptr.
        std::unique_ptr<MissionTask> task(p.MakeTask(&contact));
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->priority, c.priority);
    }
}

TEST_F(PatrolContactTest, CheckDelayByDecisionAndClass)
{
    struct Case {
        uint16_t decision;
        uint32_t classBits;
        uint8_t sideID;
        uint32_t seconds;
    };
    // An ignored contact waits longest if its side is friendly or blue itself, 3600 seconds.
    // Otherwise the class decides: 60 for air, 120 for 0x800 and 600 for surface. Engaging or
    // investigating shortens the delay, down to 1 second for class 0x8.
    const Case cases[] = {
        {1, 0x8, 2, 1},  {5, 0x4, 2, 15},  {1, 0x800, 2, 45}, {1, 0x1, 2, 45}, {2, 0x8, 2, 1},
        {2, 0x4, 2, 30}, {2, 0x1, 2, 60},  {0, 0x4, 3, 3600}, {0, 0x1, 1, 3600}, {0, 0x8, 2, 60},
        {0, 0x4, 0, 60}, {0, 0x800, 0, 120}, {0, 0x1, 0, 600},
    };
    PatrolMission& p = Patrol(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.decision) + " " + std::to_string(c.classBits));
        Contact contact;
        // The 0x10 bit is added in every row to show that it has no influence on the delay.
        contact.SetTypeFlags(c.classBits | 0x10);
        contact.sideId = c.sideID;
        p.ScheduleContactCheck(&contact, c.decision);
        EXPECT_EQ(contact.pendingHold, c.seconds);
    }
}

TEST_F(PatrolContactTest, NextStateRules)
{
    PatrolMission& p = Patrol(2);
    Contact& contact = world.AddContact(300, 0x1, INSIDE, 0);
    // Bit 0x1 in stickyFlags marks that a unit has been sent to this contact. The rest of the test
    // follows when that mark is kept and when it is cleared.
    contact.stickyFlags = 0x1;
    // Not identified, not marked, not new: the investigator goes near it.
    EXPECT_EQ(p.NextStateAfterInvestigate(&contact), PatrolState::NEAR_INVESTIGATED);
    EXPECT_EQ(p.NextStateForContact(&contact), PatrolState::INVESTIGATING);
    // With the change bit set the contact counts as new, so the investigator goes on investigating
    // instead of moving near it.
    contact.changeBits = 0x1;
    EXPECT_EQ(p.NextStateAfterInvestigate(&contact), PatrolState::INVESTIGATING);
    EXPECT_EQ(p.NextStateAfterAttack(&contact), PatrolState::ATTACKING);
    EXPECT_EQ(contact.stickyFlags, 0x1);
    // Identified: back to patrol, the sent mark cleared.
    contact.sideId = 2;
    EXPECT_EQ(p.NextStateForContact(&contact), PatrolState::PATROLLING);
    EXPECT_EQ(contact.stickyFlags, 0);
    // Lost: patrol; the search and hold rules leave the marks alone.
    contact.stickyFlags = 0x1;
    // Condition bit 0x8 marks the contact as lost.
    contact.conditionBits = 0x8;
    EXPECT_EQ(p.NextStateAfterSearch(&contact), PatrolState::PATROLLING);
    EXPECT_EQ(p.NextStateAfterHold(&contact, nullptr), PatrolState::PATROLLING);
    EXPECT_EQ(contact.stickyFlags, 0x1);
    // Unlike the search and hold rules just before, the attack rule does clear the sent mark when
    // it gives up a lost contact.
    EXPECT_EQ(p.NextStateAfterAttack(&contact), PatrolState::PATROLLING);
    EXPECT_EQ(contact.stickyFlags, 0);
    EXPECT_EQ(p.NextStateAfterSearch(nullptr), PatrolState::PATROLLING);
    // A submarine contact is always searched again.
    Contact& sub = world.AddContact(301, 0x2, INSIDE, 0);
    EXPECT_EQ(p.NextStateAfterSearch(&sub), PatrolState::ATTACKING);
}

TEST_F(PatrolContactTest, QueryUnitAnswersForSentStatesOnTheirContact)
{
    PatrolMission& p = Patrol(1);
    auto* record = new MissionUnitRec(20);
    p.units.Insert(record);
    for (const int16_t state : {0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 14}) {
        SCOPED_TRACE(state);
        record->state = state;
        record->targetID = 300;
        // These are the states in which a unit is on its way to, or busy with, its contact. In the
        // others a stored targetID alone must not count as an answer.
        const bool sent = state == 2 || state == 5 || state == 8 || state == 9 || state == 11;
        EXPECT_EQ(p.QueryUnit(20, 300), sent ? 1 : 0);
        EXPECT_EQ(p.QueryUnit(20, 301), 0);
    }
    // Unit 21 has no record in the patrol, and the query must answer 0 for it.
    EXPECT_EQ(p.QueryUnit(21, 300), 0);
}

// ---- attacker choice ----

// A ship that plans its approaches at 20 knots and brings `weapons` against
// any class.
class ArmedShip : public Unit {
public:
    ArmedShip(uint16_t id, int32_t weapons) : weapons_(weapons)
    {
        SetKey(id);
        // The plant gives the ship a speed to plan with, so distance turns directly into arrival
        // time: 5 nautical miles take 15 minutes and 20 take an hour.
        plants.Insert(MakeTwentyKnotPlant());
    }
    char GetTypeLetter() const override { return 'S'; }
    int32_t SumWeaponRatings(uint32_t) const override { return weapons_; }
    // Reach is never the reason a ship is refused, so the choice rests on members, time and
    // weapons alone.
    bool CanReachPoint(const LatLonPoint&, uint16_t, int32_t) override { return true; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }

private:
    int32_t weapons_;
};

class PatrolAttackTest : public PatrolContactTest {
protected:
    PatrolAttackTest()
    {
        UnitsCalls calls = WithoutUnitBridge(UnitsCallsSeam().Get());
        // Accepts every straight leg, so no map data is needed to plan an approach.
        calls.legValidForUnit = [](uint16_t, const LatLonPoint&, const LatLonPoint&) { return true; };
        previousBridge.emplace(UnitsCallsSeam(), calls);
    }
    ~PatrolAttackTest() override
    {
        // Takes out the events left by the orders given in the test while the replaced calls are
        // still in force.
        world.TakeEvents();
        previousBridge.reset();
    }

    // A patrolling ship of the patrol `nm` nautical miles north of INSIDE.
    MissionUnitRec& AddShip(uint16_t id, int nm, uint16_t members, int32_t weapons = 2)
    {
        auto* ship = new ArmedShip(id, weapons);
        // A nautical mile is one minute of latitude, a sixtieth of a degree. Twenty miles give 20
        // * DEG / 60, a third of a degree, so the ship is still inside the area. The patrol must
        // have been made with Patrol() before a ship is added.
        ship->SetPosition({INSIDE.lat + nm * DEG / 60, INSIDE.lon});
        ship->sideEntryID = world.record->GetKey();
        world.units.Insert(ship);
        // The ship is entered in three places: the unit list, the side's contact record and the
        // patrol.
        world.record->ownUnits.Insert(new IDNode(id));
        auto* record = new MissionUnitRec(id);
        record->state = PatrolState::PATROLLING;
        record->memberCount = members;
        patrol->units.Insert(record);
        return *record;
    }

    std::optional<Seam<UnitsCalls>::Override> previousBridge;
};

TEST_F(PatrolAttackTest, AttackerChosenByMemberCountThenTimeThenOrder)
{
    struct Case {
        const char* name;
        uint16_t membersA;
        int nmA;
        uint16_t membersB;
        int nmB;
        // 21 stands for the first ship and 22 for the second; the loop translates them into the
        // ids of the row.
        uint16_t chosen;
    };
    // Only the second row hands the contact to the second ship, which has equal members and
    // arrives sooner. Being sooner does not make up for more members, and a tie in time keeps the
    // ship that came first in the list.
    const Case cases[] = {
        {"more members passed over though sooner", 2, 20, 3, 5, 21},
        {"equal members: the sooner", 2, 20, 2, 5, 22},
        {"equal times: the first stays", 2, 5, 2, 5, 21},
        {"fewer members but later", 3, 5, 2, 20, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Patrol(PatrolMission::KIND_ASU);
        const uint16_t a = static_cast<uint16_t>(100 + 2 * (&c - cases));
        const uint16_t b = static_cast<uint16_t>(a + 1);
        AddShip(a, c.nmA, c.membersA);
        AddShip(b, c.nmB, c.membersB);
        Contact& contact = world.AddContact(static_cast<uint16_t>(300 + (&c - cases)), 0x1, INSIDE, 2);
        // SendAttacker picks from this list of candidates and removes the one it chose, so that a
        // further call would pick among the rest.
        patrol->extraIDs.Insert(new IDNode(a));
        patrol->extraIDs.Insert(new IDNode(b));

        // The return value is the weapon rating of the ship that was sent, here the default of 2,
        // which lets a caller add up what it has committed.
        EXPECT_EQ(patrol->SendAttacker(&contact), 2u);
        const uint16_t chosen = c.chosen == 21 ? a : b;
        const uint16_t other = c.chosen == 21 ? b : a;
        EXPECT_EQ(patrol->units.Find(chosen)->state, PatrolState::ATTACKING);
        EXPECT_EQ(patrol->units.Find(chosen)->targetID, contact.GetKey());
        EXPECT_EQ(patrol->units.Find(other)->state, PatrolState::PATROLLING);
        EXPECT_EQ(patrol->extraIDs.Find(chosen), nullptr);
        EXPECT_NE(patrol->extraIDs.Find(other), nullptr);
        EXPECT_NE(contact.stickyFlags & 0x1, 0);
        world.TakeEvents();
    }
}

TEST_F(PatrolAttackTest, AttackersAreSentUntilTheirWeaponsMatchTheStrength)
{
    struct Case {
        uint16_t strength[3];   // the contact's strength against air, surface, submerged
        int sent;
    };
    // Each ship brings 2, and the goal is the average of the three strengths. For {3, 3, 3} one
    // ship falls short and the second makes 4. For {9, 9, 9} all three bring only 6, and sending
    // stops because no candidate is left.
    const Case cases[] = {
        {{3, 3, 3}, 2},   // 2 + 2 reaches 3
        {{1, 2, 0}, 1},   // average 1: one attacker
        {{0, 0, 0}, 1},   // at least one
        {{9, 9, 9}, 3},   // every candidate, then no more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        Patrol(PatrolMission::KIND_ASU);
        const uint16_t first = static_cast<uint16_t>(100 + 3 * (&c - cases));
        for (uint16_t i = 0; i < 3; ++i)
            AddShip(static_cast<uint16_t>(first + i), 5 + i, 1);
        Contact& contact = world.AddContact(static_cast<uint16_t>(400 + (&c - cases)), 0x1, INSIDE, 2);
        // Detection counts in the first two values must not count as strength.
        contact.threat[0] = 50;
        contact.threat[1] = 50;
        // The strengths take the places 2 to 4 of the array, after the two detection counts.
        for (int i = 0; i < 3; ++i)
            contact.threat[2 + i] = c.strength[i];
        // OnSideScanned works from the kept tasks, so the task is put there directly and the test
        // does not depend on how contacts are classified.
        patrol->keptTasks.Append(new MissionTask(contact.GetKey()));

        patrol->OnSideScanned(world.record);
        int attacking = 0;
        for (const MissionUnitRec* r = patrol->units.First(); r != nullptr; r = r->GetNext())
            attacking += r->state == PatrolState::ATTACKING ? 1 : 0;
        EXPECT_EQ(attacking, c.sent);
        patrol->keptTasks.DeleteAll();
        world.TakeEvents();
    }
}

TEST_F(PatrolContactTest, KeepTaskKeepsOnlyAnUsableUnclaimedTask)
{
    struct Case {
        const char* name;
        uint16_t optionFlags;   // 0: no option
        uint32_t classBits;
        uint8_t changed;
        uint8_t secondMark;
        uint8_t missionMarks;
        bool kept;
    };
    const Case cases[] = {
        {"usable option on a surface contact", 0x100, 0x1, 0, 0, 0, true},
        {"usable option but a bare 0x8 class", 0x100, 0x8, 0, 0, 0, false},
        {"only a sensors-on option", 0x400, 0x1, 0, 0, 0, false},
        {"no option", 0, 0x1, 0, 0, 0, false},
        {"already allocated", 0x100, 0x1, 1, 0, 0, false},
        {"second status mark", 0x100, 0x1, 0, 1, 0, false},
        {"a unit already sent", 0x100, 0x1, 0, 0, 0x1, false},
    };
    PatrolMission& p = Patrol(PatrolMission::KIND_ASU);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Contact& contact = world.AddContact(static_cast<uint16_t>(500 + (&c - cases)), c.classBits, INSIDE, 2);
        contact.bandFlag = c.secondMark;
        contact.stickyFlags = c.missionMarks;
        // KeepTask takes the task over: it either puts it on the kept list or disposes of it, so
        // the test must not free it.
        auto* task = new MissionTask(contact.GetKey());
        task->changed = c.changed;
        if (c.optionFlags != 0)
            task->options.Append(new TimedRecord(planningtest::Option(20, contact.GetKey(), nullptr, 1, 1, 0,
                                                                      c.optionFlags)));
        p.KeepTask(task, c.classBits, &contact);
        // The list holds something only if this row's task was kept, because it is emptied at the
        // end of each pass.
        const bool kept = p.keptTasks.First() != nullptr;
        EXPECT_EQ(kept, c.kept);
        p.keptTasks.DeleteAll();
        world.TakeEvents();
    }
    // No contact: the task goes.
    p.KeepTask(new MissionTask(600), 0x1, nullptr);
    EXPECT_EQ(p.keptTasks.First(), nullptr);
}

TEST_F(PatrolAttackTest, OnlyFreeUnitsAreCandidates)
{
    struct Case {
        int16_t state;
        uint16_t leaderID;
        bool sent;
    };
    // A unit can be free in several states, but one that follows a leader is not sent on its own:
    // state 1 passes with leader 0 and fails with leader 7.
    const Case cases[] = {
        {0, 0, true},  {1, 0, true},   {4, 0, true},   {14, 0, true},  {15, 0, true}, {20, 0, true},
        {2, 0, false}, {5, 0, false}, {11, 0, false}, {19, 0, false}, {1, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " leader " + std::to_string(c.leaderID));
        Patrol(PatrolMission::KIND_ASU);
        const auto id = static_cast<uint16_t>(100 + (&c - cases));
        MissionUnitRec& record = AddShip(id, 5, 1);
        record.state = c.state;
        record.leaderID = c.leaderID;
        Contact& contact = world.AddContact(static_cast<uint16_t>(700 + (&c - cases)), 0x1, INSIDE, 2);
        // Sets one of the three strengths to 3, an average of 1, so the single ship with its
        // rating of 2 is enough.
        contact.threat[3] = 3;
        patrol->keptTasks.Append(new MissionTask(contact.GetKey()));
        patrol->OnSideScanned(world.record);
        // The target is checked rather than the state, since a unit that was not sent keeps
        // whatever state the row gave it. The contact's sent mark must agree.
        EXPECT_EQ(record.targetID == contact.GetKey(), c.sent);
        EXPECT_EQ((contact.stickyFlags & 0x1) != 0, c.sent);
        patrol->keptTasks.DeleteAll();
        world.TakeEvents();
    }
}

}  // namespace
