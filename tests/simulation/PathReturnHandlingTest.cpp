// PathReturnHandlingTest.cpp: a returned route reaching its unit: a found
// route appended after the unit's path without its first point, a reversed
// request's route turned round, the one reversed retry of an answer without
// a route, the stop after a second such answer or a refusal, and the notice
// to the unit's mission.
#include <gtest/gtest.h>

#include <vector>

#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "simulation/MissionEvents.h"
#include "simulation/PathReturnHandling.h"
#include "simulation/SimulationFills.h"
#include "simulation/UnitOrderEvents.h"
#include "support/ReportCapture.h"
#include "units/Group.h"
#include "units/PositionNode.h"
#include "units/UnitList.h"
#include "world/NavPath.h"
#include "world/PathReturnEvent.h"
#include "world/WorldCalls.h"

namespace {

// SaveFields and LoadFields pass straight to the record functions of Unit, so this class adds no
// fields of its own.
class RoutedUnit : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    void SaveFields(std::ostream& out) const override { SaveUnitRecord(out); }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }
};

// All six points differ, so comparing whole routes checks their order as well as their content. A1
// and A2 are kept for the path a unit already has.
const LatLonPoint S(100, 100), M(200, 200), G(300, 300), B(400, 400), A1(10, 10), A2(20, 20);

// The count is passed apart from the points because an answer without a route has 0 or -1 and can
// still hold the points of its request. The path's own unit number is fixed at 5, even where the
// event is made out to 77 or 6, so the tests show that the number given to the event decides which
// unit is served.
Nav_Path* Answer(int16_t count, uint8_t reversed, std::vector<LatLonPoint> points)
{
    auto* path = new Nav_Path();
    path->unitID = 5;
    path->numPoints = count;
    path->reversed = reversed;
    for (const LatLonPoint& p : points)
        path->AddPoint(p);
    return path;
}

// Puts an arena state and a unit list of its own in place of the global ones, with unit 5 standing
// in the list as if it had asked for a route.
class RouteWorld : public testing::Test {
protected:
    RouteWorld()
    {
        previousState = gam2arena::SetArenaState(&state);
        previousUnits = UnitList::SetArenaList(&units);
        // The handler that stood here must be fetched before InstallPathReturnHandling runs, so
        // that the destructor can put it back.
        previousHandler = WorldCallsSeam().SetMember(&WorldCalls::handlePathReturn, nullptr);
        InstallPathReturnHandling();
        // The clock of 500 and the compression of 4 both enter the due time of a queued notice,
        // checked below as 500 + 4 + 1.
        state.SetGameTime(GameTime(500));
        state.SetTimeCompression(4);
        unit = new RoutedUnit();
        unit->SetKey(5);
        // These two bits, 0x1 and 0x20 of the state flags, are what the handling must clear once a
        // route arrives or the unit is stopped.
        unit->SetFlags(0x1);
        unit->SetStateFlags(0x20);
        units.Insert(unit);
    }
    // The units are deleted while the test's list and state are still in place. The earlier
    // pointers must be back before the members go, or the globals would point at destroyed
    // objects.
    ~RouteWorld() override
    {
        WorldCallsSeam().SetMember(&WorldCalls::handlePathReturn, previousHandler);
        units.DeleteAll();
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }

