// ReadinessCycle.h: the readiness cycle shared by a mount's round counters
// and a weapon record's shots: with a positive interval (seconds per round)
// rounds come ready every interval; with an interval of 0 or less the
// countdown runs through 30-second periods (a negative count) and then the
// seconds left.
#pragma once

#include <cstdint>

namespace ReadinessCycle {

// Seconds in one period of a slow cycle's countdown.
constexpr int8_t PERIOD_SECONDS = 30;

// Advances interval, countdown and ready by `seconds` (all 8-bit signed
// arithmetic). A slow positive interval (longer than the step) with rounds
// ready keeps one ready; the countdown then restarts from the interval less
// the step (restartWhenReady) or stands at 0. In line: every step reloads
// every mount and weapon record of every unit.
inline void Step(int8_t interval, int8_t& countdown, int8_t& ready, uint8_t seconds, bool restartWhenReady)
{
    const int8_t step = static_cast<int8_t>(seconds);
    if (interval > 0 && interval <= step) {
        ready = static_cast<int8_t>(step / interval);
        countdown = static_cast<int8_t>(interval - step % interval);
    } else if (interval > 0) {
        if (ready != 0) {
            ready = 1;
            countdown = restartWhenReady ? static_cast<int8_t>(interval - step) : int8_t{0};
        } else if (countdown != 0) {
            countdown = static_cast<int8_t>(countdown - step);
            if (countdown <= 0) {
                countdown = 0;
                ready = 1;
            }
        } else {
            countdown = static_cast<int8_t>(interval - step);
        }
    } else if (ready > 0) {
        countdown = interval;
    } else if (countdown < 0) {
        ready = static_cast<int8_t>(ready + step);
        if (ready < 0)
            return;
        countdown = static_cast<int8_t>(countdown + 1);
        if (countdown != 0) {
            ready = static_cast<int8_t>(ready - PERIOD_SECONDS);
        } else {
            countdown = static_cast<int8_t>(PERIOD_SECONDS - ready);
            ready = 0;
        }
    } else {
        countdown = static_cast<int8_t>(countdown - step);
        if (countdown < 1) {
            countdown = interval;
            ready = 1;
        }
    }
}

}  // namespace ReadinessCycle
