// PatrolStepTest.cpp: the patrol's unit step and mission commands: the
// states it handles and those it leaves alone, group members, the delayed
// start, the step re-armed on the path's end with its time, the point along
// a leg, a patrol whose points are gone, and the patrol going on after a leg
// into listening whose path never carries the unit's next step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "PlanningWorld.h"
#include "core/NavMath.h"
#include "missions/PatrolMission.h"
#include "support/MissionsCallsGroups.h"
#include "support/ReportCapture.h"
#include "support/TwentyKnotPlant.h"
#include "support/UnitsCallsGroups.h"
#include "units/PositionNode.h"
#include "units/PropulsionPlant.h"
#include "units/UnitEvents.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"

namespace {

using planningtest::FakeUnit;
using unittest::TestEvent;

constexpr int32_t NM = 4096;   // range units, and angle units of latitude
constexpr uint8_t MISSION = 0x54;
constexpr uint8_t MISSION_UNIT = 0x47;
constexpr uint8_t SET_ALTITUDE = 0x3E;
constexpr uint8_t DROP_SONOBUOY = 0x45;

// The last path handed to a unit: its unit, end and the event codes there.
struct GivenPath {
    uint16_t unitID = 0;
    LatLonPoint end;
    std::vector<uint8_t> events;
};
std::vector<GivenPath>& Paths()
{
    static std::vector<GivenPath> paths;
    return paths;
}

// PlanningWorld with events that keep their values, the paths given
// noted, and an AAW patrol of side 1 over the points the test adds.
class PatrolWorld : public planningtest::PlanningWorld {
public:
    PatrolWorld()
    {
        Paths().clear();
        UnitsCalls events = WithoutUnitEvents(UnitsCallsSeam().Get());
        events.makeMissionUnitEvent = [](uint16_t unitID, GameTime) -> Event* {
            return new TestEvent(MISSION_UNIT, unitID);
        };
        events.makeSetAltitudeEvent = [](uint16_t unitID, int32_t altitude, GameTime) -> Event* {
            return new TestEvent(SET_ALTITUDE, unitID, static_cast<uint16_t>(altitude));
        };
        events.makeDropSonobuoyEvent = [](uint16_t unitID, uint16_t, uint8_t) -> Event* {
            return new TestEvent(DROP_SONOBUOY, unitID);
        };
        previousEvents.emplace(UnitsCallsSeam(), events);
        MissionsCalls calls = WithoutMissionEventCalls(MissionsCallsSeam().Get());
        calls.makeMissionEvent = [](uint16_t, uint16_t missionID, uint16_t code, uint32_t delay) -> Event* {
            auto* event = new TestEvent(MISSION, missionID, code);
            event->SetDueTime(GameTime(delay));
            return event;
        };
        missionCalls.emplace(MissionsCallsSeam(), calls);
        UnitsCalls bridge = WithoutUnitBridge(UnitsCallsSeam().Get());
        bridge.setUnitPath = [](uint16_t unitID, const PositionNode* path) {
            GivenPath given{unitID, path->GetPosition(), {}};
            for (const Event* e = path->GetEvents().First(); e != nullptr; e = e->GetNext())
                given.events.push_back(e->TypeCode());
            Paths().push_back(given);
        };
        previousBridge.emplace(UnitsCallsSeam(), bridge);
    }
    ~PatrolWorld()
    {
        patrol.reset();
        previousBridge.reset();
        missionCalls.reset();
        previousEvents.reset();
    }

    // The patrol over reference points of side 1 at those positions.
    PatrolMission& MakePatrol(const std::vector<LatLonPoint>& points, uint16_t kind = PatrolMission::KIND_AAW)
    {
        IDList ids;
        for (const LatLonPoint& at : points)
            ids.Insert(new IDNode(side.AddPoint(at)));
        patrol = std::make_unique<PatrolMission>(kind, "North", &ids, &side);
        patrol->SetKey(5);
        return *patrol;
    }
    // A unit of the arena in the patrol with that state.
    FakeUnit& Add(uint16_t id, char letter, int16_t state, const LatLonPoint& at = {})
    {
        FakeUnit& unit = AddUnit(id, letter, at, false);
        auto* r = new MissionUnitRec(id);
        r->state = state;
        patrol->units.Insert(r);
        return unit;
    }
    int16_t StateOf(uint16_t id) { return patrol->units.Find(id)->state; }
    // The queued events as (code, unit or mission, value, due time), head
    // first; the queue is emptied.
    std::vector<std::tuple<uint8_t, uint16_t, uint16_t, uint32_t>> Taken()
    {
        std::vector<std::tuple<uint8_t, uint16_t, uint16_t, uint32_t>> seen;
        while (Event* e = gam2arena::FindEvent(nullptr, EventCode::ANY)) {
            state.Queue().Remove(e);
            seen.emplace_back(e->TypeCode(), e->GetSubject(), static_cast<TestEvent*>(e)->Value(), e->GetTime().Get());
            delete e;
        }
        return seen;
    }

