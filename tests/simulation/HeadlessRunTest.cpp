// HeadlessRunTest.cpp: the "--" options, the run without a screen over a
// world built here (its pacing, its stop at a signal, its progress lines),
// its summary lines and the reports of such a run.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "ArenaWorld.h"
#include "MarkerEvent.h"
#include "engagement/SideContacts.h"
#include "missions/Side.h"
#include "missions/VictoryCondition.h"
#include "missions/VictoryItem.h"
#include "missions/VictoryItemList.h"
#include "missions/VictoryManager.h"
#include "platform/Clock.h"
#include "platform/StopSignal.h"
#include "simulation/AircraftEvents.h"
#include "simulation/CompressionEvents.h"
#include "simulation/HeadlessRun.h"
#include "simulation/IniFile.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/RemovalEvents.h"
#include "simulation/SimulationCalls.h"
#include "simulation/TimeCompression.h"
#include "support/ExitCapture.h"
#include "support/PathThrough.h"
#include "support/SummaryLines.h"
#include "units/PositionNode.h"
#include "units/Weapon.h"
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
    EXPECT_EQ(options.tourClockPath, "");
    EXPECT_EQ(options.threads, 0u);   // the machine's cores
}

TEST(HeadlessOptionsTest, EveryOptionIsRead)
{
    HeadlessOptions options;
    std::string bad;
    ASSERT_TRUE(Parse({"--headless", "demo.scn", "--compression=300", "--game-time=7200", "--unpaced",
                       "--seed=4294967295", "--save=out/end.sav", "--help", "--verbose", "--threads=8"},
                      options, bad));
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.compression, 300);
    EXPECT_EQ(options.gameSeconds, 7200u);
    EXPECT_TRUE(options.unpaced);
    EXPECT_TRUE(options.seedGiven);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.savePath, "out/end.sav");
    EXPECT_EQ(options.threads, 8u);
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
        "--verbose=1",
        "--threads=0",          // at least the pass's own thread
        "--threads=9",          // at most 8
        "--threads=",
    };
    for (const char* row : rows) {
        HeadlessOptions options;
        std::string bad;
        EXPECT_FALSE(Parse({"--unpaced", row}, options, bad)) << row;
        EXPECT_EQ(bad, std::string("Unknown option or bad value: ") + row);
    }
}

// An option given twice is refused, naming it: a second --save used to
// replace the first without a word, and the first file was never written.
TEST(HeadlessOptionsTest, AnOptionGivenTwiceIsRefusedNamingIt)
{
    struct Row {
        std::vector<std::string> arguments;
        const char* bad;
    };
    const Row rows[] = {
        {{"--save=a.sav", "duel.scn", "--save=b.sav"},
         "The option --save was given twice (--save=a.sav and --save=b.sav); give it once."},
        {{"--seed=4", "--seed=4"}, "The option --seed was given twice (--seed=4 and --seed=4); give it once."},
        {{"--compression=60", "--game-time=5", "--compression=300"},
         "The option --compression was given twice (--compression=60 and --compression=300); give it once."},
        {{"--verbose", "--unpaced", "--verbose"},
         "The option --verbose was given twice (--verbose and --verbose); give it once."},
        {{"--tour-clock=a", "--tour-clock=b"},
         "The option --tour-clock was given twice (--tour-clock=a and --tour-clock=b); give it once."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bad);
        HeadlessOptions options;
        std::string bad;
        EXPECT_FALSE(Parse(row.arguments, options, bad));
        EXPECT_EQ(bad, row.bad);
    }
}

