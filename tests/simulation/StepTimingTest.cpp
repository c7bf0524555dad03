// StepTimingTest.cpp: the sorting of the headless loop's passes into shares.
#include <gtest/gtest.h>

#include <cstdint>

#include "simulation/StepTiming.h"

namespace {

TEST(StepTiming, EventCodesFallIntoTheirShares)
{
    const struct {
        uint8_t code;
        StepShare share;
    } rows[] = {
        {0x02, StepShare::CONTACTS}, {0x05, StepShare::CONTACTS}, {0x53, StepShare::CONTACTS},
        {0x55, StepShare::CONTACTS}, {0x44, StepShare::MISSIONS}, {0x47, StepShare::MISSIONS},
        {0x54, StepShare::MISSIONS}, {0x09, StepShare::WEAPONS},  {0x0a, StepShare::WEAPONS},
        {0x0c, StepShare::WEAPONS},  {0x0d, StepShare::WEAPONS},  {0x14, StepShare::WEAPONS},
        {0x48, StepShare::WEAPONS},  {0x4c, StepShare::WEAPONS},  {0x00, StepShare::OTHER_EVENTS},
        {0x4a, StepShare::OTHER_EVENTS}, {0xff, StepShare::OTHER_EVENTS},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ShareOfEventCode(row.code), row.share) << int{row.code};
}

TEST(StepTiming, EveryShareHasItsOwnName)
{
    for (size_t a = 0; a < STEP_SHARE_COUNT; ++a)
        for (size_t b = a + 1; b < STEP_SHARE_COUNT; ++b)
            EXPECT_STRNE(StepShareName(static_cast<StepShare>(a)), StepShareName(static_cast<StepShare>(b)));
}

}  // namespace
