// HeadlessRunTest.cpp: the "--" options, the run without a screen over a
// world built here, its summary lines and the fatal report of such a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ArenaWorld.h"
#include "engagement/SideContacts.h"
#include "missions/Side.h"
#include "simulation/AircraftEvents.h"
#include "simulation/CompressionEvents.h"
#include "simulation/HeadlessRun.h"
#include "simulation/RemovalEvents.h"
#include "simulation/TimeCompression.h"
#include "support/ExitCapture.h"
#include "world/Environment.h"
#include "world/Navigator.h"

namespace {

using arenaworld::ArenaWorld;

// Runs the parser over the arguments after the program name.
bool Parse(std::vector<std::string> arguments, HeadlessOptions& options, std::string& bad)
{
    arguments.insert(arguments.begin(), "Tessarn3");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    return ParseHeadlessOptions(static_cast<int>(argv.size()), argv.data(), options, bad);
}

TEST(HeadlessOptionsTest, DefaultsAndSwitchesOfTheProgramAreLeftAlone)
{
    HeadlessOptions options;
    std::string bad;
    ASSERT_TRUE(Parse({"-T", "demo.scn", "-v105"}, options, bad));
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.help);
    EXPECT_EQ(options.compression, 1800);
    EXPECT_EQ(options.gameSeconds, 3600u);
    EXPECT_FALSE(options.unpaced);
    EXPECT_FALSE(options.seedGiven);
    EXPECT_EQ(options.savePath, "");
}

TEST(HeadlessOptionsTest, EveryOptionIsRead)
{
    HeadlessOptions options;
    std::string bad;
    ASSERT_TRUE(Parse({"--headless", "demo.scn", "--compression=300", "--game-time=7200", "--unpaced",
                       "--seed=4294967295", "--save=out/end.sav", "--help"},
                      options, bad));
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.help);
    EXPECT_EQ(options.compression, 300);
    EXPECT_EQ(options.gameSeconds, 7200u);
    EXPECT_TRUE(options.unpaced);
    EXPECT_TRUE(options.seedGiven);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.savePath, "out/end.sav");
}

TEST(HeadlessOptionsTest, EveryLadderValueIsTaken)
{
    for (const uint16_t value : COMPRESSION_LADDER) {
        HeadlessOptions options;
        std::string bad;
        EXPECT_TRUE(Parse({"--compression=" + std::to_string(value)}, options, bad)) << value;
        EXPECT_EQ(options.compression, value);
    }
}

TEST(HeadlessOptionsTest, BadValuesAndUnknownOptionsAreNamed)
{
    const char* const rows[] = {
        "--compression=7",      // off the ladder
        "--compression=",       // empty
        "--compression=-15",    // signed
        "--compression=1800x",  // trailing text
        "--compression=65536",  // beyond 16 bits
        "--game-time=0",        // nothing to run
        "--game-time=2147483648",
        "--game-time=1e3",
        "--seed=4294967296",    // beyond 32 bits
        "--seed=",
        "--save=",
        "--headless=1",
        "--unknown",
        "--",
        "--compression",        // no value
    };
    for (const char* row : rows) {
        HeadlessOptions options;
        std::string bad;
        EXPECT_FALSE(Parse({"--headless", row}, options, bad)) << row;
        EXPECT_EQ(bad, row);
    }
}

// The Arena of ArenaWorld with a Navigator and an Environment, two sides and
// their units; the compression and the time lock put back afterwards.
class HeadlessRunTest : public ArenaWorld {
protected:
    void SetUp() override
    {
        ArenaWorld::SetUp();
        gNavigator = &navigator;
        gEnvironment = &environment;
        arena->GetSideManager().AddSide(new Side("Blue", 1));
        arena->GetSideManager().AddSide(new Side("Red", 2));
        Place(AddUnit(1, 'S'), 1);
        Place(AddUnit(2, 'F'), 1);
        Place(AddUnit(3, 'S'), 2);
        Place(AddUnit(4, 'P'), 2);
        Place(AddUnit(5, 'W'), 2);
    }

