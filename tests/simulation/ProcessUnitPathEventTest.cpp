// ProcessUnitPathEventTest.cpp: a unit led along a path of two and of three
// points, leg by leg, with the events of each point moved onto its route; a
// unit still waiting for its route; the clock standing still; a unit class
// without a navigation type; a path that runs out at the first leg; the
// saved form.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ArenaState.h"
#include "core/CoreCalls.h"
#include "core/EventList.h"
#include "core/gam2arena.h"
#include "simulation/Arena.h"
#include "simulation/EventFactory.h"
#include "simulation/ProcessUnitPathEvent.h"
#include "simulation/RemovalEvents.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "support/ReportCapture.h"
#include "support/SimulationCallsGroups.h"
#include "units/Nav2Game.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace {

constexpr uint16_t UNIT = 7;
constexpr uint16_t SIDE = 0x0103;   // its low byte is the path mode
constexpr uint16_t SHIP_KIND = 0x1000;
constexpr uint32_t NOW = 1000;

class PlainUnit : public Unit {
public:
    explicit PlainUnit(uint16_t id) { SetKey(id); }
    char GetTypeLetter() const override { return 'S'; }
    bool LoadFields(std::istream&) override { return true; }
    void SaveFields(std::ostream&) const override {}
};

LatLonPoint Spot(int n)
{
    return LatLonPoint(n * 100000, n * 200000);
}

// A path point at Spot(n) carrying a (copyable) deletion event whose subject
// names the point: 100 + n.
PositionNode* Point(int n)
{
    auto* node = new PositionNode(Spot(n));
    node->AddEvent(new DeleteUnitEvent(static_cast<uint16_t>(100 + n)));
    return node;
}

// The subjects of the events a node carries.
std::vector<int> Marks(const PositionNode* node)
{
    std::vector<int> marks;
    for (const Event* e = node->GetEvents().First(); e != nullptr; e = e->GetNext())
        marks.push_back(e->GetSubject());
    return marks;
}

int& Refreshes()
{
    static int count = 0;
    return count;
}

// Unit 7, a ship of side 0x0103 without a path, with the clock at 1000 s
// running at compression 4.
class FollowPath : public testing::Test {
protected:
    FollowPath()
    {
        previousState = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        arena.SetGameTime(GameTime(NOW));
        arena.SetTimeCompression(4);
        unit = new PlainUnit(UNIT);
        unit->SetSideID(SIDE);
        unit->SetStateFlags(SHIP_KIND);
        units.Insert(unit);
        SimulationCalls calls = simulationcalls::WithoutArenaCalls(SimulationCallsSeam().Get());
        calls.refreshGameWindows = [](uint8_t flag) {
            EXPECT_EQ(flag, 0);
            ++Refreshes();
        };
        arenaCalls.emplace(SimulationCallsSeam(), calls);
        Refreshes() = 0;
    }
    ~FollowPath() override
    {
        arenaCalls.reset();
        units.DeleteAll();
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }

    // A following event made from the points numbered.
    std::unique_ptr<ProcessUnitPathEvent> Follow(std::initializer_list<int> numbers)
    {
        Chain<PositionNode> path;
        for (int n : numbers)
            path.Append(Point(n));
        auto event = std::make_unique<ProcessUnitPathEvent>(UNIT, path);
        EXPECT_EQ(path.First(), nullptr);   // taken over
        return event;
    }

    // The single route request queued, taken out of the queue; null (and a
    // failure) when there is not exactly one.
    std::unique_ptr<RequestPathEvent> TakeRequest()
    {
        Event* const found = gam2arena::FindEvent(nullptr, EventCode::REQUEST_PATH);
        if (found == nullptr || gam2arena::FindEvent(found, EventCode::REQUEST_PATH) != nullptr) {
            ADD_FAILURE() << "not exactly one route request";
            return nullptr;
        }
        RemoveQueuedEvent(found);
        return std::unique_ptr<RequestPathEvent>(static_cast<RequestPathEvent*>(found));
    }

    // What the route answer does: the route (without the point the leg
    // started from) appended to the unit's path, the unit no longer waiting.
    void AnswerWith(std::initializer_list<int> route)
    {
        for (int n : route)
            unit->path.Append(new PositionNode(Spot(n)));
        unit->ClearFlags(Nav2Game::ROUTE_PENDING);
    }

    // The subjects of the events on each node of the unit's path.
    std::vector<std::vector<int>> PathMarks() const
    {
        std::vector<std::vector<int>> marks;
        for (const PositionNode* n = unit->GetPath(); n != nullptr; n = n->GetNext())
            marks.push_back(Marks(n));
        return marks;
    }

