// LegMemo.h: LegMemo, a table of the answers of one map query on legs (an
// ordered pair of positions), meant to be held by one thread: the map keeps
// one a thread for its line of sight and its highest point (Map.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/LatLonPoint.h"

// Answers by leg, two to a slot of 2^SLOT_BITS, the slot picked by a hash
// of the leg. A leg found, or newly kept, goes to the front of its slot;
// keeping a third pushes out the one asked longest ago. Every answer held
// belongs to one state of the map, named by a stamp (never 0): asked under
// another stamp, the table forgets everything it holds first. Not for
// sharing between threads. The room is taken at the first question.
template <typename Answer, int SLOT_BITS>
class LegMemo {
public:
    static constexpr size_t SLOTS = size_t{1} << SLOT_BITS;

    // The answer for leg a-b under `stamp`: the one held, or else work(),
    // which is then held. Needs: stamp != 0; work() does not ask this table.
    template <typename Work>
    Answer AnswerOf(uint64_t stamp, const LatLonPoint& a, const LatLonPoint& b, Work&& work)
    {
        if (stamp != heldStamp)
            Forget(stamp);
        Entry* slot = &entries[SlotOf(a, b) * 2];
        if (slot[0].known && slot[0].a == a && slot[0].b == b)
            return slot[0].answer;
        if (slot[1].known && slot[1].a == a && slot[1].b == b) {
            const Entry found = slot[1];
            slot[1] = slot[0];
            slot[0] = found;
            return found.answer;
        }
        const Answer answer = work();
        slot[1] = slot[0];
        slot[0] = Entry{a, b, answer, true};
        return answer;
    }

    // The slot of leg a-b, 0 .. SLOTS - 1.
    static size_t SlotOf(const LatLonPoint& a, const LatLonPoint& b)
    {
        const uint64_t from = uint64_t{static_cast<uint32_t>(a.lat)} | uint64_t{static_cast<uint32_t>(a.lon)} << 32;
        const uint64_t to = uint64_t{static_cast<uint32_t>(b.lat)} | uint64_t{static_cast<uint32_t>(b.lon)} << 32;
        const uint64_t mixed = (from * 0x9E3779B97F4A7C15ULL ^ to) * 0xC2B2AE3D27D4EB4FULL;
        return static_cast<size_t>(mixed >> (64 - SLOT_BITS));
    }

private:
    struct Entry {
        LatLonPoint a;
        LatLonPoint b;
        Answer answer{};
        bool known = false;
    };

    void Forget(uint64_t stamp)
    {
        entries.assign(SLOTS * 2, Entry{});
        heldStamp = stamp;
    }

    std::vector<Entry> entries;   // SLOTS x 2, front first; empty until asked
    uint64_t heldStamp = 0;
};
