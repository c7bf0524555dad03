// LoadSummary.cpp: the merge of planned loads into their summary.
#include "simulation/LoadSummary.h"

#include "core/AllocationCheck.h"

namespace {

LoadSummary* FindEntry(const Chain<LoadSummary>& summary, const uint16_t (&keys)[3])
{
    for (LoadSummary* entry = summary.First(); entry != nullptr; entry = entry->GetNext()) {
        if (entry->keys[0] == keys[0] && entry->keys[1] == keys[1] && entry->keys[2] == keys[2])
            return entry;
    }
    return nullptr;
}

}  // namespace

void MergeIntoSummary(Chain<PlannedLoad>& loads, Chain<LoadSummary>& summary)
{
    for (PlannedLoad* load = loads.First(); load != nullptr; load = load->GetNext()) {
        LoadSummary* entry = FindEntry(summary, load->keys);
        if (entry == nullptr) {
            entry = new LoadSummary(load->keys, load->count);
            AllocationCheck(entry);
            if (entry == nullptr)
                continue;
            summary.Append(entry);
        } else {
            // Loads of one key add up; a second load of it must not vanish.
            const uint32_t total = uint32_t{entry->count} + load->count;
            entry->count = total < UINT16_MAX ? static_cast<uint16_t>(total) : uint16_t{UINT16_MAX};
        }
        load->count = 0;
        load->summary = entry;
    }
}
