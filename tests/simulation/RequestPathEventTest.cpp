// RequestPathEventTest.cpp: a unit's route request handed to the Navigator on
// a small island map: answered at once (a clear leg, a refusal) it comes back
// as a route answer on the queue, searched it stays with the Navigator; a
// newer request replaces one still searched; the unit's route bits; the
// whole round through the Navigator's search and the answer's handling (a
// route appended, the reversed retry, the stop, a replenishment's approach);
// the saved form.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ArenaState.h"
#include "core/Projection.h"
#include "core/gam2arena.h"
#include "simulation/Arena.h"
#include "simulation/MissionEvents.h"
#include "simulation/PathReturnHandling.h"
#include "simulation/ProcessUnitPathEvent.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ReplenishEvent.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "support/Bytes.h"
#include "support/ReportCapture.h"
#include "support/SimulationCallsGroups.h"
#include "support/ZoneLists.h"
#include "units/Nav2Game.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"
#include "world/Map.h"
#include "world/MapTestSupport.h"
#include "world/NavPath.h"
#include "world/Navigator.h"
#include "world/PathReturnEvent.h"
#include "world/WorldCalls.h"

using maptest::At;
using maptest::Deg;

namespace {

constexpr uint16_t SIDE = 1;
constexpr int16_t AIR = 1, SHIP = 2;
constexpr uint32_t THREATS = 0xF0000FFF;

class PlainUnit : public Unit {
public:
    explicit PlainUnit(uint16_t id) { SetKey(id); }
    char GetTypeLetter() const override { return 'S'; }
    bool LoadFields(std::istream&) override { return true; }
    void SaveFields(std::ostream&) const override {}
};

// A queued event of some type about some unit.
class MarkerEvent : public Event {
public:
    MarkerEvent(uint8_t code, uint16_t subject) : code_(code), subject_(subject) {}
    bool HandleEvent() override { return false; }
    uint16_t GetSubject() const override { return subject_; }
    uint8_t TypeCode() const override { return code_; }
    bool Load(std::istream&) override { return true; }
    void Save(std::ostream&) const override {}

private:
    uint8_t code_;
    uint16_t subject_;
};

std::vector<int>& Refreshes()
{
    static std::vector<int> flags;
    return flags;
}

std::vector<LatLonPoint> Points(const Nav_Path& path)
{
    std::vector<LatLonPoint> points;
    for (const PathPoint* p = path.points.First(); p != nullptr; p = p->GetNext())
        points.push_back(p->pos);
    return points;
}

// Sea from 9 to 11 N, 20 to 22 E with an island at 10.25 .. 10.75 N,
// 20.25 .. 20.75 E, installed as gMap with its Navigator; side 1 the player's
// with an empty zone list; units 7 and 8 of side 1.
class RequestPath : public testing::Test {
protected:
    RequestPath()
    {
        maptest::SectionPlan plan;
        plan.area = LatLonRect(Deg(11), Deg(20), Deg(9), Deg(22));
        plan.xy = XYRect(0, Deg(20), Deg(30), 0);
        plan.projectionID = PROJECTION_MILLER;
        plan.tiles = {{11, 20}};
        plan.FillCells(-800);
        EXPECT_TRUE(files.Write(plan, {{{11, 20}, maptest::Square(10.25, 20.25, 10.75, 20.75)}}));
        bool ok = false;
        map = maptest::LoadMap(maptest::SectionBytes(plan), files.Directory(), &ok);
        EXPECT_TRUE(ok);
        previousMap = gMap;
        gMap = map.get();
        previousNavigator = gNavigator;
        gNavigator = &navigator;
        previousState = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        Game2UI2::SetCurrentSideID(SIDE);
        zonelists::Set(SIDE, &zones);
        for (uint16_t id : {7, 8}) {
            auto* unit = new PlainUnit(id);
            unit->SetSideID(SIDE);
            unit->defaultThreats = THREATS;
            units.Insert(unit);
        }
        SimulationCalls calls = simulationcalls::WithoutArenaCalls(SimulationCallsSeam().Get());
        calls.refreshGameWindows = [](uint8_t flag) { Refreshes().push_back(flag); };
        arenaCalls.emplace(SimulationCallsSeam(), calls);
        Refreshes().clear();
    }
    ~RequestPath() override
    {
        arenaCalls.reset();
        zonelists::Clear();
        navigator.CancelRequests(7);
        navigator.CancelRequests(8);
        units.DeleteAll();
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
        gNavigator = previousNavigator;
        gMap = previousMap;
    }

