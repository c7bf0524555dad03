// DemoScenarioTest.cpp: the demo scenarios of the data set as the program
// opens them: each saves, loads and saves again to the same bytes (also a
// world caught mid-step with events queued, and one with guided missiles in
// flight), ten game minutes of large move more units than its routed ships,
// both navies of medium launch aircraft within five game minutes,
// a headless run of the duel prints its summary with an engagement
// and the weather alarm's firings, runs on one thread and on several save
// the same bytes, demo opens on the choice of a side with a
// destroyer free for orders, lying stopped on her idling plant, and its
// frigate attacks the submarine after the second game minute and within the
// tenth and sinks it within the hour (and, once the player has taken Varn,
// sinks it under the ASW patrol he orders), no ship or submarine of either
// side showing a speed she does not make, the air defence scenario's player
// sees his ships once the strike is in play, and a run of the air defence
// scenario prints its guided launches and the aircraft and missiles
// destroyed; in the air defence world the ships' semi-active missiles go
// only under their fire-control radars, at no more targets than those have
// channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DataSetWorld.h"
#include "RunProgramCaptured.h"
#include "annex/AnnexTables.h"
#include "annex/TimedRecord.h"
#include "annex/WeaponAnnex.h"
#include "app/AppFills.h"
#include "app/MainLoop.h"
#include "app/ProgramMain.h"
#include "bridge/Game2UI1.h"
#include "bridge/MapObjects.h"
#include "bridge/SpeedRequest.h"
#include "bridge/UI2SIDE.h"
#include "bridge/gam2side.h"
#include "core/AllocationCheck.h"
#include "core/CommandMessage.h"
#include "core/IDNode.h"
#include "core/NavMath.h"
#include "core/ResourceLoader.h"
#include "core/ScenarioAdmin.h"
#include "core/gam2arena.h"
#include "engagement/EngagementCalls.h"
#include "engagement/LaunchListBuild.h"
#include "engagement/PairGeometry.h"
#include "engagement/SideContacts.h"
#include "engagement/WeaponRun.h"
#include "mapwin/ZoomwinLayout.h"
#include "missions/MissionNameRecord.h"
#include "missions/MissionRecord.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/ScenarioFileWorld.h"
#include "simulation/StartupCalls.h"
#include "simulation/TimeCompression.h"
#include "simulation/UnpacedClock.h"
#include "support/Sanitizers.h"
#include "support/SeamsInstalled.h"
#include "units/AirBase.h"
#include "units/Game2UI.h"
#include "units/GuidanceKey.h"
#include "units/Mount.h"
#include "units/Nav2Game.h"
#include "units/PropulsionPlant.h"
#include "units/ReferencePoint.h"
#include "units/Sensor.h"
#include "units/Ship.h"
#include "units/UnitStatus.h"
#include "units/Weapon.h"
#include "windows/CreateMissionWindow.h"
#include "windows/SideChoiceSteps.h"
#include "windows/WindowLayout.h"
#include "world/Environment.h"
#include "world/Navigator.h"

namespace {

// A guided weapon of a side in flight: one whose record needs a sensor's
// guidance, with whether the sensor it names on its guiding unit holds its
// target in track.
struct GuidedFlight {
    uint16_t weapon = 0;
    uint16_t target = 0;
    bool held = false;
};

std::vector<GuidedFlight> GuidedInFlight(uint16_t side)
{
    std::vector<GuidedFlight> flights;
    for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        const auto* const weapon = dynamic_cast<const Weapon*>(unit);
        if (weapon == nullptr || weapon->GetSideID() != side)
            continue;
        const WeaponAnnex* const record = Annex::FindWeapon(weapon->GetAnnexID());
        if (record == nullptr || (record->weaponFlags & 0x2001) == 0)
            continue;
        const Unit* const guide = gArena->FindUnit(weapon->guideID != 0 ? weapon->guideID : weapon->launcherID);
        const Sensor* const sensor = guide != nullptr ? GuidanceKey::Find(*guide, weapon->guideSensorID) : nullptr;
        flights.push_back({weapon->GetID(), weapon->targetID,
                           sensor != nullptr && sensor->trackedTargets.Find(weapon->targetID) != nullptr});
    }
    return flights;
}

// The figure after `key` in the summary line of `side` (-1 when absent).
int SummaryFigure(const std::string& console, const std::string& side, const std::string& key)
{
    const size_t line = console.find("side " + side);
    if (line == std::string::npos)
        return -1;
    const size_t end = console.find('\n', line);
    const size_t at = console.find(key, line);
    if (at == std::string::npos || at > end)
        return -1;
    return std::atoi(console.c_str() + at + key.size());
}

class DemoScenarioTest : public DataSetWorld {
protected:
    // The running world as saved ("" when the save fails).
    static std::string Saved(const std::string& name)
    {
        return SaveScenarioFile(name.c_str()) ? scenarioworld::ReadBytes(name) : "";
    }

    // Saves the running world, loads that file and saves again: the two
    // saves must be the same bytes.
    void ExpectRoundTrip()
    {
        const std::string first = Saved("first.sav");
        ASSERT_FALSE(first.empty());
        ASSERT_TRUE(LoadScenarioFile("first.sav"));
        const std::string second = Saved("second.sav");
        EXPECT_EQ(second.size(), first.size());
        if (second != first) {
            size_t at = 0;
            while (at < first.size() && at < second.size() && first[at] == second[at])
                ++at;
            ADD_FAILURE() << "the saves part at byte " << at << " of " << first.size();
        }
    }

    int Main(std::vector<std::string> arguments)
    {
        return RunProgramCaptured(std::move(arguments), console);
    }

    // The demo with the player on Varn, its scripted orders cleared, run
    // seeded for its first game minute (in which the side's units join its
    // record): the options go on from there.
    HeadlessOptions StartDemoAsVarn()
    {
        HeadlessOptions options;
        if (!Open(Copy("demo"))) {
            ADD_FAILURE() << "the demo did not open";
            return options;
        }
        SideChoiceSteps steps;
        steps.SetPlayerSide(1);
        steps.ClearOrders(1);
        steps.PlayerSideChanged(1);
        options.unpaced = true;
        options.compression = 15;
        options.gameSeconds = 60;
        // Seeded here: a run's seed option is applied by the program, not by
        // the run.
        gArena->Generator().SetSeed(1);
        RunHeadless(options, "demo.scn");
        return options;
    }

    static Unit* FindNamed(const char* name)
    {
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
            if (std::string(unit->GetName().Text()) == name)
                return unit;
        return nullptr;
    }

