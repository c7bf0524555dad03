// AreaGrowthMemo.cpp: growing an area, or taking over the result of the same
// growth worked earlier in the sweep.
#include "engagement/AreaGrowthMemo.h"

#include "world/UncertainPoly.h"

AreaGrowthMemo::AreaGrowthMemo() = default;

AreaGrowthMemo::~AreaGrowthMemo() = default;

void AreaGrowthMemo::Grow(uint16_t unitID, Uncertain_Poly& area, int32_t distance)
{
    const auto found = growths_.find(unitID);
    if (found != growths_.end()) {
        const Growth& kept = found->second;
        // The cheap comparison of distances runs before that of whole states, and TakeStateOf
        // comes last because it changes the area. If it answers false, the growth is worked out
        // below.
        if (kept.distance == distance && kept.before->SameStateAs(area) && area.TakeStateOf(*kept.after)) {
            ++reused_;
            return;
        }
    }
    ++worked_;
    // Grow works in place, so the starting state has to be copied first.
    std::unique_ptr<Uncertain_Poly> before = area.ExactCopy();
    area.Grow(distance);
    std::unique_ptr<Uncertain_Poly> after = before != nullptr ? area.ExactCopy() : nullptr;
    // An entry is kept with both copies or not at all, which lets the test above dereference them
    // unchecked.
    if (after == nullptr) {
        if (found != growths_.end())
            growths_.erase(found);
        return;
    }
    Growth& slot = found != growths_.end() ? found->second : growths_[unitID];
    slot.distance = distance;
    slot.before = std::move(before);
    slot.after = std::move(after);
}

void AreaGrowthMemo::Clear()
{
    growths_.clear();
}