    std::unique_ptr<PatrolMission> patrol;

private:
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
    std::optional<Seam<MissionsCalls>::Override> missionCalls;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
};

using Queued = std::vector<std::tuple<uint8_t, uint16_t, uint16_t, uint32_t>>;

// A two-point path for the unit, the unit owning it.
void GivePath(Unit& unit)
{
    auto* first = new PositionNode(nullptr, nullptr);
    new PositionNode(nullptr, first);
    unit.SetPath(first);
}

} // namespace

TEST(PatrolStep, StatesOfOtherMissionsAreLeftAlone)
{
    for (int16_t state : {7, 10, 12, 13, 16, 18, 21, 22, 23, 24}) {
        SCOPED_TRACE(state);
        PatrolWorld world;
        world.MakePatrol({{10 * NM, 10 * NM}});
        world.Add(1, 'S', state);
        world.patrol->StepUnit(1, 0);
        EXPECT_EQ(world.StateOf(1), state);
        EXPECT_TRUE(world.Taken().empty());
        EXPECT_TRUE(Paths().empty());
    }
}

TEST(PatrolStep, AGroupMemberIsSteppedOnlyWhileEngaging)
{
    PatrolWorld world;
    world.MakePatrol({{10 * NM, 10 * NM}});
    world.Add(1, 'S', PatrolState::PATROLLING).SetParentID(40);
    world.Add(2, 'S', PatrolState::ORDERED).SetParentID(40);
    world.patrol->StepUnit(1, 0);
    EXPECT_EQ(world.StateOf(1), PatrolState::PATROLLING);
    EXPECT_EQ(world.patrol->missionFlags & PatrolMission::EMISSIONS_MANAGED, 0u) << "nothing was stepped";
    world.patrol->StepUnit(2, 0);
    EXPECT_EQ(world.StateOf(2), PatrolState::ENGAGING) << "an ordered engagement counts as started";
    EXPECT_TRUE(world.Taken().empty());
    EXPECT_NE(world.patrol->missionFlags & PatrolMission::EMISSIONS_MANAGED, 0u);
}

TEST(PatrolStep, AnEngagingUnitWithoutItsContactGoesBackToPatrol)
{
    PatrolWorld world;
    world.MakePatrol({{10 * NM, 10 * NM}});
    FakeUnit& free = world.Add(1, 'S', PatrolState::ENGAGING);
    GivePath(free);
    FakeUnit& member = world.Add(2, 'S', PatrolState::ENGAGING);
    member.SetParentID(40);
    GivePath(member);
    world.patrol->units.Find(2)->leaderID = 40;

    world.patrol->StepUnit(1, 0);
    world.patrol->StepUnit(2, 0);
    EXPECT_EQ(world.StateOf(1), PatrolState::PATROLLING);
    EXPECT_EQ(free.GetPath(), nullptr) << "its orders are cleared";
    EXPECT_EQ(world.StateOf(2), PatrolState::PATROLLING);
    EXPECT_NE(member.GetPath(), nullptr) << "the member keeps its orders";
    EXPECT_EQ(world.Taken(), (Queued{{MISSION_UNIT, 1, 0, 0}})) << "the member is left to its parent";
}

TEST(PatrolStep, ADelayedStartHoldsEveryUnitUntilItsResumeEvent)
{
    PatrolWorld world;
    PatrolMission& m = world.MakePatrol({{10 * NM, 10 * NM}});
    m.delayTime = 0x70000 | 600;   // only the low 16 bits bound the delay
    world.Add(1, 'S', PatrolState::PATROLLING);
    world.Add(2, 'U', PatrolState::SEARCHING);

    m.HandleMissionEvent(MissionEventCode::DELAYED_START);
    EXPECT_NE(m.missionFlags & MissionFlag::DELAYED_START, 0u);
    const Queued resume = world.Taken();
    ASSERT_EQ(resume.size(), 1u);
    EXPECT_EQ(std::get<0>(resume[0]), MISSION);
    EXPECT_EQ(std::get<1>(resume[0]), 5);
    EXPECT_EQ(std::get<2>(resume[0]), MissionEventCode::START);
    EXPECT_LT(std::get<3>(resume[0]), 600u);

    m.StepUnit(1, 0);
    m.StepUnit(2, 0);
    EXPECT_TRUE(world.Taken().empty());
    EXPECT_TRUE(Paths().empty());

    m.HandleMissionEvent(2);   // no such command
    EXPECT_TRUE(world.Taken().empty());
    m.HandleMissionEvent(MissionEventCode::START);
    EXPECT_EQ(m.missionFlags & MissionFlag::DELAYED_START, 0u);
    EXPECT_EQ(world.Taken(), (Queued{{MISSION_UNIT, 1, 0, 0}, {MISSION_UNIT, 2, 0, 0}}));
}