    // The route answers queued, head first.
    std::vector<const PathReturnEvent*> Answers() const
    {
        std::vector<const PathReturnEvent*> out;
        for (Event* e = gam2arena::FindEvent(nullptr, EventCode::PATH_RETURN); e != nullptr;
             e = gam2arena::FindEvent(e, EventCode::PATH_RETURN))
            out.push_back(static_cast<const PathReturnEvent*>(e));
        return out;
    }

    maptest::MapFiles files;
    std::unique_ptr<Map> map;
    Navigator navigator;
    AreaPolygonList zones;
    ArenaState arena;
    UnitList units;
    ReportCapture reports;

private:
    Map* previousMap = nullptr;
    Navigator* previousNavigator = nullptr;
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    std::optional<Seam<SimulationCalls>::Override> arenaCalls;
};

// The request carries the unit, its side as the mode, the navigation type,
// the unit's threat mask, start then goal. A clear leg and a refused goal
// come back at once as a route answer (2 points, or -1), a leg the island
// blocks stays with the Navigator. Either way the unit is marked as waiting
// for its route, its tanker events go and the windows are refreshed once.
TEST_F(RequestPath, TheRequestGoesToTheNavigatorAndAnAnswerAtOnceComesBack)
{
    struct Row {
        const char* name;
        int16_t navType;
        LatLonPoint start, goal;
        bool atOnce;
        int16_t numPoints;
    };
    const Row rows[] = {
        {"aircraft over the island", AIR, At(10.5, 20.1), At(10.5, 20.9), true, 2},
        {"goal off the map", SHIP, At(9.5, 20.2), At(11.5, 20.5), true, Nav_Path::ILLEGAL_REQUEST},
        {"ship past the island", SHIP, At(10.5, 20.1), At(10.5, 20.9), false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Unit& unit = *units.Find(7);
        unit.ClearFlags(Nav2Game::ROUTE_PENDING);
        unit.SetStateFlags(0x1000);
        Refreshes().clear();
        gam2arena::PostEvent(new MarkerEvent(EventCode::TANKER, 7));
        gam2arena::PostEvent(new MarkerEvent(EventCode::TANKER, 8));

        RequestPathEvent request(r.start, r.goal, 7, static_cast<uint16_t>(r.navType), SIDE);
        EXPECT_FALSE(request.HandleEvent());

        EXPECT_TRUE(unit.TestFlags(Nav2Game::ROUTE_PENDING));
        EXPECT_EQ(unit.GetStateFlags(), 0x1000 | SimObject::PATH_REQUESTED);
        EXPECT_EQ(gam2arena::FindUnitEvent(7, nullptr, EventCode::TANKER), nullptr);
        EXPECT_NE(gam2arena::FindUnitEvent(8, nullptr, EventCode::TANKER), nullptr);
        EXPECT_EQ(Refreshes(), std::vector<int>{0});

        const Nav_Path* path = nullptr;
        const std::vector<const PathReturnEvent*> answers = Answers();
        if (r.atOnce) {
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0]->GetSubject(), 7);
            path = answers[0]->GetPath();
            EXPECT_EQ(navigator.GetQueue().First(), nullptr);
        } else {
            EXPECT_TRUE(answers.empty());
            path = navigator.GetQueue().First();
        }
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->numPoints, r.numPoints);
        EXPECT_EQ(path->unitID, 7);
        EXPECT_EQ(path->sideID, SIDE);
        EXPECT_EQ(path->navType, r.navType);
        EXPECT_EQ(path->threatMask, THREATS);
        EXPECT_EQ(path->reversed, 0);
        ASSERT_GE(path->CountPoints(), 2);
        EXPECT_EQ(Points(*path)[0], r.start);
        EXPECT_EQ(Points(*path)[1], r.goal);

