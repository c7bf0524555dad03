// HeadlessMovementTest.cpp: the movement lines of a headless run's summary
// over two ships of the sample database on known routes (the miles they
// sailed, the units that moved, the path points they reached), with an
// aircraft launched from a third ship and a gun burst fired.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ScenarioFileWorld.h"
#include "core/NavMath.h"
#include "simulation/HeadlessRun.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/WeaponEvents.h"
#include "support/PathThrough.h"
#include "support/SummaryLines.h"
#include "units/PositionNode.h"

namespace {

// Ships 11 and 12 of Blue and 21 of Red (ScenarioFileWorld's), unpaced.
class HeadlessMovementTest : public scenarioworld::ScenarioFileWorld {
protected:
    static HeadlessOptions Unpaced(uint32_t seconds)
    {
        HeadlessOptions options;
        options.compression = 15;
        options.gameSeconds = seconds;
        options.unpaced = true;
        return options;
    }

    // Sends the ship along the points at the speed (knots).
    static void Sail(uint16_t id, const std::vector<LatLonPoint>& points, uint16_t knots)
    {
        Unit* const ship = gArena->FindUnit(id);
        ASSERT_NE(ship, nullptr);
        ship->SetPath(PathThrough(points));
        ASSERT_EQ(ship->SetSpeed(knots, 0), knots);
    }

