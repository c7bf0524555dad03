// gam2animTest.cpp: the simulation's calls into the environment: the weather
// alarm's request, a disturbance coming due, and the weather and light at a
// position, with and without gEnvironment.
#include <gtest/gtest.h>

#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "support/ReportCapture.h"
#include "world/Environment.h"
#include "world/Map.h"
#include "world/gam2anim.h"

namespace {

// Checks that the gam2anim calls go through the global gEnvironment and that a null pointer gives
// quiet defaults. A test opts in by pointing gEnvironment at the fixture's own Environment; until
// then it stays null. Light also depends on the arena's date, so the last test installs an
// ArenaState before asking for it.
constexpr int32_t DEGREE = ANGLE_PER_DEGREE;

class Gam2Anim : public testing::Test {
protected:
    // The environment dies with the fixture, so a pointer left set would dangle in the next test.
    void TearDown() override { gEnvironment = nullptr; }
    Environment environment;
};

TEST_F(Gam2Anim, WithoutAnEnvironmentNothingHappens)
{
    ReportCapture reports;
    gam2anim::RequestWeatherUpdate();
    gam2anim::ForwardToEnvironment(1, 2, 3);
    WeatherReport report;
    // Non-default values go in so that the comparison proves the report is reset, not merely left
    // alone.
    report.beaufort = 5;
    report.windSpeed = 77;
    gam2anim::GetWeatherAt(report, LatLonPoint(10 * DEGREE, 20 * DEGREE));
    EXPECT_EQ(report, WeatherReport());
    EXPECT_EQ(gam2anim::GetLightAt(LatLonPoint()), Environment::LIGHT_DAY);
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(Gam2Anim, RequestAndDisturbanceReachTheEnvironment)
{
    gEnvironment = &environment;
    gam2anim::RequestWeatherUpdate();
    EXPECT_TRUE(environment.IsUpdateRequested());

    gam2anim::ForwardToEnvironment(1, 1, 2);          // no grid: nothing
    Weather* grid = environment.SetUpWeather(LatLonRect(10 * DEGREE, 0, 9 * DEGREE, DEGREE), 0);
    grid->SetBaseTemperature(40);
    gam2anim::ForwardToEnvironment(1, 1, -3);
    EXPECT_EQ(grid->GetCell(1, 1)->GetTrend(), -3);
    // The disturbance sets the cell's trend; the temperature still reads the base of 40 straight
    // afterwards.
    EXPECT_EQ(grid->GetCell(1, 1)->GetTemperature(), 40);
    gam2anim::ForwardToEnvironment(9, 9, -3);          // outside: ignored
}

TEST_F(Gam2Anim, WeatherAndLightComeFromTheEnvironment)
{
    gEnvironment = &environment;
    ReportCapture reports;
    WeatherReport report;
    report.weatherCode = 4;
    gam2anim::GetWeatherAt(report, LatLonPoint(10 * DEGREE, 20 * DEGREE));
    EXPECT_EQ(report, WeatherReport());                // no map: off the map
    EXPECT_EQ(reports.errors.size(), 1u);

    ArenaState arena;
    ArenaState* previous = gam2arena::SetArenaState(&arena);
    ASSERT_TRUE(arena.SetStartDate(1991, 1, 5, 0, 0));
    // Position and date stay the same and only the hour moves from 0 to 12, so the change from
    // night to day comes from the arena's clock.
    EXPECT_EQ(gam2anim::GetLightAt(LatLonPoint(45 * DEGREE, 0)), Environment::LIGHT_NIGHT);
    ASSERT_TRUE(arena.SetStartDate(1991, 1, 5, 12, 0));
    EXPECT_EQ(gam2anim::GetLightAt(LatLonPoint(45 * DEGREE, 0)), Environment::LIGHT_DAY);
    gam2arena::SetArenaState(previous);
}

} // namespace
