// RequestPathEventTest.cpp: a unit's route request handed to the Navigator on
// a small island map: answered at once (a clear leg, a refusal) it comes back
// as a route answer on the queue, searched it stays with the Navigator; a
// newer request replaces one still searched; the unit's route bits; the
// saved form.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/ArenaState.h"
#include "core/Projection.h"
#include "core/gam2arena.h"
#include "simulation/Arena.h"
#include "simulation/RequestPathEvent.h"
#include "support/Bytes.h"
#include "support/ReportCapture.h"
#include "units/Unit.h"
#include "units/UnitBridge.h"
#include "units/UnitList.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"
#include "world/Map.h"
#include "world/MapTestSupport.h"
#include "world/NavPath.h"
#include "world/Navigator.h"
#include "world/PathReturnEvent.h"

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
        Game2UI2::SetThreatZoneList(SIDE, &zones);
        for (uint16_t id : {7, 8}) {
            auto* unit = new PlainUnit(id);
            unit->SetSideID(SIDE);
            unit->defaultThreats = THREATS;
            units.Insert(unit);
        }
        ArenaCalls calls;
        calls.refreshGameWindows = [](uint8_t flag) { Refreshes().push_back(flag); };
        previousCalls = SetArenaCalls(calls);
        Refreshes().clear();
    }
    ~RequestPath() override
    {
        SetArenaCalls(previousCalls);
        Game2UI2::ClearThreatZoneLists();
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
    ArenaCalls previousCalls;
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
