// UnpacedClock.h: the millisecond clock of an unpaced run, installed as the
// platform's clock source while it lives.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/Clock.h"

// The millisecond clock of an unpaced run: every reading lies a full paced
// second after the one before, so the pacing phase never waits. Calendar
// readings stay real.
class UnpacedClock : public platform::ClockSource {
public:
    UnpacedClock() : previous_(platform::SetClockSource(this)) {}
    ~UnpacedClock() override { platform::SetClockSource(previous_); }
    UnpacedClock(const UnpacedClock&) = delete;
    UnpacedClock& operator=(const UnpacedClock&) = delete;

    uint32_t Milliseconds() override { return milliseconds_ += 1000; }
    int64_t CalendarSeconds() override
    {
        return previous_ != nullptr ? previous_->CalendarSeconds() : static_cast<int64_t>(std::time(nullptr));
    }

private:
    platform::ClockSource* previous_;
    uint32_t milliseconds_ = 0;
};
