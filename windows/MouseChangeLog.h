// MouseChangeLog.h: MouseChangeLog, the mouse's button changes in the order
// they came, each with the pointer's position at that moment, kept until the
// mouse device reads them. The device itself is in windows/MouseDevice.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

// The mouse at one moment: position in screen pixels, buttons down (bit 0
// left, 1 right, 2 middle), and when, in milliseconds of the platform clock.
struct MouseReading {
    int32_t x = 0;
    int32_t y = 0;
    int32_t buttons = 0;
    uint32_t time = 0;
};

// The library reports each move and each button change as it happens (on
// its own thread); the device reads when it polls, and a press or a
// release must reach it at the place where it came, even when the pointer
// moved on before the poll: a release followed at once by a move away would
// otherwise end a drag at the pointer's new place.
class MouseChangeLog {
public:
    // Button changes kept at most; when more come before they are taken, the
    // oldest goes (the present state still ends as the library has it).
    static constexpr size_t CAPACITY = 32;

    // The mouse after a change of position or buttons. A reading whose
    // buttons differ from the last one recorded is kept as a button change.
    // The first reading after the start or a Clear only sets the buttons to
    // compare with: nothing came before it. Safe from any thread.
    void Record(const MouseReading& reading);
    // Takes the oldest button change kept, with the position and time it came
    // at, into change; false, with change untouched, when none is kept.
    bool TakeChange(MouseReading& change);
    // Whether a button change is kept.
    bool Kept() const;
    // Whether a reading was recorded since the start or the last Clear.
    bool Started() const;
    // Forgets the readings and the changes kept.
    void Clear();

private:
    mutable std::mutex lock_;
    bool started_ = false;
    int32_t lastButtons_ = 0;                      // of the last reading recorded
    std::array<MouseReading, CAPACITY> changes_;   // a ring, oldest at first_
    size_t first_ = 0;
    size_t count_ = 0;
};
