// Tests of LegMemo, the per-thread table of a map query's answers by leg:
// what it holds, what it forgets under a new stamp, and which of four legs
// sharing a slot of three it pushes out.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/LegMemo.h"

namespace {

using Memo = LegMemo<int32_t, 4>;
static_assert(Memo::PER_SLOT == 3, "the rows below fill a slot of three legs");

// Asks the memo for leg a-b under `stamp`; the answer worked out is `fresh`.
// Tells whether the work was done.
struct Asked {
    int32_t answer;
    bool worked;
};
Asked Ask(Memo& memo, uint64_t stamp, LatLonPoint a, LatLonPoint b, int32_t fresh)
{
    bool worked = false;
    const int32_t answer = memo.AnswerOf(stamp, a, b, [&] {
        worked = true;
        return fresh;
    });
    return {answer, worked};
}

// Four legs from `a` that share one slot.
std::vector<LatLonPoint> EndsInOneSlot(LatLonPoint a)
{
    std::vector<LatLonPoint> ends;
    const size_t slot = Memo::SlotOf(a, LatLonPoint(0, 0));
    ends.emplace_back(0, 0);
    for (int32_t lon = 1; ends.size() < 4; ++lon) {
        if (Memo::SlotOf(a, LatLonPoint(0, lon)) == slot)
            ends.emplace_back(0, lon);
    }
    return ends;
}

TEST(LegMemo, HoldsAnswersByOrderedLegUnderOneStamp)
{
    const LatLonPoint a(1000, -2000);
    const LatLonPoint b(-3000, 4000);
    struct Row {
        const char* what;
        uint64_t stamp;
        LatLonPoint from, to;
        int32_t fresh;
        Asked expected;
    };
    const Row rows[] = {
        {"first ask works it out", 1, a, b, 7, {7, true}},
        {"asked again: held", 1, a, b, 8, {7, false}},
        {"the leg reversed is another leg", 1, b, a, 9, {9, true}},
        {"both held", 1, a, b, 10, {7, false}},
        {"a new stamp forgets", 2, a, b, 11, {11, true}},
        {"the other leg forgotten too", 2, b, a, 12, {12, true}},
        {"back to the old stamp: forgotten again", 1, a, b, 13, {13, true}},
    };
    Memo memo;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Asked got = Ask(memo, r.stamp, r.from, r.to, r.fresh);
        EXPECT_EQ(got.answer, r.expected.answer);
        EXPECT_EQ(got.worked, r.expected.worked);
    }
}

TEST(LegMemo, FourthLegOfASlotPushesOutTheOneAskedLongestAgo)
{
    const LatLonPoint a(5, 6);
    const std::vector<LatLonPoint> ends = EndsInOneSlot(a);
    struct Row {
        int end;
        int32_t fresh;
        Asked expected;
    };
    const Row rows[] = {
        {0, 100, {100, true}},
        {1, 101, {101, true}},
        {0, 102, {100, false}},   // found behind leg 1: now in front
        {2, 103, {103, true}},    // the slot is full, nothing pushed out
        {1, 104, {101, false}},   // found last: now in front
        {3, 105, {105, true}},    // pushes out leg 0, asked longest ago
        {2, 106, {103, false}},   // found in the middle
        {0, 107, {107, true}},    // was pushed out; now pushes out leg 1
        {1, 108, {108, true}},    // pushes out leg 3
        {2, 109, {103, false}},   // held all along
        {3, 110, {110, true}},    // pushes out leg 0
        {1, 111, {108, false}},   // leg 0 went instead
    };
    Memo memo;
    int line = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << line++);
        const Asked got = Ask(memo, 1, a, ends[static_cast<size_t>(r.end)], r.fresh);
        EXPECT_EQ(got.answer, r.expected.answer);
        EXPECT_EQ(got.worked, r.expected.worked);
    }
}

}  // namespace