TEST(HeadlessOptionsTest, TheTourClockAndTheIdlePipeAreForARunWithWindowsOnly)
{
    struct Row {
        std::vector<std::string> arguments;
        bool good;
        const char* bad;
    };
    const Row rows[] = {
        {{"-T", "--tour-clock=build/tour/clock", "--idle-pipe=build/tour/idle", "--seed=1"}, true, ""},
        {{"--tour-clock="}, false, "Unknown option or bad value: --tour-clock="},
        {{"--tour-clock"}, false, "Unknown option or bad value: --tour-clock"},
        {{"--tour-clock=clock", "--headless", "duel.scn"}, false,
         "--tour-clock is for a run with windows and cannot be used with --headless"},
        {{"--idle-pipe="}, false, "Unknown option or bad value: --idle-pipe="},
        {{"--idle-pipe=idle", "--headless", "duel.scn"}, false,
         "--idle-pipe is for a run with windows and cannot be used with --headless"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments[0]);
        HeadlessOptions options;
        std::string bad;
        ASSERT_EQ(Parse(row.arguments, options, bad), row.good);
        EXPECT_EQ(bad, row.bad);
        if (row.good) {
            EXPECT_EQ(options.tourClockPath, "build/tour/clock");
            EXPECT_EQ(options.idlePipePath, "build/tour/idle");
        }
    }
}

TEST(HeadlessOptionsTest, TheAssistanceOfAHeadlessRunReplacesTheIniFilesAndAWindowedStartKeepsIt)
{
    const struct {
        std::vector<std::string> arguments;
        bool good;
        uint16_t assistance;   // in force after the INI file's 0x05
    } rows[] = {
        {{"--headless"}, true, 0x7F},                      // every staff bit without the option
        {{"--headless", "--assistance=0"}, true, 0},
        {{"--headless", "--assistance=0x37"}, true, 0x37},
        {{"--headless", "--assistance=55"}, true, 55},
        {{"--headless", "--assistance=0x7f"}, true, 0x7F},
        {{"--headless", "--assistance=0x80"}, false, 0},   // beyond the staff bits
        {{"--headless", "--assistance=128"}, false, 0},
        {{"--headless", "--assistance=0x"}, false, 0},
        {{"--headless", "--assistance=-1"}, false, 0},
        {{"--headless", "--assistance="}, false, 0},
        {{"--assistance=0"}, true, 0x05},                  // a windowed start keeps the INI's
        {{}, true, 0x05},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.empty() ? "(none)" : row.arguments.back());
        HeadlessOptions options;
        std::string bad;
        ASSERT_EQ(Parse(row.arguments, options, bad), row.good) << bad;
        if (!row.good) {
            EXPECT_EQ(bad, "Unknown option or bad value: " + row.arguments.back());
            continue;
        }
        const uint16_t kept = gIniSettings.executiveOfficerAssistance;
        gIniSettings.executiveOfficerAssistance = 0x05;
        ApplyHeadlessAssistance(options);
        EXPECT_EQ(gIniSettings.executiveOfficerAssistance, row.assistance);
        gIniSettings.executiveOfficerAssistance = kept;
    }
}