    void TearDown() override
    {
        gNavigator = nullptr;
        gEnvironment = nullptr;
        SetUserTimeCompression(15);
        Game2UI2::SetTimeCompressionLock(true);
        ArenaWorld::TearDown();
    }

    static void Place(Unit& unit, uint16_t side) { unit.SetSideID(side); }

    void Post(Event* event) { arena->Queue().Add(event); }

    static HeadlessOptions Unpaced(uint16_t compression, uint32_t seconds)
    {
        HeadlessOptions options;
        options.compression = compression;
        options.gameSeconds = seconds;
        options.unpaced = true;
        return options;
    }

    static std::vector<std::string> Lines(const HeadlessReport& report)
    {
        std::FILE* file = std::tmpfile();
        PrintHeadlessReport(report, file);
        std::rewind(file);
        std::vector<std::string> lines;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
            std::string line = buffer;
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            lines.push_back(line);
        }
        std::fclose(file);
        return lines;
    }

    Navigator navigator;
    Environment environment;
};

TEST_F(HeadlessRunTest, StopsAtTheFirstClockAdvanceThatReachesTheGameTime)
{
    struct Row {
        uint16_t compression;
        uint32_t seconds;
        uint32_t end;
    };
    // Steps of 15 game seconds at most: 100 s at 15 ends at 105, not before.
    const Row rows[] = {{15, 100, 105}, {15, 15, 15}, {1, 3, 3}, {1800, 3600, 3600}, {5, 12, 15}};
    for (const Row& row : rows) {
        const uint32_t start = arena->GetGameTime().Get();
        const HeadlessReport report = RunHeadless(Unpaced(row.compression, row.seconds), "test.scn");
        EXPECT_EQ(report.startTime, start);
        EXPECT_EQ(report.endTime, start + row.end) << row.compression << " " << row.seconds;
        EXPECT_EQ(arena->GetPhase(), Arena::PHASE_MOVE);   // the clock phase was the last
        EXPECT_EQ(arena->GetTimeCompression(), row.compression);
        EXPECT_FALSE(IsTimeLocked());
    }
}

TEST_F(HeadlessRunTest, CountsEventsUnitsLossesAndContacts)
{
    // Blue's picture holds contacts on the Red ship and on the plane.
    auto* picture = new SideContacts(7);
    arena->GetEntryList().Insert(picture);
    picture->AddUnit(1);
    arena->FindUnit(1)->sideEntryID = 7;
    for (const uint16_t id : {3, 4}) {
        auto* contact = new Contact();
        contact->SetKey(id);
        picture->contacts.Insert(contact);
    }
    // The Red ship is destroyed, the weapon spent; the plane lands.
    Post(new DeleteUnitEvent(3));
    Post(new DeleteUnitEvent(5));
    auto* landing = new LandEvent(4, 99, GameTime(0));
    Post(landing);
    Post(new DeleteUnitEvent(4));

    const HeadlessReport report = RunHeadless(Unpaced(15, 30), "test.scn");
    EXPECT_EQ(report.eventsByType[EventCode::DELETE_UNIT], 3u);
    EXPECT_EQ(report.eventsByType[EventCode::LAND], 1u);
    EXPECT_EQ(report.eventsByType[EventCode::SET_TIME_COMPRESSION], 1u);
    EXPECT_GE(report.eventsHandled, 5u);
    EXPECT_EQ(arena->FindUnit(3), nullptr);

    ASSERT_EQ(report.sides.size(), 2u);
    const HeadlessSideTally& blue = report.sides[0];
    EXPECT_EQ(blue.name, "Blue");
    EXPECT_EQ(blue.unitsAtStart, 2u);
    EXPECT_EQ(blue.unitsNow, 2u);
    EXPECT_EQ(blue.unitsLost, 0u);
    const HeadlessSideTally& red = report.sides[1];
    EXPECT_EQ(red.name, "Red");
    EXPECT_EQ(red.unitsAtStart, 2u);
    EXPECT_EQ(red.weaponsAtStart, 1u);
    EXPECT_EQ(red.unitsNow, 0u);
    EXPECT_EQ(red.weaponsNow, 0u);
    EXPECT_EQ(red.unitsLost, 1u);   // the ship; not the plane that landed, not the weapon
    EXPECT_EQ(red.contactsHeld, 0u);

    const std::vector<std::string> lines = Lines(report);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "scenario: test.scn");
    EXPECT_EQ(lines[1], "game time: 0 -> 30");
    EXPECT_EQ(lines[2], "compression: 15 unpaced");
    EXPECT_EQ(lines[3].rfind("wall seconds: ", 0), 0u);
    EXPECT_EQ(lines[4].rfind("game seconds per wall second: ", 0), 0u);
    EXPECT_EQ(lines[5], "events handled: " + std::to_string(report.eventsHandled));
    EXPECT_NE(lines[6].find(" 0x03=1"), std::string::npos);
    EXPECT_NE(lines[6].find(" 0x10=1"), std::string::npos);
    EXPECT_NE(lines[6].find(" 0x43=3"), std::string::npos);
    EXPECT_EQ(lines[7], "side 1 Blue: units 2 -> 2, weapons 0 -> 0, lost 0, contacts " +
                            std::to_string(blue.contactsHeld));
    EXPECT_EQ(lines[8], "side 2 Red: units 2 -> 0, weapons 1 -> 0, lost 1, contacts 0");
}

