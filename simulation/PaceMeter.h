// PaceMeter.h: PaceMeter, the measure of the game seconds a paced game
// really runs per real second against the compression it was asked for, so
// that the game clock can say when the game falls behind. The headless
// summary takes its own measure over the whole run (HeadlessRun.h); both
// call a rate below 95% of the compression behind.
#pragma once

#include <cstdint>

class PaceMeter {
public:
    // The real time one measure spans: long enough that a step slower than
    // the rest does not count as falling behind.
    static constexpr uint32_t SPAN_MS = 4000;
    // A gap this long between two steps is no work of the game (a modal
    // window's loop stood between them, or the program was held): the
    // measure starts afresh after it rather than count it against the game.
    static constexpr uint32_t GAP_MS = 3000;
    // Below this share of its compression, in percent, a game is behind.
    static constexpr uint32_t BEHIND_SHARE = 95;

    // A step has ended: the game time stands at gameSeconds, the millisecond
    // clock (platform::MilliClock, wrapping) at nowMs, the step ran at
    // compression (0: the clock stood), and waited tells whether the pacing
    // waited for the real clock before it. A new compression, a gap or a
    // game clock set back starts afresh; a new compression also forgets the
    // measure taken at the one before. Each SPAN_MS of real time, ended at a
    // step, gives a measure. A span in which the pacing waited kept up: the
    // pacing runs a second's steps in a bunch and then waits, and a span's
    // ends, which lie on steps, may cut a bunch, so its seconds are counted
    // only where the steps ran one after another without a wait.
    void Note(uint16_t compression, uint32_t nowMs, uint32_t gameSeconds, bool waited);

    // The game seconds per real second of the last measure at the present
    // compression, rounded down but at least 1, when that lies below 95% of
    // the compression; 0 when the game keeps up, stands, or no measure has
    // ended at this compression yet.
    uint32_t BehindRate() const;

private:
    void StartSpan(uint32_t nowMs, uint32_t gameSeconds);

    bool started_ = false;
    uint16_t compression_ = 0;      // of the running span
    uint32_t lastMs_ = 0;           // the clock at the last step
    uint32_t spanStartMs_ = 0;
    uint32_t spanStartGame_ = 0;    // game seconds
    bool spanWaited_ = false;       // the pacing waited within the running span
    uint32_t behindRate_ = 0;       // BehindRate's answer, of compression_
};