TEST(HeadlessOptionsTest, ASecondFileNameIsRefusedInAHeadlessRun)
{
    struct Row {
        std::vector<std::string> arguments;
        bool good;
    };
    const Row rows[] = {
        {{"a.scn", "--headless"}, true},
        {{"-Iini", "-v105", "a.scn", "-", "--headless"}, true},   // switches are no file names
        {{"--headless", "a.scn", "b.scn"}, false},                 // the first used to be dropped unsaid
        {{"a.scn", "--headless", "a.scn"}, false},
        {{"a.scn", "b.scn", "c.scn", "--headless"}, false},
        // With windows the last name is opened, as the switches have it.
        {{"a.scn", "b.scn"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.back());
        HeadlessOptions options;
        std::string bad;
        EXPECT_EQ(Parse(row.arguments, options, bad), row.good);
        if (!row.good) {
            EXPECT_EQ(bad.rfind("Only one scenario or saved game can be run: \"a.scn\" and ", 0), 0u) << bad;
        }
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
        // Blue's orders, its long text: the summary names a side by its name.
        arena->GetSideManager().GetSide(1)->SetName("Hold the strait until relieved.");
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

    Navigator navigator;
    Environment environment;
};

// A pass is idle besides the Arena's step until the weather has a step to
// take (here one asked for of a grid).
TEST_F(HeadlessRunTest, APassIsIdleBesidesTheArenaUntilTheWeatherHasAStep)
{
    EXPECT_TRUE(IdleBetweenHeadlessPasses());
    environment.RequestUpdate();
    EXPECT_TRUE(IdleBetweenHeadlessPasses());   // no grid: nothing to step
    environment.SetUpWeather(LatLonRect(10 * ANGLE_PER_DEGREE, 0, 0, 10 * ANGLE_PER_DEGREE), 0);
    EXPECT_FALSE(IdleBetweenHeadlessPasses());
    gEnvironment = nullptr;
    gNavigator = nullptr;
    EXPECT_TRUE(IdleBetweenHeadlessPasses());
}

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
    // The Red ship is destroyed, the weapon shot down; the plane lands.
    // Blue's ship launches a weapon (of no record: none comes into play);
    // one comes into play with no launcher, as a scenario may place it.
    Post(new DeleteUnitEvent(3));
    arena->FindUnit(5)->SetFlags(Weapon::DESTROYED);
    Post(new DeleteUnitEvent(5));
    Post(new NewUnitEvent("W", NewUnitEvent::WEAPON_LETTER, 1, 999, 1, nullptr, 1, 3, 0, 0));
    Post(new NewUnitEvent("W", NewUnitEvent::WEAPON_LETTER, 2, 999, 1, nullptr, 0, 1, 0, 0));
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
    EXPECT_EQ(blue.weaponsLaunched, 1u);
    EXPECT_EQ(blue.guidedLaunched, 0u);
    EXPECT_EQ(red.weaponsLaunched, 0u);
    EXPECT_EQ(red.weaponsLost, 1u);

    const std::vector<std::string> lines = SummaryLines(report);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "scenario: test.scn");
    EXPECT_EQ(lines[1], "seed: " + std::to_string(report.seed));
    EXPECT_EQ(lines[2], "game time: 0 -> 30");
    EXPECT_EQ(lines[3], "compression: 15 unpaced");
    EXPECT_EQ(lines[4].rfind("wall seconds: ", 0), 0u);
    EXPECT_EQ(lines[5].rfind("game seconds per wall second: ", 0), 0u);
    EXPECT_EQ(lines[6], "events handled: " + std::to_string(report.eventsHandled));
    EXPECT_EQ(lines[7].rfind("events by type: 0x03 set time compression=1, ", 0), 0u) << lines[7];
    EXPECT_NE(lines[7].find(", 0x10 land=1, "), std::string::npos);
    EXPECT_NE(lines[7].find(", 0x43 delete unit=3"), std::string::npos);
    EXPECT_EQ(lines[8], "side 1 Blue: units 2 -> 2, weapons 0 -> 0, lost 0, contacts " +
                            std::to_string(blue.contactsHeld) +
                            ", weapon contacts 0, launched 1 (0 guided), weapons lost 0");
    // The logging units never move.
    EXPECT_EQ(lines[9], "side 1 Blue moved: units 0, nm 0.0 (sailed 0.0, flown 0.0), path points 0, "
                        "aircraft launched 0, sonobuoys laid 0, weapons fired 1 (0 gun bursts)");
    EXPECT_EQ(lines[10], "side 1 Blue victory: no conditions");
    EXPECT_EQ(lines[11], "side 2 Red: units 2 -> 0, weapons 1 -> 0, lost 1, contacts 0, weapon contacts 0, "
                         "launched 0 (0 guided), weapons lost 1");
    EXPECT_EQ(lines[12], "side 2 Red moved: units 0, nm 0.0 (sailed 0.0, flown 0.0), path points 0, "
                         "aircraft launched 0, sonobuoys laid 0, weapons fired 0 (0 gun bursts)");
    EXPECT_EQ(lines[13], "side 2 Red victory: no conditions");
}