TEST(PatrolStep, AUnitOnItsPathIsSteppedAgainOnArrival)
{
    struct Row {
        int16_t state;
        uint32_t time;   // carried by the event on the path's last point
    };
    const Row rows[] = {
        {PatrolState::ADDED, 0},          {PatrolState::PATROLLING, 0},
        {PatrolState::SEARCHING, 0},      {PatrolState::LISTENING, 1800},
        {PatrolState::REARM_INVESTIGATED, 120}, {PatrolState::REARM_ATTACKED, 120},
        {PatrolState::SUBMARINE_LEG, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        PatrolWorld world;
        world.MakePatrol({{10 * NM, 10 * NM}});
        FakeUnit& unit = world.Add(1, 'P', r.state);
        GivePath(unit);
        world.patrol->StepUnit(1, 0);
        EXPECT_EQ(world.StateOf(1), r.state);
        EXPECT_TRUE(world.Taken().empty());
        EXPECT_TRUE(unit.GetPath()->GetEvents().First() == nullptr);
        const Event* armed = unit.GetPath()->LastOfChain()->GetEvents().First();
        ASSERT_NE(armed, nullptr);
        EXPECT_EQ(armed->TypeCode(), MISSION_UNIT);
        EXPECT_EQ(armed->GetTime().Get(), r.time);
        EXPECT_EQ(armed->GetNext(), nullptr);
    }
}

TEST(PatrolStep, AUnitUnderDirectOrdersIsNotStepped)
{
    PatrolWorld world;
    world.MakePatrol({{10 * NM, 10 * NM}});
    FakeUnit& unit = world.Add(1, 'S', PatrolState::PATROLLING);
    unit.SetStateFlags(unit.GetStateFlags() | SimObject::PATH_REQUESTED);
    world.patrol->StepUnit(1, 0);
    EXPECT_TRUE(world.Taken().empty());
    EXPECT_TRUE(Paths().empty());
}

TEST(PatrolStep, AJoiningUnitHeadsForTheAreaOrStartsPatrolling)
{
    PatrolWorld world;
    PatrolMission& m = world.MakePatrol({{10 * NM, 10 * NM}});
    m.PatrolArea = LatLonRect(12 * NM, 8 * NM, 8 * NM, 12 * NM);
    world.Add(1, 'S', PatrolState::ADDED, {9 * NM, 9 * NM});
    world.Add(2, 'S', PatrolState::ADDED, {40 * NM, 9 * NM});
    m.StepUnit(1, 0);
    EXPECT_EQ(world.StateOf(1), PatrolState::PATROLLING);
    EXPECT_EQ(world.Taken(), (Queued{{MISSION_UNIT, 1, 0, 0}}));
    EXPECT_TRUE(Paths().empty());

    m.StepUnit(2, 0);
    EXPECT_EQ(world.StateOf(2), PatrolState::PATROLLING);
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths()[0].unitID, 2);
    EXPECT_EQ(Paths()[0].end, LatLonPoint(10 * NM, 10 * NM)) << "the point itself";
    const Queued orders = world.Taken();
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(std::get<0>(orders[0]), SET_ALTITUDE);
}

