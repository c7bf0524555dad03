// ThreatZonesTest.cpp: a side's own zone list by side id, the type text of a
// zone mask, a zone's type and outline for the windows, and a zone change
// that has the side's missions plan again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapWorld.h"
#include "bridge/BridgeFills.h"
#include "bridge/ThreatZones.h"
#include "units/Game2UI.h"
#include "units/PositionNode.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"

namespace {

using namespace mapworld;

const std::string INDENT(22, ' ');

TEST(ThreatZoneTypes, TheTextNamesEachGroupTheMaskMeetsInTableOrder)
{
    const struct {
        uint32_t mask;
        std::string text;
    } rows[] = {
        {0x110, "Threat Zone Type(s):  Surface Threat\n" + INDENT + "Surface Sensor\n" + INDENT},
        {0x20000000, "Threat Zone Type(s):  General Exclusion\n" + INDENT},
        {0x80000000, "Threat Zone Type(s):  Neutral Zone\n" + INDENT},
        {0x0F000000, "Threat Zone Type(s):  Air Sensor\n"},
        {0x01100001, "Threat Zone Type(s):  General Exclusion\n" + INDENT + "Air Threat\n" + INDENT + "Air Sensor\n"},
        {0, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Game2UI2::ThreatZoneTypeText(r.mask), r.text) << std::hex << r.mask;
}

TEST(ThreatZoneTypes, AMaskOfZeroPostsNothing)
{
    ReportCapture reports;
    Game2UI2::ShowThreatZoneTypes(0);
    EXPECT_TRUE(reports.posts.empty());
    Game2UI2::ShowThreatZoneTypes(0x10);
    EXPECT_EQ(reports.posts, (std::vector<std::string>{"Threat Zone Type(s):  Surface Threat\n" + INDENT}));
}

// Blue (1) the player's side with zone 1 (surface threat) and zone 2 (air
// sensor); Red (2) with zone 1 (neutral); the bridge's calls installed.
class ThreatZones : public MapWorld {
protected:
    ThreatZones()
    {
        InstallUnitPathCalls();
        EXPECT_EQ(AddZone(*player, 0x10), 1);
        EXPECT_EQ(AddZone(*player, 0x0F000000), 2);
        EXPECT_EQ(AddZone(*enemy, 0x80000000), 1);
    }
    ~ThreatZones() override { UninstallUnitPathCalls(); }

    static std::vector<LatLonPoint> Square()
    {
        return {{100, 100}, {100, 200}, {200, 200}, {200, 100}};
    }
    static PositionNode* Outline()
    {
        PositionNode* first = nullptr;
        for (const LatLonPoint& p : Square()) {
            auto* node = new PositionNode(p);
            if (first != nullptr)
                first->LastOfChain()->InsertChainAfter(node);
            else
                first = node;
        }
        return first;
    }
    static int16_t AddZone(Side& side, uint32_t type)
    {
        PositionNode* outline = Outline();
        const int16_t id = side.GetThreatZones()->Add(type, outline);
        DeletePositionNodes(&outline);
        return id;
    }
    static std::vector<LatLonPoint> Points(const PositionNode* node)
    {
        std::vector<LatLonPoint> out;
        for (; node != nullptr; node = node->GetNext())
            out.push_back(node->GetPosition());
        return out;
    }
};

TEST_F(ThreatZones, EachSideAnswersItsOwnListAndZeroThePlayers)
{
    EXPECT_EQ(Game2UI2::GetThreatZoneList(PLAYER), player->GetThreatZones());
    EXPECT_EQ(Game2UI2::GetThreatZoneList(ENEMY), enemy->GetThreatZones());
    EXPECT_EQ(Game2UI2::GetThreatZoneList(0), player->GetThreatZones());
    EXPECT_EQ(Game2UI2::GetThreatZoneList(9), nullptr);
    arena.reset();
    EXPECT_EQ(Game2UI2::GetThreatZoneList(PLAYER), nullptr);
}

TEST_F(ThreatZones, AZonesTypeBySideAndZoneID)
{
    const struct {
        uint16_t zone, side;
        uint32_t type;
    } rows[] = {
        {1, PLAYER, 0x10}, {2, 0, 0x0F000000}, {1, ENEMY, 0x80000000},
        {3, PLAYER, 0}, {2, ENEMY, 0}, {1, 9, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Game2UI2::GetThreatPolyType(r.zone, r.side), r.type) << r.zone << " of " << r.side;
}

// The outline comes as a new chain in point order; its types are named only
// when the player's side is asked for by its own id.
TEST_F(ThreatZones, AZonesOutlineAndItsTypesForThePlayerSide)
{
    const struct {
        const char* name;
        uint16_t zone, side;
        bool found;
        std::vector<std::string> posts;
    } rows[] = {
        {"player's side by its id", 2, PLAYER, true, {"Threat Zone Type(s):  Air Sensor\n"}},
        {"player's side as 0", 2, 0, true, {}},
        {"another side", 1, ENEMY, true, {}},
        {"no such zone", 5, ENEMY, false, {}},
        {"no such side", 1, 9, false, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        reports.posts.clear();
        PositionNode* outline = Game2UI2::GetThreatPolyPoints(r.zone, r.side);
        EXPECT_EQ(outline != nullptr, r.found);
        if (outline != nullptr) {
            const std::vector<LatLonPoint> points = Points(outline);
            ASSERT_GE(points.size(), 4u);
            EXPECT_EQ(std::vector<LatLonPoint>(points.begin(), points.begin() + 4), Square());
        }
        DeletePositionNodes(&outline);
        EXPECT_EQ(reports.posts, r.posts);
    }
}

TEST_F(ThreatZones, IdZeroWithTypeZeroIsRefusedWithItsLine)
{
    PositionNode* outline = Outline();
    EXPECT_EQ(Game2UI::SetThreatPoly(0, outline, 0, PLAYER), 0);
    EXPECT_EQ(reports.posts, (std::vector<std::string>{"Game2UI::SetThreatPoly : id == 0, aType == 0.  Not legal"}));
    EXPECT_EQ(Game2UI::SetThreatPoly(0, outline, 0x100, 0), 3);   // the player's side
    EXPECT_EQ(player->GetThreatZones()->GetType(3), 0x100u);
    DeletePositionNodes(&outline);
}

}  // namespace
