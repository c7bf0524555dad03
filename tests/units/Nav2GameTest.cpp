// Nav2GameTest.cpp: whether a unit has a course, asked of the queue for the
// unit alone (HasCourse) and from the ids of the units with navigation
// orders queued, read once for many units (UnitsWithRouteOrders).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/ArenaState.h"
#include "core/Event.h"
#include "core/gam2arena.h"
#include "units/Nav2Game.h"
#include "units/PositionNode.h"
#include "units/UnitTestSupport.h"

namespace {

using namespace unittest;

class Nav2GameTest : public ::testing::Test, public UnitWorld {};

// Units with a path, a route on its way or nothing, and every navigation
// order (and orders of other types, and orders of units not asked) queued
// in a mixed order: the answer from the ids read once is the answer the
// queue gives for each unit alone.
TEST_F(Nav2GameTest, TheRouteOrdersReadOnceAnswerAsTheQueueDoes)
{
    enum class Mark { NONE, PATH, ROUTE_PENDING, PATH_REQUESTED };
    struct Row {
        const char* what;
        Mark mark;
        std::vector<uint8_t> codes;   // the orders queued for the unit
        bool course;
    };
    const std::vector<Row> rows = {
        {"nothing", Mark::NONE, {}, false},
        {"a path", Mark::PATH, {}, true},
        {"a route pending", Mark::ROUTE_PENDING, {}, true},
        {"a path requested", Mark::PATH_REQUESTED, {}, true},
        {"a route request queued", Mark::NONE, {EventCode::REQUEST_PATH}, true},
        {"a path queued", Mark::NONE, {EventCode::PROCESS_UNIT_PATH}, true},
        {"a route answer queued", Mark::NONE, {EventCode::PATH_RETURN}, true},
        {"two orders queued", Mark::NONE, {EventCode::PATH_RETURN, EventCode::REQUEST_PATH}, true},
        {"a speed order queued", Mark::NONE, {EventCode::SET_SPEED}, false},
        {"a mission step queued", Mark::NONE, {EventCode::MISSION_UNIT}, false},
    };
    std::vector<std::unique_ptr<TestUnit>> units;
    // Ids falling as the rows go, so that the queue lists them out of order.
    uint16_t id = 80;
    for (const Row& r : rows) {
        auto unit = std::make_unique<TestUnit>('S');
        unit->SetKey(id);
        switch (r.mark) {
        case Mark::NONE: break;
        case Mark::PATH: unit->SetPath(new PositionNode(LatLonPoint{1, 1})); break;
        case Mark::ROUTE_PENDING: unit->SetFlags(Nav2Game::ROUTE_PENDING); break;
        case Mark::PATH_REQUESTED: unit->SetStateFlags(SimObject::PATH_REQUESTED); break;
        }
        for (const uint8_t code : r.codes) {
            auto* const order = new TestEvent(code, id);
            order->SetDueTime(GameTime(60u * id));
            arena.Queue().Add(order);
        }
        // Another unit's route request between them, due before them.
        auto* const others = new TestEvent(EventCode::REQUEST_PATH, static_cast<uint16_t>(id + 1));
        others->SetDueTime(GameTime(30));
        arena.Queue().Add(others);
        units.push_back(std::move(unit));
        id = static_cast<uint16_t>(id - 2);
    }

    const std::vector<uint16_t> routeOrdered = Nav2Game::UnitsWithRouteOrders();
    EXPECT_TRUE(std::is_sorted(routeOrdered.begin(), routeOrdered.end()));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(Nav2Game::HasCourse(*units[i]), rows[i].course);
        EXPECT_EQ(Nav2Game::HasCourse(*units[i], routeOrdered), rows[i].course);
    }
}

// Without an arena state no order is queued: the answer is the unit's own.
TEST_F(Nav2GameTest, WithoutAQueueOnlyTheUnitsMarksCount)
{
    TestUnit unit('S');
    unit.SetKey(7);
    ArenaState* const installed = gam2arena::SetArenaState(nullptr);
    EXPECT_TRUE(Nav2Game::UnitsWithRouteOrders().empty());
    EXPECT_FALSE(Nav2Game::HasCourse(unit, {}));
    unit.SetFlags(Nav2Game::ROUTE_PENDING);
    EXPECT_TRUE(Nav2Game::HasCourse(unit, {}));
    gam2arena::SetArenaState(installed);
}

}  // namespace