    // Edit Missions as the player uses it: the unit's row goes from the
    // unassigned list to the mission's; "~Ok" stores both lists and applies
    // the edit.
    static void AssignToMission(uint16_t missionID, uint16_t unitID)
    {
        delete UI2SIDE::GetMissionList();
        const auto rows = [](CommandMessage* list) {
            std::vector<intptr_t> values;
            if (list == nullptr)
                return values;
            list->FirstArgument();
            if (const Chain<StringNode>* entries = list->GetNextTextList())
                for (const StringNode* entry = entries->First(); entry != nullptr; entry = entry->GetNext())
                    values.push_back(entry->GetValue());
            delete list;
            return values;
        };
        std::vector<intptr_t> unassigned = rows(UI2SIDE::GetUnAssigned(missionID));
        std::vector<intptr_t> assigned = rows(UI2SIDE::GetAssigned(missionID));
        const auto at = std::find(unassigned.begin(), unassigned.end(), intptr_t{unitID});
        ASSERT_NE(at, unassigned.end());
        unassigned.erase(at);
        assigned.push_back(unitID);
        const auto command = [missionID](const std::vector<intptr_t>& values) {
            auto* entries = new Chain<StringNode>;
            for (intptr_t value : values)
                entries->Append(new StringNode("", value));
            auto* list = new CommandMessage(0, missionID, 0, 0, nullptr, nullptr);
            list->AddTextList(entries);
            return list;
        };
        UI2SIDE::SetAssigned(missionID, command(assigned));
        UI2SIDE::SetUnAssigned(missionID, command(unassigned));
        UI2SIDE::StopEditingMissions(1);
    }

    std::string console;
};

TEST_F(DemoScenarioTest, TheOpenedScenarioSavesLoadsAndSavesToTheSameBytes)
{
    for (const char* name : {"demo", "duel", "large", "medium"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Open(Copy(name)));
        ExpectRoundTrip();
        ShutdownWorld();
    }
}

// Ten game minutes into large, stopped in the middle of the movement phase
// of a cycle, with events queued; then, in the loaded world, in the middle of
// the pair pass (where most passes of a cycle lie), between a pair's two
// units. Under the sanitizers, many times slower, the stops are those of the
// opened scenario's first cycle, before its mission scans (half a minute
// there); no run comes first, whose change of compression, still queued,
// a load drops.
TEST_F(DemoScenarioTest, LargeTenGameMinutesOnSavesLoadsAndSavesToTheSameBytes)
{
    ASSERT_TRUE(Open(Copy("large")));
    if (!UNDER_SANITIZERS) {
        HeadlessOptions options;
        options.unpaced = true;
        options.gameSeconds = 600;
        const HeadlessReport report = RunHeadless(options, "large.scn");
        EXPECT_EQ(report.endTime, 600u);
    }
    while (gArena->GetPhase() != Arena::PHASE_MOVE)
        HeadlessPass();
    for (int unit = 0; unit < 400; ++unit)
        HeadlessPass();
    ASSERT_EQ(gArena->GetPhase(), Arena::PHASE_MOVE);
    ASSERT_NE(gArena->GetUnitCursor(), nullptr);
    ASSERT_FALSE(gArena->Queue().IsEmpty());
    ExpectRoundTrip();

    while (gArena->GetPhase() != Arena::PHASE_PAIRS)
        HeadlessPass();
    for (int pair = 0; pair < 20000 && gArena->GetPhase() == Arena::PHASE_PAIRS; ++pair)
        HeadlessPass();
    ASSERT_EQ(gArena->GetPhase(), Arena::PHASE_PAIRS);
    ASSERT_NE(gArena->GetPassCursorA(), nullptr);
    ASSERT_NE(gArena->GetPassCursorB(), nullptr);
    ASSERT_FALSE(gArena->Queue().IsEmpty());
    ExpectRoundTrip();
}

// Ten game minutes of large: on Varn and Osterholm more units move than the
// 20 ships each side sends along routes (the ships of their missions and
// the members of their groups follow too), and they reach points of their
// paths; every one of Kessmark's ships keeps to its route. Under the
// sanitizers one cycle of large alone takes some 20 seconds: the counts
// themselves are tested there on the small worlds of HeadlessRunTest and
// HeadlessMovementTest.
TEST_F(DemoScenarioTest, LargeTenGameMinutesMovesMoreUnitsThanTheRoutedShips)
{
    if (UNDER_SANITIZERS)
        GTEST_SKIP() << "a cycle of large takes some 20 s under the sanitizers";
    constexpr int ROUTED_SHIPS = 20;   // of sides 1 and 2 each (data/scenarios/large.json)
    const std::string file = Copy("large");
    ASSERT_EQ(Main({"--headless", "--game-time=600", "--unpaced", "--seed=48", file}), ExitCode::NORMAL) << console;
    EXPECT_NE(console.find("game time: 0 -> 600"), std::string::npos) << console;
    for (const char* side : {"1 Varn", "2 Osterholm"}) {
        SCOPED_TRACE(side);
        const std::string moved = std::string(side) + " moved:";
        EXPECT_GT(SummaryFigure(console, moved, " units "), ROUTED_SHIPS) << console;
        EXPECT_GT(SummaryFigure(console, moved, " path points "), 0) << console;
    }
    EXPECT_EQ(SummaryFigure(console, "3 Kessmark moved:", " units "), 140) << console;
}

// Both navies of medium launch aircraft for their air missions within five
// game minutes, from carriers and from bases; before the builder gave the
// aircraft missions, every one stayed in its standing mission and none flew.
TEST_F(DemoScenarioTest, MediumLaunchesAircraftOfBothNaviesWithinFiveGameMinutes)
{
    const std::string file = Copy("medium");
    ASSERT_EQ(Main({"--headless", "--game-time=300", "--unpaced", "--seed=48", file}), ExitCode::NORMAL) << console;
    for (const char* side : {"1 Varn", "2 Osterholm"}) {
        SCOPED_TRACE(side);
        const std::string moved = std::string(side) + " moved:";
        EXPECT_GT(SummaryFigure(console, moved, " aircraft launched "), 0) << console;
        EXPECT_GT(SummaryFigure(console, moved, "flown "), 0) << console;
    }
    EXPECT_EQ(SummaryFigure(console, "3 Kessmark moved:", " aircraft launched "), 0) << console;
}

