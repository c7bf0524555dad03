// MouseChangeLog.cpp: the mouse's button changes kept between two reads of
// the mouse device.
#include "windows/MouseChangeLog.h"

void MouseChangeLog::Record(const MouseReading& reading)
{
    const std::lock_guard<std::mutex> hold(lock_);
    // The first reading only sets the state to compare with, since nothing earlier exists. Later
    // readings with unchanged buttons are not kept.
    if (started_ && reading.buttons != lastButtons_) {
        if (count_ == CAPACITY) {
            // A full ring gives up its oldest change, which frees the slot written next.
            first_ = (first_ + 1) % CAPACITY;
            --count_;
        }
        changes_[(first_ + count_) % CAPACITY] = reading;
        ++count_;
    }
    lastButtons_ = reading.buttons;
    started_ = true;
}

bool MouseChangeLog::TakeChange(MouseReading& change)
{
    const std::lock_guard<std::mutex> hold(lock_);
    if (count_ == 0)
        return false;
    // Changes come out oldest first; change is left alone when none is kept.
    change = changes_[first_];
    first_ = (first_ + 1) % CAPACITY;
    --count_;
    return true;
}

bool MouseChangeLog::Kept() const
{
    const std::lock_guard<std::mutex> hold(lock_);
    return count_ > 0;
}

bool MouseChangeLog::Started() const
{
    const std::lock_guard<std::mutex> hold(lock_);
    return started_;
}

void MouseChangeLog::Clear()
{
    const std::lock_guard<std::mutex> hold(lock_);
    // The next reading sets a new starting state and is not kept as a change.
    started_ = false;
    lastButtons_ = 0;
    first_ = 0;
    count_ = 0;
}
