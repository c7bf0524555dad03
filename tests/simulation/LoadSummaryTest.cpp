// LoadSummaryTest.cpp: planned loads merged into their summary: one entry
// per key, counts added, every load cleared and pointing at its entry.
#include <gtest/gtest.h>

#include <vector>

#include "simulation/LoadSummary.h"

namespace {

struct Expected {
    uint16_t keys[3];
    uint16_t count;
};

void ExpectSummary(const Chain<LoadSummary>& summary, const std::vector<Expected>& expected)
{
    size_t i = 0;
    for (const LoadSummary* entry = summary.First(); entry != nullptr; entry = entry->GetNext(), ++i) {
        ASSERT_LT(i, expected.size());
        SCOPED_TRACE(i);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(entry->keys[k], expected[i].keys[k]);
        EXPECT_EQ(entry->count, expected[i].count);
    }
    EXPECT_EQ(i, expected.size());
}

}  // namespace

TEST(LoadSummary, EachKeyGetsOneEntryWithTheCountsAdded)
{
    Chain<LoadSummary> summary;
    const uint16_t held[3] = {9, 9, 9};
    summary.Append(new LoadSummary(held, 65530));

    Chain<PlannedLoad> loads;
    loads.Append(new PlannedLoad(1, 2, 3, 4));
    loads.Append(new PlannedLoad(1, 2, 4, 1));   // differs in the last key only
    // A second load of a key adds up: it used to leave the entry as the
    // first load made it.
    loads.Append(new PlannedLoad(1, 2, 3, 250));
    loads.Append(new PlannedLoad(9, 9, 9, 200));   // stops at 65535
    MergeIntoSummary(loads, summary);

    ExpectSummary(summary, {{{9, 9, 9}, 65535}, {{1, 2, 3}, 254}, {{1, 2, 4}, 1}});
    const LoadSummary* const pointsAt[] = {summary.First()->GetNext(), summary.Last(), summary.First()->GetNext(),
                                           summary.First()};
    int i = 0;
    for (const PlannedLoad* load = loads.First(); load != nullptr; load = load->GetNext(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(load->count, 0);
        EXPECT_EQ(load->summary, pointsAt[i]);
    }
}