// The player's air bases and groups are his own in the picture he plays
// from in medium and large: as the game opens, the air operations list of
// each of his airfields offers its aircraft, and half a game minute on each
// group, each base and every facility of it stands among his side record's
// units and none is a contact of his. A runway, shelter, fuel farm or
// helipad without a radio never joined the side record: the player met his
// own airfield as a new contact, and its air operations had no aircraft
// ready to launch; the bases and the ships' groups, left out of their
// lead's record by the scenario builder, stayed in a record of their own.
TEST_F(DemoScenarioTest, ThePlayersAirBasesAreHisOwnWithTheirAircraftReadyToLaunch)
{
    constexpr uint32_t HELICOPTER_SIZE = 4;   // the largest size class a helipad takes
    std::vector<std::string> names = {"medium"};
    if (!UNDER_SANITIZERS)
        names.emplace_back("large");
    EngagementCalls calls = EngagementCallsSeam().Get();
    calls.openAirOperations = [](LaunchList* list, uint16_t) { delete list; };
    const Seam<EngagementCalls>::Override noWindow(EngagementCallsSeam(), calls);
    const auto bases = [] {
        std::vector<AirBase*> found;
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
            if (unit->GetSideID() == 1 && unit->GetTypeLetter() == AirBase::TYPE_LETTER)
                found.push_back(static_cast<AirBase*>(unit));
        return found;
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Open(Copy(name), 48));
        ASSERT_EQ(gArena->GetSideManager().GetPlayerSideID(), 1);
        EXPECT_EQ(bases().size(), name == "medium" ? 3u : 5u);
        // Fixed-wing aircraft at an airfield; those the generator put on a
        // base with a helipad alone cannot take off from it.
        int airfields = 0;
        for (AirBase* base : bases()) {
            if (base->GetMaxAircraftSize(true, false) <= HELICOPTER_SIZE || base->CountMemberAircraft() == 0)
                continue;
            ++airfields;
            EXPECT_TRUE(BuildLaunchList(base->GetID(), nullptr, 1)) << base->GetName().Text();
        }
        EXPECT_GE(airfields, 2);

        HeadlessOptions options;
        options.unpaced = true;
        options.gameSeconds = 30;
        RunHeadless(options, (name + ".scn").c_str());
        const SideContacts* const record = gam2arena::GetCurrentSide();
        ASSERT_NE(record, nullptr);
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
            if (unit->GetSideID() == 1 && unit->GetTypeLetter() == 'G') {
                EXPECT_TRUE(game2ui_calls::IsVisibleToPlayer(unit->GetID())) << unit->GetName().Text();
            }
        }
        for (AirBase* base : bases()) {
            SCOPED_TRACE(base->GetName().Text());
            EXPECT_TRUE(game2ui_calls::IsVisibleToPlayer(base->GetID()));
            EXPECT_EQ(record->GetContact(base->GetID()), nullptr);
            for (const GroupEntry* m = base->members.First(); m != nullptr; m = m->GetNext()) {
                EXPECT_TRUE(game2ui_calls::IsVisibleToPlayer(m->GetKey())) << m->GetKey();
                EXPECT_EQ(record->GetContact(m->GetKey()), nullptr) << m->GetKey();
            }
        }
        ShutdownWorld();
    }
}

// The threads of the pair pass change nothing a run saves: the duel (and,
// outside the sanitizers, ten game minutes of medium) run on one thread and
// on three save the same bytes.
TEST_F(DemoScenarioTest, RunsOnOneThreadAndOnSeveralSaveTheSameBytes)
{
    std::vector<std::pair<std::string, std::string>> runs = {{"duel", "1800"}};
    if (!UNDER_SANITIZERS)
        runs.emplace_back("medium", "600");
    for (const auto& [name, seconds] : runs) {
        SCOPED_TRACE(name);
        const std::string file = Copy(name);
        std::string saves[2];
        for (const int threads : {1, 3}) {
            const std::string save = name + "-" + std::to_string(threads) + ".sav";
            ASSERT_EQ(Main({"--headless", "--unpaced", "--seed=48", "--game-time=" + seconds,
                            "--threads=" + std::to_string(threads), "--save=" + save, file}),
                      ExitCode::NORMAL)
                << console;
            saves[threads == 1 ? 0 : 1] = scenarioworld::ReadBytes(save);
        }
        ASSERT_FALSE(saves[0].empty());
        EXPECT_TRUE(saves[0] == saves[1]) << "the saves differ";
    }
}

// The main loop of a run with a screen, without its Interface, up to a game
// time: the pass whose Interface step finds the time reached steps nothing,
// so that the world ends where the run without a screen ends it.
uint32_t gLoopTarget = 0;
bool gLoopEnded = false;

bool LoopUntilTarget()
{
    gLoopEnded = gArena == nullptr || static_cast<uint32_t>(gArena->GetGameTime().Get()) >= gLoopTarget;
    return gLoopEnded;
}
void LoopArenaStep()
{
    if (!gLoopEnded)
        WorldLoopSteps(nullptr).arenaStep();
}
void LoopNavigatorStep()
{
    if (!gLoopEnded)
        WorldLoopSteps(nullptr).navigatorStep();
}
void LoopEnvironmentStep()
{
    if (!gLoopEnded)
        WorldLoopSteps(nullptr).environmentStep();
}

// The main loop of a run with a screen, its long phases run within a step
// call while nothing else waits and the runs of contact updates merged on
// several threads, saves the bytes of the run without a screen on one
// thread: the duel and, outside the sanitizers, five game minutes of medium.
TEST_F(DemoScenarioTest, TheMainLoopOnSeveralThreadsSavesTheBytesOfTheRunWithoutAScreen)
{
    std::vector<std::pair<std::string, uint32_t>> runs = {{"duel", 1800}};
    if (!UNDER_SANITIZERS)
        runs.emplace_back("medium", 300);
    for (const auto& [name, seconds] : runs) {
        SCOPED_TRACE(name);
        const std::string file = Copy(name);

        PairGeometry::SetThreadCount(1);
        ResetArenaStepState();
        ASSERT_TRUE(Open(file, 48));
        HeadlessOptions options;
        options.compression = 1800;
        options.gameSeconds = seconds;
        options.unpaced = true;
        RunHeadless(options, file.c_str());
        const std::string headless = Saved("headless.sav");
        ShutdownWorld();
        windowSeams.reset();
        ResetArenaStepState();

        PairGeometry::SetThreadCount(3);
        ASSERT_TRUE(Open(file, 48));
        SetUserTimeCompression(1800);
        Game2UI2::SetTimeCompressionLock(false);
        {
            const UnpacedClock unpaced;
            gLoopTarget = static_cast<uint32_t>(gArena->GetGameTime().Get()) + seconds;
            MainLoopSteps steps = WorldLoopSteps(&LoopUntilTarget);
            steps.refreshScreen = nullptr;
            steps.arenaStep = &LoopArenaStep;
            steps.navigatorStep = &LoopNavigatorStep;
            steps.environmentStep = &LoopEnvironmentStep;
            RunMainLoop(steps);
        }
        const std::string loop = Saved("loop.sav");
        PairGeometry::SetThreadCount(1);
        ShutdownWorld();
        windowSeams.reset();
        ResetArenaStepState();

        ASSERT_FALSE(headless.empty());
        EXPECT_EQ(loop.size(), headless.size());
        EXPECT_TRUE(loop == headless) << "the saves differ";
    }
}

