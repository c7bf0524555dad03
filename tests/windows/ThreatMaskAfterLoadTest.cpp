// ThreatMaskAfterLoadTest.cpp: a unit's threat mask is not saved: a game
// saved and loaded again gives each unit its type's mask, so that routes
// planned after the load still keep out of the side's zones (the threat
// types dialog then shows the type's mask, and its choice lasts until the
// next load).
#include <gtest/gtest.h>

#include <cstdint>

#include "bridge/BridgeFills.h"
#include "bridge/UnitPaths.h"
#include "simulation/ScenarioFileWorld.h"
#include "support/PathThrough.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "world/AreaPolygonList.h"
#include "world/Nav2Game.h"

namespace {

using scenarioworld::ScenarioFileWorld;

constexpr uint16_t BLUE = 1;
constexpr uint16_t FRIGATE = 11;          // Blue's, at 74 N 1 E
constexpr uint32_t SHIP_THREAT_A = 0x10;
constexpr uint16_t SURFACE_SHIP = 0x1000;   // the symbol kind of a surface ship

class ThreatMaskAfterLoad : public ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        InstallUnitPathCalls();
    }
    void TearDown() override
    {
        UninstallUnitPathCalls();
        ScenarioFileWorld::TearDown();
    }
    // A one-point path to (lat, lon), degrees.
    static PositionNode* To(double lat, double lon) { return new PositionNode(samplemap::At(lat, lon)); }
    bool Clear(double lat, double lon)
    {
        PositionNode* path = To(lat, lon);
        const bool clear = Game2UI_calls::BuildNavPath(FRIGATE, path);
        DeletePositionNodes(&path);
        return clear;
    }
};

TEST_F(ThreatMaskAfterLoad, ARoutedUnitKeepsAvoidingAZoneAfterSaveAndLoad)
{
    // Blue's ship threat zone across the frigate's way south.
    PositionNode* square = PathThrough({samplemap::At(73.5, 0.6), samplemap::At(73.5, 1.4), samplemap::At(73.7, 1.4),
                                        samplemap::At(73.7, 0.6)});
    ASSERT_GT(gArena->GetSideManager().GetSide(BLUE)->GetThreatZones()->Add(SHIP_THREAT_A, square), 0);
    DeletePositionNodes(&square);
    // A mask chosen in the dialog lasts until the load.
    Unit* const placed = gArena->FindUnit(FRIGATE);
    placed->defaultThreats = 0;
    placed->SetStateFlags(SURFACE_SHIP);   // travels by sea
    EXPECT_TRUE(Clear(73.3, 1.0));

    ASSERT_FALSE(SavedBytes("zone.sav").empty());
    ASSERT_TRUE(LoadScenarioFile("zone.sav"));
    const Unit* const frigate = gArena->FindUnit(FRIGATE);
    ASSERT_NE(frigate, nullptr);
    EXPECT_EQ(frigate->defaultThreats, Nav2Game::GetDefaultThreats('S'));
    EXPECT_EQ(gArena->GetSideManager().GetSide(BLUE)->GetThreatZones()->GetType(1), SHIP_THREAT_A);
    // Loaded with mask 0 the straight leg through the zone was taken.
    EXPECT_FALSE(Clear(73.3, 1.0));
    EXPECT_TRUE(Clear(73.8, 1.0));   // short of the zone
    EXPECT_TRUE(reports.fatals.empty());
}

}  // namespace
