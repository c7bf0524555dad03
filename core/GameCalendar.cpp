// GameCalendar.cpp: the calendar arithmetic of the game clock, in Greenwich
// time by the proleptic Gregorian calendar. The host's time zone and its
// summer time never enter: the same date gives the same time value on every
// host.
#include "core/GameCalendar.h"

#include <ctime>

namespace {

constexpr int64_t GAME_CALENDAR_SECONDS_PER_DAY = 86400;
constexpr int64_t SECONDS_PER_HOUR = 3600;
constexpr int64_t SECONDS_PER_MINUTE = 60;

// a / b and a mod b rounded towards minus infinity (b > 0).
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0)) ? 1 : 0); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

bool GameCalendarIsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1 January 1970 to the first of month (0-11) of year (full).
int64_t DaysToMonthStart(int64_t year, int64_t month)
{
    // Counting years from March makes February the last month of a year.
    const int64_t y = month < 2 ? year - 1 : year;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;                       // 0..399
    const int64_t shiftedMonth = month < 2 ? month + 10 : month - 2;   // March = 0
    const int64_t dayOfYear = (153 * shiftedMonth + 2) / 5;        // from 1 March
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;                       // 719468: 1 March 0 to 1970
}

// Fills the nine fields from seconds since 1 January 1970 00:00:00.
void FillFields(GameCalendar& c, int64_t seconds)
{
    int64_t days = FloorDiv(seconds, GAME_CALENDAR_SECONDS_PER_DAY);
    const int64_t secondOfDay = seconds - days * GAME_CALENDAR_SECONDS_PER_DAY;
    c.hour = static_cast<int32_t>(secondOfDay / SECONDS_PER_HOUR);
    c.minute = static_cast<int32_t>(secondOfDay % SECONDS_PER_HOUR / SECONDS_PER_MINUTE);
    c.second = static_cast<int32_t>(secondOfDay % SECONDS_PER_MINUTE);
    c.weekDay = static_cast<int32_t>(FloorMod(days + 4, 7));   // 1 January 1970 was a Thursday

    // The civil date of a day count, from 1 March of year 0.
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;                                       // 0..146096
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);  // from 1 March
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int64_t month = shiftedMonth < 10 ? shiftedMonth + 2 : shiftedMonth - 10;   // 0-11
    const int64_t year = yearOfEra + era * 400 + (month < 2 ? 1 : 0);
    c.day = static_cast<int32_t>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    c.month = static_cast<int32_t>(month);
    c.year = static_cast<int32_t>(year - 1900);
    static constexpr int32_t DAYS_BEFORE_MONTH[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    c.yearDay = DAYS_BEFORE_MONTH[month] + c.day - 1 + (month >= 2 && GameCalendarIsLeapYear(year) ? 1 : 0);
    c.summerTime = 0;
}

} // namespace

uint32_t GameCalendar::Set(int32_t newYear, int32_t newMonth, int32_t newDay,
                           int32_t newHour, int32_t newMinute, int32_t newSecond)
{
    if (newYear != -1)
        year = newYear >= 1900 ? newYear - 1900 : newYear;
    if (newMonth != -1)
        month = newMonth - 1;
    if (newDay != -1)
        day = newDay;
    if (newHour != -1)
        hour = newHour;
    if (newMinute != -1)
        minute = newMinute;
    if (newSecond != -1)
        second = newSecond;

    // Out-of-range fields roll over: month 12 is January of the next year,
    // day 32 the next month's first, hour 24 the next day's midnight.
    const int64_t fullYear = int64_t{year} + 1900 + FloorDiv(month, 12);
    const int64_t seconds = (DaysToMonthStart(fullYear, FloorMod(month, 12)) + int64_t{day} - 1) * GAME_CALENDAR_SECONDS_PER_DAY +
                            int64_t{hour} * SECONDS_PER_HOUR + int64_t{minute} * SECONDS_PER_MINUTE + second;
    timeValue = static_cast<uint32_t>(seconds);
    FillFields(*this, timeValue);
    return timeValue;
}

void GameCalendar::AddSeconds(uint32_t seconds)
{
    timeValue += seconds;
    FillFields(*this, timeValue);
}

void GameCalendar::SetNow()
{
    spare[0] = spare[1] = 0;
    timeValue = static_cast<uint32_t>(std::time(nullptr));
    FillFields(*this, timeValue);
}