// The frigate's ASW patrol pings with its sonar, holds the submarine and
// attacks it: torpedoes are launched (attack executions, weapons run at
// their target), hit and sink the submarine within the hour. The run is
// unpaced (its clock never waits, so the machine's speed changes nothing)
// and seeded: without --seed the generator takes the calendar's seconds,
// and on about 2 seeds in 100 the submarine is still afloat after the hour.
TEST_F(DemoScenarioTest, TheDuelRunPrintsItsSummaryWithAnEngagement)
{
    const std::string file = Copy("duel");
    ASSERT_EQ(Main({"--headless", "--compression=1800", "--game-time=3600", "--unpaced", "--seed=48", file}),
              ExitCode::NORMAL)
        << console;
    EXPECT_NE(console.find("game time: 0 -> 3600"), std::string::npos) << console;
    EXPECT_NE(console.find("side 1 Varn: units 1 -> 1"), std::string::npos) << console;
    const size_t events = console.find("events by type:");
    ASSERT_NE(events, std::string::npos) << console;
    const std::string byType = console.substr(events, console.find('\n', events) - events);
    for (const char* code : {" 0x06 new unit=", " 0x0d attack execution=", " 0x09 weapon target=", " 0x0a multi action="})
        EXPECT_NE(byType.find(code), std::string::npos) << code << " in " << byType;
    // The weather alarm (0x46) fires at 900, 1800 and 2700 s.
    const size_t alarm = byType.find(" 0x46");
    ASSERT_NE(alarm, std::string::npos) << byType;
    const size_t count = byType.find('=', alarm);
    ASSERT_NE(count, std::string::npos) << byType;
    EXPECT_EQ(std::atoi(byType.c_str() + count + 1), 3) << byType;
    EXPECT_NE(console.find("side 2 Osterholm: units 1 -> 0"), std::string::npos) << console;
    EXPECT_NE(console.find(", lost 1,"), std::string::npos) << console;
}

// Demo opens for the player to choose a side (both playable), Varn's in
// front; Varn has the frigate on her patrol and a destroyer of the platform
// database's destroyer classes under no mission of its own, free for the
// player's orders.
TEST_F(DemoScenarioTest, TheDemoOpensOnTheSideChoiceWithADestroyerFreeForOrders)
{
    ASSERT_TRUE(Open(Copy("demo")));
    EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "Demo");
    EXPECT_NE(gAdmin->IsShortHeader(), 0);
    SideManager& sides = gArena->GetSideManager();
    EXPECT_EQ(sides.GetPlayerSideID(), 1);
    int playable = 0;
    for (const Side* side = sides.GetFirstSide(); side != nullptr; side = side->GetNext())
        playable += side->GetHumanPlayable() != 0;
    EXPECT_EQ(playable, 2);

    std::map<std::string, uint16_t> missionOf;
    const Ship* destroyer = nullptr;
    for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        missionOf[unit->GetName().Text()] = sides.GetSide(unit->GetSideID())->FindMissionOfUnit(unit->GetID());
        if (std::string(unit->GetName().Text()) == "Brannoch")
            destroyer = dynamic_cast<const Ship*>(unit);
    }
    ASSERT_EQ(missionOf.size(), 3u);
    EXPECT_NE(missionOf["Keldmar"], STANDING_MISSION_ID);
    EXPECT_NE(missionOf["Dravik"], STANDING_MISSION_ID);
    EXPECT_EQ(missionOf["Brannoch"], STANDING_MISSION_ID);
    ASSERT_NE(destroyer, nullptr);
    ASSERT_NE(destroyer->FindRecord(), nullptr);
    char typeCode[8] = {};
    destroyer->FindRecord()->GetTypeCode(typeCode);
    EXPECT_EQ(std::string(typeCode).rfind("DD", 0), 0u) << typeCode;
    // She lies stopped idling on her plant: her status gives how long her
    // fuel lasts at it (it read "0 Stopped" and "0:00:00", her plant never
    // chosen).
    EXPECT_EQ(destroyer->speed, 0);
    EXPECT_EQ(destroyer->GetPlantSetting(), PlantSetting::IDLE);
    EXPECT_GT(destroyer->GetEndurance(), 0);
    UnitStatus status;
    destroyer->GetStatus(status);
    EXPECT_NE(std::string(status.lines[UnitStatus::ROW_FUEL]), "0:00:00");
}

// Seeded runs of the demo without a screen, at the two compressions a player
// meets first: after two game minutes the submarine is still afloat; within
// ten the frigate's attack (torpedoes launched, attack executions) is under
// way, and within the game hour it has sunk the submarine; Varn has lost
// nothing. The submarine lies stopped (it showed 5 knots it never made):
// on this seed the frigate's first two torpedoes miss it, the next ones run
// without finding it, and the one after sinks it some forty minutes in.
TEST_F(DemoScenarioTest, TheDemoFrigateAttacksWithinTenGameMinutesAndSinksTheSubmarineWithinTheHour)
{
    const std::string file = Copy("demo");
    for (const char* compression : {"--compression=15", "--compression=60"}) {
        SCOPED_TRACE(compression);
        ASSERT_EQ(Main({"--headless", compression, "--game-time=120", "--unpaced", "--seed=1", file}),
                  ExitCode::NORMAL)
            << console;
        EXPECT_NE(console.find("side 2 Osterholm: units 1 -> 1"), std::string::npos) << console;

        ASSERT_EQ(Main({"--headless", compression, "--game-time=600", "--unpaced", "--seed=1", file}),
                  ExitCode::NORMAL)
            << console;
        EXPECT_NE(console.find("game time: 0 -> 600"), std::string::npos) << console;
        EXPECT_NE(console.find(" 0x0d attack execution="), std::string::npos) << console;
        EXPECT_GT(SummaryFigure(console, "1 Varn", "launched "), 0) << console;

        ASSERT_EQ(Main({"--headless", compression, "--game-time=3600", "--unpaced", "--seed=1", file}),
                  ExitCode::NORMAL)
            << console;
        EXPECT_NE(console.find("side 1 Varn: units 2 -> 2"), std::string::npos) << console;
        EXPECT_EQ(SummaryFigure(console, "1 Varn", "lost "), 0) << console;
        EXPECT_NE(console.find("side 2 Osterholm: units 1 -> 0"), std::string::npos) << console;
        EXPECT_EQ(SummaryFigure(console, "2 Osterholm", "lost "), 1) << console;
    }
}