// The summary says which of each side's victory conditions were met as the
// run ended, each on its line with what it asks.
TEST_F(HeadlessRunTest, TheSummarySaysWhichVictoryConditionsWereMet)
{
    auto condition = [this](uint16_t side, uint8_t sense, uint16_t unitID) {
        auto* made = new VictoryCondition();
        made->SetSense(sense);
        made->GetTargets().Add(new UnitItem(unitID, arena->FindUnit(unitID)->GetName().Text()));
        arena->GetSideManager().GetSide(side)->GetVictoryManager()->AddCondition(made);
    };
    condition(1, 1, 3);   // Red's ship to sink: not met
    condition(1, 0, 1);   // its own ship to keep: met while she floats
    const HeadlessReport report = RunHeadless(Unpaced(15, 30), "test.scn");
    std::vector<std::string> victory;
    for (const std::string& line : SummaryLines(report))
        if (line.find(" victory: ") != std::string::npos)
            victory.push_back(line);
    ASSERT_EQ(victory.size(), 3u);
    EXPECT_EQ(victory[0].rfind("side 1 Blue victory: condition 1 not met: ", 0), 0u) << victory[0];
    EXPECT_NE(victory[0].find(arena->FindUnit(3)->GetName().Text()), std::string::npos) << victory[0];
    EXPECT_EQ(victory[1].rfind("side 1 Blue victory: condition 2 met: ", 0), 0u) << victory[1];
    EXPECT_EQ(victory[2], "side 2 Red victory: no conditions");
}

// A unit whose movement step does what its test asks of it, once.
class ScriptedUnit : public arenaworld::LogUnit {
public:
    explicit ScriptedUnit(char letter) : LogUnit(letter) {}
    void Move(uint8_t) override
    {
        if (step)
            step(*this);
        step = nullptr;
    }
    std::function<void(ScriptedUnit&)> step;
};


// A point counts as reached when the unit stands on it after its step and
// the point after it (or none) heads its path; the distance of the step
// is sailed, or flown by an aircraft, and the unit has moved; a group's
// point counts, its own travel does not; a weapon counts for nothing.
TEST_F(HeadlessRunTest, ThePathPointsAndMilesOfEachUnitsStepAreCounted)
{
    const LatLonPoint mile(0, RANGE_PER_NM);        // one nautical mile east of the units
    const LatLonPoint further(0, 2 * RANGE_PER_NM);
    // Onto the first point, which leaves the path, as the units' steps do.
    const auto reach = [](ScriptedUnit& unit) {
        PositionNode* const head = unit.path.First();
        unit.SetPosition(head->GetPosition());
        unit.path.Remove(head);
        delete head;
    };
    struct Row {
        const char* what;
        char letter;
        std::function<void(ScriptedUnit&)> step;
        std::initializer_list<LatLonPoint> path;
        uint32_t points;
        double sailed;
        double flown;
        uint32_t moved;
    };
    const Row rows[] = {
        {"a ship reaches the first of two points", 'S', reach, {mile, further}, 1, 1.0, 0, 1},
        {"a ship reaches the last point", 'S', reach, {mile}, 1, 1.0, 0, 1},
        {"an aircraft reaches its point", 'P', reach, {mile}, 1, 0, 1.0, 1},
        {"a group reaches its point", 'G', reach, {mile}, 1, 0, 0, 0},
        {"a weapon reaches its point", 'W', reach, {mile}, 0, 0, 0, 0},
        {"a ship stands on its point, given a new path",
         'S', [&](ScriptedUnit& unit) {
             unit.SetPosition(mile);
             unit.SetPath(PathThrough({further}));
         },
         {mile}, 0, 1.0, 0, 1},
        {"a ship's path is cleared short of its point",
         'S', [&](ScriptedUnit& unit) {
             unit.SetPosition(LatLonPoint(0, RANGE_PER_NM / 2));
             unit.SetPath(nullptr);
         },
         {mile}, 0, 0.5, 0, 1},
        {"a ship that does not move", 'S', [](ScriptedUnit&) {}, {mile}, 0, 0, 0, 0},
    };
    uint16_t id = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto* unit = new ScriptedUnit(row.letter);
        unit->SetKey(id);
        unit->SetSideID(1);
        unit->SetPath(PathThrough(row.path));
        unit->step = row.step;
        arena->GetUnitList().Insert(unit);

        const HeadlessReport report = RunHeadless(Unpaced(15, 15), "test.scn");
        ASSERT_FALSE(report.sides.empty());
        const HeadlessSideTally& blue = report.sides[0];
        EXPECT_EQ(blue.pathPointsReached, row.points);
        EXPECT_NEAR(blue.nmSailed, row.sailed, 0.01);
        EXPECT_NEAR(blue.nmFlown, row.flown, 0.01);
        EXPECT_EQ(blue.unitsMoved, row.moved);

        delete unit;   // leaves the list
        ++id;
    }
}