    void ExpectRequest(int from, int to)
    {
        std::unique_ptr<RequestPathEvent> request = TakeRequest();
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->start, Spot(from));
        EXPECT_EQ(request->end, Spot(to));
        EXPECT_EQ(request->unitID, UNIT);
        EXPECT_EQ(request->pathValue, 2);
        EXPECT_EQ(request->pathMode, 0x03);
        EXPECT_EQ(request->GetTime().Get(), 0u);
        EXPECT_TRUE(unit->TestFlags(Nav2Game::ROUTE_PENDING));
        EXPECT_EQ(unit->GetStateFlags(), SHIP_KIND | SimObject::PATH_REQUESTED);
    }

    ArenaState arena;
    UnitList units;
    PlainUnit* unit = nullptr;
    ReportCapture reports;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    std::optional<Seam<SimulationCalls>::Override> arenaCalls;
};

// Making the event stops the unit's route orders: its queued requests,
// path following and answers go (another unit's stay), and it no longer
// counts as waiting for a route.
TEST_F(FollowPath, MakingTheEventStopsTheUnitsRouteOrders)
{
    for (uint16_t id : {UNIT, uint16_t(8)})
        gam2arena::PostEvent(new RequestPathEvent(Spot(1), Spot(2), id, 2, 3));
    gam2arena::PostEvent(new ProcessUnitPathEvent());   // unit 0
    gam2arena::PostEvent(new DeleteUnitEvent(UNIT));
    unit->SetFlags(Nav2Game::ROUTE_PENDING);
    unit->SetStateFlags(SHIP_KIND | SimObject::PATH_REQUESTED);

    std::unique_ptr<ProcessUnitPathEvent> event = Follow({1, 2});
    EXPECT_EQ(event->GetSubject(), UNIT);
    EXPECT_FALSE(event->HasStarted());
    EXPECT_EQ(event->GetTime().Get(), 0u);
    EXPECT_EQ(event->Clone(), nullptr);
    EXPECT_FALSE(unit->TestFlags(Nav2Game::ROUTE_PENDING));
    EXPECT_EQ(unit->GetStateFlags(), SHIP_KIND);
    EXPECT_EQ(gam2arena::FindUnitEvent(UNIT, nullptr, EventCode::REQUEST_PATH), nullptr);
    EXPECT_NE(gam2arena::FindUnitEvent(UNIT, nullptr, EventCode::DELETE_UNIT), nullptr);
    EXPECT_NE(gam2arena::FindUnitEvent(8, nullptr, EventCode::REQUEST_PATH), nullptr);
}

// Two points: the first handling asks for the leg 1 -> 2; while the answer
// is awaited the event only comes back; once the route is there, point 1's
// events go onto its first node and point 2's onto its last, and the event
// ends.
TEST_F(FollowPath, ATwoPointPathIsOneLeg)
{
    std::unique_ptr<ProcessUnitPathEvent> event = Follow({1, 2});
    EXPECT_TRUE(event->HandleEvent());
    ExpectRequest(1, 2);
    EXPECT_EQ(event->GetTime().Get(), NOW + ProcessUnitPathEvent::RECHECK_SECONDS);
    EXPECT_EQ(Refreshes(), 1);

    arena.SetGameTime(GameTime(NOW + 15));
    EXPECT_TRUE(event->HandleEvent());   // still waiting: nothing but the new time
    EXPECT_EQ(event->GetTime().Get(), NOW + 30);
    EXPECT_EQ(gam2arena::FindEvent(nullptr, EventCode::ANY), nullptr);
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_FALSE(event->HasStarted());

    AnswerWith({11, 12, 2});
    EXPECT_FALSE(event->HandleEvent());
    EXPECT_EQ(PathMarks(), (std::vector<std::vector<int>>{{101}, {}, {102}}));
    EXPECT_EQ(gam2arena::FindEvent(nullptr, EventCode::ANY), nullptr);
    EXPECT_EQ(Refreshes(), 2);
}

// Three points: after the first leg's route the leg 2 -> 3 is asked; its
// route is appended to the path, and point 3's events go onto its end.
TEST_F(FollowPath, AThreePointPathGoesOnLegByLeg)
{
    std::unique_ptr<ProcessUnitPathEvent> event = Follow({1, 2, 3});
    EXPECT_TRUE(event->HandleEvent());
    ExpectRequest(1, 2);

    AnswerWith({11, 2});
    EXPECT_TRUE(event->HandleEvent());
    ExpectRequest(2, 3);
    EXPECT_TRUE(event->HasStarted());
    EXPECT_EQ(PathMarks(), (std::vector<std::vector<int>>{{101}, {102}}));
    ASSERT_NE(event->GetPoints().First(), nullptr);
    EXPECT_EQ(event->GetPoints().First()->GetPosition(), Spot(2));

    AnswerWith({21, 3});
    EXPECT_FALSE(event->HandleEvent());
    EXPECT_EQ(PathMarks(), (std::vector<std::vector<int>>{{101}, {102}, {}, {103}}));
    EXPECT_EQ(gam2arena::FindEvent(nullptr, EventCode::ANY), nullptr);
}