// A game with windows gives the player the side he takes in the side
// set-up: its accept clears that side's scripted orders, so Varn's frigate
// leaves her patrol for the standing mission and waits for the player's
// orders, while Osterholm, played by the computer, keeps its strike. Both
// of Varn's ships wait stopped, with no path: neither shows a speed it does
// not make (the frigate kept her scenario's 15 knots, the destroyer her 10,
// and both stayed where they were). Ten game minutes on, nobody has ordered
// the frigate to attack and the submarine is still afloat, and no ship or
// submarine of either side shows a speed she does not make; the run without
// a screen above, where nobody takes a side, keeps the patrol and sinks it.
TEST_F(DemoScenarioTest, TheSideThePlayerTakesWaitsForHisOrders)
{
    ASSERT_TRUE(Open(Copy("demo")));
    SideChoiceSteps steps;
    steps.SetPlayerSide(1);
    steps.ClearOrders(1);
    steps.PlayerSideChanged(1);

    SideManager& sides = gArena->GetSideManager();
    auto missionOf = [&sides](const char* name) -> std::optional<uint16_t> {
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
            if (std::string(unit->GetName().Text()) == name)
                return sides.GetSide(unit->GetSideID())->FindMissionOfUnit(unit->GetID());
        return std::nullopt;   // not in the world
    };
    EXPECT_EQ(missionOf("Keldmar"), STANDING_MISSION_ID);
    EXPECT_EQ(missionOf("Brannoch"), STANDING_MISSION_ID);
    for (const Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        if (unit->GetSideID() != 1)
            continue;
        EXPECT_EQ(unit->GetPath(), nullptr) << unit->GetName().Text();
        EXPECT_EQ(unit->speed, 0) << unit->GetName().Text();
    }
    ASSERT_TRUE(missionOf("Dravik").has_value());
    EXPECT_NE(missionOf("Dravik"), STANDING_MISSION_ID);
    // The patrol's box corners (points 1 to 4) went with it; the fixed
    // Rendezvous (point 5) stays.
    std::vector<uint16_t> points;
    for (const ReferencePoint* point = sides.GetSide(1)->GetFirstPoint(); point != nullptr; point = point->GetNext())
        points.push_back(point->GetKey());
    EXPECT_EQ(points, std::vector<uint16_t>{5});

    HeadlessOptions options;
    options.unpaced = true;
    options.compression = 60;
    options.gameSeconds = 600;
    const HeadlessReport report = RunHeadless(options, "demo.scn");
    EXPECT_GE(report.endTime, 600u);
    EXPECT_TRUE(missionOf("Dravik").has_value());
    // No ship or submarine of either side shows a speed without a course:
    // Osterholm's submarine, whose strike has given her no path, has stopped
    // (she showed her scenario's 5 knots for the whole game, never moving).
    for (const Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        if (unit->GetTypeLetter() == 'S' || unit->GetTypeLetter() == 'U') {
            EXPECT_TRUE(unit->speed == 0 || Nav2Game::HasCourse(*unit)) << unit->GetName().Text() << " at "
                                                                          << unit->speed << " kn";
        }
    }
}

// The player's own attack after the side set-up, through the calls the
// windows make: a reference point where the frigate is (Ins and a click in
// a map window), an ASW patrol over it with the sonar row set active in
// Create Mission (the window's defaults keep every sensor passive, and the
// frigate's passive sonar never hears the submarine), the frigate moved
// into the patrol in Edit Missions and the edit accepted. Seeded at 15x,
// the patrol's pinging frigate holds the submarine and sinks it within
// fifteen game minutes of the order (it takes two hits of four torpedoes,
// the second eleven minutes in). Before, with the submarine stopped, her
// patrol sent her within its least range of it and she fired no more.
TEST_F(DemoScenarioTest, ThePlayersAswPatrolSinksTheSubmarineWithinFifteenGameMinutes)
{
    HeadlessOptions options = StartDemoAsVarn();
    Unit* const frigate = FindNamed("Keldmar");
    ASSERT_NE(frigate, nullptr);
    ASSERT_NE(FindNamed("Dravik"), nullptr);
    const uint16_t frigateID = frigate->GetID();
    Side* const varn = gArena->GetSideManager().GetSide(1);
    ASSERT_NE(varn, nullptr);

    // Create Mission: "Patrol ASW" over the picked point, 1/3 rule, radar and
    // ECM passive, sonar passive and active (active wins).
    IDList picked;
    picked.Insert(new IDNode(varn->AddPoint(frigate->GetPosition())));
    MissionNameRecord settings;
    settings.flagBits = MISSION_ONE_THIRD_RULE | MISSION_RADAR_PASSIVE | MISSION_SONAR_PASSIVE |
                        MISSION_ECM_PASSIVE | MISSION_SONAR_ACTIVE;
    const uint16_t patrol = UI2SIDE::CREATENEWMISSION(1, "ASW", MissionKindOfType(MISSION_TYPE_PATROL_ASW),
                                                      settings, &picked);
    ASSERT_NE(patrol, 0);
    ASSERT_NO_FATAL_FAILURE(AssignToMission(patrol, frigateID));
    EXPECT_EQ(varn->FindMissionOfUnit(frigateID), patrol);

    options.gameSeconds = 900;
    const HeadlessReport report = RunHeadless(options, "demo.scn");
    EXPECT_GE(report.endTime, 960u);
    EXPECT_GT(report.eventsByType[0x0d], 0u);   // attack executions
    EXPECT_EQ(FindNamed("Dravik"), nullptr);
    EXPECT_NE(FindNamed("Keldmar"), nullptr);
}

// The player's Sub Strike against the submarine, flown by the frigate:
// she closes on it and sinks it within twenty game minutes.
TEST_F(DemoScenarioTest, ThePlayersSubStrikeSinksTheSubmarineWithinTwentyGameMinutes)
{
    HeadlessOptions options = StartDemoAsVarn();
    Unit* const frigate = FindNamed("Keldmar");
    Unit* const submarine = FindNamed("Dravik");
    ASSERT_NE(frigate, nullptr);
    ASSERT_NE(submarine, nullptr);
    const uint16_t frigateID = frigate->GetID();
    Side* const varn = gArena->GetSideManager().GetSide(1);
    ASSERT_NE(varn, nullptr);

    // Create Mission: "Sub Strike" against the submarine picked on the map.
    MissionNameRecord settings;
    settings.flagBits = MISSION_ONE_THIRD_RULE | MISSION_SONAR_ACTIVE;
    const uint16_t strike = UI2SIDE::CREATENEWMISSION(1, "Sub Strike", MissionKindOfType(MISSION_TYPE_SUB_STRIKE),
                                                      settings, submarine->GetID(), nullptr);
    ASSERT_NE(strike, 0);
    ASSERT_NO_FATAL_FAILURE(AssignToMission(strike, frigateID));
    EXPECT_EQ(varn->FindMissionOfUnit(frigateID), strike);

    options.gameSeconds = 1200;
    const HeadlessReport report = RunHeadless(options, "demo.scn");
    EXPECT_GT(report.eventsByType[0x0d], 0u);   // attack executions
    EXPECT_EQ(FindNamed("Dravik"), nullptr);
    EXPECT_NE(FindNamed("Keldmar"), nullptr);
}

// The cruiser and the frigates hold the strike aircraft and the anti-ship
// missiles on their radars with the sides known, their patrol engages them,
// and their semi-active missiles are launched under their illuminators:
// both missiles and aircraft of the strike are destroyed, no ship is lost.
TEST_F(DemoScenarioTest, TheAirDefenceRunLaunchesGuidedMissilesAndDownsAircraftAndMissiles)
{
    const std::string file = Copy("airdefence");
    ASSERT_EQ(Main({"--headless", "--compression=1800", "--game-time=3600", "--unpaced", "--seed=2", file}),
              ExitCode::NORMAL)
        << console;
    const int launched = SummaryFigure(console, "1 Varn", "launched ");
    EXPECT_GT(launched, 0) << console;
    EXPECT_NE(console.find("launched " + std::to_string(launched) + " (" + std::to_string(launched) + " guided)"),
              std::string::npos)
        << console;
    EXPECT_EQ(SummaryFigure(console, "1 Varn", "lost "), 0) << console;
    EXPECT_GE(SummaryFigure(console, "2 Osterholm", "lost "), 1) << console;           // aircraft
    EXPECT_GE(SummaryFigure(console, "2 Osterholm", "weapons lost "), 1) << console;   // missiles
}

