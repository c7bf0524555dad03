// TourClock.h: TourClock, the game clock of a scripted run with windows
// ("--tour-clock=PATH"). The world stands still until a line "run S" comes
// through the pipe; it then runs S game seconds without waiting for the wall
// clock and says "ran T" on standard output. Input, redraws and screenshots
// go on meanwhile, so a script that waits for "ran" sees the same world on
// every machine. The Arena's pacing phase consults it when one is installed
// (Arena::Pace); without one nothing here is used.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

namespace platform {
class LineFifoReader;
}

class TourClock {
public:
    // What the pacing phase does now.
    enum class Verdict : uint8_t {
        STAND,     // no run under way: the clock stands, the phase waits
        ADVANCE,   // a run is under way: the clock advances one step now
        ARRIVED,   // the run has ended here: bring the windows up, then Arrive
    };

    // Reads its commands from `source` (none: only TakeLine gives them); the
    // "ran" lines go to `out`, the reports of lines not understood and of a
    // failed read to `errors`.
    explicit TourClock(platform::LineFifoReader* source, std::FILE* out = stdout, std::FILE* errors = stderr);

    // The question of the pacing phase, at game time `gameTime` (seconds)
    // with the Arena's compression and whether the game is paused (the time
    // lock). Reads the lines that came meanwhile; without a run under way
    // the first queued one starts here, its end S game seconds on. A run
    // ends (ARRIVED) at the first question at or past its end (at once when
    // S is 0), and when the clock has stood a whole step at compression 0
    // without a pause (nothing would move it on: the compression that an
    // unpause posts is taken in the step it lets run). While the game is
    // paused a run lets exactly one step go before it ends, as a paused
    // game steps once a second: that step hands on what the player did
    // meanwhile (the orders, the pause's own compression of 0, which the
    // pause command reads back) and moves the clock only when the pause's
    // compression was still waiting to be taken.
    Verdict Consult(uint32_t gameTime, uint16_t compression, bool paused);
    // Ends the run that Consult found ended: writes "ran T" (T = gameTime,
    // decimal) and a newline, and flushes.
    void Arrive(uint32_t gameTime);

    // One command line: "run S" (S a whole number of game seconds, 0 to
    // 2^31 - 1; spaces around the words allowed) queues a run. A blank
    // line is passed over; any other has its report written and is dropped:
    // --tour-clock: unknown line "..."
    void TakeLine(const std::string& line);

    bool RunUnderWay() const { return running_; }
    size_t QueuedRuns() const { return queued_.size(); }

private:
    void ReadSource();

    platform::LineFifoReader* source_;
    std::FILE* out_;
    std::FILE* errors_;
    std::deque<uint32_t> queued_;   // game seconds of the runs asked for
    bool running_ = false;
    uint64_t target_ = 0;           // game time the run under way ends at
    bool stoodStill_ = false;       // the last step of the run was at compression 0
    bool pausedStepTaken_ = false;  // the one step a run lets go while paused
};

// The tour clock the pacing phase consults; null (no scripted run) at start.
// Returns the one it replaces.
TourClock* SetTourClock(TourClock* clock);
TourClock* GetTourClock();