TEST(PatrolStep, PointAlongLegStaysWithinItsSpan)
{
    struct Row {
        int32_t low, span;
        int32_t lowest, highest;   // percent of the leg
    };
    const Row rows[] = {
        {20, 80, 20, 99},
        {5, 10, 5, 14},
        {10, 20, 10, 29},
        {95, 10, 95, 99},   // the span is cut to what is left of the leg
    };
    PatrolWorld world;
    // A fixed seed: the generator's own starts from the clock, and 400 draws
    // over 80 values miss one now and then.
    world.state.Generator().SetSeed(4811);
    const LatLonPoint from(0, 0);
    const LatLonPoint to(100 * NM, 0);   // 100 nm due north: a hundredth is 1 nm
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.low << " + " << r.span);
        int32_t nearest = 100, farthest = 0;
        for (int draw = 0; draw < 400; ++draw) {
            const LatLonPoint p = PatrolMission::PointAlongLeg(from, to, r.low, r.span);
            const int32_t range = NavMath::Get_Vector(from, p).range;
            const int32_t percent = (range + NM / 2) / NM;
            EXPECT_EQ(std::abs(range - percent * NM) <= 2, true) << range;
            nearest = std::min(nearest, percent);
            farthest = std::max(farthest, percent);
        }
        EXPECT_EQ(nearest, r.lowest);
        EXPECT_EQ(farthest, r.highest);
    }
    // A leg shorter than 100 range units has no hundredth: the point stays.
    EXPECT_EQ(PatrolMission::PointAlongLeg(from, LatLonPoint(40, 0), 20, 80), from);
}

// A ship patrolling one point, stepped again at the end of each leg, keeps
// sailing legs about it: none shorter than a fifth of a mile, none ending
// more than two miles out. Each leg used to run part of the way to the
// point, so that the legs shrank to nothing and the ship sat on it.
TEST(PatrolStep, AShipPatrollingOnePointKeepsSailingAboutIt)
{
    for (const int16_t kind : {PatrolMission::KIND_AAW, PatrolMission::KIND_ASW}) {
        SCOPED_TRACE(kind);
        PatrolWorld world;
        world.state.Generator().SetSeed(48);
        const LatLonPoint point(10 * NM, 10 * NM);
        world.MakePatrol({point}, kind);
        FakeUnit& ship = world.Add(1, 'S', PatrolState::PATROLLING, {8 * NM, 8 * NM});
        int32_t shortest = 100 * NM;
        int32_t farthest = 0;
        for (int leg = 0; leg < 60; ++leg) {
            world.patrol->StepUnit(1, 0);
            ASSERT_EQ(Paths().size(), 1u) << "leg " << leg;
            const LatLonPoint end = Paths()[0].end;
            Paths().clear();
            world.Taken();
            if (leg >= 5) {   // the first legs close on the point
                shortest = std::min(shortest, NavMath::Get_Vector(ship.GetPosition(), end).range);
                farthest = std::max(farthest, NavMath::Get_Vector(point, end).range);
            }
            ship.SetPosition(end);
        }
        EXPECT_GE(shortest, NM / 5);
        EXPECT_LE(farthest, 2 * NM + 2);
    }
}

TEST(PatrolStep, APatrolWhosePointsAreGoneEndsWithOneLogLine)
{
    ReportCapture reports;
    PatrolWorld world;
    PatrolMission& m = world.MakePatrol({{10 * NM, 10 * NM}});
    world.Add(1, 'S', PatrolState::PATROLLING);
    world.Add(2, 'S', PatrolState::SEARCHING);
    ASSERT_TRUE(world.side.DeletePoint(m.PatrolPoints.First()->GetKey()));

    // The first pick finds the point gone and forgets it; the unit tries again.
    m.StepUnit(1, 0);
    EXPECT_EQ(m.PatrolPoints.First(), nullptr);
    EXPECT_EQ(m.missionFlags & MissionFlag::FINISHED, 0u);
    EXPECT_EQ(world.Taken(), (Queued{{MISSION_UNIT, 1, 0, 0}}));
    EXPECT_TRUE(reports.posts.empty());

    // With none left the mission finishes: one line, however many units
    // step before the side pass removes it, and no more retries.
    m.StepUnit(1, 0);
    m.StepUnit(2, 0);
    EXPECT_NE(m.missionFlags & MissionFlag::FINISHED, 0u);
    ASSERT_EQ(reports.posts.size(), 1u);
    EXPECT_EQ(reports.posts[0].rfind("North", 0), 0u) << "the mission's name leads";
    EXPECT_TRUE(world.Taken().empty());
    EXPECT_TRUE(Paths().empty());
    EXPECT_EQ(world.StateOf(1), PatrolState::PATROLLING);
    EXPECT_EQ(world.StateOf(2), PatrolState::SEARCHING);
}

