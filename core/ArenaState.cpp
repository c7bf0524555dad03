// ArenaState.cpp: the stand-alone clock's calendar arithmetic and its
// installation.
#include "core/ArenaState.h"

namespace {

// Turns a count of game seconds into a calendar date. SetStartDate stores the start as whole days
// since 1 January 1900 plus seconds into that day; GetClockRecordAt adds the game time and walks
// through years and months to the date. SetArenaState puts the object behind the gam2arena
// accessors, and the destructor takes it out if it is still installed.
constexpr uint32_t ARENA_STATE_SECONDS_PER_DAY = 24 * 60 * 60;
constexpr uint16_t FIRST_YEAR = 1900;            // year 0 of the clock record
constexpr uint16_t LAST_YEAR = FIRST_YEAR + 255; // the record's year is a byte

bool ArenaStateIsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int64_t year, int month)
{
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && ArenaStateIsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Days from 1 January 1900 to the given date of the Gregorian calendar.
// Needs: year >= 1900, month 1-12.
int64_t CountDaysSince1900(int64_t year, int month, int day)
{
    // Whole years, then whole months, then the days already over: 1 March 1904 gives 1460 + 60 + 0
    // = 1520.
    int64_t days = 0;
    for (int64_t y = FIRST_YEAR; y < year; ++y)
        days += ArenaStateIsLeapYear(y) ? 366 : 365;
    for (int m = 1; m < month; ++m)
        days += DaysInMonth(year, m);
    return days + day - 1;
}

} // namespace

ArenaState::~ArenaState()
{
    // Another access may have been installed since, and that one must stay.
    if (gam2arena::GetArenaAccess() == this)
        gam2arena::SetArenaAccess(nullptr);
}

void ArenaState::AdvanceGameTime(uint32_t seconds)
{
    time_ = static_cast<uint32_t>(uint64_t{time_.Get()} + seconds);   // wraps like the u32
}

bool ArenaState::SetStartDate(uint16_t year, uint8_t month, uint8_t day,
                              uint8_t hour, uint8_t minute, uint8_t second)
{
    // The month is tested before DaysInMonth uses it as an index into its table.
    if (year < FIRST_YEAR || year > LAST_YEAR || month < 1 || month > 12 || day < 1
        || day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
        return false;
    startDay_ = CountDaysSince1900(year, month, day);
    startSecond_ = uint32_t{hour} * 3600 + uint32_t{minute} * 60 + second;
    return true;
}

GameClockRecord ArenaState::GetClockRecord() const
{
    return GetClockRecordAt(time_);
}

GameClockRecord ArenaState::GetClockRecordAt(GameTime time) const
{
    GameClockRecord record;
    record.compression = compression_;

    // Added in 64 bits, since the sum can pass 32. A start at 23:00 (82800) and 7200 seconds of
    // game time give 90000: one day on, at 01:00.
    const uint64_t total = uint64_t{startSecond_} + time.Get();
    int64_t days = startDay_ + static_cast<int64_t>(total / ARENA_STATE_SECONDS_PER_DAY);
    uint32_t secondOfDay = static_cast<uint32_t>(total % ARENA_STATE_SECONDS_PER_DAY);

    int64_t year = FIRST_YEAR;
    while (year <= LAST_YEAR && days >= (ArenaStateIsLeapYear(year) ? 366 : 365)) {
        days -= ArenaStateIsLeapYear(year) ? 366 : 365;
        ++year;
    }
    int month = 1;
    if (year > LAST_YEAR) {                  // past the record: stop at its end
        year = LAST_YEAR;
        month = 12;
        // Zero-based like the result of the walk below, so the record shows day 31.
        days = 30;
        secondOfDay = ARENA_STATE_SECONDS_PER_DAY - 1;
    } else {
        // Here days is the day of the year counted from 0: 59 becomes 1 March in a common year (59
        // - 31 - 28 = 0), but 29 February in a leap year (28 left).
        while (days >= DaysInMonth(year, month)) {
            days -= DaysInMonth(year, month);
            ++month;
        }
    }
    record.year = static_cast<uint8_t>(year - FIRST_YEAR);
    record.month = static_cast<uint8_t>(month);
    record.day = static_cast<uint8_t>(days + 1);
    record.hour = static_cast<uint8_t>(secondOfDay / 3600);
    record.minute = static_cast<uint8_t>(secondOfDay / 60 % 60);
    record.second = static_cast<uint8_t>(secondOfDay % 60);
    return record;
}

namespace gam2arena {

ArenaState* SetArenaState(ArenaState* state)
{
    return dynamic_cast<ArenaState*>(SetArenaAccess(state));
}

} // namespace gam2arena
