// LoadSummary.h: the summary of planned loads that mission planning keeps:
// PlannedLoad, one planned load keyed by three u16 values with its count,
// LoadSummary, one entry per distinct key with the summed count, and the
// merge of a list of planned loads into a summary.
#pragma once

#include <cstdint>

#include "core/Chain.h"
#include "core/ChainLink.h"

class LoadSummary : public ChainLink<LoadSummary> {
public:
    LoadSummary() = default;
    LoadSummary(const uint16_t (&values)[3], uint16_t total) : keys{values[0], values[1], values[2]}, count(total) {}

    uint16_t keys[3] = {};
    uint16_t count = 0;
};

class PlannedLoad : public ChainLink<PlannedLoad> {
public:
    PlannedLoad() = default;
    PlannedLoad(uint16_t first, uint16_t second, uint16_t third, uint8_t loads)
        : keys{first, second, third}, count(loads)
    {
    }

    uint16_t keys[3] = {};
    uint8_t count = 0;
    LoadSummary* summary = nullptr;   // the summary entry it was merged into; not owned
};

// Merges every planned load into the summary: into the entry of the same
// three keys, whose count grows by the load's (stopping at 65535), or into a
// new entry appended with the load's keys and count. Each load's count then
// becomes 0 and the load points at its entry.
void MergeIntoSummary(Chain<PlannedLoad>& loads, Chain<LoadSummary>& summary);
