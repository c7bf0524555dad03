// GameCalendarTest.cpp: the game calendar's dates are Greenwich dates on
// every host: the same rows (month 13, a two-digit year, day 32, across
// 29 February and New Year, a night when summer time starts or ends in
// Europe) give the same fields and time values whatever the host's zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/GameCalendar.h"

namespace {

// Runs the test under each host zone in turn and puts the old zone back.
class GameCalendarZones : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The pointer from getenv may go stale once setenv changes the environment, so the value
        // is copied into oldZone_ before the new zone is set.
        const char* old = std::getenv("TZ");
        hadZone_ = old != nullptr;
        oldZone_ = hadZone_ ? old : "";
        setenv("TZ", GetParam(), 1);
        // Makes the C library read TZ again; otherwise local time conversions could go on using
        // the earlier zone.
        tzset();
    }
    void TearDown() override
    {
        if (hadZone_)
            setenv("TZ", oldZone_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset TZ from an empty one, which the C library treats differently, so TearDown
    // knows whether to restore or unset it.
    bool hadZone_ = false;
    std::string oldZone_;
};

// Expected values count as in std::tm: years since 1900, months and yearDay from 0, weekDay from
// Sunday as 0. Set takes months from 1, so Set(1998, 13, 1, ...) is expected as year 99, month 0,
// weekDay 5.
struct Fields {
    int32_t year, month, day, hour, minute, second, weekDay, yearDay;
    uint32_t timeValue;
};

void ExpectFields(const GameCalendar& c, const Fields& f)
{
    EXPECT_EQ(c.year, f.year);
    EXPECT_EQ(c.month, f.month);
    EXPECT_EQ(c.day, f.day);
    EXPECT_EQ(c.hour, f.hour);
    EXPECT_EQ(c.minute, f.minute);
    EXPECT_EQ(c.second, f.second);
    EXPECT_EQ(c.weekDay, f.weekDay);
    EXPECT_EQ(c.yearDay, f.yearDay);
    // No row carries this flag, because Greenwich time has no summer time on any date.
    EXPECT_EQ(c.summerTime, 0);
    EXPECT_EQ(c.timeValue, f.timeValue);
}

TEST_P(GameCalendarZones, SetNormalisesAndAddsAsGreenwichTime)
{
    struct Row {
        const char* what;
        int32_t year, month, day, hour, minute, second;
        uint32_t add;   // seconds added after Set
        Fields expected;
    };
    const Row rows[] = {
        {"month 13 is January of the next year", 1998, 13, 1, 0, 0, 0, 0, {99, 0, 1, 0, 0, 0, 5, 0, 915148800}},
        {"a year below 1900 is years since 1900", 98, 1, 1, 0, 0, 0, 0, {98, 0, 1, 0, 0, 0, 4, 0, 883612800}},
        {"day 32 is the next month's first", 1998, 1, 32, 12, 0, 0, 0, {98, 1, 1, 12, 0, 0, 0, 31, 886334400}},
        {"a second into 29 February", 2000, 2, 28, 23, 59, 59, 1, {100, 1, 29, 0, 0, 0, 2, 59, 951782400}},
        {"a day past 29 February", 2000, 2, 29, 0, 0, 0, 86400, {100, 2, 1, 0, 0, 0, 3, 60, 951868800}},
        {"no 29 February in 2100", 2100, 2, 28, 0, 0, 0, 86400, {200, 2, 1, 0, 0, 0, 1, 59, 4107542400u}},
        {"a second into the New Year", 1999, 12, 31, 23, 59, 59, 1, {100, 0, 1, 0, 0, 0, 6, 0, 946684800}},
        {"an hour that summer time skips in Europe", 1998, 3, 29, 2, 30, 0, 0, {98, 2, 29, 2, 30, 0, 0, 87, 891138600}},
        {"the hour that ends summer time, twice", 1998, 10, 25, 0, 0, 0, 7200,
         {98, 9, 25, 2, 0, 0, 0, 297, 909277200 + 3600}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameCalendar c;
        const uint32_t value = c.Set(r.year, r.month, r.day, r.hour, r.minute, r.second);
        // Compared before AddSeconds, which moves timeValue on while value still holds the result
        // of Set.
        EXPECT_EQ(value, c.timeValue);
        c.AddSeconds(r.add);
        ExpectFields(c, r.expected);
    }
}

TEST_P(GameCalendarZones, MinusOneKeepsAFieldAndSetNowTakesGreenwichTime)
{
    GameCalendar c;
    c.Set(1991, 1, 15, 6, 30, 0);
    // Only month and second change here; the -1 arguments keep year 91, day 15 and 06:30. The
    // yearDay must still be worked out anew: 31 + 28 + 14 = 73.
    EXPECT_EQ(c.Set(-1, 3, -1, -1, -1, 45), 669018645u);   // 15 March 1991 06:30:45
    ExpectFields(c, {91, 2, 15, 6, 30, 45, 5, 73, 669018645u});

    // Filled with a nonzero value so that the zeros found afterwards must come from SetNow.
    c.spare[0] = c.spare[1] = 7;
    // The clock may tick during the call, so the result is held between two readings instead of
    // being matched to one.
    const std::time_t before = std::time(nullptr);
    c.SetNow();
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(c.spare[0], 0u);
    EXPECT_EQ(c.spare[1], 0u);
    ASSERT_GE(c.timeValue, static_cast<uint32_t>(before));
    ASSERT_LE(c.timeValue, static_cast<uint32_t>(after));
    // The expected fields come from the stored timeValue, not from another clock reading, so a
    // tick cannot make them differ.
    const std::time_t now = c.timeValue;
    std::tm utc{};
    gmtime_r(&now, &utc);
    ExpectFields(c, {utc.tm_year, utc.tm_mon, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, utc.tm_wday,
                     utc.tm_yday, c.timeValue});
}

// Runs both tests once under each zone; Berlin and New York lie on opposite sides of Greenwich and
// both keep summer time.
INSTANTIATE_TEST_SUITE_P(HostZones, GameCalendarZones, testing::Values("UTC", "Europe/Berlin", "America/New_York"));

} // namespace
