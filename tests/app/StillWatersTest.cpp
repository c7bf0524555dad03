// StillWatersTest.cpp: the built scenario `still` gives what its orders
// promise: each side, its radars on as its orders have them, holds contacts
// on both of the other side's ships within its first game minutes, and no
// shot is fired.
#include <gtest/gtest.h>

#include "simulation/HeadlessRun.h"
#include "DataSetWorld.h"

namespace {

class StillWaters : public DataSetWorld {};

// The orders tell Varn to watch the Osterholm squadron to the east, and
// Osterholm to watch Varn's ships to the west. The squadrons used to lie
// 130 miles apart with every radar silent, and no contact ever came.
TEST_F(StillWaters, EachSideHoldsContactsOnTheOthersShipsWithinTenMinutes)
{
    ASSERT_TRUE(Open(Copy("still")));
    HeadlessOptions options;
    options.unpaced = true;
    options.compression = 30;
    options.gameSeconds = 600;
    const HeadlessReport report = RunHeadless(options, "still.scn");
    ASSERT_EQ(report.sides.size(), 2u);
    for (const HeadlessSideTally& side : report.sides) {
        SCOPED_TRACE(side.name);
        EXPECT_EQ(side.contactsHeld, 2u);
        EXPECT_EQ(side.weaponsLaunched, 0u);
        EXPECT_EQ(side.gunBursts, 0u);
    }
}

}  // namespace
