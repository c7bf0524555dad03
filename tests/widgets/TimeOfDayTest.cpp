// Tests of the framework's time of day: elapsed hundredths across midnight,
// the reading following a scripted clock, and running on evenly from an
// anchor taken just before a second ticks.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "support/WidgetWorld.h"
#include "widgets/TimeOfDay.h"

namespace {

TEST(ElapsedHundredths, CountsForwardsModuloOneDay)
{
    struct Row {
        int32_t earlier, later, elapsed;
    };
    const Row rows[] = {
        {0, 0, 0},
        {100, 149, 49},
        {UI_HUNDREDTHS_PER_DAY - 20, 29, 49},             // across midnight
        {22 * 360000, 10, 2 * 360000 + 10},               // was negative: a "double click"
        {10, 0, UI_HUNDREDTHS_PER_DAY - 10},
        {0, UI_HUNDREDTHS_PER_DAY - 1, UI_HUNDREDTHS_PER_DAY - 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ElapsedHundredths(r.earlier, r.later), r.elapsed) << r.earlier << " to " << r.later;
}

TEST(TimeOfDayHundredths, FollowsTheClocksAcrossMidnight)
{
    ScriptedTimeOfDay time;
    time.Set(12 * 360000 + 34);
    EXPECT_EQ(TimeOfDayHundredths(), 12 * 360000 + 34);
    time.Advance(5);
    EXPECT_EQ(TimeOfDayHundredths(), 12 * 360000 + 39);
    time.Set(UI_HUNDREDTHS_PER_DAY - 50);
    for (int32_t step = 0; step < 20; ++step) {
        time.Advance(7);
        EXPECT_EQ(TimeOfDayHundredths(), time.Now());
    }
    EXPECT_LT(time.Now(), 100);
    // A clock set back by an hour is taken at once.
    time.Set(3 * 360000);
    EXPECT_EQ(TimeOfDayHundredths(), 3 * 360000);
    time.Set(2 * 360000);
    EXPECT_EQ(TimeOfDayHundredths(), 2 * 360000);
}

// Anchored just before the calendar's second ticks, the reading runs up to a
// second behind the calendar's whole seconds, and that is no clock set: two
// readings a second apart stay a second apart. A reading a whole second
// behind was taken for one, and the time of day jumped a second on: a double
// click whose two releases came round that moment was timed over a second
// long and lost (the tour's first double click, about once in 1700 runs).
TEST(TimeOfDayHundredths, AnchoredJustBeforeASecondTicksItRunsOnEvenly)
{
    const int64_t second = 1780000000;
    platform::FakeClock clock(5000, second + 43200);
    TimeOfDayHundredths();   // far from the reading before: anchored anew
    clock.SetCalendarSeconds(second);
    const int32_t anchored = TimeOfDayHundredths();   // anchored again, at 0.995 s into the second
    clock.AdvanceMilliseconds(10);
    clock.SetCalendarSeconds(second + 1);
    EXPECT_EQ(ElapsedHundredths(anchored, TimeOfDayHundredths()), 1);
    clock.AdvanceMilliseconds(995);
    clock.SetCalendarSeconds(second + 2);
    EXPECT_EQ(ElapsedHundredths(anchored, TimeOfDayHundredths()), 100);
}

} // namespace