// The player of the air defence scenario sees his three ships: half a game
// minute in, with the strike and its missiles come into play, each is in the
// contact picture the map shows. The strike's lead coming into play used to
// make the hostile side's picture the one shown, and the map drew none of
// the player's ships for the rest of the game.
TEST_F(DemoScenarioTest, TheAirDefencePlayerSeesHisShipsOnceTheStrikeIsInPlay)
{
    ASSERT_TRUE(Open(Copy("airdefence")));
    HeadlessOptions options;
    options.unpaced = true;
    options.gameSeconds = 30;
    RunHeadless(options, "airdefence.scn");
    ASSERT_EQ(gArena->GetSideManager().GetPlayerSideID(), 1);
    int ships = 0;
    int strike = 0;
    for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        if (unit->GetSideID() == 2) {
            ++strike;
            continue;
        }
        ++ships;
        EXPECT_TRUE(game2ui_calls::IsVisibleToPlayer(unit->GetID())) << unit->GetName().Text();
    }
    EXPECT_EQ(ships, 3);
    EXPECT_GT(strike, 0);
}

// Forty seconds in, the ships' first missiles are on their way; those at
// the anti-ship missiles, a short flight away, are held by the illuminator
// that guides them (one at an aircraft far off takes its illuminator only
// for the end of its flight). The game saves, loads and saves to the same
// bytes, the loaded missiles are held as before, and the loaded game goes
// on to destroy the first anti-ship missile.
TEST_F(DemoScenarioTest, AirDefenceWithGuidedMissilesInFlightSavesAndLoads)
{
    ASSERT_TRUE(Open(Copy("airdefence")));
    HeadlessOptions options;
    options.unpaced = true;
    options.gameSeconds = 40;
    // A seed of its own: the patrol fires at most two at a missile at a
    // time, and some draws of the clock's seed let the first one through.
    // (A run's seed option is applied by the program, not by the run.)
    gArena->Generator().SetSeed(48);
    RunHeadless(options, "airdefence.scn");
    const std::vector<GuidedFlight> before = GuidedInFlight(1);
    ASSERT_FALSE(before.empty());
    int atMissiles = 0;
    for (const GuidedFlight& flight : before) {
        const Unit* const target = gArena->FindUnit(flight.target);
        if (target == nullptr || target->GetTypeLetter() != 'W')
            continue;
        ++atMissiles;
        EXPECT_TRUE(flight.held) << "weapon " << flight.weapon << " at " << flight.target;
    }
    EXPECT_GT(atMissiles, 0);

    ExpectRoundTrip();
    const std::vector<GuidedFlight> after = GuidedInFlight(1);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].weapon, before[i].weapon);
        EXPECT_EQ(after[i].target, before[i].target);
        EXPECT_EQ(after[i].held, before[i].held) << "weapon " << after[i].weapon;
    }
    // The loaded game draws from the clock's seed unless seeded again.
    gArena->Generator().SetSeed(48);
    options.gameSeconds = 120;
    const HeadlessReport report = RunHeadless(options, "first.sav");
    uint32_t missilesLost = 0;
    for (const HeadlessSideTally& side : report.sides)
        if (side.sideID == 2)
            missilesLost = side.weaponsLost;
    EXPECT_GE(missilesLost, 1u);
}

// A ship of the air defence world: its semi-active rounds, the sensors that
// can guide them (its own and its mounts'), and whether any of its sensors
// has a target booked on a channel.
struct AirDefenceShip {
    explicit AirDefenceShip(Unit& unit) : unit(unit)
    {
        for (Sensor* sensor = unit.sensors.First(); sensor != nullptr; sensor = sensor->GetNext())
            sensors.push_back(sensor);
        for (Mount* mount = unit.mounts.First(); mount != nullptr; mount = mount->GetNext())
            for (Sensor* sensor = mount->sensors.First(); sensor != nullptr; sensor = sensor->GetNext())
                sensors.push_back(sensor);
        IDList guiders;
        for (const WeaponRec* rec : GuidedRecords())
            for (const IDNode* id = Annex::FindWeapon(rec->weaponID)->fifthIDs.First(); id != nullptr;
                 id = id->GetNext())
                if (guiders.Find(id->GetKey()) == nullptr)
                    guiders.Insert(new IDNode(id->GetKey()));
        for (Sensor* sensor : sensors)
            if (guiders.Find(sensor->GetSensorID()) != nullptr)
                illuminators.push_back(sensor);
    }
    std::vector<WeaponRec*> GuidedRecords() const
    {
        std::vector<WeaponRec*> records;
        for (Mount* mount = unit.mounts.First(); mount != nullptr; mount = mount->GetNext())
            for (WeaponRec* rec = mount->weapons.First(); rec != nullptr; rec = rec->GetNext())
                if (const WeaponAnnex* w = Annex::FindWeapon(rec->weaponID); w != nullptr && (w->weaponFlags & 0x2001) != 0)
                    records.push_back(rec);
        return records;
    }
    uint32_t GuidedLeft() const
    {
        uint32_t left = 0;
        for (const WeaponRec* rec : GuidedRecords())
            left += rec->shotsLeft;
        return left;
    }
    bool Booked(uint16_t target) const
    {
        for (const Sensor* sensor : sensors)
            for (uint8_t i = 0; i < sensor->channelCount; ++i)
                if (sensor->GetChannel(i)->Find(target) != nullptr)
                    return true;
        return false;
    }
    // The engagement entries of the semi-active weapons against a target of
    // that class: whether one has no reason left, and the reasons all share.
    std::pair<bool, uint16_t> GuidedReasons(uint16_t target, uint32_t classBits) const
    {
        Chain<TimedRecord> entries;
        const Unit* const aim = gArena->FindUnit(target);
        unit.BuildEngagementList(classBits, target, NavMath::Get_Vector(unit.GetPosition(), aim->GetPosition()), entries, 0);
        bool fireable = false;
        uint16_t all = 0xFFFF;
        for (const TimedRecord* entry = entries.First(); entry != nullptr; entry = entry->GetNext())
            if (const WeaponAnnex* w = Annex::FindWeapon(entry->weaponID); w != nullptr && (w->weaponFlags & 0x2001) != 0) {
                fireable = fireable || entry->resultBits == 0;
                all &= entry->resultBits;
            }
        return {fireable, all};
    }

    Unit& unit;
    std::vector<Sensor*> sensors;
    std::vector<Sensor*> illuminators;
};