    static LatLonPoint From(const LatLonPoint& start, double nm, double degrees)
    {
        return NavMath::Get_LatLonPoint_From_Vector(start, static_cast<int32_t>(nm * RANGE_PER_NM),
                                                    static_cast<int32_t>(degrees * ANGLE_PER_DEGREE));
    }
};

// Blue's ship 11 sails 3 nm north and 3 nm east at 12 knots (half an hour)
// and stops at the end of its route; Red's ship 21 sails 2 nm south at 8
// knots (15 minutes); ship 12 lies still. An hour's run counts both routes
// whole, and the units that moved (not the ship that lay still).
TEST_F(HeadlessMovementTest, TheSummaryTellsTheMilesSailedTheUnitsThatMovedAndThePointsReached)
{
    const LatLonPoint blueStart = gArena->FindUnit(11)->GetPosition();
    const LatLonPoint blueTurn = From(blueStart, 3, 0);
    Sail(11, {blueTurn, From(blueTurn, 3, 90)}, 12);
    Sail(21, {From(gArena->FindUnit(21)->GetPosition(), 2, 180)}, 8);
    const LatLonPoint stillAt = gArena->FindUnit(12)->GetPosition();

    const HeadlessReport report = RunHeadless(Unpaced(3600), "two ships");
    ASSERT_EQ(report.endTime, 3600u);
    EXPECT_EQ(gArena->FindUnit(11)->GetPath(), nullptr);
    EXPECT_EQ(gArena->FindUnit(21)->GetPath(), nullptr);
    EXPECT_EQ(gArena->FindUnit(12)->GetPosition(), stillAt);

    ASSERT_EQ(report.sides.size(), 2u);
    const HeadlessSideTally& blue = report.sides[0];
    EXPECT_EQ(blue.unitsMoved, 1u);
    EXPECT_NEAR(blue.nmSailed, 6.0, 0.05);
    EXPECT_EQ(blue.nmFlown, 0.0);
    EXPECT_EQ(blue.pathPointsReached, 2u);
    const HeadlessSideTally& red = report.sides[1];
    EXPECT_EQ(red.unitsMoved, 1u);
    EXPECT_NEAR(red.nmSailed, 2.0, 0.05);
    EXPECT_EQ(red.pathPointsReached, 1u);
    for (const HeadlessSideTally& side : report.sides) {
        EXPECT_EQ(side.aircraftLaunched, 0u);
        EXPECT_EQ(side.gunBursts, 0u);
    }

    const std::vector<std::string> lines = SummaryLines(report);
    ASSERT_EQ(lines.size(), 14u);   // each side's victory line last
    EXPECT_EQ(lines[8].rfind("side 1 Blue: units 2 -> 2, ", 0), 0u) << lines[8];
    EXPECT_EQ(lines[9], "side 1 Blue moved: units 1, nm 6.0 (sailed 6.0, flown 0.0), path points 2, "
                        "aircraft launched 0, sonobuoys laid 0, weapons fired 0 (0 gun bursts)");
    EXPECT_EQ(lines[11].rfind("side 2 Red: units 1 -> 1, ", 0), 0u) << lines[11];
    EXPECT_EQ(lines[12], "side 2 Red moved: units 1, nm 2.0 (sailed 2.0, flown 0.0), path points 1, "
                         "aircraft launched 0, sonobuoys laid 0, weapons fired 0 (0 gun bursts)");
}

// The route's end is not reached within the run: the miles so far, no
// point. A second run goes on from there and counts the rest.
TEST_F(HeadlessMovementTest, APointNotYetReachedIsNotCounted)
{
    const LatLonPoint start = gArena->FindUnit(11)->GetPosition();
    Sail(11, {From(start, 4, 0)}, 12);   // 20 minutes

    const HeadlessReport first = RunHeadless(Unpaced(600), "two ships");
    EXPECT_NEAR(first.sides[0].nmSailed, 2.0, 0.05);
    EXPECT_EQ(first.sides[0].pathPointsReached, 0u);
    EXPECT_EQ(first.sides[0].unitsMoved, 1u);
    EXPECT_EQ(first.sides[1].unitsMoved, 0u);
    EXPECT_EQ(first.sides[1].nmSailed, 0.0);

    const HeadlessReport second = RunHeadless(Unpaced(1200), "two ships");
    EXPECT_NEAR(second.sides[0].nmSailed, 2.0, 0.05);
    EXPECT_EQ(second.sides[0].pathPointsReached, 1u);
}

// An aircraft that comes into play from its ship is a launch of its side
// and flies (miles flown, one more unit moved); a gun burst is a weapon
// fired, also when its target has gone by the time the rounds arrive.
TEST_F(HeadlessMovementTest, AircraftLaunchedAndGunBurstsAreCounted)
{
    const AnnexTable<PlaneAnnex>* const planes = Annex::Tables().Planes();
    ASSERT_TRUE(planes != nullptr && planes->First() != nullptr);
    const LatLonPoint deck = gArena->FindUnit(12)->GetPosition();
    auto* launch = new NewUnitEvent("Vesk", NewUnitEvent::PLANE_LETTER, 1, planes->First()->GetKey(), 1,
                                    PathThrough({deck, From(deck, 20, 45)}), 12, 0, 0, 0);
    gArena->Queue().Add(launch);
    auto* burst = new GunFireEvent(1, 21, gArena->FindUnit(12), 4);
    burst->targetID = 999;   // gone
    gArena->Queue().Add(burst);

    const HeadlessReport report = RunHeadless(Unpaced(300), "two ships");
    ASSERT_EQ(report.sides.size(), 2u);
    const HeadlessSideTally& blue = report.sides[0];
    EXPECT_EQ(blue.aircraftLaunched, 1u);
    EXPECT_EQ(blue.gunBursts, 1u);
    EXPECT_EQ(blue.unitsNow, 3u);
    EXPECT_EQ(blue.unitsMoved, 1u);   // the aircraft
    EXPECT_GT(blue.nmFlown, 1.0);
    EXPECT_EQ(blue.nmSailed, 0.0);
    EXPECT_EQ(report.sides[1].aircraftLaunched, 0u);
    EXPECT_EQ(report.sides[1].gunBursts, 0u);
    const std::vector<std::string> lines = SummaryLines(report);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_NE(lines[9].find(", aircraft launched 1, sonobuoys laid 0, weapons fired 1 (1 gun bursts)"), std::string::npos)
        << lines[9];
}

}  // namespace
