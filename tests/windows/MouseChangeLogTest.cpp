// MouseChangeLogTest.cpp: the mouse's button changes kept in order, each at
// the place it came, until taken; the first reading only a start; the oldest
// change dropped when too many come.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "windows/MouseChangeLog.h"

namespace {

bool Same(const MouseReading& a, const MouseReading& b)
{
    return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

std::string Text(const MouseReading& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") buttons " + std::to_string(r.buttons);
}

// Takes every change kept, in turn.
std::vector<MouseReading> TakeAll(MouseChangeLog& log)
{
    std::vector<MouseReading> taken;
    MouseReading change;
    while (log.TakeChange(change))
        taken.push_back(change);
    return taken;
}

}  // namespace

TEST(MouseChangeLog, KeepsTheButtonChangesInOrderAtTheirPlaces)
{
    struct Row {
        const char* what;
        std::vector<MouseReading> recorded;   // into a fresh log
        std::vector<MouseReading> changes;    // what the takes then give
    };
    const Row rows[] = {
        {"nothing recorded", {}, {}},
        {"moves only", {{1, 2, 0}, {30, 40, 0}, {50, 60, 0}}, {}},
        // The first reading has nothing before it to change from.
        {"first reading with a button down", {{10, 10, 1}, {12, 10, 1}}, {}},
        // A rectangle dragged and the pointer taken away at once, all before
        // the device read: the release, read at the pointer's new place,
        // opened the zoom window on (250, 240)-(5, 5).
        {"a drag, then away at once",
         {{250, 240, 0}, {250, 240, 1}, {300, 300, 1}, {400, 360, 1}, {400, 360, 0}, {5, 5, 0}},
         {{250, 240, 1}, {400, 360, 0}}},
        {"a click", {{7, 8, 0}, {7, 8, 1}, {7, 8, 0}}, {{7, 8, 1}, {7, 8, 0}}},
        {"left then right held, both let go",
         {{0, 0, 0}, {1, 1, 1}, {2, 2, 3}, {3, 3, 0}, {4, 4, 0}},
         {{1, 1, 1}, {2, 2, 3}, {3, 3, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MouseChangeLog log;
        for (const MouseReading& reading : row.recorded)
            log.Record(reading);
        EXPECT_EQ(log.Started(), !row.recorded.empty());
        const std::vector<MouseReading> taken = TakeAll(log);
        ASSERT_EQ(taken.size(), row.changes.size());
        for (size_t i = 0; i < taken.size(); ++i)
            EXPECT_TRUE(Same(taken[i], row.changes[i])) << "change " << i << ": " << Text(taken[i]);
    }
}

TEST(MouseChangeLog, ATakeLeavesTheReadingUntouchedWithoutAChange)
{
    MouseChangeLog log;
    log.Record({100, 100, 0});
    log.Record({100, 100, 1});
    MouseReading reading{120, 110, 1};
    ASSERT_TRUE(log.TakeChange(reading));
    EXPECT_TRUE(Same(reading, {100, 100, 1}));
    log.Record({120, 110, 1});
    reading = MouseReading{120, 110, 1};
    EXPECT_FALSE(log.TakeChange(reading));
    EXPECT_TRUE(Same(reading, {120, 110, 1}));
    log.Record({130, 115, 0});
    log.Record({5, 5, 0});
    ASSERT_TRUE(log.TakeChange(reading));
    EXPECT_TRUE(Same(reading, {130, 115, 0}));
}

TEST(MouseChangeLog, TooManyChangesDropTheOldestAndClearForgetsAll)
{
    MouseChangeLog log;
    log.Record({0, 0, 0});
    const int32_t changes = static_cast<int32_t>(MouseChangeLog::CAPACITY) + 2;
    for (int32_t i = 1; i <= changes; ++i)
        log.Record({i, 0, i % 2});
    // The first two changes went; the rest come in order.
    const std::vector<MouseReading> taken = TakeAll(log);
    ASSERT_EQ(taken.size(), MouseChangeLog::CAPACITY);
    for (size_t i = 0; i < taken.size(); ++i) {
        const int32_t number = static_cast<int32_t>(i) + 3;
        EXPECT_TRUE(Same(taken[i], {number, 0, number % 2})) << i;
    }

    log.Record({1, 1, 1});
    log.Clear();
    EXPECT_FALSE(log.Started());
    EXPECT_TRUE(TakeAll(log).empty());
    log.Record({9, 9, 1});
    EXPECT_TRUE(TakeAll(log).empty()) << "after a Clear the first reading is no change";
    log.Record({9, 9, 0});
    EXPECT_EQ(TakeAll(log).size(), 1u);
}
