// StillTimer.h: a timer driver for tests that run Allegro without a system
// (SYSTEM_NONE, which has no timer and fails in install_timer). While a
// StillTimer lives it is Allegro's timer driver: installing a timer callback
// succeeds and the callback is never called, so that code which sets a frame
// timer (the FLI player's open_fli) runs without a clock.
#pragma once

#include <allegro.h>

class StillTimer {
public:
    StillTimer()
    {
        previous_ = timer_driver;
        driver_.id = 0;
        driver_.name = "Still";
        driver_.desc = "Still";
        driver_.ascii_name = "Still";
        driver_.install_int = &InstallInt;
        driver_.remove_int = &RemoveInt;
        driver_.install_param_int = &InstallParamInt;
        driver_.remove_param_int = &RemoveParamInt;
        timer_driver = &driver_;
    }
    ~StillTimer() { timer_driver = previous_; }
    StillTimer(const StillTimer&) = delete;
    StillTimer& operator=(const StillTimer&) = delete;

private:
    static int InstallInt(void (*)(), long) { return 0; }
    static void RemoveInt(void (*)()) {}
    static int InstallParamInt(void (*)(void*), void*, long) { return 0; }
    static void RemoveParamInt(void (*)(void*), void*) {}

    TIMER_DRIVER driver_{};
    TIMER_DRIVER* previous_;
};