    // The unit's path as points, and the mission notices' codes on each node.
    std::vector<LatLonPoint> Route() const
    {
        std::vector<LatLonPoint> points;
        for (const PositionNode* n = unit->GetPath(); n != nullptr; n = n->GetNext())
            points.push_back(n->GetPosition());
        return points;
    }
    // Gives one inner list per node, empty where a node has no notice, so a comparison shows where
    // a notice hangs and not just that it exists. The cast relies on the type code checked just
    // before it.
    std::vector<std::vector<int>> Notices() const
    {
        std::vector<std::vector<int>> codes;
        for (const PositionNode* n = unit->GetPath(); n != nullptr; n = n->GetNext()) {
            codes.emplace_back();
            for (const Event* e = n->GetEvents().First(); e != nullptr; e = e->GetNext())
                if (e->TypeCode() == EventCode::MISSION_UNIT)
                    codes.back().push_back(static_cast<const MissionUnitEvent*>(e)->GetCode());
        }
        return codes;
    }
    // A path A1, A2 whose last node carries an earlier notice.
    void GiveOldPath()
    {
        // The speed event on A1 shows whether the old nodes survive an append. The notice on A2
        // shows that an old notice does not stay beside the new one: after M and G are appended A2
        // carries none.
        auto* first = new PositionNode(A1);
        auto* last = new PositionNode(A2);
        first->AddEvent(new SetSpeedEvent(5, 12));
        last->AddEvent(new MissionUnitEvent(5));
        first->InsertChainAfter(last);
        unit->SetPath(first);
    }
    // The events found stay in the queue, so the pointers hold only until the queue drops them.
    std::vector<Event*> Queued(uint8_t code)
    {
        std::vector<Event*> found;
        for (Event* e = state.Queue().First(); e != nullptr; e = e->GetNext())
            if (e->TypeCode() == code)
                found.push_back(e);
        return found;
    }

    ArenaState state;
    UnitList units;
    RoutedUnit* unit = nullptr;
    ReportCapture reports;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    PathReturnHandler previousHandler = nullptr;
};

} // namespace