// A weapon that struck or ran out leaves play without the destroyed mark and
// is no loss; one shot down or hit carries it and is a weapon its side lost.
// Neither is a unit lost.
TEST_F(HeadlessRunTest, OnlyWeaponsDestroyedInPlayAreWeaponsLost)
{
    Place(AddUnit(6, 'W'), 2);
    arena->FindUnit(6)->SetFlags(Weapon::DESTROYED);
    Post(new DeleteUnitEvent(5));   // spent
    Post(new DeleteUnitEvent(6));   // shot down

    const HeadlessReport report = RunHeadless(Unpaced(15, 15), "test.scn");
    EXPECT_EQ(report.eventsByType[EventCode::DELETE_UNIT], 2u);
    ASSERT_EQ(report.sides.size(), 2u);
    const HeadlessSideTally& red = report.sides[1];
    EXPECT_EQ(red.weaponsAtStart, 2u);
    EXPECT_EQ(red.weaponsNow, 0u);
    EXPECT_EQ(red.weaponsLost, 1u);
    EXPECT_EQ(red.unitsLost, 0u);
    EXPECT_EQ(report.sides[0].weaponsLost, 0u);
}

TEST(HeadlessEventCodeTest, EachCodeIsDescribedByTheWordsOfItsClass)
{
    struct Row {
        uint8_t code;
        const char* words;
    };
    const Row rows[] = {
        {EventCode::CONTACT_UPDATE, "contact update"},
        {EventCode::LAND_OR_REFUEL, "land or refuel"},
        {EventCode::ALARM, "alarm"},
        {EventCode::WEATHER, "weather"},
        {EventCode::MISSION_SENSORS, "mission sensors"},
        {EventCode::NONE, "unknown"},
        {0x0b, "unknown"},   // names no class
        {0xfe, "unknown"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DescribeEventCode(row.code), row.words) << int{row.code};
}

TEST_F(HeadlessRunTest, ContactsAreCountedOnOtherSidesUnitsWeaponsApart)
{
    // Blue's record (of the Blue ship) and Red's (of the Red ship).
    for (const auto& [key, ownUnit] : {std::pair<uint16_t, uint16_t>{7, 1}, {8, 3}}) {
        auto* record = new SideContacts(key);
        arena->GetEntryList().Insert(record);
        record->AddUnit(ownUnit);
        arena->FindUnit(ownUnit)->sideEntryID = key;
    }
    // Blue holds contacts on its own facility (once counted), on the Red
    // ship, the plane and the weapon, and on a unit no longer there; Red on
    // the Blue ship and on its own plane.
    const std::pair<uint16_t, uint16_t> contacts[] = {{7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 99}, {8, 1}, {8, 4}};
    for (const auto& [key, unitID] : contacts) {
        auto* contact = new Contact();
        contact->SetKey(unitID);
        arena->GetEntryList().Find(key)->contacts.Insert(contact);
    }
    // Ten seconds: no contact upkeep has run when the run ends.
    const HeadlessReport report = RunHeadless(Unpaced(5, 10), "test.scn");
    ASSERT_EQ(report.sides.size(), 2u);
    EXPECT_EQ(report.sides[0].contactsHeld, 2u);
    EXPECT_EQ(report.sides[0].weaponContactsHeld, 1u);
    EXPECT_EQ(report.sides[1].contactsHeld, 1u);
    EXPECT_EQ(report.sides[1].weaponContactsHeld, 0u);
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

TEST_F(HeadlessRunTest, TheSeedOfTheRunIsReported)
{
    arena->Generator().SetSeed(123456789);
    const HeadlessReport report = RunHeadless(Unpaced(15, 15), "test.scn");
    EXPECT_EQ(report.seed, 123456789u);
    EXPECT_EQ(SummaryLines(report)[1], "seed: 123456789");
}

// The pacing phase waits on a hand-set clock that each yield moves on.
class PacedRunTest : public HeadlessRunTest {
protected:
    void SetUp() override
    {
        HeadlessRunTest::SetUp();
        SimulationCalls calls = SimulationCallsSeam().Get();
        calls.yieldTimeslice = &Yield;
        yieldOverride.emplace(SimulationCallsSeam(), calls);
        sClock = &clock;
    }
    void TearDown() override
    {
        sClock = nullptr;
        yieldOverride.reset();
        ResetArenaStepState();
        HeadlessRunTest::TearDown();
    }

    static constexpr uint32_t YIELD_MS = 10;
    static void Yield() { sClock->AdvanceMilliseconds(YIELD_MS); }

    // Long after the clock's first reading, as in a program that loaded a
    // scenario before it ran.
    platform::FakeClock clock{5'000'000};
    static inline platform::FakeClock* sClock = nullptr;
    std::optional<Seam<SimulationCalls>::Override> yieldOverride;
};

TEST_F(PacedRunTest, TakesTheWallTimeOfItsCompressionFromTheFirstSecond)
{
    struct Row {
        uint16_t compression;
        uint32_t seconds;
        uint32_t wallMs;
    };
    // The first paced second used to pass at once, and the game seconds
    // after the last paced second were never waited for: 120 game seconds
    // at 60 took no wall time on this clock (and 5 s for 360 in a real run).
    const Row rows[] = {{60, 120, 2000}, {60, 360, 6000}, {15, 15, 1000}, {1800, 3600, 2000}, {5, 12, 3000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.compression << " " << row.seconds);
        HeadlessOptions options;
        options.compression = row.compression;
        options.gameSeconds = row.seconds;
        const uint32_t start = clock.Milliseconds();
        const HeadlessReport report = RunHeadless(options, "x");
        EXPECT_FALSE(report.interrupted);
        EXPECT_EQ(clock.Milliseconds() - start, row.wallMs);
        clock.AdvanceMilliseconds(12345);   // the next row starts off the mark
    }
}

TEST_F(HeadlessRunTest, ThePaceLineSaysWhenTheRunFellBehind)
{
    struct Row {
        bool paced;
        uint16_t compression;
        uint32_t gameSeconds;
        double wallSeconds;
        const char* line;
    };
    const Row rows[] = {
        {true, 1800, 3600, 2.0, "compression: 1800 paced"},
        {true, 1800, 3600, 2.1, "compression: 1800 paced"},   // within 5%
        {true, 1800, 3600, 31.86,
         "compression: 1800 paced, fell behind: 113.0 game seconds per wall second, 6% of the pace"},
        {true, 60, 0, 0.0, "compression: 60 paced"},          // nothing ran
        {false, 1800, 3600, 100.0, "compression: 1800 unpaced"},
    };
    for (const Row& row : rows) {
        HeadlessReport report;
        report.paced = row.paced;
        report.compression = row.compression;
        report.startTime = 600;
        report.endTime = 600 + row.gameSeconds;
        report.wallSeconds = row.wallSeconds;
        const std::vector<std::string> lines = SummaryLines(report);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[3], row.line) << row.wallSeconds;
    }
}

// An event that sends the program a stop signal when it is handled.
class SignalEvent : public Marker {
public:
    explicit SignalEvent(int number) : Marker(EventCode::ALARM, 0, 0), number_(number) {}
    bool HandleEvent() override
    {
        raise(number_);
        return false;
    }

private:
    int number_;
};

TEST_F(HeadlessRunTest, AStopSignalEndsTheRunAtTheEndOfItsStep)
{
    for (const int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(number);
        const platform::StopSignalCatch catcher;
        platform::ClearStopRequest();
        const uint32_t start = arena->GetGameTime().Get();
        auto* stop = new SignalEvent(number);
        stop->SetDueTime(GameTime(start + 30));
        Post(stop);
        const HeadlessReport report = RunHeadless(Unpaced(15, 3600), "test.scn");
        EXPECT_TRUE(platform::StopRequested());
        EXPECT_TRUE(report.interrupted);
        EXPECT_EQ(report.endTime, start + 45);   // the step of game time 30 to 45 ends
        EXPECT_EQ(arena->GetPhase(), Arena::PHASE_MOVE);
        const std::vector<std::string> lines = SummaryLines(report);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[3], "interrupted: stopped by a signal before game time " + std::to_string(start + 3600));
    }
    platform::ClearStopRequest();
}