TEST(PatrolStep, ARunThatCannotBePlannedGoesBackToPatrolUnlessTheMissionFinished)
{
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        PatrolWorld world;
        PatrolMission& m = world.MakePatrol({{10 * NM, 10 * NM}});
        if (finished)
            m.missionFlags |= MissionFlag::FINISHED;
        world.Add(1, 'P', PatrolState::CLASSIFYING);
        m.units.Find(1)->targetID = 77;   // no contact on it
        m.units.Find(1)->targetClass = 0x2;
        m.StepUnit(1, 0);
        EXPECT_EQ(world.StateOf(1), finished ? PatrolState::CLASSIFYING : PatrolState::PATROLLING);
        EXPECT_EQ(world.Taken(), finished ? Queued{} : (Queued{{MISSION_UNIT, 1, 0, 0}}));
        EXPECT_TRUE(Paths().empty());
    }
}

TEST(PatrolStep, AReportOnTheWayTurnsASentUnitAsideOnAShortLeg)
{
    PatrolWorld world;
    world.MakePatrol({{10 * NM, 10 * NM}});
    world.Add(1, 'S', PatrolState::ATTACKING);
    world.patrol->StepUnit(1, 1);
    EXPECT_EQ(world.StateOf(1), PatrolState::ATTACKING);
    ASSERT_EQ(Paths().size(), 1u);
    const int32_t range = NavMath::Get_Vector(LatLonPoint(), Paths()[0].end).range;
    const int32_t whole = NavMath::Get_Vector(LatLonPoint(), LatLonPoint(10 * NM, 10 * NM)).range;
    EXPECT_GE(range, whole / 100 * 5 - 2);
    EXPECT_LE(range, whole / 100 * 14 + 2);
}

namespace {

// A unit that makes 20 knots at every setting and reaches every point.
class ListeningUnit : public Unit {
public:
    ListeningUnit(uint16_t id, char letter) : letter_(letter)
    {
        SetKey(id);
        plants.Insert(MakeTwentyKnotPlant());
    }
    char GetTypeLetter() const override { return letter_; }
    bool CanReachPoint(const LatLonPoint&, uint16_t, int32_t) override { return true; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }

private:
    char letter_;
};

// A listening unit 1 of the letter in the world's record and in the patrol
// with that state, sent against the subsurface contact 300.
MissionUnitRec& AddUnitOnRun(PatrolWorld& world, PatrolMission& patrol, int16_t state, char letter = 'S')
{
    auto* unit = new ListeningUnit(1, letter);
    unit->sideEntryID = world.record->GetKey();
    world.units.Insert(unit);
    world.record->ownUnits.Insert(new IDNode(1));
    auto* record = new MissionUnitRec(1);
    record->state = state;
    record->targetID = 300;
    record->targetClass = 0x2;   // subsurface
    patrol.units.Insert(record);
    return *record;
}

} // namespace

// A leg into listening whose path brings no step with it (the path given
// here is only noted, as when the navigator refuses the leg of the player's
// own unit and drops it): the unit still has a step coming within the
// listening time, and that step sends it on its next patrol leg. Before, the
// unit stayed in LISTENING for good.
TEST(PatrolStep, AUnitGoesOnAfterListeningWhenItsLegBringsNoStep)
{
    struct Row {
        const char* name;
        int16_t state;
        char letter;
        std::vector<uint8_t> atLegEnd;   // event codes on the leg's point
    };
    const Row rows[] = {
        {"classify leg of a ship", PatrolState::CLASSIFYING, 'S', {DROP_SONOBUOY, MISSION_UNIT}},
        {"sonar leg of an aircraft", PatrolState::SONAR_LEG, 'P', {MISSION_UNIT}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PatrolWorld world;
        UnitsCalls bridge = UnitsCallsSeam().Get();
        bridge.legValidForUnit = [](uint16_t, const LatLonPoint&, const LatLonPoint&) { return true; };
        UnitsCallsSeam().Set(bridge);
        PatrolMission& m = world.MakePatrol({{10 * NM, 10 * NM}}, PatrolMission::KIND_ASW);
        const uint32_t start = 5000;
        world.SetTime(start);
        AddUnitOnRun(world, m, r.state, r.letter);
        world.AddContact(300, 0x2, {2 * NM, 2 * NM});

        m.StepUnit(1, 0);
        EXPECT_EQ(world.StateOf(1), PatrolState::LISTENING);
        ASSERT_EQ(Paths().size(), 1u);
        EXPECT_EQ(Paths()[0].events, r.atLegEnd);
        // The step that ends the listening: queued, due within the
        // listening time.
        Event* step = gam2arena::FindUnitEvent(1, nullptr, MISSION_UNIT);
        ASSERT_NE(step, nullptr) << "nothing would wake the unit";
        EXPECT_LE(step->GetTime().Get(), start + PatrolMission::LISTEN_TIME);
        world.Taken();
        Paths().clear();

        // That step: orders and a step at once; the next gives a patrol leg.
        world.SetTime(start + PatrolMission::LISTEN_TIME);
        m.StepUnit(1, 0);
        EXPECT_EQ(world.StateOf(1), PatrolState::PATROLLING);
        Event* next = gam2arena::FindUnitEvent(1, nullptr, MISSION_UNIT);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetTime().Get(), 0u);
        world.Taken();
        m.StepUnit(1, 0);
        ASSERT_EQ(Paths().size(), 1u) << "the next patrol leg";
        EXPECT_NE(world.StateOf(1), PatrolState::LISTENING);
    }
}

