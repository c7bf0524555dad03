// MapModeTest.cpp: the modes that hold back the step refresh, walked over
// every value the mode word can take near the named ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "bridge/MapMode.h"

namespace {

// The refresh waits in the drag modes and in 17 and 22 (see IsDragMode);
// every other word, named or not, lets it run.
TEST(MapMode, TheStepRefreshWaitsInTheDragModesOnly)
{
    const std::set<uint16_t> held = {1, 7, 9, 10, 12, 13, 14, 16, 17, 18, 22, 23};
    for (uint16_t mode = 0; mode <= 40; ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(IsDragMode(mode), held.count(mode) == 1);
    }
    EXPECT_FALSE(IsDragMode(0xFFFF));
}

}  // namespace