// While the clock stands the event stays due at once; running, it comes
// back 15 game seconds on; both while a leg is awaited and after asking.
TEST_F(FollowPath, TheNextLookFollowsTheClock)
{
    struct Row { uint16_t compression; bool waiting; uint32_t due; };
    const Row rows[] = {{0, false, 0}, {0, true, 0}, {4, false, NOW + 15}, {1, true, NOW + 15}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.compression << (r.waiting ? " waiting" : ""));
        arena.SetTimeCompression(r.compression);
        std::unique_ptr<ProcessUnitPathEvent> event = Follow({1, 2});
        event->SetDueTime(GameTime(5));
        if (r.waiting)
            unit->SetFlags(Nav2Game::ROUTE_PENDING);
        EXPECT_TRUE(event->HandleEvent());
        EXPECT_EQ(event->GetTime().Get(), r.due);
        gam2arena::RemoveUnitEvents(UNIT, 0);
    }
}

// The navigation type by the unit's class bits (the low bits of the state
// flags do not count); a class without one is reported and ends the event
// without a request.
TEST_F(FollowPath, TheClassGivesTheNavigationType)
{
    struct Row { uint16_t flags; int16_t value; };
    const Row rows[] = {
        {0x0200, 2}, {0x0400, 1}, {0x0600, 4}, {0x1000, 2}, {0x2000, 2}, {0x3000, 4}, {0x4000, 4},
        {0x5000, 1}, {0x6000, 1}, {0x7000, 1}, {0x1020, 2}, {0x0000, 0}, {0x0800, 0}, {0x8000, 0},
        {0xA000, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        unit->SetStateFlags(r.flags);
        EXPECT_EQ(ProcessUnitPathEvent::PathValueOf(*unit), r.value);
    }

    unit->SetStateFlags(0x0800);
    reports.Clear();
    std::unique_ptr<ProcessUnitPathEvent> event = Follow({1, 2});
    EXPECT_FALSE(event->HandleEvent());
    EXPECT_EQ(reports.posts, std::vector<std::string>{"ProcessUnitPathEvent: resource text 0x7B0250"});
    EXPECT_EQ(gam2arena::FindEvent(nullptr, EventCode::ANY), nullptr);
    EXPECT_FALSE(unit->TestFlags(Nav2Game::ROUTE_PENDING));
}

// A unit that is gone ends the event; a path of one point has no leg; a
// unit already on a route when the path runs out at its first leg is a
// broken order, reported as fatal.
TEST_F(FollowPath, PathsThatEndEarly)
{
    std::unique_ptr<ProcessUnitPathEvent> lone = Follow({1});
    EXPECT_FALSE(lone->HandleEvent());
    EXPECT_EQ(gam2arena::FindEvent(nullptr, EventCode::ANY), nullptr);

    Chain<PositionNode> path;
    path.Append(Point(1));
    path.Append(Point(2));
    ProcessUnitPathEvent orphan(99, path);
    EXPECT_FALSE(orphan.HandleEvent());

    struct Row { std::initializer_list<int> points; const char* fatal; };
    const Row rows[] = {
        {{}, "ProcessUnitPathEvent::HandleEvent -> currentPoint is NULL."},
        {{1}, "ProcessUnitPathEvent::HandleEvent -> currentPoint is NULL (again)."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fatal);
        reports.Clear();
        unit->path.DeleteAll();
        AnswerWith({11});
        std::unique_ptr<ProcessUnitPathEvent> event = Follow(r.points);
        EXPECT_FALSE(event->HandleEvent());
        EXPECT_EQ(reports.fatals, std::vector<std::string>{r.fatal});
    }
}

TEST_F(FollowPath, TheSavedFormRoundTripsAndCutRecordsAreRefused)
{
    const EventFactory previous = InstallEventFactory();
    std::unique_ptr<ProcessUnitPathEvent> event = Follow({1, 2, 3});
    EXPECT_TRUE(event->HandleEvent());
    AnswerWith({11, 2});
    EXPECT_TRUE(event->HandleEvent());   // started, points 2 and 3 left
    event->SetDueTime(GameTime(0x01020304));
    std::ostringstream out;
    event->Save(out);
    const std::string bytes = out.str();
    ASSERT_GE(bytes.size(), 10u);
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x07\x01\x07\x00\x02\x00", 6));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x04\x03\x02\x01", 4));

    ProcessUnitPathEvent back;
    std::istringstream in(bytes.substr(1));
    ASSERT_TRUE(back.Load(in));
    std::ostringstream again;
    back.Save(again);
    EXPECT_EQ(again.str(), bytes);
    EXPECT_TRUE(back.HasStarted());
    EXPECT_EQ(back.GetSubject(), UNIT);
    ASSERT_NE(back.GetPoints().First(), nullptr);
    EXPECT_EQ(Marks(back.GetPoints().First()), std::vector<int>{102});

    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        ProcessUnitPathEvent fresh;
        std::istringstream part(bytes.substr(1, cut - 1));
        EXPECT_FALSE(fresh.Load(part)) << cut;
        EXPECT_TRUE(part.fail()) << cut;
        EXPECT_EQ(fresh.GetPoints().First(), nullptr) << cut;
        EXPECT_EQ(fresh.GetSubject(), 0) << cut;
    }
    CoreCallsSeam().SetMember(&CoreCalls::makeEvent, previous);
}

}  // namespace