// Twenty seconds into the air defence world: the missiles and aircraft in
// play, the radars on, nothing fired yet; the cruiser.
::testing::AssertionResult AirDefenceAtTwenty(Unit*& cruiser)
{
    HeadlessOptions options;
    options.unpaced = true;
    options.gameSeconds = 20;
    RunHeadless(options, "airdefence.scn");
    cruiser = gArena->FindUnit(1);
    if (cruiser == nullptr || std::string(cruiser->GetName().Text()) != "Kaldrum")
        return ::testing::AssertionFailure() << "no cruiser";
    return ::testing::AssertionSuccess();
}

// The cruiser's point defence against the anti-ship missile aimed at it,
// brought to 3 nautical miles: with its illuminators switched off no
// semi-active missile is fired (only weapons that need no guidance may
// fire); with them on, semi-active missiles go and an illuminator books
// the incoming missile on one of its channels.
TEST_F(DemoScenarioTest, TheCruisersPointDefenceFiresSemiActiveMissilesOnlyUnderItsIlluminators)
{
    ASSERT_TRUE(Open(Copy("airdefence")));
    Unit* unit = nullptr;
    ASSERT_TRUE(AirDefenceAtTwenty(unit));
    const AirDefenceShip cruiser(*unit);
    Weapon* incoming = nullptr;
    for (Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext())
        if (auto* weapon = dynamic_cast<Weapon*>(u); weapon != nullptr && weapon->targetID == unit->GetID())
            incoming = weapon;
    ASSERT_NE(incoming, nullptr);
    incoming->SetPosition(NavMath::Get_LatLonPoint_From_Vector(unit->GetPosition(), 3 * 4096, 90 * 245760));
    const uint32_t before = cruiser.GuidedLeft();
    ASSERT_GT(before, 0u);
    ASSERT_FALSE(cruiser.illuminators.empty());

    for (Sensor* sensor : cruiser.illuminators)
        sensor->SetState(Sensor::STATE_OFF);
    unit->PointDefense(*incoming);
    EXPECT_EQ(cruiser.GuidedLeft(), before);
    EXPECT_FALSE(cruiser.Booked(incoming->GetID()));

    for (Sensor* sensor : cruiser.illuminators)
        sensor->SetState(Sensor::STATE_ACTIVE);
    unit->PointDefense(*incoming);
    EXPECT_LT(cruiser.GuidedLeft(), before);
    EXPECT_TRUE(cruiser.Booked(incoming->GetID()));
}