// A ship investigating a contact whose approach point she has all but
// reached works it from where she is: a contact without an uncertainty area
// is classified there, its step at once, and no further leg is given. The
// near rule once waited for the contact to be identified, which a contact
// under investigation never is, so that the ship took legs of a few yards
// back and forth at her weapons' shortest reach for the rest of the game.
TEST(PatrolStep, AnInvestigatorNearItsApproachPointWorksTheContactFromThere)
{
    PatrolWorld world;
    UnitsCalls bridge = UnitsCallsSeam().Get();
    bridge.legValidForUnit = [](uint16_t, const LatLonPoint&, const LatLonPoint&) { return true; };
    UnitsCallsSeam().Set(bridge);
    PatrolMission& m = world.MakePatrol({{10 * NM, 10 * NM}}, PatrolMission::KIND_ASW);
    AddUnitOnRun(world, m, PatrolState::INVESTIGATING);
    Contact& contact = world.AddContact(300, 0x2, {NM / 4, 0}, 0);   // a quarter mile north, side unknown
    ASSERT_EQ(contact.identifiedAs, 0);

    m.StepUnit(1, 0);
    EXPECT_EQ(world.StateOf(1), PatrolState::CLASSIFYING);
    EXPECT_TRUE(Paths().empty());
    EXPECT_EQ(world.Taken(), (Queued{{MISSION_UNIT, 1, 0, 0}}));
}

// A unit listening at the end of its run against a contact listens on while
// its target is there; once the target is sunk, or the contact lost or gone
// from its record, the listening ends at the next sweep: the step that was
// to end it goes, and a step at once sends the unit back to its patrol. The
// frigate of the demo listened, stopped, for the rest of the half hour after
// her torpedo had sunk the submarine.
TEST(PatrolStep, AListeningUnitGoesBackToItsPatrolOnceItsTargetIsGone)
{
    enum class Target { AFLOAT, SUNK, LOST, NO_CONTACT };
    struct Row {
        const char* name;
        Target target;
        bool listensOn;
    };
    const Row rows[] = {
        {"target afloat", Target::AFLOAT, true},
        {"target sunk", Target::SUNK, false},
        {"contact lost", Target::LOST, false},
        {"contact gone from the record", Target::NO_CONTACT, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PatrolWorld world;
        PatrolMission& m = world.MakePatrol({{10 * NM, 10 * NM}}, PatrolMission::KIND_ASW);
        world.SetTime(5000);
        MissionUnitRec& record = AddUnitOnRun(world, m, PatrolState::LISTENING);
        if (r.target != Target::SUNK)
            world.AddUnit(300, 'U', {2 * NM, 2 * NM}, false);
        if (r.target != Target::NO_CONTACT) {
            Contact& contact = world.AddContact(300, 0x2, {2 * NM, 2 * NM});
            if (r.target == Target::LOST)
                contact.conditionBits |= 0x8;
        }
        auto* listenEnd = new TestEvent(MISSION_UNIT, 1);
        listenEnd->SetDueTime(GameTime(5000 + PatrolMission::LISTEN_TIME));
        world.state.Queue().Add(listenEnd);

        m.CheckIdleState(&record);
        if (r.listensOn) {
            EXPECT_EQ(world.StateOf(1), PatrolState::LISTENING);
            EXPECT_EQ(world.Taken(), (Queued{{MISSION_UNIT, 1, 0, 5000 + PatrolMission::LISTEN_TIME}}));
        } else {
            EXPECT_EQ(world.StateOf(1), PatrolState::PATROLLING);
            EXPECT_EQ(record.targetID, 0);
            EXPECT_EQ(world.Taken(), (Queued{{MISSION_UNIT, 1, 0, 0}}));
        }
    }
}