        gam2arena::RemoveUnitEvents(7, 0);
        gam2arena::RemoveUnitEvents(8, 0);
        navigator.CancelRequests(7);
    }
}

// A unit still waiting for a route asks again: the old search is dropped,
// the new one queued, and the unit stays marked as waiting.
TEST_F(RequestPath, ANewerRequestReplacesTheOneStillSearched)
{
    RequestPathEvent first(At(10.5, 20.1), At(10.5, 20.9), 7, SHIP, SIDE);
    EXPECT_FALSE(first.HandleEvent());
    RequestPathEvent other(At(10.4, 20.1), At(10.4, 20.9), 8, SHIP, SIDE);
    EXPECT_FALSE(other.HandleEvent());
    ASSERT_NE(navigator.GetQueue().First(), nullptr);

    RequestPathEvent again(At(10.6, 20.1), At(10.6, 20.9), 7, SHIP, SIDE);
    EXPECT_FALSE(again.HandleEvent());
    std::vector<std::pair<uint16_t, LatLonPoint>> queued;
    for (const Nav_Path* p = navigator.GetQueue().First(); p != nullptr; p = p->GetNext())
        queued.emplace_back(p->unitID, Points(*p)[1]);
    EXPECT_EQ(queued, (std::vector<std::pair<uint16_t, LatLonPoint>>{{8, At(10.4, 20.9)}, {7, At(10.6, 20.9)}}));
    EXPECT_TRUE(units.Find(7)->TestFlags(Nav2Game::ROUTE_PENDING));
    EXPECT_TRUE(Answers().empty());

    // Stopping the unit drops its search and its route bits.
    gam2arena::PostEvent(new RequestPathEvent(At(10.6, 20.1), At(10.6, 20.9), 7, SHIP, SIDE));
    Nav2Game::StopUnit(7);
    EXPECT_EQ(navigator.GetQueue().First()->unitID, 8);
    EXPECT_EQ(navigator.GetQueue().First()->GetNext(), nullptr);
    EXPECT_FALSE(units.Find(7)->TestFlags(Nav2Game::ROUTE_PENDING));
    EXPECT_EQ(units.Find(7)->GetStateFlags() & SimObject::PATH_REQUESTED, 0);
    EXPECT_EQ(gam2arena::FindUnitEvent(7, nullptr, EventCode::ANY), nullptr);
}

// A request for a unit that is gone does nothing.
TEST_F(RequestPath, AVanishedUnitAsksNothing)
{
    RequestPathEvent request(At(10.5, 20.1), At(10.5, 20.9), 99, AIR, SIDE);
    EXPECT_FALSE(request.HandleEvent());
    EXPECT_TRUE(Answers().empty());
    EXPECT_EQ(navigator.GetQueue().First(), nullptr);
    EXPECT_TRUE(Refreshes().empty());
}

// The whole round of a route: the request handled from the queue, the
// Navigator's search run slice by slice, its answer handled from the queue
// as the unit's new route (or its retry, or its stop), with the notice to
// the unit's mission.
class RouteRound : public RequestPath {
protected:
    RouteRound()
    {
        previousHandler = WorldCallsSeam().SetMember(&WorldCalls::handlePathReturn, nullptr);
        InstallPathReturnHandling();
        arena.SetGameTime(GameTime(NOW));
        arena.SetTimeCompression(COMPRESSION);
    }
    ~RouteRound() override { WorldCallsSeam().SetMember(&WorldCalls::handlePathReturn, previousHandler); }

