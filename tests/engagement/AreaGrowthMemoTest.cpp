// AreaGrowthMemoTest.cpp: growths taken over from the memo leave every area
// exactly as growing it would, and only the growth of the same state by the
// same distance is taken over.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/NavMath.h"
#include "core/Units.h"
#include "engagement/AreaGrowthMemo.h"
#include "world/MapTestSupport.h"
#include "world/UncertainPoly.h"

using maptest::At;
using maptest::Deg;

namespace {

class AreaGrowthMemoOnMap : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(seaMap.Install()); }

    maptest::InstalledSeaMap seaMap;
};

std::string Saved(const Uncertain_Poly& area)
{
    std::ostringstream out(std::ios::binary);
    EXPECT_TRUE(area.Save(out));
    return out.str();
}

// One growth of the sweep: the unit, which of the starting areas, how far.
struct Step {
    uint16_t unit;
    int area;
    int32_t distance;
    bool reused;   // taken over from the memo
};

}  // namespace

TEST_F(AreaGrowthMemoOnMap, EverySweepLeavesTheAreasAsPlainGrowthDoes)
{
    // Three starting states: two alike (copies of one contact in two
    // records), one apart; plus one off the map, frozen by its first growth.
    const auto start = [](int which) -> std::unique_ptr<Uncertain_Poly> {
        switch (which) {
        case 0:
        case 1: return std::make_unique<Uncertain_Poly>(At(11, 21), 3 * RANGE_PER_NM);
        case 2: {
            const LatLonPoint origin = At(10.2, 20.2);
            return std::make_unique<Uncertain_Poly>(origin, NavMath::Offset_Flat(origin, 40 * RANGE_PER_NM, Deg(45)),
                                                    Deg(20), 4 * RANGE_PER_NM, 0, 100 * RANGE_PER_NM);
        }
        default: return std::make_unique<Uncertain_Poly>(At(30, 30), 3 * RANGE_PER_NM);
        }
    };
    const int32_t D = RANGE_PER_NM;
    const Step steps[] = {
        {7, 0, D, false},       // first growth of the unit: worked
        {7, 1, D, true},        // the same state in another record: taken over
        {7, 1, D, false},       // the taken-over area grown again: a new state
        {7, 0, 2 * D, false},   // the first area, but another distance
        {7, 0, D, false},       // its state is no longer the one kept
        {8, 1, D, false},       // another unit keeps its own growths
        {7, 2, D, false},       // another shape under the same unit
        {7, 2, D, false},
        {9, 3, D, false},       // off the map: frozen by the growth
        {9, 3, D, false},       // frozen now, which is another state
        {9, 3, D, true},        // frozen stays frozen: taken over as it is
        {0, 0, 0, false},       // distance 0 on unit 0
        {0, 1, 0, false},       // area 1 grew apart from area 0 since
    };
    AreaGrowthMemo memo;
    std::vector<std::unique_ptr<Uncertain_Poly>> remembered;   // grown through the memo
    std::vector<std::unique_ptr<Uncertain_Poly>> plain;        // grown the plain way
    for (int which = 0; which < 4; ++which) {
        remembered.push_back(start(which));
        plain.push_back(start(which));
    }
    uint64_t reused = 0;
    int row = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << row++);
        memo.Grow(s.unit, *remembered[s.area], s.distance);
        plain[s.area]->Grow(s.distance);
        EXPECT_TRUE(remembered[s.area]->SameStateAs(*plain[s.area]));
        EXPECT_EQ(Saved(*remembered[s.area]), Saved(*plain[s.area]));
        EXPECT_EQ(remembered[s.area]->Get_Center(), plain[s.area]->Get_Center());
        EXPECT_EQ(remembered[s.area]->IsOutOfRange(), plain[s.area]->IsOutOfRange());
        reused += s.reused ? 1 : 0;
        EXPECT_EQ(memo.Reused(), reused);
    }
    EXPECT_TRUE(plain[3]->IsOutOfRange());
    EXPECT_EQ(memo.Reused() + memo.Worked(), std::size(steps));

    // A cleared memo keeps nothing: the same state is worked again.
    auto again = start(2);
    auto twin = start(2);
    memo.Grow(7, *again, D);
    memo.Clear();
    const uint64_t worked = memo.Worked();
    memo.Grow(7, *twin, D);
    EXPECT_EQ(memo.Worked(), worked + 1);
    EXPECT_TRUE(twin->SameStateAs(*again));
}