TEST_F(HeadlessRunTest, ProgressLinesTellTheGameTimeReached)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    HeadlessProgress progress;
    progress.out = file;
    progress.everySeconds = 0;   // a line after every step
    RunHeadless(Unpaced(15, 45), "test.scn", progress);
    std::rewind(file);
    std::vector<std::string> lines;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr)
        lines.emplace_back(buffer);
    std::fclose(file);
    ASSERT_EQ(lines.size(), 3u);
    const char* const starts[] = {"progress: game time 15 (run 0 -> 45), ", "progress: game time 30 (run 0 -> 45), ",
                                  "progress: game time 45 (run 0 -> 45), "};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(" game seconds per wall second\n"), std::string::npos) << lines[i];
    }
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

TEST(HeadlessReportsTest, ErrorsGoToStandardErrorAndGameMessagesOnlyWhenVerbose)
{
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        const CoreCalls previous = InstallHeadlessReports(verbose);
        ExitCapture capture;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = capture.Run([] { FatalError("Broken."); });
        // Both used to be dropped in a run without windows.
        ErrorBox("ANNEX/weapon.dat: no records");
        ErrorBox("File Stream did not open!\n");
        PostToMessageLog("Ordering intercept.");
        const std::string output = testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        CoreCallsSeam().Set(previous);
        EXPECT_EQ(code, 100);
        EXPECT_EQ(output, std::string("Broken.\nFatal Error.  Unable to continue.  Sorry.\n") +
                              (verbose ? "Ordering intercept.\n" : ""));
        EXPECT_EQ(errors, "ANNEX/weapon.dat: no records\nFile Stream did not open!\n");
        FlushHeadlessReports();
    }
}