    static constexpr uint32_t NOW = 600;
    static constexpr uint16_t COMPRESSION = 2;

    // Handles every event due now, then lets the Navigator work on its queue,
    // until both are idle.
    void Settle()
    {
        for (int slice = 0; slice < 100000; ++slice) {
            if (!arena.Queue().ProcessDueEvents(arena.GetGameTime()))
                continue;
            if (navigator.GetQueue().First() == nullptr)
                return;
            navigator.Step();
        }
        ADD_FAILURE() << "the route never settled";
    }
    // One slice of the Navigator's work with the side's zone list gone: the
    // search at the head answers that there is no route.
    void AnswerNoRoute()
    {
        ASSERT_NE(navigator.GetQueue().First(), nullptr);
        zonelists::Set(SIDE, nullptr);
        navigator.Step();
        zonelists::Set(SIDE, &zones);
    }
    void Request(const LatLonPoint& start, const LatLonPoint& goal)
    {
        gam2arena::PostEvent(new RequestPathEvent(start, goal, 7, SHIP, SIDE));
        while (!arena.Queue().ProcessDueEvents(arena.GetGameTime())) {
        }
    }

    std::vector<LatLonPoint> Route(uint16_t id) const
    {
        std::vector<LatLonPoint> points;
        for (const PositionNode* n = units.Find(id)->GetPath(); n != nullptr; n = n->GetNext())
            points.push_back(n->GetPosition());
        return points;
    }
    // The codes of the mission notices on the last node of the unit's path,
    // or, without a path, queued for the unit at now + compression + 1.
    std::vector<int> Notices(uint16_t id) const
    {
        std::vector<int> codes;
        if (const PositionNode* last = units.Find(id)->path.Last()) {
            for (const Event* e = last->GetEvents().First(); e != nullptr; e = e->GetNext())
                if (e->TypeCode() == EventCode::MISSION_UNIT)
                    codes.push_back(static_cast<const MissionUnitEvent*>(e)->GetCode());
            return codes;
        }
        for (Event* e = gam2arena::FindUnitEvent(id, nullptr, EventCode::MISSION_UNIT); e != nullptr;
             e = gam2arena::FindUnitEvent(id, e, EventCode::MISSION_UNIT)) {
            EXPECT_EQ(e->GetTime().Get(), NOW + COMPRESSION + 1);
            codes.push_back(static_cast<const MissionUnitEvent*>(e)->GetCode());
        }
        return codes;
    }
    bool Waiting(uint16_t id) const
    {
        const Unit& unit = *units.Find(id);
        EXPECT_EQ(unit.TestFlags(Nav2Game::ROUTE_PENDING), (unit.GetStateFlags() & SimObject::PATH_REQUESTED) != 0);
        return unit.TestFlags(Nav2Game::ROUTE_PENDING);
    }
    // True when no leg of the route crosses the island for a ship.
    bool ClearForAShip(const std::vector<LatLonPoint>& route) const
    {
        for (size_t i = 1; i < route.size(); ++i)
            if (!Navigator::FirstBlockingPoint(route[i - 1], route[i], SHIP, THREATS, &zones).IsNone())
                return false;
        return true;
    }

private:
    PathReturnHandler previousHandler = nullptr;
};

