// Game2UITest.cpp: a zone change of a side, and the side's mission
// update that follows every change.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/ReportCapture.h"
#include "support/ZoneLists.h"
#include "units/Game2UI.h"
#include "units/PositionNode.h"
#include "units/UnitsCalls.h"
#include "world/AreaPolygonList.h"

namespace {

std::vector<uint16_t>& Updated()
{
    static std::vector<uint16_t> sides;
    return sides;
}

// Side 1 the player's, with a zone list; the side's mission update noted.
class ThreatPolyChange : public testing::Test {
protected:
    ThreatPolyChange()
    {
        zonelists::Set(1, &zones);
        Game2UI2::SetCurrentSideID(1);
        Updated().clear();
        UnitsCalls calls = UnitsCallsSeam().Get();
        calls.updateAllMissions = [](uint16_t side) { Updated().push_back(side); };
        previous.emplace(UnitsCallsSeam(), calls);
        for (const LatLonPoint& p : {LatLonPoint{100, 100}, LatLonPoint{100, 200}, LatLonPoint{200, 200}}) {
            auto* node = new PositionNode(p);
            if (outline != nullptr)
                outline->LastOfChain()->InsertChainAfter(node);
            else
                outline = node;
        }
    }
    ~ThreatPolyChange() override
    {
        DeletePositionNodes(&outline);
        previous.reset();
        zonelists::Clear();
    }

    AreaPolygonList zones;
    PositionNode* outline = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previous;
    ReportCapture reports;
};

TEST_F(ThreatPolyChange, EveryChangeHasTheSidesMissionsPlanAgain)
{
    EXPECT_EQ(Game2UI::SetThreatPoly(0, outline, 0x10, 1), 1);          // made
    EXPECT_EQ(Game2UI::SetThreatPoly(1, nullptr, 0x20, 0), 1);          // retyped, the player's side as 0
    EXPECT_EQ(Game2UI::SetThreatPoly(1, outline, 0x40, 1), 1);          // reshaped
    EXPECT_EQ(zones.GetType(1), 0x40u);
    EXPECT_EQ(Updated(), (std::vector<uint16_t>{1, 0, 1}));

    Updated().clear();
    EXPECT_EQ(Game2UI::SetThreatPoly(0, outline, 0, 1), 0);             // refused: nothing changed
    EXPECT_EQ(reports.posts, (std::vector<std::string>{"Game2UI::SetThreatPoly : id == 0, aType == 0.  Not legal"}));
    EXPECT_EQ(Game2UI::SetThreatPoly(0, outline, 0x10, 2), 0);          // a side without a list
    EXPECT_TRUE(Updated().empty());
}

}  // namespace