TEST(HeadlessReportsTest, ARepeatedErrorReportIsCounted)
{
    const CoreCalls previous = InstallHeadlessReports(false);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 4; ++i)
        ErrorBox("Unknown Unit Type\n");
    ErrorBox("Other");
    ErrorBox("Other");
    ErrorBox("Unknown Unit Type\n");
    FlushHeadlessReports();
    ErrorBox("Unknown Unit Type\n");   // after the flush: written again
    FlushHeadlessReports();
    const std::string errors = testing::internal::GetCapturedStderr();
    CoreCallsSeam().Set(previous);
    EXPECT_EQ(errors,
              "Unknown Unit Type\n(the report above came 3 more times)\nOther\n(the report above came 1 more time)\n"
              "Unknown Unit Type\nUnknown Unit Type\n");
}

TEST(HeadlessReportsTest, TheRepeatsAreToldBeforeAFatalEnd)
{
    const CoreCalls previous = InstallHeadlessReports(false);
    ExitCapture capture;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = capture.Run([] {
        ErrorBox("Unknown Unit Type\n");
        ErrorBox("Unknown Unit Type\n");
        FatalError("Broken.");
    });
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    FlushHeadlessReports();
    CoreCallsSeam().Set(previous);
    EXPECT_EQ(code, 100);
    EXPECT_EQ(errors, "Unknown Unit Type\n(the report above came 1 more time)\n");
    EXPECT_EQ(output, "Broken.\nFatal Error.  Unable to continue.  Sorry.\n");
}

}  // namespace