// A ship asked round the island gets the Navigator's route after the path
// it has: the route's first point, where the leg starts, is not repeated,
// and the route ends at the goal with the mission's "route set" notice.
TEST_F(RouteRound, AFoundRouteIsAppendedAfterThePathWithoutRepeatingItsStart)
{
    const LatLonPoint here = At(10.5, 20.05), west = At(10.5, 20.1), east = At(10.5, 20.9);
    auto* old = new PositionNode(here);
    old->InsertChainAfter(new PositionNode(west));
    units.Find(7)->SetPath(old);

    Request(west, east);
    ASSERT_NE(navigator.GetQueue().First(), nullptr) << "the island blocks the straight leg";
    EXPECT_TRUE(Waiting(7));
    Settle();

    const std::vector<LatLonPoint> route = Route(7);
    ASSERT_GT(route.size(), 3u) << "round the island";
    EXPECT_EQ(route[0], here);
    EXPECT_EQ(route[1], west);
    EXPECT_NE(route[2], west) << "the start is not repeated";
    EXPECT_EQ(route.back(), east);
    EXPECT_TRUE(ClearForAShip(route));
    EXPECT_EQ(Notices(7), std::vector<int>{0});
    EXPECT_FALSE(Waiting(7));
}

// An answer without a route is asked again, reversed: the Navigator gets the
// goal first. Its route comes back reversed and is turned round, so that the
// unit still runs from its start to its goal.
TEST_F(RouteRound, AnEmptyAnswerIsRetriedReversedAndItsRouteTurnedRound)
{
    const LatLonPoint west = At(10.5, 20.1), east = At(10.5, 20.9);
    Request(west, east);
    AnswerNoRoute();
    ASSERT_FALSE(arena.Queue().ProcessDueEvents(arena.GetGameTime())) << "the empty answer handled";

    const Nav_Path* retry = navigator.GetQueue().First();
    ASSERT_NE(retry, nullptr) << "the retry is searched";
    EXPECT_EQ(retry->reversed, 1);
    EXPECT_EQ(Points(*retry)[0], east);
    EXPECT_EQ(Points(*retry)[1], west);
    EXPECT_TRUE(Waiting(7));
    EXPECT_TRUE(Notices(7).empty()) << "no notice for the retry";

    for (int slice = 0; slice < 100000 && Answers().empty(); ++slice)
        navigator.Step();
    ASSERT_EQ(Answers().size(), 1u);
    const std::vector<LatLonPoint> answered = Points(*Answers()[0]->GetPath());
    ASSERT_GT(answered.size(), 2u);
    EXPECT_EQ(Answers()[0]->GetPath()->reversed, 1);
    EXPECT_EQ(answered.front(), east);
    EXPECT_EQ(answered.back(), west);

    Settle();
    const std::vector<LatLonPoint> route = Route(7);
    ASSERT_EQ(route.size(), answered.size() - 1) << "all but the unit's own position";
    EXPECT_EQ(route.back(), east);
    EXPECT_EQ(route.front(), answered[answered.size() - 2]);
    EXPECT_TRUE(ClearForAShip(route));
    EXPECT_EQ(Notices(7), std::vector<int>{0});
    EXPECT_FALSE(Waiting(7));
}

// A unit asked twice before the first answer is handled takes the newer
// route alone: the older answer waiting in the queue is dropped.
TEST_F(RouteRound, ANewerRequestDropsTheOlderAnswerStillQueued)
{
    const LatLonPoint start = At(9.5, 20.1), older = At(9.5, 20.9), newer = At(9.2, 21.5);
    gam2arena::PostEvent(new RequestPathEvent(start, older, 7, SHIP, SIDE));
    gam2arena::PostEvent(new RequestPathEvent(start, newer, 7, SHIP, SIDE));
    ASSERT_FALSE(arena.Queue().ProcessDueEvents(arena.GetGameTime()));
    ASSERT_EQ(Answers().size(), 1u) << "the clear leg south of the island";
    Settle();
    EXPECT_EQ(Route(7), std::vector<LatLonPoint>{newer});
    EXPECT_EQ(Notices(7), std::vector<int>{0});
    EXPECT_FALSE(Waiting(7));
}

