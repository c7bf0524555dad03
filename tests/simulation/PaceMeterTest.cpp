// PaceMeterTest.cpp: the measure of the rate a paced game keeps: spans of
// real time, a wait of the pacing that says the game keeps up, the gap of a
// modal window that starts afresh, a new compression that forgets the last
// measure, the 95% line, and the millisecond clock's wrap.
#include <gtest/gtest.h>

#include <vector>

#include "simulation/PaceMeter.h"

namespace {

struct Note {
    uint16_t compression;
    uint32_t ms;
    uint32_t game;
    bool waited;
};

TEST(PaceMeter, TellsTheRateOfAGameBehindItsCompression)
{
    struct Row {
        const char* name;
        std::vector<Note> notes;
        uint32_t behind;
    };
    const uint32_t wrap = 0xFFFFFC00u;   // 1024 ms before the counter wraps
    const Row rows[] = {
        {"nothing yet", {}, 0},
        {"one span only started", {{300, 0, 0, false}, {300, 3999, 400, false}}, 0},
        {"behind", {{300, 0, 0, false}, {300, 2000, 200, false}, {300, 4000, 440, false}}, 110},
        {"keeps up: the pacing waited", {{300, 0, 0, false}, {300, 2000, 200, true}, {300, 4000, 440, false}}, 0},
        {"on the line: 95%", {{300, 0, 0, false}, {300, 2000, 570, false}, {300, 4000, 1140, false}}, 0},
        {"under the line", {{300, 0, 0, false}, {300, 2000, 570, false}, {300, 4000, 1139, false}}, 284},
        // At 1x a rate rounded to whole seconds would be 0 for 0.99.
        {"1x just behind", {{1, 0, 0, false}, {1, 2200, 2, false}, {1, 4400, 4, false}}, 1},
        {"1x keeps up", {{1, 0, 0, false}, {1, 2002, 2, false}, {1, 4004, 4, false}}, 0},
        {"a step after a long gap", {{300, 0, 0, false}, {300, 4000, 440, false}}, 0},
        {"a new compression forgets",
         {{300, 0, 0, false}, {300, 2000, 200, false}, {300, 4000, 440, false}, {900, 4100, 455, false}}, 0},
        {"a gap starts afresh but keeps the last measure",
         {{300, 0, 0, false}, {300, 2000, 200, false}, {300, 4000, 440, false}, {300, 9000, 455, false},
          {300, 12000, 800, false}},
         110},
        {"after a gap the next span measures",
         {{300, 0, 0, false}, {300, 2000, 200, false}, {300, 4000, 440, false}, {300, 9000, 455, false},
          {300, 11000, 955, false},
          {300, 13000, 1455, false}}, 250},
        {"paused", {{0, 0, 0, false}, {0, 4000, 0, false}}, 0},
        {"the game clock set back", {{300, 0, 1000, false}, {300, 2000, 10, false}, {300, 4000, 450, false}}, 0},
        {"across the wrap", {{300, wrap, 0, false}, {300, wrap + 2000, 200, false}, {300, wrap + 4000u, 440, false}}, 110},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PaceMeter meter;
        for (const Note& n : r.notes)
            meter.Note(n.compression, n.ms, n.game, n.waited);
        EXPECT_EQ(meter.BehindRate(), r.behind);
    }
}

} // namespace