// On success the notice has code 0 and hangs on the last node of the whole path, so it is reached
// with the route's end; nothing is queued for it.
TEST_F(RouteWorld, AFoundRouteIsAppendedWithoutThePresentPosition)
{
    struct Row {
        const char* what;
        bool oldPath;
        uint8_t reversed;
        std::vector<LatLonPoint> answer, route;
        std::vector<std::vector<int>> notices;
    };
    // The first point of an answer is where the unit already stands, so S, M, G adds only M, G. A
    // reversed answer G, M, S is first turned to S, M, G and then loses S; dropping first would
    // lose the goal. An answer of S alone adds nothing, and the notice goes to the old end, A2.
    const Row rows[] = {
        {"no path yet", false, 0, {S, M, G}, {M, G}, {{}, {0}}},
        {"after the path", true, 0, {S, M, G}, {A1, A2, M, G}, {{}, {}, {}, {0}}},
        {"a reversed request's route turned round", false, 1, {G, M, S}, {M, G}, {{}, {0}}},
        {"a route of the present position alone", true, 0, {S}, {A1, A2}, {{}, {0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The rows share one unit, so its path and both bits are set back before each.
        unit->ClearPath();
        unit->SetFlags(0x1);
        unit->SetStateFlags(0x20);
        if (r.oldPath)
            GiveOldPath();
        PathReturnEvent event(Answer(static_cast<int16_t>(r.answer.size()), r.reversed, r.answer), 5);
        EXPECT_FALSE(event.HandleEvent());
        EXPECT_EQ(Route(), r.route);
        EXPECT_EQ(Notices(), r.notices);
        EXPECT_FALSE(unit->TestFlags(0x1));
        EXPECT_EQ(unit->GetStateFlags() & 0x20, 0);
        if (r.oldPath) {
            ASSERT_EQ(unit->GetPath()->GetEvents().First()->TypeCode(), EventCode::SET_SPEED)
                << "the old path's events are kept";
        }
    }
    EXPECT_TRUE(Queued(EventCode::MISSION_UNIT).empty());
}

TEST_F(RouteWorld, AnAnswerWithoutARouteIsRetriedOnceReversed)
{
    // A count of 0 with reversed still 0 is the one case that is tried again. Only the first two
    // points, start and goal, go into the retry, swapped: S, G, B becomes G, S.
    PathReturnEvent event(Answer(0, 0, {S, G, B}), 5);
    EXPECT_FALSE(event.HandleEvent());
    EXPECT_EQ(event.GetPath(), nullptr) << "the request went back to the navigator";
    // Without a navigator the request is refused at once and comes back.
    const std::vector<Event*> back = Queued(EventCode::PATH_RETURN);
    ASSERT_EQ(back.size(), 1u);
    const Nav_Path* retry = static_cast<PathReturnEvent*>(back[0])->GetPath();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->reversed, 1);
    std::vector<LatLonPoint> points;
    for (const PathPoint* p = retry->points.First(); p != nullptr; p = p->GetNext())
        points.push_back(p->pos);
    EXPECT_EQ(points, (std::vector<LatLonPoint>{G, S}));
    EXPECT_TRUE(unit->TestFlags(0x1)) << "not stopped while the retry runs";
    EXPECT_TRUE(Queued(EventCode::MISSION_UNIT).empty()) << "no notice for the retry";
}

TEST_F(RouteWorld, ASecondEmptyAnswerOrARefusalStopsTheUnit)
{
    struct Row {
        const char* what;
        int16_t count;
        uint8_t reversed;
        bool oldPath;
    };
    // Each row ends with notice code 1. In the first the reversed try is already used up; a count
    // of -1 is not tried again even though reversed is 0; in the last there is only one point, so
    // no start and goal to swap.
    const Row rows[] = {
        {"empty after the retry", 0, 1, false},
        {"refused at once", -1, 0, false},
        {"refused, with a path", -1, 0, true},
        {"empty without start and goal", 0, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        unit->ClearPath();
        unit->SetFlags(0x1);
        unit->SetStateFlags(0x20);
        if (r.oldPath)
            GiveOldPath();
        // Queued for the same unit before the handling, so the empty queue checked below proves
        // that stopping the unit also removes its waiting answers.
        gam2arena::PostEvent(new PathReturnEvent(Answer(2, 0, {S, G}), 5));   // a stale answer
        PathReturnEvent event(Answer(r.count, r.reversed, r.count == 0 && r.reversed == 0 ? std::vector<LatLonPoint>{S}
                                                                                          : std::vector<LatLonPoint>{S, G}),
                              5);
        EXPECT_FALSE(event.HandleEvent());
        EXPECT_FALSE(unit->TestFlags(0x1));
        EXPECT_EQ(unit->GetStateFlags() & 0x20, 0);
        EXPECT_TRUE(Queued(EventCode::PATH_RETURN).empty()) << "the unit's route events are dropped";
        const std::vector<Event*> notices = Queued(EventCode::MISSION_UNIT);
        // With a path the notice hangs on its last node, in place of the older one. Without a node
        // to carry it, it is queued for just after the present time instead.
        if (r.oldPath) {
            EXPECT_TRUE(notices.empty());
            EXPECT_EQ(Notices(), (std::vector<std::vector<int>>{{}, {1}}));
        } else {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(static_cast<MissionUnitEvent*>(notices[0])->GetCode(), 1);
            EXPECT_EQ(notices[0]->GetTime().Get(), 500u + 4 + 1);
            // Clears the queued notice, or the next row would count it as well.
            gam2arena::RemoveUnitEvents(5, 0);
        }
    }
}

TEST_F(RouteWorld, AnAnswerForAUnitThatIsGoneChangesNothing)
{
    // No unit 77 is in the list. Unit 5 must stay untouched although the path inside the event
    // names it.
    PathReturnEvent event(Answer(2, 0, {S, G}), 77);
    EXPECT_FALSE(event.HandleEvent());
    EXPECT_TRUE(state.Queue().IsEmpty());
    EXPECT_EQ(unit->GetPath(), nullptr);
}

namespace {

// A group that notes each review of its stations.
class ReviewingGroup : public Group {
public:
    // Keeps the argument of each call, so the expected list checks both how often the stations are
    // reviewed and with which value.
    void UpdateStations(bool reaim) override { reviews.push_back(reaim); }
    std::vector<bool> reviews;
};

}  // namespace

TEST_F(RouteWorld, AGroupGivenItsFirstRouteReviewsItsStations)
{
    struct Row {
        const char* what;
        bool oldPath;
        std::vector<bool> reviews;
    };
    const Row rows[] = {
        {"no path before: stations reviewed", false, {true}},
        {"a path before: no review", true, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto* group = new ReviewingGroup();
        group->SetKey(6);
        units.Insert(group);
        if (r.oldPath)
            group->SetPath(new PositionNode(A1));
        PathReturnEvent event(Answer(3, 0, {S, M, G}), 6);
        EXPECT_FALSE(event.HandleEvent());
        EXPECT_EQ(group->reviews, r.reviews);
        // The group must leave the list before it is deleted, or the fixture's DeleteAll would
        // delete it a second time.
        units.Remove(group);
        delete group;
    }
}