// A second answer without a route stops the unit with the failure notice;
// a goal the Navigator refuses (a ship's goal on land) does so at once,
// without a retry.
TEST_F(RouteRound, ASecondEmptyAnswerOrARefusalStopsTheUnitWithTheFailureNotice)
{
    struct Row {
        const char* name;
        LatLonPoint goal;
        int emptyAnswers;
    };
    const Row rows[] = {
        {"no route either way", At(10.5, 20.9), 2},
        {"goal on the island", At(10.5, 20.5), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Request(At(10.5, 20.1), r.goal);
        for (int i = 0; i < r.emptyAnswers; ++i) {
            AnswerNoRoute();
            while (!arena.Queue().ProcessDueEvents(arena.GetGameTime())) {
            }
            if (i == 0) {
                ASSERT_NE(navigator.GetQueue().First(), nullptr);
                EXPECT_EQ(navigator.GetQueue().First()->reversed, 1);
                EXPECT_TRUE(Waiting(7));
            }
        }
        Settle();
        EXPECT_EQ(navigator.GetQueue().First(), nullptr);
        EXPECT_TRUE(Answers().empty());
        EXPECT_EQ(units.Find(7)->GetPath(), nullptr);
        EXPECT_FALSE(Waiting(7));
        EXPECT_EQ(Notices(7), std::vector<int>{1});
        gam2arena::RemoveUnitEvents(7, 0);
    }
}

// A unit sent to meet its supplier asks for a ship's route for its own side:
// it gets one round the island, not a refusal.
TEST_F(RouteRound, AReplenishmentApproachGetsAShipsRoute)
{
    Unit& supplier = *units.Find(8);
    supplier.SetPosition(At(10.5, 20.9));
    supplier.course = 0;
    supplier.speed = 5;
    Unit& rearmed = *units.Find(7);
    rearmed.SetPosition(At(10.5, 20.1));
    rearmed.speed = 20;

    gam2arena::PostEvent(new ReplenishEvent(8, 7));
    ASSERT_FALSE(arena.Queue().ProcessDueEvents(arena.GetGameTime()));
    const Event* request = gam2arena::FindUnitEvent(7, nullptr, EventCode::REQUEST_PATH);
    ASSERT_NE(request, nullptr);
    const LatLonPoint meeting = static_cast<const RequestPathEvent*>(request)->end;
    Settle();

    const std::vector<LatLonPoint> route = Route(7);
    ASSERT_GT(route.size(), 1u) << "round the island";
    EXPECT_EQ(route.back(), meeting);
    std::vector<LatLonPoint> legs{rearmed.GetPosition()};
    legs.insert(legs.end(), route.begin(), route.end());
    EXPECT_TRUE(ClearForAShip(legs));
    EXPECT_EQ(Notices(7), std::vector<int>{0});
}

// A ship led along three points, west of the island, east of it and on to
// a third point: each leg is asked in turn, its route appended, and the
// events of each point land where the route reaches it, the mission's
// notice beside the last. A third point the Navigator refuses (on the
// island) stops the unit after the first leg: the following ends, and the
// notice says the route failed.
TEST_F(RouteRound, APathOfThreePointsIsFollowedLegByLeg)
{
    struct Row {
        const char* name;
        LatLonPoint third;
        bool refused;
    };
    const Row rows[] = {
        {"third point at sea", At(9.5, 21.5), false},
        {"third point on the island", At(10.5, 20.5), true},
    };
    const LatLonPoint west = At(10.5, 20.1), east = At(10.5, 20.9);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Unit& unit = *units.Find(7);
        unit.ClearPath();
        unit.SetStateFlags(0x1000);   // a ship's class: navigation type 2
        unit.SetPosition(west);
        arena.SetGameTime(GameTime(NOW));
        Chain<PositionNode> points;
        int mark = 101;
        for (const LatLonPoint& p : {west, east, r.third}) {
            auto* node = new PositionNode(p);
            node->AddEvent(new DeleteUnitEvent(static_cast<uint16_t>(mark++)));
            points.Append(node);
        }
        gam2arena::PostEvent(new ProcessUnitPathEvent(7, points));

        // What each node of the path carries: point marks, and mission
        // notices as -1 (set) or -2 (failed).
        auto carried = [&] {
            std::vector<std::vector<int>> all;
            for (const PositionNode* n = unit.GetPath(); n != nullptr; n = n->GetNext()) {
                all.emplace_back();
                for (const Event* e = n->GetEvents().First(); e != nullptr; e = e->GetNext())
                    all.back().push_back(e->TypeCode() == EventCode::MISSION_UNIT
                                             ? -1 - static_cast<const MissionUnitEvent*>(e)->GetCode()
                                             : e->GetSubject());
            }
            return all;
        };

        Settle();   // the first leg asked and answered round the island
        std::vector<LatLonPoint> route = Route(7);
        ASSERT_GT(route.size(), 1u);
        EXPECT_EQ(route.back(), east);
        const size_t firstLeg = route.size();
        ASSERT_NE(gam2arena::FindUnitEvent(7, nullptr, EventCode::PROCESS_UNIT_PATH), nullptr);

        arena.SetGameTime(GameTime(NOW + 15));
        Settle();   // the first leg's events placed, the second asked
        route = Route(7);
        std::vector<std::vector<int>> expected(firstLeg);
        expected.front() = {101};
        if (r.refused) {
            EXPECT_EQ(route.size(), firstLeg);
            expected.back() = {102, -2};
            EXPECT_EQ(carried(), expected);
            EXPECT_EQ(gam2arena::FindUnitEvent(7, nullptr, EventCode::ANY), nullptr) << "the following ended";
            EXPECT_FALSE(Waiting(7));
            continue;
        }
        ASSERT_EQ(route.size(), firstLeg + 1) << "the clear leg east of the island";
        EXPECT_EQ(route.back(), r.third);
        expected.back() = {102};
        expected.push_back({-1});
        EXPECT_EQ(carried(), expected);

        arena.SetGameTime(GameTime(NOW + 30));
        Settle();   // the last point's events placed; the following ends
        expected.back() = {-1, 103};
        EXPECT_EQ(carried(), expected);
        EXPECT_EQ(gam2arena::FindUnitEvent(7, nullptr, EventCode::ANY), nullptr);
        EXPECT_FALSE(Waiting(7));
    }
}