// The cruiser's engagement check of its semi-active weapons against the
// first strike aircraft, 25 nautical miles off and closing: every reason
// cleared while its illuminators hold the aircraft; with them off, damaged,
// or the aircraft beyond their reach, each entry keeps "not illuminated"
// (0x400) and nothing is booked.
TEST_F(DemoScenarioTest, TheCruisersEngagementCheckAnswersUnableWithoutItsIlluminators)
{
    constexpr uint16_t NOT_ILLUMINATED = 0x400;
    struct Row {
        const char* what;
        void (*spoil)(const AirDefenceShip& cruiser, Unit& aircraft);
    };
    const Row rows[] = {
        {"off", [](const AirDefenceShip& c, Unit&) { for (Sensor* s : c.illuminators) s->SetState(Sensor::STATE_OFF); }},
        {"damaged",
         [](const AirDefenceShip& c, Unit&) { for (Sensor* s : c.illuminators) s->SetState(Sensor::STATE_DAMAGED); }},
        {"beyond reach",
         [](const AirDefenceShip& c, Unit& a) {
             a.SetPosition(NavMath::Get_LatLonPoint_From_Vector(c.unit.GetPosition(), 200 * 4096, 90 * 245760));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Open(Copy("airdefence")));
        Unit* unit = nullptr;
        ASSERT_TRUE(AirDefenceAtTwenty(unit));
        const AirDefenceShip cruiser(*unit);
        Unit* const aircraft = gArena->FindUnit(4);
        ASSERT_NE(aircraft, nullptr);
        ASSERT_EQ(aircraft->GetTypeLetter(), 'P');
        EXPECT_TRUE(cruiser.GuidedReasons(4, 0x4).first);

        row.spoil(cruiser, *aircraft);
        const auto [fireable, all] = cruiser.GuidedReasons(4, 0x4);
        EXPECT_FALSE(fireable);
        EXPECT_NE(all & NOT_ILLUMINATED, 0) << std::hex << all;
        EXPECT_FALSE(cruiser.Booked(4));
        ShutdownWorld();
    }
}

// The frigate's semi-active launcher and the fire-control radars that can
// guide its missiles (the launcher's own and the ship's) against the four
// strike aircraft and the two missiles, all brought 6 to 11 nautical miles
// dead ahead: one round is launched at as many targets as the radars have
// channels, none at the others; when a radar lets one target go, the next
// target's round goes.
TEST_F(DemoScenarioTest, TheFrigateLaunchesAtNoMoreTargetsThanItsRadarsHaveChannels)
{
    ASSERT_TRUE(Open(Copy("airdefence")));
    Unit* unit = nullptr;
    ASSERT_TRUE(AirDefenceAtTwenty(unit));
    Unit* const frigate = gArena->FindUnit(2);
    ASSERT_NE(frigate, nullptr);
    ASSERT_STREQ(frigate->GetName().Text(), "Keldmar");
    const AirDefenceShip ship(*frigate);
    ASSERT_FALSE(ship.GuidedRecords().empty());
    WeaponRec* const rec = ship.GuidedRecords().front();
    Mount* mount = nullptr;
    for (Mount* m = frigate->mounts.First(); m != nullptr; m = m->GetNext())
        if (m->weapons.Find(rec->GetKey()) == rec)
            mount = m;
    ASSERT_NE(mount, nullptr);

    // The channels that can guide this launcher's missiles dead ahead.
    const WeaponAnnex* const weapon = Annex::FindWeapon(rec->weaponID);
    const uint8_t ahead = WeaponRun::SectorBit(frigate->GetCourse(), frigate->GetCourse());
    std::vector<Sensor*> guiders;
    for (Sensor* sensor = mount->sensors.First(); sensor != nullptr; sensor = sensor->GetNext())
        guiders.push_back(sensor);
    for (Sensor* sensor = frigate->sensors.First(); sensor != nullptr; sensor = sensor->GetNext())
        guiders.push_back(sensor);
    uint32_t channels = 0;
    for (const Sensor* sensor : guiders)
        if (weapon->fifthIDs.Find(sensor->GetSensorID()) != nullptr && (sensor->targetClasses & ahead) != 0
            && sensor->GetState() == Sensor::STATE_ACTIVE)
            channels += sensor->channelCount;
    const std::vector<uint16_t> targets = {4, 5, 6, 7, 8, 9};
    ASSERT_GT(channels, 0u);
    ASSERT_LT(channels, targets.size());

    int32_t nm = 6;
    for (const uint16_t id : targets) {
        Unit* const target = gArena->FindUnit(id);
        ASSERT_NE(target, nullptr) << id;
        target->SetPosition(NavMath::Get_LatLonPoint_From_Vector(frigate->GetPosition(), nm * 4096,
                                                                 frigate->GetCourse()));
        ++nm;
    }
    auto launch = [&](uint16_t target) {
        mount->roundsReady = 10;
        const uint16_t before = rec->shotsLeft;
        TimedRecord record;
        record.idA = frigate->GetID();
        record.idD = target;
        record.mountKey = mount->GetKey();
        record.weaponRecKey = rec->GetKey();
        record.weaponID = rec->weaponID;
        record.quantity = 1;
        mount->Launch(record);
        return rec->shotsLeft != before;
    };
    std::vector<uint16_t> launched;
    std::vector<uint16_t> refused;
    for (const uint16_t id : targets)
        (launch(id) ? launched : refused).push_back(id);
    EXPECT_EQ(launched.size(), channels);
    ASSERT_GE(refused.size(), 2u);

    // A radar lets the first target go: its channel takes the next.
    const uint16_t first = launched.front();
    Sensor* holder = nullptr;
    for (Sensor* sensor : guiders)
        if (sensor->trackedTargets.Find(first) != nullptr)
            holder = sensor;
    ASSERT_NE(holder, nullptr);
    holder->ReleaseTarget(first);
    EXPECT_TRUE(launch(refused[0]));
    EXPECT_FALSE(launch(refused[1]));
}

// The player's destroyer ordered along a path of three points, then to Full
// (27 knots), stops at its end: speed 0, shown as such, her endurance that
// of a ship lying stopped, and she stays where she stopped. Her mission's
// step at the path's end moved her to the standing mission, which dropped
// her queued orders with the stop in them, and she lay idle reporting 27
// knots and burning fuel at them for the rest of the game.
TEST_F(DemoScenarioTest, TheDestroyerStopsAtTheEndOfHerPath)
{
    HeadlessOptions options = StartDemoAsVarn();
    Unit* const ship = FindNamed("Brannoch");
    ASSERT_NE(ship, nullptr);
    const uint16_t id = ship->GetID();
    gam2side::ReturnToStandingMission(id);
    PositionNode* first = nullptr;
    for (int32_t miles = 3; miles >= 1; --miles) {
        auto* node = new PositionNode(
            NavMath::Get_LatLonPoint_From_Vector(ship->GetPosition(), miles * RANGE_PER_NM, ANGLE_EIGHTH));
        if (first != nullptr)
            node->InsertChainAfter(first);
        first = node;
    }
    Game2UI::SetUnitPath(id, first);   // the unit takes a copy
    DeletePositionNodes(&first);
    SpeedRequest* const request = Game2UI1::MakeSpeedRequest(id, nullptr);
    ASSERT_NE(request, nullptr);
    request->speed = 27;
    Game2UI1::ApplySpeedDialog(request);

    options.gameSeconds = 120;
    RunHeadless(options, "demo.scn");
    ASSERT_EQ(ship->speed, 27);
    const int32_t enduranceAtFull = ship->GetEndurance();

    options.gameSeconds = 600;   // 3 nm at 27 knots: under 7 minutes
    RunHeadless(options, "demo.scn");
    EXPECT_EQ(ship->GetPath(), nullptr);
    EXPECT_EQ(ship->speed, 0);
    UnitStatus status;
    ship->GetStatus(status);
    EXPECT_EQ(std::string(status.lines[UnitStatus::ROW_SPEED]).rfind("0 ", 0), 0u) << status.lines[UnitStatus::ROW_SPEED];
    EXPECT_GT(ship->GetEndurance(), enduranceAtFull);
    const LatLonPoint stopped = ship->GetPosition();

    options.gameSeconds = 1800;
    RunHeadless(options, "demo.scn");
    EXPECT_EQ(ship->speed, 0);
    EXPECT_EQ(ship->GetPosition(), stopped);
}

// The player's ASW patrol on one point two miles off: the frigate sails out
// to it and keeps sailing legs about it for the hour, never more than a few
// minutes without moving. She sailed to the point and sat on it, her legs
// shrinking to nothing (before that, stopped on her first leg by the stop
// at its end).
TEST_F(DemoScenarioTest, ThePlayersPatrolOnOnePointKeepsSailingAboutIt)
{
    HeadlessOptions options = StartDemoAsVarn();
    Unit* const frigate = FindNamed("Keldmar");
    ASSERT_NE(frigate, nullptr);
    const uint16_t frigateID = frigate->GetID();
    Side* const varn = gArena->GetSideManager().GetSide(1);
    ASSERT_NE(varn, nullptr);
    const LatLonPoint point =
        NavMath::Get_LatLonPoint_From_Vector(frigate->GetPosition(), 2 * RANGE_PER_NM, 240 * ANGLE_PER_DEGREE);
    IDList picked;
    picked.Insert(new IDNode(varn->AddPoint(point)));
    MissionNameRecord settings;
    settings.flagBits = MISSION_ONE_THIRD_RULE | MISSION_SONAR_ACTIVE;
    const uint16_t patrol = UI2SIDE::CREATENEWMISSION(1, "ASW", MissionKindOfType(MISSION_TYPE_PATROL_ASW),
                                                      settings, &picked);
    ASSERT_NE(patrol, 0);
    ASSERT_NO_FATAL_FAILURE(AssignToMission(patrol, frigateID));

    options.gameSeconds = 300;
    LatLonPoint before = frigate->GetPosition();
    int stillSpells = 0;
    int32_t farthest = 0;
    for (int spell = 0; spell < 12; ++spell) {   // one hour
        RunHeadless(options, "demo.scn");
        ASSERT_EQ(gam2arena::FindUnit(frigateID), frigate);
        stillSpells += frigate->GetPosition() == before;
        before = frigate->GetPosition();
        if (spell >= 3)
            farthest = std::max(farthest, NavMath::Get_Vector(point, before).range);
    }
    EXPECT_EQ(stillSpells, 0);
    EXPECT_LE(farthest, 3 * RANGE_PER_NM);
    EXPECT_EQ(varn->FindMissionOfUnit(frigateID), patrol);
}

// Two game hours of the duel without a screen, on seeds that once left the
// frigate stopped on her second leg (1, 48) or taking legs of a few yards at
// a contact she investigated (12): she sails her patrol, many miles on few
// legs.
TEST_F(DemoScenarioTest, TheDuelsFrigateSailsHerPatrolForTwoHours)
{
    const std::string file = Copy("duel");
    for (const char* seed : {"--seed=1", "--seed=12", "--seed=48"}) {
        SCOPED_TRACE(seed);
        ASSERT_EQ(Main({"--headless", "--game-time=7200", "--unpaced", seed, file}), ExitCode::NORMAL) << console;
        EXPECT_GT(SummaryFigure(console, "1 Varn moved", " nm "), 5) << console;
        EXPECT_LT(SummaryFigure(console, "1 Varn moved", " path points "), 50) << console;
    }
}

}  // namespace

