// ArenaState.h: ArenaState, a plain holder of the game clock, the random
// generator and the event queue that the gam2arena accessors read, for the
// tests, benchmarks and fuzz targets of the layers below the simulation,
// where no Arena runs. The game itself runs on the Arena.
#pragma once

#include <cstdint>

#include "core/gam2arena.h"

// The game clock, generator and queue without the Arena. Starts at game time 0,
// 1 January 1991 00:00:00, compression 0 and the generator's own seed.
// Install one with gam2arena::SetArenaState; a state that is destroyed while
// installed uninstalls itself. The queue deletes the events it still holds.
class ArenaState : public ArenaAccess {
public:
    ArenaState() = default;
    ~ArenaState() override;
    ArenaState(const ArenaState&) = delete;
    ArenaState& operator=(const ArenaState&) = delete;

    EventQueue& Queue() override { return queue_; }
    RandomGen& Generator() override { return random_; }

    // The game clock, in game seconds since the start.
    GameTime GetGameTime() const override { return time_; }
    void SetGameTime(GameTime time) { time_ = time; }
    // Moves the clock on; past 2^32 - 1 seconds it wraps to 0 like the
    // saved u32 count.
    void AdvanceGameTime(uint32_t seconds);

    uint16_t GetTimeCompression() const override { return compression_; }
    void SetTimeCompression(uint16_t compression) override { compression_ = compression; }
    // The step length: 15 unless a test sets it.
    uint16_t GetStepLength() const override { return stepLength_; }
    void SetStepLength(uint16_t seconds) { stepLength_ = seconds; }

    // The calendar date and time at game time 0: year 1900..2099, month 1-12,
    // day 1..length of that month, hour 0-23, minute and second 0-59.
    // Answers false and keeps the old start for a value out of range.
    bool SetStartDate(uint16_t year, uint8_t month, uint8_t day,
                      uint8_t hour = 0, uint8_t minute = 0, uint8_t second = 0);

    // The date and time the clock shows now (start plus game time) with the
    // time compression. A year that would pass 2155 (past the record's byte)
    // stops at 31 December 2155 23:59:59.
    GameClockRecord GetClockRecord() const override;
    // The same record for another game time (seconds since the start).
    GameClockRecord GetClockRecordAt(GameTime time) const override;

private:
    EventQueue queue_;
    RandomGen random_;
    GameTime time_;                 // game seconds since the start
    uint16_t compression_ = 0;      // game seconds per real second
    uint16_t stepLength_ = 15;      // game seconds of a step
    int64_t startDay_ = 0;          // days from 1 January 1900 to the start date
    uint32_t startSecond_ = 0;      // seconds into the start day
};

namespace gam2arena {

// Installs state (nullptr: none) and returns the one it replaces, when that
// one is an ArenaState (nullptr otherwise).
ArenaState* SetArenaState(ArenaState* state);

} // namespace gam2arena