TEST_F(HeadlessRunTest, ContactsAreCountedPerSideOfTheRecordsOwnUnits)
{
    auto* picture = new SideContacts(7);
    arena->GetEntryList().Insert(picture);
    picture->AddUnit(1);
    arena->FindUnit(1)->sideEntryID = 7;
    auto* contact = new Contact();
    contact->SetKey(3);
    picture->contacts.Insert(contact);
    // Ten seconds: no contact upkeep has run when the run ends.
    const HeadlessReport report = RunHeadless(Unpaced(5, 10), "test.scn");
    ASSERT_EQ(report.sides.size(), 2u);
    EXPECT_EQ(report.sides[0].contactsHeld, 1u);
    EXPECT_EQ(report.sides[1].contactsHeld, 0u);
}

TEST_F(HeadlessRunTest, APauseOfTheGameDoesNotStopTheRun)
{
    auto* pause = new SetTimeCompressionEvent(0);
    pause->SetDueTime(GameTime(30));
    Post(pause);
    const HeadlessReport report = RunHeadless(Unpaced(15, 90), "test.scn");
    EXPECT_EQ(report.endTime, 90u);
    EXPECT_EQ(arena->GetTimeCompression(), 15);
}

TEST_F(HeadlessRunTest, APacedRunSaysSo)
{
    HeadlessOptions options;
    options.compression = 15;
    options.gameSeconds = 15;   // reached before the pacing has to wait
    const std::vector<std::string> lines = Lines(RunHeadless(options, "x"));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "compression: 15 paced");
}

TEST(HeadlessRunWithoutArenaTest, RunsNothing)
{
    ASSERT_EQ(gArena, nullptr);
    const HeadlessReport report = RunHeadless(HeadlessOptions(), "none");
    EXPECT_EQ(report.passes, 0u);
    EXPECT_TRUE(report.sides.empty());
}

TEST(HeadlessFatalTest, PrintsTheTextAndTheClosingLineAndEndsWith100)
{
    ExitCapture capture;
    testing::internal::CaptureStdout();
    const int code = capture.Run([] { HeadlessFatalError("Unit list damaged."); });
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, FATAL_EXIT_CODE);
    EXPECT_EQ(output, "Unit list damaged.\nFatal Error.  Unable to continue.  Sorry.\n");
}

TEST(HeadlessFatalTest, IsInstalledAsTheFatalReportOnly)
{
    const ReportHandlers previous = InstallHeadlessFatalReport();
    ExitCapture capture;
    testing::internal::CaptureStdout();
    const int code = capture.Run([] { FatalError("Broken."); });
    ErrorBox("not shown");
    const std::string output = testing::internal::GetCapturedStdout();
    SetReportHandlers(previous);
    EXPECT_EQ(code, 100);
    EXPECT_EQ(output, "Broken.\nFatal Error.  Unable to continue.  Sorry.\n");
}

}  // namespace
