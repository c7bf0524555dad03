// GameCalendar.h: GameCalendar, the broken-down date and time of the game
// clock that the simulation holds (start date plus the elapsed game seconds).
// Dates are Greenwich time: the host's time zone never enters.
#pragma once

#include <cstdint>

struct GameCalendar {
    // The nine fields of a broken-down time, always matching timeValue.
    int32_t second = 0;      // 0-59
    int32_t minute = 0;      // 0-59
    int32_t hour = 0;        // 0-23
    int32_t day = 1;         // day of the month, 1-31
    int32_t month = 0;       // 0-11
    int32_t year = 70;       // years since 1900
    int32_t weekDay = 4;     // 0 Sunday .. 6 Saturday
    int32_t yearDay = 0;     // 0-365
    int32_t summerTime = 0;  // always 0: Greenwich time has none
    uint32_t timeValue = 0;  // seconds since 1 January 1970 00:00:00 (dates
                             // from 1970 to early 2106; others wrap)
    uint32_t spare[2] = {0, 0};

    // Sets the date and time; an argument of -1 keeps its field. A year of
    // 1900 or more is taken as a full year, a smaller one as years since
    // 1900; month 1-12. Out-of-range fields roll over (day 32 is the next
    // month's first). Answers the new time value.
    uint32_t Set(int32_t year, int32_t month, int32_t day,
                 int32_t hour, int32_t minute, int32_t second);
    // Moves the date and time on by seconds.
    void AddSeconds(uint32_t seconds);
    // Takes the host's current time; clears the spare words.
    void SetNow();
};
