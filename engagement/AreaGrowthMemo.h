// AreaGrowthMemo.h: AreaGrowthMemo, the area growths of one ageing sweep over
// every side contact record, kept by the unit each contact is on. The records
// hold copies of the same contacts, and an area left unseen alike in several
// of them is in the same state in each: its second and later growths by the
// same distance take the first one's result instead of working it again.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

class Uncertain_Poly;

class AreaGrowthMemo {
public:
    AreaGrowthMemo();
    ~AreaGrowthMemo();
    AreaGrowthMemo(const AreaGrowthMemo&) = delete;
    AreaGrowthMemo& operator=(const AreaGrowthMemo&) = delete;

    // Leaves `area` exactly as area.Grow(distance) would: when the last
    // growth kept for the unit started from the same state (every part of
    // it, Uncertain_Poly::SameStateAs) by the same distance, its result is
    // taken over; otherwise the area is grown and the growth kept in place of
    // the unit's last one (not kept when memory runs out).
    void Grow(uint16_t unitID, Uncertain_Poly& area, int32_t distance);

    // Forgets every growth kept: at the start of a sweep, so that what is
    // kept never outlives the sweep (nor the map it was worked on).
    void Clear();

    // Growths taken over, and growths worked out, since the memo was made.
    uint64_t Reused() const { return reused_; }
    uint64_t Worked() const { return worked_; }

private:
    struct Growth {
        int32_t distance = 0;
        std::unique_ptr<Uncertain_Poly> before;
        std::unique_ptr<Uncertain_Poly> after;
    };
    std::unordered_map<uint16_t, Growth> growths_;
    uint64_t reused_ = 0;
    uint64_t worked_ = 0;
};
