// ThreatZonesTest.cpp: a side's own zone list by side id, the type text of a
// zone mask, a zone's type and outline for the windows, and a zone change
// that has the side's missions plan again, through the unit model's call
// and the bridge's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapWorld.h"
#include "bridge/BridgeFills.h"
#include "bridge/ThreatZones.h"
#include "bridge/UnitPaths.h"
#include "core/Event.h"
#include "missions/MissionRecord.h"
#include "support/PathCheck.h"
#include "support/PathThrough.h"
#include "units/UnitsCalls.h"
#include "units/Game2UI.h"
#include "units/PositionNode.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"
#include "world/MapTestSupport.h"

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

// The windows' zone change goes to the side's list straight through the
// bridge, which has the side's missions plan again itself (the unit model's
// member for it taken away): each change has them hand their units' paths
// over again, so the ship of the player's standing mission posts its
// mission-unit notice each time; a refused change does not.
TEST_F(ThreatZones, TheBridgesOwnZoneChangeHasTheSidesMissionsPlanAgain)
{
    PathCheck check(true);
    using maptest::At;
    KindUnit& ship = AddShip(5, PLAYER, 0, 0, true);
    ship.SetPosition(At(10.5, 20.5));
    ship.SetPath(PathThrough({At(10.8, 20.6), At(11.0, 20.7)}));
    ASSERT_TRUE(player->ProcessUnitMission(5, STANDING_MISSION_ID));
    const auto update = UnitsCallsSeam().SetMember(&UnitsCalls::updateAllMissions, nullptr);
    gam2arena::RemoveUnitEvents(5, EventCode::MISSION_UNIT);
    PositionNode* outline = Outline();
    const struct {
        const char* name;
        uint16_t zone;
        PositionNode* chain;
        uint32_t type;
        uint16_t side;
        int16_t answer;
        uint32_t zone3Type;
        int notices;   // the ship's, so far
    } rows[] = {
        {"made on the player's side as 0", 0, outline, 0x100, 0, 3, 0x100, 1},
        {"retyped by the side's id", 3, nullptr, 0x200, PLAYER, 3, 0x200, 2},
        {"reshaped", 3, outline, 0x400, 0, 3, 0x400, 3},
        {"refused: id 0, type 0", 0, outline, 0, PLAYER, 0, 0x400, 3},
        {"another side's list", 1, nullptr, 0x10, ENEMY, 1, 0x400, 3},
        {"no such side", 0, outline, 0x10, 9, 0, 0x400, 3},
        {"deleted", 3, nullptr, 0, 0, 0, 0, 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Game2UI_calls::SetThreatPoly(r.zone, r.chain, r.type, r.side), r.answer);
        EXPECT_EQ(player->GetThreatZones()->GetType(3), r.zone3Type);
        EXPECT_EQ(PathCheck::Queued(5, EventCode::MISSION_UNIT), r.notices);
    }
    EXPECT_EQ(enemy->GetThreatZones()->GetType(1), 0x10u);
    EXPECT_EQ(reports.posts, (std::vector<std::string>{"Game2UI::SetThreatPoly : id == 0, aType == 0.  Not legal"}));
    // The caller's chain is its own still.
    EXPECT_EQ(Points(outline), Square());
    DeletePositionNodes(&outline);
    UnitsCallsSeam().SetMember(&UnitsCalls::updateAllMissions, update);
}

}  // namespace
