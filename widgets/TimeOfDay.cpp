// TimeOfDay.cpp: the time of day on the platform clocks and the elapsed time
// between two readings of it.
#include "widgets/TimeOfDay.h"

#include <cstdint>
#include <ctime>

#include "platform/Clock.h"

namespace {

constexpr int32_t MILLISECONDS_PER_HUNDREDTH = 10;
constexpr int32_t ALLOWED_DRIFT = 100;   // hundredths between the two clocks

// Where the millisecond counter was when the anchor time of day was taken.
bool anchored = false;
uint32_t anchorMilliseconds = 0;
int32_t anchorHundredths = 0;

int32_t LocalSecondOfDay(int64_t calendarSeconds)
{
    std::tm parts{};
    platform::LocalCalendar(calendarSeconds, parts);
    return (parts.tm_hour * 60 + parts.tm_min) * 60 + parts.tm_sec % 60;   // a leap second counts as 0
}

} // namespace

int32_t TimeOfDayHundredths()
{
    const uint32_t milliseconds = platform::MilliClock();
    const int32_t calendar = LocalSecondOfDay(platform::CalendarTime()) * 100;
    if (anchored) {
        const uint32_t run = (milliseconds - anchorMilliseconds) / MILLISECONDS_PER_HUNDREDTH;
        const int64_t now = (int64_t{anchorHundredths} + run) % UI_HUNDREDTHS_PER_DAY;
        const int32_t reading = static_cast<int32_t>(now);
        // The calendar only gives whole seconds, and the anchor is one of
        // them: the reading may lead the calendar by up to one second, and
        // lag it by up to one (anchored just before a second ticked), and
        // by a little more either way with clock rates apart. A reading a
        // second behind taken for a clock set jumped the time a second on.
        const int32_t ahead = ElapsedHundredths(calendar, reading);
        if (ahead < 2 * ALLOWED_DRIFT || ahead > UI_HUNDREDTHS_PER_DAY - 2 * ALLOWED_DRIFT)
            return reading;
    }
    anchored = true;
    anchorMilliseconds = milliseconds;
    anchorHundredths = calendar;
    return calendar;
}

int32_t TimeOfDayHundredthsAt(uint32_t milliseconds)
{
    const int32_t now = TimeOfDayHundredths();
    const uint32_t passed = platform::MilliClock() - milliseconds;   // right across the wrap
    if (passed > UINT32_MAX / 2)
        return now;
    const int64_t hundredths = passed / MILLISECONDS_PER_HUNDREDTH;
    const int64_t then = (int64_t{now} - hundredths) % UI_HUNDREDTHS_PER_DAY;
    return static_cast<int32_t>(then < 0 ? then + UI_HUNDREDTHS_PER_DAY : then);
}

int32_t ElapsedHundredths(int32_t earlier, int32_t later)
{
    const int32_t difference = (later - earlier) % UI_HUNDREDTHS_PER_DAY;
    return difference < 0 ? difference + UI_HUNDREDTHS_PER_DAY : difference;
}
