// LegMemo.h: LegMemo, a table of the answers of one map query on legs (an
// ordered pair of positions), meant to be held by one thread: the map keeps
// one a thread for its line of sight and its highest point (Map.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/LatLonPoint.h"

// Answers by leg in 2^SLOT_BITS slots, the slot picked by a hash of the
// leg. A slot fills one cache line (64 bytes, aligned to it) and holds as
// many legs with their answers as fit in it (PER_SLOT: 3 for a bool or a
// 4-byte answer, 2 for an ElevationPoint), so that a look-up reads a single
// line. A leg found, or newly kept, goes to the front of its slot; keeping
// one more than the slot holds pushes out the one asked longest ago. Every
// answer held belongs to one state of the map, named by a stamp (never 0):
// asked under another stamp, the table forgets everything it holds first.
// Not for sharing between threads. The room is taken at the first question.
template <typename Answer, int SLOT_BITS>
class LegMemo {
public:
    static constexpr size_t SLOTS = size_t{1} << SLOT_BITS;
    static constexpr size_t LINE_BYTES = 64;
    // Legs a slot holds: each takes its two ends and its answer, and one
    // byte of the line counts the legs held.
    static constexpr size_t PER_SLOT = (LINE_BYTES - 1) / (2 * sizeof(uint64_t) + sizeof(Answer));
    static_assert(PER_SLOT >= 2, "an answer this large leaves a slot one leg or none");

    // The answer for leg a-b under `stamp`: the one held, or else work(),
    // which is then held. Needs: stamp != 0; work() does not ask this table.
    template <typename Work>
    Answer AnswerOf(uint64_t stamp, const LatLonPoint& a, const LatLonPoint& b, Work&& work)
    {
        if (stamp != heldStamp)
            Forget(stamp);
        const uint64_t from = Packed(a);
        const uint64_t to = Packed(b);
        Slot& slot = slots[SlotOfPacked(from, to)];
        const size_t held = slot.held;
        if (held != 0 && slot.from[0] == from && slot.to[0] == to)
            return slot.answer[0];
        for (size_t i = 1; i < held; ++i) {
            if (slot.from[i] == from && slot.to[i] == to) {
                const Answer found = slot.answer[i];
                ToFront(slot, i, from, to, found);
                return found;
            }
        }
        const Answer answer = work();
        if (held < PER_SLOT) {
            slot.held = static_cast<uint8_t>(held + 1);
            ToFront(slot, held, from, to, answer);
        } else {
            ToFront(slot, PER_SLOT - 1, from, to, answer);
        }
        return answer;
    }

    // The slot of leg a-b, 0 .. SLOTS - 1.
    static size_t SlotOf(const LatLonPoint& a, const LatLonPoint& b) { return SlotOfPacked(Packed(a), Packed(b)); }

private:
    // A position as one number: latitude low, longitude high.
    static uint64_t Packed(const LatLonPoint& p)
    {
        return uint64_t{static_cast<uint32_t>(p.lat)} | uint64_t{static_cast<uint32_t>(p.lon)} << 32;
    }

    static size_t SlotOfPacked(uint64_t from, uint64_t to)
    {
        const uint64_t mixed = (from * 0x9E3779B97F4A7C15ULL ^ to) * 0xC2B2AE3D27D4EB4FULL;
        return static_cast<size_t>(mixed >> (64 - SLOT_BITS));
    }

    // One cache line of legs by their packed ends, front (asked last)
    // first; the legs at `held` and beyond are empty.
    struct alignas(LINE_BYTES) Slot {
        uint64_t from[PER_SLOT];
        uint64_t to[PER_SLOT];
        Answer answer[PER_SLOT]{};
        uint8_t held = 0;
    };
    static_assert(sizeof(Slot) == LINE_BYTES, "a slot fills exactly one cache line");

    // Moves the legs in front of `at` one place back, over the leg at `at`,
    // and puts leg from-to with its answer in front.
    static void ToFront(Slot& slot, size_t at, uint64_t from, uint64_t to, const Answer& answer)
    {
        for (size_t i = at; i > 0; --i) {
            slot.from[i] = slot.from[i - 1];
            slot.to[i] = slot.to[i - 1];
            slot.answer[i] = slot.answer[i - 1];
        }
        slot.from[0] = from;
        slot.to[0] = to;
        slot.answer[0] = answer;
    }

    void Forget(uint64_t stamp)
    {
        slots.assign(SLOTS, Slot{});
        heldStamp = stamp;
    }

    std::vector<Slot> slots;   // SLOTS; empty until asked
    uint64_t heldStamp = 0;
};
