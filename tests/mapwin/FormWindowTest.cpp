// Tests of the formation window's opening: its type and title, the current
// object, the display options and the range rings.
#include <gtest/gtest.h>

#include "support/FormationWorld.h"

namespace {

using namespace formationworld;

class FormWindowOpening : public FormationWorld {};

TEST_F(FormWindowOpening, TheWorldHoldsTheGroup)
{
    EXPECT_EQ(group->GetStationSectors(3).size(), 2u);
    EXPECT_EQ(group->GetStationSectors(2).size(), 1u);
    EXPECT_EQ(group->GetStationSectors(4).size(), 1u);
}

}  // namespace