TEST(RequestPathEventRecord, RoundTripsAndCutRecordsAreRefused)
{
    RequestPathEvent request(LatLonPoint(0x01020304, -2), LatLonPoint(0x05060708, 0x090A0B0C), 0x0D0E, 0xFFFE,
                             0x0F);
    request.SetDueTime(GameTime(0x11121314));
    EXPECT_EQ(request.GetSubject(), 0x0D0E);
    EXPECT_EQ(request.Clone(), nullptr);
    std::ostringstream out;
    request.Save(out);
    const std::string bytes = out.str();
    EXPECT_EQ(bytes, Bytes({0x01, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05,
                            0x0C, 0x0B, 0x0A, 0x09, 0x0E, 0x0D, 0xFE, 0xFF, 0x0F, 0x14, 0x13, 0x12, 0x11}));

    RequestPathEvent back;
    std::istringstream in(bytes.substr(1));
    ASSERT_TRUE(back.Load(in));
    std::ostringstream again;
    back.Save(again);
    EXPECT_EQ(again.str(), bytes);
    EXPECT_EQ(back.pathValue, -2);

    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        RequestPathEvent fresh(LatLonPoint(1, 1), LatLonPoint(2, 2), 3, 4, 5);
        std::istringstream part(bytes.substr(1, cut - 1));
        EXPECT_FALSE(fresh.Load(part)) << cut;
        EXPECT_TRUE(part.fail()) << cut;
        EXPECT_EQ(fresh.unitID, 3) << cut;
        EXPECT_EQ(fresh.start, LatLonPoint(1, 1)) << cut;
        EXPECT_EQ(fresh.GetTime().Get(), 0u) << cut;
    }
}

}  // namespace
