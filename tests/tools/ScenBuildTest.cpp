// ScenBuildTest.cpp: the demo scenarios the build writes (SCENARIO/*.scn of
// the sample data set) and the builder itself: each scenario loads as the
// program opens it, holding what its source describes (every ship and
// submarine with a plant chosen, a stopped one idling), and carries the
// weather alarm; only the duel opens for the choice of a side, and the
// scenarios that open as saved games carry their player's order of battle;
// `still` saves
// back to its own bytes and refuses every cut of itself with the running
// world kept; two runs of the builder write the same bytes; the ready INI follows the template's copy rule; the end of a
// scenario's time ("timesUp") is queued at its game second, and only the duel
// of the demos has one, which comes due in a run two game hours in; the
// ships go by their sources' names and the missions are named and described
// with the data set's texts; in large and medium each carrier sails with a
// replenishment ship that carries her navy's missiles and torpedoes, and each
// navy's aircraft are assigned to its air patrols, early warning stations,
// anti-submarine patrols and strikes; each side of the duel wins by sinking
// the other's unit, and run without a screen over the program's own start-up
// list the duel's frigate sinks the submarine within its two hours; a side's
// victory entries the builder cannot make are refused naming the file and the
// entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "annex/AnnexCalls.h"
#include "annex/AnnexTables.h"
#include "annex/WeaponAnnex.h"
#include "app/AppFills.h"
#include "bridge/BridgeFills.h"
#include "bridge/MapObjects.h"
#include "bridge/WindowCalls.h"
#include "core/ConfigurationFileIO.h"
#include "core/CoreCalls.h"
#include "core/Event.h"
#include "core/LaunchListText.h"
#include "core/NavMath.h"
#include "core/ResourceLoader.h"
#include "core/Scen2ui.h"
#include "core/ScenarioAdmin.h"
#include "core/Seam.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/EngagementFills.h"
#include "engagement/SensorClasses.h"
#include "engagement/SideContacts.h"
#include "engagement/UnitDetection.h"
#include "engagement/WeaponRun.h"
#include "missions/DoctrineDir.h"
#include "missions/MissionList.h"
#include "missions/MissionRecord.h"
#include "missions/MissionsCalls.h"
#include "missions/MissionsFills.h"
#include "missions/OpsStaff.h"
#include "missions/PatrolMission.h"
#include "missions/PlaneRecRef.h"
#include "missions/Side.h"
#include "missions/TransitMission.h"
#include "missions/SideManager.h"
#include "missions/unit2gam.h"
#include "missions/VictoryCondition.h"
#include "missions/VictoryItem.h"
#include "missions/VictoryItemList.h"
#include "missions/VictoryManager.h"
#include "simulation/AircraftEvents.h"
#include "simulation/AlarmEvents.h"
#include "simulation/Arena.h"
#include "simulation/EventFactory.h"
#include "simulation/HeadlessRun.h"
#include "simulation/IniFile.h"
#include "simulation/MissionEvents.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ScenarioFile.h"
#include "simulation/ScheduledEvents.h"
#include "simulation/ShareContactsEvent.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "simulation/WeaponEvents.h"
#include "simulation/WeaponRunEvents.h"
#include "units/Group.h"
#include "units/Mount.h"
#include "units/PlaneRec.h"
#include "units/PropulsionPlant.h"
#include "units/Ship.h"
#include "units/UnitClasses.h"
#include "units/DetectionOptions.h"
#include "units/Unit.h"
#include "units/UnitFactory.h"
#include "units/UnitsCalls.h"
#include "windows/WindowLayout.h"
#include "windows/WindowsCalls.h"
#include "world/Environment.h"
#include "world/Game2UI2.h"
#include "world/GISManager.h"
#include "world/Map.h"
#include "world/Navigator.h"
#include "world/OpenedFilePath.h"
#include "world/WorldCalls.h"

#include "support/ReportCapture.h"
#include "support/Sanitizers.h"
#include "support/TempTree.h"
#include "units/Nav2Game.h"

namespace fs = std::filesystem;

namespace {

const std::string DATA = std::string(TESSARN_DATA_DIR) + "/";
const std::string SCENARIOS = DATA + "SCENARIO/";
// The builder beside the data set it writes into.
const std::string SCENBUILD = fs::path(TESSARN_DATA_DIR).parent_path().string() + "/tools/scenbuild/scenbuild";

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every record of calls the program's start-up fills, each taken as it
// stands and put back when the value goes. Outside the fixture: a nested
// class's member initialisers are not seen before the fixture is complete,
// and one compiler then finds it not default-constructible.
struct CallRecords {
    Seam<CoreCalls>::Override core{CoreCallsSeam(), CoreCallsSeam().Get()};
    Seam<WorldCalls>::Override world{WorldCallsSeam(), WorldCallsSeam().Get()};
    Seam<AnnexCalls>::Override annex{AnnexCallsSeam(), AnnexCallsSeam().Get()};
    Seam<UnitsCalls>::Override units{UnitsCallsSeam(), UnitsCallsSeam().Get()};
    Seam<EngagementCalls>::Override engagement{EngagementCallsSeam(), EngagementCallsSeam().Get()};
    Seam<MissionsCalls>::Override missions{MissionsCallsSeam(), MissionsCallsSeam().Get()};
    Seam<SimulationCalls>::Override simulation{SimulationCallsSeam(), SimulationCallsSeam().Get()};
    Seam<WindowCalls>::Override window{WindowCallsSeam(), WindowCallsSeam().Get()};
    Seam<WindowsCalls>::Override windows{WindowsCallsSeam(), WindowsCallsSeam().Get()};
};

// What the program installs before it opens a scenario, the data set's
// folders as the ready INI names them, and a scratch working directory.
class BuiltScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tree.root.empty());
        previousDirectory = fs::current_path();
        fs::current_path(tree.root);
        previousIni = gIniSettings;
        gIniSettings.mapDir = DATA + "MAPS/";
        previousAnnexDir = Annex::GetAnnexDir();
        Annex::SetAnnexDir(DATA + "ANNEX/");
        previousDoctrineDir = GetDoctrineDir();
        SetDoctrineDir(DATA + "DOCTRINE/");
        // The program's own start-up list, whole, so that a headless run
        // here plays as the program's does: a duel needs the unit paths,
        // the orders, the contact updates, the attacks and the after-effects
        // of a hit as much as the model's own calls.
        callRecords.emplace();
        InstallStartupSeams(false);
        // The readers of the window layout section, as the program's run
        // without a screen installs them: without a desktop they read the
        // records and drop them.
        InstallHeadlessLayoutReaders();
    }

    void TearDown() override
    {
        delete gEnvironment;
        gEnvironment = nullptr;
        delete gNavigator;
        gNavigator = nullptr;
        delete gArena;
        gArena = nullptr;
        delete gMap;
        gMap = nullptr;
        delete gAdmin;
        gAdmin = nullptr;
        delete gGISManager;
        gGISManager = nullptr;
        // A loaded saved game's order of battle stays until another replaces
        // it, and a file with an empty one keeps it: the next test's saves
        // would carry it.
        LaunchListText::Set("");
        SetOpenedFilePath("");
        ResetArenaStepState();
        callRecords.reset();
        SideRelations::NoteChange();
        SetDoctrineDir(previousDoctrineDir);
        Annex::SetAnnexDir(previousAnnexDir);
        gIniSettings = previousIni;
        fs::current_path(previousDirectory);
    }

    // Loads a copy of a built scenario in the scratch folder (opening a
    // scenario writes the GIS log beside it); its reports' texts when refused.
    ::testing::AssertionResult Load(const std::string& name)
    {
        const std::string path = name + ".scn";
        WriteBytes(path, ReadBytes(SCENARIOS + path));
        if (LoadScenarioFile(path.c_str()))
            return ::testing::AssertionSuccess();
        std::string why;
        for (const std::string& text : reports.errors)
            why += " [" + text + "]";
        for (const std::string& text : reports.fatals)
            why += " [fatal: " + text + "]";
        return ::testing::AssertionFailure() << path << " refused:" << why;
    }

    // A run without a screen as the program's makes it, its staff's
    // assistance applied, unpaced, for `gameSeconds` game seconds.
    static HeadlessOptions AssistedRun(uint32_t gameSeconds)
    {
        HeadlessOptions options;
        options.headless = true;
        ApplyHeadlessAssistance(options);
        options.unpaced = true;
        options.gameSeconds = gameSeconds;
        return options;
    }

    // The running world's file as the saver writes it ("" when it fails).
    std::string Saved(const std::string& name = "world.scn")
    {
        if (!SaveScenarioFile(name.c_str()))
            return "";
        return ReadBytes(name);
    }

    // The duel's two units: its ship, and its other unit (the submarine);
    // null where the world lacks one.
    static std::pair<Unit*, Unit*> DuelShipAndSubmarine()
    {
        Unit* ship = nullptr;
        Unit* sub = nullptr;
        for (Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext())
            (u->GetTypeLetter() == 'S' ? ship : sub) = u;
        return {ship, sub};
    }

    // Units of the running world by type letter; weapons left out.
    static std::map<char, int> UnitsByLetter()
    {
        std::map<char, int> counts;
        for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext())
            if (u->GetTypeLetter() != 'W')
                ++counts[u->GetTypeLetter()];
        return counts;
    }

    // What the generator makes of a source like large's: units of three
    // sides between `fewest` and `most`, aircraft on `carriers` carriers and
    // at bases, at least `routed` units on routes, missions of every kind the
    // source asks for, the status bits units entering play get, and the
    // horizons of the bases and their facilities.
    void CheckGeneratedFleets(int fewest, int most, int carriers, int routedAtLeast)
    {
        const std::map<char, int> counts = UnitsByLetter();
        int all = 0;
        for (const auto& [letter, count] : counts)
            all += count;
        EXPECT_GE(all, fewest);
        EXPECT_LE(all, most);
        EXPECT_GT(counts.at('G'), 0);
        EXPECT_GT(counts.at('U'), 0);
        EXPECT_GT(counts.at('B'), 0);
        EXPECT_GT(counts.at('F'), 0);
        SideManager& sides = gArena->GetSideManager();
        EXPECT_TRUE(sides.AreHostile(1, 2));
        EXPECT_TRUE(sides.AreNeutral(1, 3));
        EXPECT_TRUE(sides.AreNeutral(3, 2));
        // Aircraft on carriers and at bases, ships on routes, missions of every
        // kind the source asks for.
        int carriersWithAircraft = 0, facilitiesWithAircraft = 0, routed = 0;
        for (Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
            PlaneRecList* aircraft = u->GetPlaneRecList();
            const bool holds = aircraft != nullptr && aircraft->CountAircraft() > 0;
            carriersWithAircraft += holds && u->GetTypeLetter() == 'S';
            facilitiesWithAircraft += holds && u->GetTypeLetter() == 'F';
            routed += u->GetPath() != nullptr;
        }
        EXPECT_EQ(carriersWithAircraft, carriers);
        EXPECT_GT(facilitiesWithAircraft, 0);
        // Status bits as a unit entering play gets them: a ship or submarine
        // 0x7000 whatever it carries; a base's facility 0x2000, and 0x1000
        // exactly when it has sensors. The object group too: a submarine
        // 0x3000, a ship 0x1000, or 0x2000 for a hull of kind 3 (the carriers).
        int hullsOfKind3 = 0;
        for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
            const char letter = u->GetTypeLetter();
            if (letter == 'S' || letter == 'U') {
                EXPECT_EQ(u->GetFlags() & 0x7000u, 0x7000u) << u->GetID();
                uint16_t group = 0x3000;
                if (const auto* ship = dynamic_cast<const Ship*>(u)) {
                    hullsOfKind3 += ship->classCode == 3;
                    group = ship->classCode == 3 ? 0x2000 : 0x1000;
                }
                EXPECT_EQ(u->GetStateFlags() & 0xFE00, group) << u->GetID();
            } else if (letter == 'F') {
                EXPECT_TRUE(u->TestFlags(UnitFlag::BASE)) << u->GetID();
                EXPECT_EQ(u->TestFlags(UnitFlag::SEEKER_ON), u->sensors.First() != nullptr) << u->GetID();
                // A facility's horizon is that of its top: the ground and
                // the record's height, 1 at least. Read from the file, the
                // height comes after the unit's fields, and the horizon must
                // follow it (left at that of no height it was 0 for every
                // facility). The air base over them, a group, has no height.
                EXPECT_GE(u->GetAltitude(), 1) << u->GetID();
                EXPECT_EQ(u->GetHorizon(), Unit::HorizonOf(u->GetAltitude())) << u->GetID();
            } else if (letter == 'B') {
                EXPECT_EQ(u->GetHorizon(), 0) << u->GetID();
            } else if (letter == 'G') {
                // A group of ships travels at sea (0x0200), as the paths a
                // mission plans for it must: without its object group a
                // mission sending it after a contact asked for a path of no
                // travel medium, and the player got an error box.
                EXPECT_EQ(u->GetStateFlags() & 0xFE00, 0x0200) << u->GetID();
            }
        }
        EXPECT_GT(hullsOfKind3, 0);
        EXPECT_GE(routed, routedAtLeast);
        // Each group and air base stands in the side record of its lead, as
        // one of its units: joined into another record (the player's, once
        // its units link up), the record takes it along. Left out of it, the
        // group kept the key of a record deleted by the join, and the player
        // met his own bases and groups as strangers.
        // Each side's base facilities open in one record, its first, as
        // though already linked: in records of their own they revealed
        // themselves to their own side's units, and the player's staff
        // reported his airfields as new contacts as the game opened.
        std::map<uint16_t, std::set<uint16_t>> facilityRecords;
        for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext())
            if (u->GetTypeLetter() == 'F')
                facilityRecords[u->GetSideID()].insert(u->sideEntryID);
        for (const auto& [side, records] : facilityRecords)
            EXPECT_EQ(records.size(), 1u) << "side " << side;
        for (Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
            const auto* const group = dynamic_cast<const Group*>(u);
            if (group == nullptr)
                continue;
            const SideContacts* const record = gArena->GetEntryList().Find(group->sideEntryID);
            ASSERT_NE(record, nullptr) << u->GetID();
            EXPECT_NE(record->ownUnits.Find(u->GetID()), nullptr) << u->GetID();
            const Unit* const lead = gArena->FindUnit(group->leadID);
            ASSERT_NE(lead, nullptr) << u->GetID();
            EXPECT_EQ(lead->sideEntryID, group->sideEntryID) << u->GetID();
        }
        std::map<uint16_t, int> missionTypes;
        for (Side* side = sides.GetFirstSide(); side != nullptr; side = side->GetNext())
            for (const MissionRecord* m = side->GetOpsStaff()->First(); m != nullptr; m = m->GetNext())
                if (m->GetID() >= FIRST_CREATED_MISSION_ID)
                    ++missionTypes[m->GetType()];
        EXPECT_EQ(missionTypes.size(), 4u);   // patrol, transit, support, strike
    }

    // Ships and submarines of the running world per square nautical mile of
    // the latitude-longitude box they lie in (the island inside it counted).
    static double SeaUnitDensity()
    {
        int count = 0;
        double north = -90, south = 90, west = 180, east = -180;
        for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
            if (u->GetTypeLetter() != 'S' && u->GetTypeLetter() != 'U')
                continue;
            const double lat = double(u->GetPosition().lat) / ANGLE_PER_DEGREE;
            const double lon = double(u->GetPosition().lon) / ANGLE_PER_DEGREE;
            north = std::max(north, lat);
            south = std::min(south, lat);
            east = std::max(east, lon);
            west = std::min(west, lon);
            ++count;
        }
        // A degree of latitude is 60 miles, one of longitude 60 x cos(latitude).
        const double middle = (north + south) / 2 * 3.14159265358979 / 180;
        const double area = (north - south) * 60 * (east - west) * 60 * std::cos(middle);
        return area > 0 ? count / area : 0.0;
    }

    TempTree tree;
    ReportCapture reports;

private:
    fs::path previousDirectory;
    IniSettings previousIni;
    std::string previousAnnexDir;
    std::string previousDoctrineDir;
    // Every record of calls start-up fills, put back as it was before the
    // test: each test installs the list anew over the records it found.
    std::optional<CallRecords> callRecords;
};

TEST_F(BuiltScenario, StillHoldsTwoSidesOfShipsInTheirStandingMissions)
{
    ASSERT_TRUE(Load("still"));
    EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "Still Waters");
    EXPECT_EQ(UnitsByLetter(), (std::map<char, int>{{'S', 4}}));
    SideManager& sides = gArena->GetSideManager();
    EXPECT_TRUE(sides.AreHostile(1, 2));
    EXPECT_EQ(sides.GetPlayerSideID(), 1);
    for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
        EXPECT_EQ(u->GetPath(), nullptr);
        EXPECT_EQ(sides.GetSide(u->GetSideID())->FindMissionOfUnit(u->GetID()), STANDING_MISSION_ID);
    }
    EXPECT_EQ(gArena->GetStartRecord().year, 94);
    EXPECT_EQ(gArena->GetStartRecord().hour, 6);
    // Each side's orders are its long text; its name stays the short one.
    for (const uint16_t id : {1, 2}) {
        const Side* side = sides.GetSide(id);
        ASSERT_NE(side, nullptr);
        EXPECT_STRNE(side->GetName(), side->GetBaseName());
        EXPECT_NE(std::string(side->GetName()).find("fire"), std::string::npos) << side->GetName();
    }
    EXPECT_STREQ(sides.GetSide(1)->GetBaseName(), "Varn");
}

// The duel is written as a scenario whose side the player chooses when it
// opens (short header), both sides playable and each with its orders; still
// and large open as saved games. The player side the file names (the one a
// run without a screen plays) stays the first. Taking a side clears its
// scripted missions, so Varn's orders tell the player to give the frigate
// her patrol (they used to say she patrols, and she waited idle until the
// duel ended in defeat). (demo opens for the choice
// too: its zoom window needs the map windows' layout reader, so
// tests/app/DemoScenarioTest.cpp opens it.)
TEST_F(BuiltScenario, TheDuelOpensForTheChoiceOfASideStillAndLargeDoNot)
{
    const struct {
        const char* name;
        bool chooseSide;
    } rows[] = {{"duel", true}, {"still", false}, {"large", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Load(row.name));
        EXPECT_EQ(gAdmin->IsShortHeader() != 0, row.chooseSide);
        if (!row.chooseSide)
            continue;
        SideManager& sides = gArena->GetSideManager();
        EXPECT_EQ(sides.GetPlayerSideID(), 1);
        int playable = 0;
        for (const Side* side = sides.GetFirstSide(); side != nullptr; side = side->GetNext()) {
            playable += side->GetHumanPlayable() != 0;
            // The orders begin with the side's name and say more.
            const std::string orders = side->GetName();
            EXPECT_EQ(orders.rfind(std::string(side->GetBaseName()) + ": ", 0), 0u) << orders;
        }
        EXPECT_EQ(playable, 2);
        EXPECT_NE(std::string(sides.GetSide(1)->GetName()).find("Give Keldmar an ASW patrol"), std::string::npos)
            << sides.GetSide(1)->GetName();
    }
}

// A scenario built as a saved game opens without the side set-up that
// writes the player's order of battle, so it carries it: the player side's
// units, none of the other side's. One built for the choice of a side
// carries none. The saved games used to carry an empty text, and their
// Order of Battle window stayed empty.
TEST_F(BuiltScenario, ASavedGameCarriesItsPlayersOrderOfBattle)
{
    const struct {
        const char* name;
        std::vector<std::string> listed;
        std::vector<std::string> unlisted;
    } rows[] = {
        {"still", {"Keldmar  [FFG]", "Tarnis  [DD]"}, {"Vellmar", "Varesk"}},
        {"airdefence", {"Kaldrum  [CG]"}, {"Tormek", "Krovan"}},
        {"duel", {}, {"Keldmar", "Dravik"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LaunchListText::Set("");
        ASSERT_TRUE(Load(row.name));
        const std::string text = gLaunchListText;
        EXPECT_EQ(text.empty(), row.listed.empty()) << text;
        for (const std::string& line : row.listed)
            EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
        for (const std::string& name : row.unlisted)
            EXPECT_EQ(text.find(name), std::string::npos) << name << " in " << text;
    }
}

TEST_F(BuiltScenario, DuelSetsAShipAndASubmarineOfHostileSidesWithinReach)
{
    ASSERT_TRUE(Load("duel"));
    EXPECT_EQ(UnitsByLetter(), (std::map<char, int>{{'S', 1}, {'U', 1}}));
    const auto [ship, sub] = DuelShipAndSubmarine();
    ASSERT_TRUE(ship != nullptr && sub != nullptr);
    SideManager& sides = gArena->GetSideManager();
    EXPECT_TRUE(sides.AreHostile(ship->GetSideID(), sub->GetSideID()));
    EXPECT_LT(sub->GetAltitude(), 0);   // submerged
    const int32_t range = NavMath::Get_Vector(ship->GetPosition(), sub->GetPosition()).range / RANGE_PER_NM;
    EXPECT_LE(range, ship->GetSensorReach(2));
    EXPECT_LE(range * 10, sub->GetWeaponReach(1));
    // Each in a mission of its side's own making.
    EXPECT_GE(sides.GetSide(ship->GetSideID())->FindMissionOfUnit(ship->GetID()), FIRST_CREATED_MISSION_ID);
    EXPECT_GE(sides.GetSide(sub->GetSideID())->FindMissionOfUnit(sub->GetID()), FIRST_CREATED_MISSION_ID);
    // The frigate's ASW patrol orders its active sonar on; the strike gives
    // no emission orders. Both units sense a partner in either direction.
    const OpsStaff* const shipStaff = sides.GetSide(ship->GetSideID())->GetOpsStaff();
    const MissionRecord* const patrol = shipStaff->Find(shipStaff->FindMissionOfUnit(ship->GetID()));
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(patrol->missionFlags & MissionFlag::SETTING_BITS, MissionFlag::SONAR_ON);
    const OpsStaff* const subStaff = sides.GetSide(sub->GetSideID())->GetOpsStaff();
    const MissionRecord* const strike = subStaff->Find(subStaff->FindMissionOfUnit(sub->GetID()));
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->missionFlags & MissionFlag::SETTING_BITS, 0u);
    EXPECT_TRUE(ship->TestFlags(UnitFlag::SENSES_PAIRS));
    EXPECT_TRUE(sub->TestFlags(UnitFlag::SENSES_PAIRS));
    // Each carries its object group, by which its paths are planned: a
    // surface ship, a submarine.
    EXPECT_EQ(ship->GetStateFlags(), 0x10CF);
    EXPECT_EQ(sub->GetStateFlags(), 0x30CF);
}

// Every ship and submarine enters play with a plant chosen, whether its
// source gives it a speed or not, as the program's new units get theirs; a
// stopped ship idles on it, which lasts. The builder used to choose a plant
// only for a unit given a speed: still's ships (and the demo's destroyer)
// had none, and their status read "Stopped" with no endurance.
TEST_F(BuiltScenario, EveryShipAndSubmarineHasAPlantChosen)
{
    for (const char* name : {"still", "duel", "airdefence", "large", "medium"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        int stoppedShips = 0;
        for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
            const char letter = u->GetTypeLetter();
            if (letter != 'S' && letter != 'U')
                continue;
            EXPECT_NE(u->plants.Find(u->plantKey), nullptr) << u->GetName().Text();
            if (letter == 'S' && u->speed == 0) {
                ++stoppedShips;
                EXPECT_EQ(u->GetPlantSetting(), PlantSetting::IDLE) << u->GetName().Text();
                EXPECT_NE(u->GetEndurance(), 0) << u->GetName().Text();
            }
        }
        if (std::string(name) == "still") {
            EXPECT_EQ(stoppedShips, 4);
        }
    }
}

// large and medium, the generator's two fleets: medium has half of large's
// fleets and bases over an area cut to keep the ships and submarines as
// thickly spread (the units a unit meets are about as many in either).
TEST_F(BuiltScenario, LargeAndMediumHoldTheirUnitsOfThreeSides)
{
    const struct {
        const char* name;
        int fewest, most;   // units, weapons left out
        int carriers;       // carriers with aircraft aboard
        int routed;         // units on routes, at least
    } rows[] = {{"large", 900, 1100, 4, 100}, {"medium", 450, 550, 2, 50}};
    std::map<std::string, double> density;   // ships and submarines per square mile of their spread
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Load(row.name));
        CheckGeneratedFleets(row.fewest, row.most, row.carriers, row.routed);
        density[row.name] = SeaUnitDensity();
    }
    EXPECT_NEAR(density["medium"] / density["large"], 1.0, 0.1);
}

// In large and medium each navy's carriers sail with a replenishment ship of
// hers: two miles off and in the same mission, her cargo holding every
// missile and torpedo the navy's ships fire, each stowed to the most it
// takes, so that the reload window moves them.
TEST_F(BuiltScenario, EachCarrierSailsWithAReplenishmentShipOfHerNavysWeapons)
{
    constexpr uint32_t ROCKET_THROWN_TORPEDO = 32;   // weapon.json's kind
    constexpr uint16_t CARRIER_HULL = 3;
    const struct {
        uint16_t side;
        uint16_t record;   // ship.dat: the navy's replenishment ship (data/scenarios/large.json)
    } navies[] = {{1, 8}, {2, 17}};
    for (const char* name : {"large", "medium"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        for (const auto& navy : navies) {
            SCOPED_TRACE(testing::Message() << "side " << navy.side);
            std::set<uint16_t> fired;
            std::vector<const Unit*> carriers, replenishers;
            for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
                const auto* const ship = dynamic_cast<const Ship*>(u);
                if (ship == nullptr || u->GetSideID() != navy.side)
                    continue;
                if (u->GetAnnexID() == navy.record) {
                    replenishers.push_back(u);
                    continue;
                }
                if (ship->classCode == CARRIER_HULL)
                    carriers.push_back(u);
                for (const Mount* mount = u->mounts.First(); mount != nullptr; mount = mount->GetNext())
                    for (const WeaponRec* w = mount->weapons.First(); w != nullptr; w = w->GetNext()) {
                        const WeaponAnnex* const weapon = Annex::FindWeapon(w->weaponID);
                        const uint32_t kind = weapon != nullptr ? weapon->GetWeaponKind() : 0;
                        if (kind == WEAPON_KIND_MISSILE || kind == WEAPON_KIND_TORPEDO || kind == ROCKET_THROWN_TORPEDO)
                            fired.insert(w->weaponID);
                    }
            }
            EXPECT_GT(fired.size(), 3u);
            ASSERT_FALSE(carriers.empty());
            const Side* const side = gArena->GetSideManager().GetSide(navy.side);
            ASSERT_NE(side, nullptr);
            for (const Unit* carrier : carriers) {
                const Unit* company = nullptr;
                for (const Unit* r : replenishers)
                    if (NavMath::Get_Vector(carrier->GetPosition(), r->GetPosition()).range / RANGE_PER_NM <= 2
                        && side->FindMissionOfUnit(r->GetID()) == side->FindMissionOfUnit(carrier->GetID()))
                        company = r;
                ASSERT_NE(company, nullptr) << "carrier " << carrier->GetID();
                std::set<uint16_t> stowed;
                for (const Mount* hold = company->magazines.First(); hold != nullptr; hold = hold->GetNext())
                    for (const WeaponRec* w = hold->weapons.First(); w != nullptr; w = w->GetNext())
                        if (w->shotsLeft > 0 && w->secondValue >= w->shotsLeft)
                            stowed.insert(w->weaponID);
                for (const uint16_t weapon : fired)
                    EXPECT_EQ(stowed.count(weapon), 1u) << "weapon " << weapon << " is not in her cargo";
            }
        }
    }
}

// In large and medium each navy's aircraft fly the missions their source
// gives them, as the mission editor assigns them: combat air patrols (patrol
// kind 1), early warning stations (support), anti-submarine patrols (patrol
// kind 3) and strikes each hold references to whole aircraft records, whose
// records carry the mission's id; the standing mission keeps none of them.
TEST_F(BuiltScenario, EachNavysAircraftFlyTheirAirMissions)
{
    for (const char* name : {"large", "medium"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        for (const uint16_t sideID : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "side " << sideID);
            const Side* const side = gArena->GetSideManager().GetSide(sideID);
            ASSERT_NE(side, nullptr);
            std::map<std::string, int> aircraft;   // by the kind of mission they fly
            for (const MissionRecord* m = side->GetOpsStaff()->First(); m != nullptr; m = m->GetNext()) {
                int count = 0;
                for (const PlaneRecRef* r = m->planeRefs.First(); r != nullptr; r = r->GetNext()) {
                    const PlaneRec* const record = MissionRecord::FindAircraftRecord(r->holderID, r->recordID);
                    ASSERT_NE(record, nullptr) << m->GetName();
                    EXPECT_EQ(record->missionID, m->GetID()) << m->GetName();
                    EXPECT_EQ(record->count, r->count) << m->GetName();
                    count += r->count;
                }
                std::string kind = "other";
                if (m->GetType() == MissionType::STANDING)
                    kind = "standing";
                else if (m->GetType() == MissionType::PATROL)
                    kind = m->creationKind == 1 ? "air patrol" : m->creationKind == 3 ? "asw patrol" : "patrol";
                else if (m->GetType() == MissionType::SUPPORT)
                    kind = "early warning";
                else if (m->GetType() == MissionType::STRIKE)
                    kind = "strike";
                aircraft[kind] += count;
            }
            EXPECT_EQ(aircraft["standing"], 0);
            for (const char* kind : {"air patrol", "early warning", "asw patrol", "strike"})
                EXPECT_GT(aircraft[kind], 0) << kind;
        }
    }
}

// The generator's missions are named as a player reads them in Unit Status
// and Edit Missions: the kind as the Create Mission window names it and a
// number, unique in the side ("Transit 2"); they used to carry the
// generator's keys ("transit-1-2").
TEST_F(BuiltScenario, GeneratedMissionsAreNamedByTheirKindAndNumber)
{
    const std::regex shown("(Patrol AAW|Patrol ASu|Patrol ASW|Transit|Support|Ship Strike) [1-9][0-9]*");
    for (const char* name : {"large", "medium"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        for (const uint16_t sideID : {1, 2}) {
            const Side* const side = gArena->GetSideManager().GetSide(sideID);
            ASSERT_NE(side, nullptr);
            std::set<std::string> names;
            for (const MissionRecord* m = side->GetOpsStaff()->First(); m != nullptr; m = m->GetNext()) {
                if (m->GetID() <= 2)
                    continue;   // the two standing missions
                const std::string missionName = m->GetName() != nullptr ? m->GetName() : "";
                EXPECT_TRUE(std::regex_match(missionName, shown)) << missionName;
                EXPECT_TRUE(names.insert(missionName).second) << missionName;
            }
            EXPECT_FALSE(names.empty());
        }
    }
}

// Every aircraft record of every demo scenario is held by a ship or a base's
// facility that launches its type: its launch list offers the aircraft and a
// launch lets them go. An airfield's aircraft kept on a naval base's helipad,
// or by a radar site's base itself, would sit there for the whole game.
TEST_F(BuiltScenario, EveryDemosAircraftAreHeldWhereTheyCanLaunch)
{
    for (const char* name : {"large", "medium", "duel", "still", "airdefence"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        int aircraft = 0;
        for (Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
            PlaneRecList* const records = u->GetPlaneRecList();
            if (records == nullptr)
                continue;
            for (const PlaneRec* r = records->First(); r != nullptr; r = r->GetNext()) {
                EXPECT_TRUE(u->GetTypeLetter() == 'S' || u->GetTypeLetter() == 'F')
                    << u->GetName().Text() << " holds aircraft " << r->planeAnnexID;
                EXPECT_TRUE(PlaneRec::CanLaunchFrom(*u, r->planeAnnexID))
                    << u->GetName().Text() << " (record " << u->GetAnnexID() << ") cannot launch aircraft " << r->planeAnnexID;
                aircraft += r->count;
            }
        }
        if (std::string(name) == "large" || std::string(name) == "medium") {
            EXPECT_GT(aircraft, 0);
        }
    }
}

// Every demo scenario carries the repeating weather alarm in its event list,
// as a game the program starts holds it: one record, interval 900 s, first
// due at 900 s.
TEST_F(BuiltScenario, EveryDemoCarriesTheWeatherAlarm)
{
    AlarmEvent alarm(900, ALARM_KIND_WEATHER);
    std::ostringstream record(std::ios::binary);
    alarm.Save(record);
    ASSERT_EQ(record.str().size(), 10u);
    for (const char* name : {"still", "duel", "large", "medium"}) {
        SCOPED_TRACE(name);
        const std::string built = ReadBytes(SCENARIOS + name + ".scn");
        ASSERT_FALSE(built.empty());
        const size_t first = built.find(record.str());
        EXPECT_NE(first, std::string::npos);
        if (first != std::string::npos) {
            EXPECT_EQ(built.find(record.str(), first + 1), std::string::npos);
        }
    }
}

// Built with the data set's texts, as the program makes them: the ships go
// by the names the source gives them (both frigates of one class were named
// after it), the standing mission by its text, and the patrol is described
// with the patrol texts round its points' numbers (it read "1234").
TEST_F(BuiltScenario, AirDefenceNamesItsShipsAndDescribesItsPatrol)
{
    ASSERT_TRUE(Load("airdefence"));
    std::vector<std::string> ships;
    for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext())
        if (u->GetTypeLetter() == 'S')
            ships.emplace_back(u->GetName().Text());
    std::sort(ships.begin(), ships.end());
    EXPECT_EQ(ships, (std::vector<std::string>{"Kaldrum", "Keldmar", "Kestrel"}));

    TempTree resources;
    resources.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + DATA + "RESOURCE\n");
    ConfigurationFileIO ini((resources.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    const auto text = [&loader](int32_t number) {
        const int32_t size = loader.BlockSize(number);
        std::string read = size > 0 ? std::string(loader.Get(number), static_cast<size_t>(size)) : "";
        if (size > 0)
            loader.Free(number);
        return read.substr(0, read.find('\0'));
    };
    const Side* const varn = gArena->GetSideManager().GetSide(1);
    ASSERT_NE(varn, nullptr);
    const MissionRecord* const standing = varn->GetOpsStaff()->Find(STANDING_MISSION_ID);
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(std::string(standing->GetName()), text(OpsStaff::STANDING_NAME_TEXT));
    const MissionRecord* patrol = nullptr;
    for (const MissionRecord* m = varn->GetOpsStaff()->First(); m != nullptr; m = m->GetNext())
        if (m->GetID() >= FIRST_CREATED_MISSION_ID)
            patrol = m;
    ASSERT_NE(patrol, nullptr);
    char* const description = patrol->CopySavedName();
    ASSERT_NE(description, nullptr);
    const std::string saved = description;
    delete[] description;
    const std::string header = text(PatrolMission::AAW_TEXT);
    ASSERT_FALSE(header.empty());
    EXPECT_EQ(saved.rfind(header + text(PatrolMission::FIRST_POINT_TEXT), 0), 0u) << saved;
    EXPECT_NE(saved.find(text(PatrolMission::NEXT_POINT_TEXT)), std::string::npos) << saved;
}

TEST_F(BuiltScenario, StillSavesBackToItsOwnBytes)
{
    const std::string built = ReadBytes(SCENARIOS + "still.scn");
    ASSERT_FALSE(built.empty());
    ASSERT_TRUE(Load("still"));
    const std::string saved = Saved();
    EXPECT_EQ(saved.size(), built.size());
    EXPECT_TRUE(saved == built);
    // And once more from the saved file.
    ASSERT_TRUE(LoadScenarioFile("world.scn"));
    EXPECT_TRUE(Saved("again.scn") == built);
}

TEST_F(BuiltScenario, EveryCutOfStillIsRefusedWithTheWorldKept)
{
    const std::string built = ReadBytes(SCENARIOS + "still.scn");
    ASSERT_TRUE(Load("still"));
    const Arena* const arena = gArena;
    const Map* const map = gMap;
    const ScenarioAdmin* const admin = gAdmin;
    SetOpenedFilePath("still.scn");
    for (size_t n : CutsToTry(built.size(), {}, 128)) {
        WriteBytes("cut.scn", built.substr(0, n));
        ASSERT_FALSE(LoadScenarioFile("cut.scn")) << "cut at " << n;
        ASSERT_EQ(gArena, arena) << "cut at " << n;
        ASSERT_EQ(gMap, map) << "cut at " << n;
        ASSERT_EQ(gAdmin, admin) << "cut at " << n;
        ASSERT_STREQ(GetOpenedFilePath(), "") << "cut at " << n;
        ASSERT_TRUE(reports.fatals.empty()) << "cut at " << n << ": " << reports.fatals.front();
        // The whole world, as its file, now and then.
        if (n % 1024 == 0 || n + 14 >= built.size()) {
            ASSERT_TRUE(Saved() == built) << "cut at " << n;
        }
    }
}

// ---- the builder program ----

int RunCommand(const std::string& command)
{
    return std::system((command + " 2>/dev/null").c_str());
}

TEST(ScenBuildProgram, TwoRunsWriteTheSameBytesAsTheBuild)
{
    TempTree tree;
    for (const char* name : {"still", "duel"}) {
        SCOPED_TRACE(name);
        const std::string source = std::string(TESSARN_SOURCE_DIR) + "/data/scenarios/" + name + ".json";
        const std::string a = tree.root + "/" + name + "-a.scn", b = tree.root + "/" + name + "-b.scn";
        const std::string run = SCENBUILD + " " + source + " " + TESSARN_SOURCE_DIR + "/data " + DATA + " ";
        ASSERT_EQ(RunCommand(run + a), 0);
        ASSERT_EQ(RunCommand(run + b), 0);
        const std::string first = ReadBytes(a);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == ReadBytes(b));
        EXPECT_TRUE(first == ReadBytes(SCENARIOS + name + ".scn"));
    }
}

// A source the builder must refuse, writing no scenario file: one test each.
struct BadSource {
    const char* what;
    const char* json;
};

const BadSource BAD_SOURCES[] = {
    {"not JSON", "{"},
    // A side's units go by names of their own: a ship the source names as
    // the generator names one of her side's (the first of a class bears the
    // class's name), or a group named as a ship.
    {"a ship named as a generated ship of her side", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "units": [{"name": "Tarnis", "kind": "ship", "record": 5, "side": 1, "at": [74.0, 3.0]}],
        "generator": {"area": [75.4, -4.5, 73.25, 6.5], "island": [74.9, 0.3], "ring": [0.5, 2.3],
                      "sides": [{"side": 1, "ships": 2, "mix": {"ships": [4]}}]}})"},
    {"a group named as a ship of its side", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "units": [{"name": "Hesk", "kind": "ship", "record": 5, "side": 1, "at": [74.0, 3.0]},
                  {"name": "Oskar", "kind": "ship", "record": 5, "side": 1, "at": [74.0, 3.1]}],
        "groups": [{"name": "Hesk", "side": 1, "members": ["Oskar"]}]})"},
    {"no sides", R"({"name": "x", "sides": []})"},
    {"orders that are no text", R"({"name": "x", "sides": [{"id": 1, "name": "A", "orders": 5}]})"},
    {"a file form of no kind", R"({"name": "x", "form": "draft", "sides": [{"id": 1, "name": "A"}]})"},
    {"unit on land", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "units": [{"name": "u", "kind": "ship", "record": 5, "side": 1, "at": [72.0, 0.0]}]})"},
    {"unit of no side", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "units": [{"name": "u", "kind": "ship", "record": 5, "side": 2, "at": [74.0, 3.0]}]})"},
    {"missing ship record", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "units": [{"name": "u", "kind": "ship", "record": 999, "side": 1, "at": [74.0, 3.0]}]})"},
    {"mission of an unknown unit", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "points": [{"name": "p", "side": 1, "at": [74.0, 3.0]}],
        "missions": [{"name": "m", "side": 1, "kind": "patrol", "code": 1, "points": ["p"], "units": ["nobody"]}]})"},
    {"a reference point fixed by a text", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "points": [{"name": "p", "side": 1, "at": [74.0, 3.0], "fixed": "yes"}]})"},
    {"strike kind given to a patrol", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "missions": [{"name": "m", "side": 1, "kind": "patrol", "code": 11}]})"},
    {"an emission setting of no kind", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "missions": [{"name": "m", "side": 1, "kind": "patrol", "code": 3, "emissions": {"sonar": "loud"}}]})"},
    {"emissions of no sensor class", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "missions": [{"name": "m", "side": 1, "kind": "patrol", "code": 3, "emissions": {"lidar": "on"}}]})"},
    {"emissions not an object", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "missions": [{"name": "m", "side": 1, "kind": "patrol", "code": 3, "emissions": ["sonar"]}]})"},
    {"a unit's emission setting of no kind", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "units": [{"name": "u", "kind": "ship", "record": 5, "side": 1, "at": [74.0, 3.0],
                   "emissions": {"radar": "periodic"}}]})"},
    {"a unit's emissions of no sensor class", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "units": [{"name": "u", "kind": "ship", "record": 5, "side": 1, "at": [74.0, 3.0],
                   "emissions": {"lidar": "on"}}]})"},
    {"emissions of a base", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "units": [{"name": "b", "kind": "base", "record": 1, "side": 1, "emissions": {"radar": "on"}}]})"},
    {"an aircraft loadout the database lacks", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "units": [{"name": "u", "kind": "ship", "record": 5, "side": 1, "at": [74.0, 3.0],
                   "aircraft": [{"record": 7, "count": 2, "loadout": 9999}]}]})"},
    {"more units than unit ids", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "generator": {"area": [75.4, -4.5, 73.25, 6.5], "island": [74.9, 0.3], "ring": [0.5, 2.3],
                      "sides": [{"side": 1, "groups": 65535, "groupSize": 65535, "mix": {"ships": [2]}}]}})"},
    {"a replenishment ship record the database lacks", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "generator": {"area": [75.4, -4.5, 73.25, 6.5], "island": [74.9, 0.3], "ring": [0.5, 2.3],
                      "sides": [{"side": 1, "carriers": 1, "replenishment": 999, "mix": {"carriers": [1]}}]}})"},
    {"an aircraft mission of no kind", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "generator": {"area": [75.4, -4.5, 73.25, 6.5], "island": [74.9, 0.3], "ring": [0.5, 2.3],
                      "sides": [{"side": 1, "carriers": 1, "mix": {"carriers": [1]}, "airPatrols": 1,
                                 "carrierAircraft": [{"record": 1, "count": 4, "mission": "sweep"}]}]}})"},
    {"a mission for a unit's own aircraft", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "units": [{"name": "u", "kind": "ship", "record": 1, "side": 1, "at": [74.0, 3.0],
                   "aircraft": [{"record": 1, "count": 2, "mission": "cap"}]}]})"},
    {"air patrols without aircraft for them", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "generator": {"area": [75.4, -4.5, 73.25, 6.5], "island": [74.9, 0.3], "ring": [0.5, 2.3],
                      "sides": [{"side": 1, "carriers": 1, "mix": {"carriers": [1]}, "airPatrols": 1,
                                 "carrierAircraft": [{"record": 1, "count": 4, "mission": "strike"}],
                                 "airStrikes": 1}]}})"},
    {"aircraft of a mission the side does not fly", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "generator": {"area": [75.4, -4.5, 73.25, 6.5], "island": [74.9, 0.3], "ring": [0.5, 2.3],
                      "sides": [{"side": 1, "carriers": 1, "mix": {"carriers": [1]},
                                 "carrierAircraft": [{"record": 1, "count": 4, "mission": "cap"}]}]}})"},
    {"more reference points than a side numbers", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "generator": {"area": [75.4, -4.5, 73.25, 6.5], "island": [74.9, 0.3], "ring": [0.5, 2.3],
                      "sides": [{"side": 1, "patrols": 20000}]}})"},
    {"a layout record of a window a scenario cannot hold", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "layout": [{"type": 3, "rect": [0, 0, 10, 10]}]})"},
    {"a minimised layout window without its icon", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "layout": [{"type": 4, "rect": [0, 0, 10, 10], "minimised": true}]})"},
    {"a layout rectangle of three values", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "layout": [{"type": 22, "rect": [0, 0, 10]}]})"},
    {"a unit status window without room", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "layout": [{"type": 13, "rect": [0, 0, 0, 10]}]})"},
    {"a clock window without room", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "layout": [{"type": 4, "rect": [0, 0, 10, 0]}]})"},
    {"a text on a window other than the log", R"({"name": "x", "sides": [{"id": 1, "name": "A"}],
        "layout": [{"type": 13, "rect": [0, 0, 10, 10], "text": "hello"}]})"},
    {"an end of time at the start", R"({"name": "x", "sides": [{"id": 1, "name": "A"}], "timesUp": 0})"},
    {"an end of time before the start", R"({"name": "x", "sides": [{"id": 1, "name": "A"}], "timesUp": -60})"},
    {"an end of time past the clock", R"({"name": "x", "sides": [{"id": 1, "name": "A"}], "timesUp": 3000000000})"},
    {"an end of time not a whole number", R"({"name": "x", "sides": [{"id": 1, "name": "A"}], "timesUp": 90.5})"},
    {"an end of time as a text", R"({"name": "x", "sides": [{"id": 1, "name": "A"}], "timesUp": "7200"})"},
};

void PrintTo(const BadSource& row, std::ostream* out)
{
    *out << row.what;
}

// "unit on land" -> "unit_on_land".
std::string BadSourceName(const testing::TestParamInfo<BadSource>& info)
{
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class ScenBuildBadSource : public testing::TestWithParam<BadSource> {};

TEST_P(ScenBuildBadSource, IsRefusedAndWritesNothing)
{
    const BadSource& row = GetParam();
    SCOPED_TRACE(row.what);
    TempTree tree;
    const std::string source = tree.root + "/bad.json", target = tree.root + "/bad.scn";
    WriteBytes(source, row.json);
    EXPECT_NE(RunCommand(SCENBUILD + " " + source + " " + TESSARN_SOURCE_DIR + "/data " + DATA + " " + target), 0);
    EXPECT_FALSE(fs::exists(target));
}

INSTANTIATE_TEST_SUITE_P(ScenBuildProgram, ScenBuildBadSource, testing::ValuesIn(BAD_SOURCES), BadSourceName);

TEST(ScenBuildProgram, ReadyIniFollowsTheTemplateRule)
{
    struct Row {
        const char* what;
        const char* templateText;
        const char* ini;
    };
    const Row rows[] = {
        {"mark first", "##\nMapDir @\\MAPS\\\n", "\nMapDir /d\\MAPS\\\n"},
        {"at sign before the mark is dropped", "@ head @\n##[Tessarn3]\nA @\n", "[Tessarn3]\nA /d\n"},
        {"a lone number sign drops its next character", "#x## B\n", " B\n"},
        {"no mark gives an empty file", "MapDir @\n", ""},
    };
    TempTree tree;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WriteBytes(tree.root + "/default.ini", row.templateText);
        ASSERT_EQ(RunCommand(SCENBUILD + " --ini " + tree.root + "/default.ini /d " + tree.root + "/tessarn3.ini"), 0);
        EXPECT_EQ(ReadBytes(tree.root + "/tessarn3.ini"), row.ini);
    }
    // The built data set's own: its folders in place of every '@'.
    const std::string ready = ReadBytes(DATA + "tessarn3.ini");
    EXPECT_EQ(ready.find('@'), std::string::npos);
    EXPECT_NE(ready.find("MapDir " + std::string(TESSARN_DATA_DIR) + "\\MAPS\\"), std::string::npos);
    EXPECT_NE(ready.find("ScenarioDir " + std::string(TESSARN_DATA_DIR) + "\\SCENARIO\\"), std::string::npos);
    EXPECT_TRUE(fs::exists(DATA + "RESOURCE/default.ini"));
}

}  // namespace

namespace {

// The due times of the running world's end-of-time events, in queue order.
std::vector<uint32_t> EndsOfTime()
{
    std::vector<uint32_t> due;
    for (Event* e = gArena->Queue().FindNextOfType(nullptr, EventCode::TIMES_UP); e != nullptr;
         e = gArena->Queue().FindNextOfType(e, EventCode::TIMES_UP)) {
        EXPECT_NE(dynamic_cast<TimesUpEvent*>(e), nullptr);
        due.push_back(e->GetTime().Get());
    }
    return due;
}

}  // namespace

TEST_F(BuiltScenario, OnlyTheDuelEndsAndTwoGameHoursIn)
{
    const struct {
        const char* name;
        std::vector<uint32_t> ends;
    } rows[] = {{"duel", {7200}}, {"still", {}}, {"large", {}}, {"airdefence", {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Load(row.name));
        EXPECT_EQ(EndsOfTime(), row.ends);
    }
}

TEST_F(BuiltScenario, TheEndOfTimeIsWrittenAtItsSecondAndReadBack)
{
    for (const uint32_t seconds : {1u, 5400u, 2147483647u}) {
        SCOPED_TRACE(seconds);
        const std::string source = tree.root + "/timed.json", target = "timed.scn";
        WriteBytes(source, R"({"name": "Timed", "sides": [{"id": 1, "name": "A"}], "player": 1, "timesUp": )" +
                               std::to_string(seconds) + "}");
        ASSERT_EQ(RunCommand(SCENBUILD + " " + source + " " + TESSARN_SOURCE_DIR + "/data " + DATA + " " +
                             tree.root + "/" + target),
                  0);
        ASSERT_TRUE(LoadScenarioFile(target.c_str()));
        EXPECT_EQ(EndsOfTime(), std::vector<uint32_t>{seconds});
        // The world saves its end of time back as it was read.
        EXPECT_TRUE(Saved() == ReadBytes(target));
    }
}

// Run without a screen, the duel reaches its end of time at 7200 s: the end
// of the scenario is asked for then, once (without a desktop it opens no
// window, and the run goes on to its own end).
TEST_F(BuiltScenario, TheDuelsEndComesDueTwoGameHoursIn)
{
    ASSERT_TRUE(Load("duel"));
    static std::vector<uint32_t> asked;
    asked.clear();
    MissionsCalls recording = MissionsCallsSeam().Get();
    recording.runModalWindow = [](uint32_t kind) { asked.push_back(kind == 0 ? gArena->GetGameTime().Get() : 0); };
    const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), recording);
    HeadlessOptions options;
    options.unpaced = true;
    options.gameSeconds = 7260;
    const HeadlessReport report = RunHeadless(options, "duel.scn");
    EXPECT_EQ(report.endTime, 7260u);
    EXPECT_EQ(report.eventsByType[EventCode::TIMES_UP], 1u);
    EXPECT_EQ(asked, std::vector<uint32_t>{7200});
}

// Run without a screen here as the program runs it (the executive officer's
// full assistance, the generator seeded as "--seed" seeds it), the duel is
// fought out: the frigate on her ASW patrol finds the submarine and sinks
// it within the scenario's two hours, and loses nothing; Varn's condition is
// met and Osterholm's is not.
TEST_F(BuiltScenario, TheDuelsFrigateSinksTheSubmarineWithinItsTime)
{
    const HeadlessOptions options = AssistedRun(7200);
    for (const uint32_t seed : {1u, 48u, 4512u}) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(Load("duel"));
        gArena->Generator().SetSeed(seed);
        const HeadlessReport report = RunHeadless(options, "duel.scn");
        EXPECT_EQ(report.endTime, 7200u);
        std::map<uint16_t, HeadlessSideTally> sides;
        for (const HeadlessSideTally& side : report.sides)
            sides[side.sideID] = side;
        ASSERT_TRUE(sides.count(1) == 1 && sides.count(2) == 1);
        EXPECT_EQ(sides[1].unitsNow, 1u);
        EXPECT_EQ(sides[1].unitsLost, 0u);
        EXPECT_GT(sides[1].weaponsLaunched, 0u);
        EXPECT_GT(sides[1].unitsMoved, 0u);
        EXPECT_EQ(sides[2].unitsAtStart, 1u);
        EXPECT_EQ(sides[2].unitsNow, 0u);
        EXPECT_EQ(sides[2].unitsLost, 1u);
        SideManager& managers = gArena->GetSideManager();
        EXPECT_TRUE(managers.GetSideVictoryManager(1)->GetCondition(0)->IsMet());
        EXPECT_FALSE(managers.GetSideVictoryManager(2)->GetCondition(0)->IsMet());
    }
}

// A game plays the same whatever was open before it: the duel, seeded
// alike, stands the same after five game minutes when the air defence was
// opened first. That saved game puts its own realism word in force, which
// stayed for the duel (whose file carries none): the frigate's contacts
// then told the submarine's true side, and she fought another fight.
TEST_F(BuiltScenario, TheDuelPlaysTheSameAfterAnotherGameWasOpen)
{
    const HeadlessOptions options = AssistedRun(300);
    auto played = [&]() -> std::string {
        if (!Load("duel"))
            return "";
        gArena->Generator().SetSeed(48);
        RunHeadless(options, "duel.scn");
        return SaveScenarioFile("played.scn", ScenarioFileForm::SCENARIO) ? ReadBytes("played.scn") : "";
    };
    const std::string alone = played();
    ASSERT_FALSE(alone.empty());
    ASSERT_TRUE(Load("airdefence"));
    ASSERT_NE(DetectionOptions::GetRealismLevel(), DetectionOptions::GetChosenRealismLevel());
    const std::string after = played();
    EXPECT_EQ(DetectionOptions::GetRealismLevel(), DetectionOptions::GetChosenRealismLevel());
    EXPECT_TRUE(after == alone) << "the duel after the air defence differs from the duel alone";
}

// Each side's victory condition is what its orders ask: in the duel and the
// demo the other side's unit sunk, a unit-count condition of hostile sense
// over that unit alone; in the air defence the cruiser sunk for Osterholm,
// and for Varn her three ships kept, a condition of friendly sense that
// holds until the first of them is lost.
TEST_F(BuiltScenario, EachSidesConditionIsWhatItsOrdersAsk)
{
    const struct {
        const char* scenario;
        uint16_t side;
        uint8_t hostile;
        std::vector<const char*> targets;
        const char* other;   // a unit the condition does not name
    } rows[] = {
        {"duel", 1, 1, {"Dravik"}, "Keldmar"},
        {"duel", 2, 1, {"Keldmar"}, "Dravik"},
        {"demo", 1, 1, {"Dravik"}, "Brannoch"},
        {"demo", 2, 1, {"Keldmar"}, "Dravik"},
        {"airdefence", 1, 0, {"Kaldrum", "Keldmar", "Kestrel"}, "Strike 1"},
        {"airdefence", 2, 1, {"Kaldrum"}, "Keldmar"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.scenario << " side " << row.side);
        ASSERT_TRUE(Load(row.scenario));
        std::map<std::string, Unit*> units;
        for (Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext())
            units[u->GetName().Text()] = u;
        VictoryManager* const manager = gArena->GetSideManager().GetSideVictoryManager(row.side);
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->GetConditionCount(), 1);
        const VictoryCondition& condition = *manager->GetCondition(0);
        EXPECT_EQ(condition.GetKind(), VictoryCondition::KIND_UNITS);
        EXPECT_EQ(condition.GetHostile(), row.hostile);
        EXPECT_EQ(condition.GetRequired(), row.hostile != 0 ? row.targets.size() : 1u);
        EXPECT_EQ(condition.GetDamageThreshold(), 100);
        EXPECT_EQ(condition.IsMet(), row.hostile == 0);   // kept until a loss; won by one
        EXPECT_EQ(condition.GetSubCondition(), nullptr);
        for (const char* target : row.targets) {
            ASSERT_EQ(units.count(target), 1u) << target;
            EXPECT_TRUE(condition.GetTargets().MatchesUnit(units[target])) << target;
        }
        if (units.count(row.other) == 1) {
            EXPECT_FALSE(condition.GetTargets().MatchesUnit(units[row.other]));
        }
    }
}

// The submarine sunk meets Varn's condition and not Osterholm's, which a
// frigate only damaged leaves unmet; once Varn's has held past half an hour
// the periodic check tells Varn, the player's side, of its victory.
TEST_F(BuiltScenario, TheSubmarineSunkWinsTheDuelForVarn)
{
    ASSERT_TRUE(Load("duel"));
    static std::vector<uint16_t> announced;
    announced.clear();
    MissionsCalls recording = MissionsCallsSeam().Get();
    recording.showMessageWindow = [](const char*, uint16_t key, VictoryAnswer) { announced.push_back(key); };
    const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), recording);
    Game2UI2::SetCurrentSideID(1);
    struct StandInSide {
        ~StandInSide() { Game2UI2::SetCurrentSideID(0); }
    } restored;
    const auto [frigate, submarine] = DuelShipAndSubmarine();
    ASSERT_TRUE(frigate != nullptr && submarine != nullptr);
    SideManager& sides = gArena->GetSideManager();
    const VictoryCondition& varn = *sides.GetSideVictoryManager(1)->GetCondition(0);
    const VictoryCondition& osterholm = *sides.GetSideVictoryManager(2)->GetCondition(0);

    frigate->TakeDamage(1, 0);
    ASSERT_LT(frigate->GetDamagePercent(), 100);
    submarine->TakeDamage(INT16_MAX, 0);
    ASSERT_EQ(submarine->GetDamagePercent(), 100);
    EXPECT_TRUE(varn.IsMet());
    EXPECT_EQ(varn.GetCount(), 1);
    EXPECT_FALSE(osterholm.IsMet());

    const uint32_t start = gArena->GetGameTime().Get() + 60;
    for (const uint32_t later : {0u, VictoryManager::HOLD_SECONDS}) {
        gArena->SetGameTime(GameTime(start + later));
        unit2gam::CheckVictoryConditionsOfSides(0);
    }
    EXPECT_TRUE(announced.empty());
    gArena->SetGameTime(GameTime(start + VictoryManager::HOLD_SECONDS + 60));
    unit2gam::CheckVictoryConditionsOfSides(0);
    EXPECT_EQ(announced, std::vector<uint16_t>{1});
}

// Aircraft a source lists at a base go on the first of its facilities that
// launches them, those aboard a ship on the ship; a base none of whose
// facilities launches a type, or a ship that cannot, is refused naming the
// file, the unit and the aircraft.
TEST_F(BuiltScenario, AircraftGoWhereTheyLaunchOrTheUnitIsRefusedByName)
{
    constexpr uint16_t SKARN = 2, SENDRA = 7;   // plane.dat: a fighter, a medium helicopter
    const struct {
        const char* what;
        const char* units;      // the source's units, or its generator
        const char* refusal;    // "": built
        uint16_t holder;        // built: the facility.dat or ship.dat record of the aircraft's holder
        int aircraft;           // built: aircraft held
    } rows[] = {
        {"an air station's fighters and helicopters on its runway",
         R"("units": [{"name": "Hollow", "kind": "base", "record": 2, "side": 1,
             "aircraft": [{"record": 2, "count": 4, "loadout": 4}, {"record": 7, "count": 2}]}])", "", 1, 6},
        {"a naval base's helicopters on its helipad, past its pier",
         R"("units": [{"name": "Kessholm", "kind": "base", "record": 3, "side": 1,
             "aircraft": [{"record": 7, "count": 2}]}])",
         "", 4, 2},
        {"a frigate's helicopter aboard",
         R"("units": [{"name": "Keldmar", "kind": "ship", "record": 5, "side": 1, "at": [74.0, 3.0],
             "aircraft": [{"record": 7, "count": 1}]}])", "", 5, 1},
        {"fighters at a naval base with only a helipad",
         R"("units": [{"name": "Kessholm", "kind": "base", "record": 3, "side": 1,
             "aircraft": [{"record": 7, "count": 2}, {"record": 2, "count": 4}]}])",
         "unit Kessholm: no facility of the base can launch aircraft 2 (Skarn)", 0, 0},
        {"helicopters at a radar site",
         R"("units": [{"name": "Cape", "kind": "base", "record": 4, "side": 1,
             "aircraft": [{"record": 7, "count": 2}]}])",
         "unit Cape: no facility of the base can launch aircraft 7 (Sendra)", 0, 0},
        {"fighters aboard a frigate",
         R"("units": [{"name": "Keldmar", "kind": "ship", "record": 5, "side": 1, "at": [74.0, 3.0],
             "aircraft": [{"record": 2, "count": 2}]}])", "unit Keldmar: cannot launch aircraft 2 (Skarn)", 0, 0},
        {"generated base aircraft that no base of the side launches",
         R"("generator": {"area": [75.4, -4.5, 73.25, 6.5], "island": [74.9, 0.3], "ring": [0.5, 2.3],
             "sides": [{"side": 1, "bases": [3, 4],
                        "baseAircraft": [{"record": 7, "count": 2}, {"record": 2, "count": 2}]}]})",
         "generator: side 1: no base of the side can launch aircraft 2 (Skarn)", 0, 0},
    };
    const std::string source = tree.root + "/based.json", target = tree.root + "/based.scn";
    const std::string errors = tree.root + "/errors.txt";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteBytes(source, std::string(R"({"name": "x", "sides": [{"id": 1, "name": "A"}], )") + row.units + "}");
        fs::remove(target);
        const std::string command = SCENBUILD + " " + source + " " + TESSARN_SOURCE_DIR + "/data " + DATA + " "
                                    + target + " 2>" + errors;
        const int status = std::system(command.c_str());
        if (*row.refusal != 0) {
            EXPECT_NE(status, 0);
            EXPECT_FALSE(fs::exists(target));
            const std::string said = ReadBytes(errors);
            EXPECT_NE(said.find(source + ": " + row.refusal), std::string::npos) << said;
            continue;
        }
        ASSERT_EQ(status, 0) << ReadBytes(errors);
        ASSERT_TRUE(LoadScenarioFile("based.scn"));
        int held = 0;
        for (Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
            PlaneRecList* const records = u->GetPlaneRecList();
            for (const PlaneRec* r = records != nullptr ? records->First() : nullptr; r != nullptr; r = r->GetNext()) {
                EXPECT_EQ(u->GetAnnexID(), row.holder) << u->GetName().Text();
                EXPECT_TRUE(r->planeAnnexID == SKARN || r->planeAnnexID == SENDRA);
                EXPECT_TRUE(r->HasFlags(PlaneRec::READY_FLAGS)) << r->planeAnnexID;
                held += r->count;
            }
        }
        EXPECT_EQ(held, row.aircraft);
    }
}

// A side's victory entries the builder refuses, with the words its refusal
// names the file and the entry with.
TEST(ScenBuildProgram, BadVictoryEntriesAreRefusedByName)
{
    const std::string sides = R"("name": "x", "relations": [[1, 2, "hostile"]],
        "units": [{"name": "Hunter", "kind": "ship", "record": 5, "side": 1, "at": [73.8, 3.0]},
                  {"name": "Quarry", "kind": "sub", "record": 5, "side": 2, "at": [73.803, 3.0]},
                  {"name": "Second", "kind": "sub", "record": 5, "side": 2, "at": [73.806, 3.0]}],
        "groups": [{"name": "Pair", "side": 2, "members": ["Quarry", "Second"]}],
        "sides": [{"id": 2, "name": "B"}, {"id": 1, "name": "A", "victory": )";
    const struct {
        const char* what;
        const char* victory;
        const char* refusal;
    } rows[] = {
        {"not a list", R"({"targets": ["Quarry"]})", "sides[1].victory: not a list"},
        {"an entry not an object", R"(["Quarry"])", "sides[1].victory[0]: not an object"},
        {"no targets", R"([{"count": 1}])", "sides[1].victory[0].targets: names no unit"},
        {"a target not a name", R"([{"targets": [7]}])", "sides[1].victory[0].targets[0]: not a text"},
        {"a target named twice", R"([{"targets": ["Quarry", "Quarry"]}])",
         "sides[1].victory[0].targets[1]: Quarry named twice"},
        {"a count of none", R"([{"targets": ["Quarry"], "count": 0}])",
         "sides[1].victory[0].count: must be 1 to 1, the targets named"},
        {"a count above the targets", R"([{"targets": ["Quarry"], "count": 2}])",
         "sides[1].victory[0].count: must be 1 to 1, the targets named"},
        {"a damage above 100", R"([{"targets": ["Quarry"], "damage": 101}])",
         "sides[1].victory[0].damage: must be a percent from 1 to 100"},
        {"a damage of none", R"([{"targets": ["Quarry"], "damage": 0}])",
         "sides[1].victory[0].damage: must be a percent from 1 to 100"},
        {"an unknown unit", R"([{"targets": ["Quarry", "Nobody"]}])",
         "side A victory[0]: no ship or submarine Nobody"},
        {"a group", R"([{"targets": ["Pair"]}])", "side A victory[0]: no ship or submarine Pair"},
        {"an own unit", R"([{"targets": ["Hunter"]}])", "side A victory[0]: Hunter is not of a side hostile to A"},
        {"a hostile unit to keep", R"([{"keep": ["Quarry"]}])", "side A victory[0]: Quarry is not of A"},
        {"targets and units to keep", R"([{"targets": ["Quarry"], "keep": ["Hunter"]}])",
         "sides[1].victory[0]: names both targets and units to keep"},
        {"nothing to keep", R"([{"keep": []}])", "sides[1].victory[0].keep: names no unit"},
    };
    TempTree tree;
    const std::string source = tree.root + "/victory.json", target = tree.root + "/victory.scn";
    const std::string errors = tree.root + "/errors.txt";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteBytes(source, "{" + sides + row.victory + "}]}");
        const std::string command = SCENBUILD + " " + source + " " + TESSARN_SOURCE_DIR + "/data " + DATA + " " +
            target + " 2>" + errors;
        EXPECT_NE(std::system(command.c_str()), 0);
        EXPECT_FALSE(fs::exists(target));
        const std::string said = ReadBytes(errors);
        EXPECT_NE(said.find(source + ": " + row.refusal), std::string::npos) << said;
    }
    // A whole entry over a hostile submarine builds.
    WriteBytes(source, "{" + sides + R"([{"targets": ["Quarry"], "count": 1, "damage": 50}])" + "}]}");
    EXPECT_EQ(RunCommand(SCENBUILD + " " + source + " " + TESSARN_SOURCE_DIR + "/data " + DATA + " " + target), 0);
    EXPECT_TRUE(fs::exists(target));
}

// Every unit of a side but its weapons stands in one side record, which
// holds no contact on any of them: a side never meets its own ships,
// submarines, facilities or aircraft as contacts, nor a ship of its own
// sinking. An air group still forming, in no record yet, is left out. The
// first failure, or "".
static std::string OwnUnitsOfOneRecordPerSide()
{
    std::map<uint16_t, std::set<uint16_t>> records;   // by side
    for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext())
        if (u->GetTypeLetter() != 'W' && (u->GetTypeLetter() != 'A' || u->sideEntryID != 0))
            records[u->GetSideID()].insert(u->sideEntryID);
    for (const auto& [side, keys] : records)
        if (keys.size() != 1)
            return "side " + std::to_string(side) + " in " + std::to_string(keys.size()) + " records";
    for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
        if (u->GetTypeLetter() == 'W' || (u->GetTypeLetter() == 'A' && u->sideEntryID == 0))
            continue;
        const SideContacts* const record = gArena->GetEntryList().Find(u->sideEntryID);
        if (record == nullptr || record->ownUnits.Find(u->GetID()) == nullptr)
            return "unit " + std::to_string(u->GetID()) + " not among its record's own units";
        if (record->GetContact(u->GetID()) != nullptr)
            return "unit " + std::to_string(u->GetID()) + " a contact of its own side";
    }
    return "";
}

// A side's units, facilities and aircraft are its own from the start and
// stay so: each demo opens with one record a side, the player's the current
// one, and medium, played a few game minutes (submarines out of any link,
// aircraft launched), keeps it so. In records of their own, the player's
// submarines and new aircraft were his own side's contacts ("New contact!
// ... Determined as Friendly"), his airfield's status a contact's.
TEST_F(BuiltScenario, EachSidesUnitsAreItsOwnFromTheStart)
{
    for (const char* name : {"still", "duel", "airdefence", "demo", "large", "medium"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        EXPECT_EQ(OwnUnitsOfOneRecordPerSide(), "");
        const Unit* const player = [] {
            for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext())
                if (u->GetSideID() == gArena->GetSideManager().GetPlayerSideID())
                    return u;
            return static_cast<const Unit*>(nullptr);
        }();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(gArena->GetEntryList().GetCurrent(), nullptr);
        EXPECT_EQ(gArena->GetEntryList().GetCurrent()->GetKey(), player->sideEntryID);
    }
    const HeadlessOptions options = AssistedRun(30);
    const auto unitCount = [] {
        int count = 0;
        for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext())
            ++count;
        return count;
    };
    const int unitsAtStart = unitCount();
    // Four game minutes in the plain build; the sanitizers' build, where
    // medium runs slowly, checks the first one and a half.
    const int steps = UNDER_SANITIZERS ? 3 : 8;
    for (int step = 0; step < steps; ++step) {
        RunHeadless(options, "medium.scn");
        EXPECT_EQ(OwnUnitsOfOneRecordPerSide(), "") << "after " << (step + 1) * 30 << " s";
    }
    EXPECT_GT(unitCount(), unitsAtStart);   // aircraft came into play
}

// Space over the whole map steps through the player's own ships in large
// as it opens, his carriers the first of them: with each ship in a record
// of its own, forty presses met contacts and facilities, and his second
// carrier could be selected only by a click in a zoom window.
TEST_F(BuiltScenario, SpaceStepsThroughThePlayersOwnShips)
{
    ASSERT_TRUE(Load("large"));
    const uint16_t player = gArena->GetSideManager().GetPlayerSideID();
    const XYRect everywhere(INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2, INT32_MIN / 2);
    std::set<uint16_t> own, carriers;
    uint16_t found = 0;
    for (int press = 0; press < 40; ++press) {
        found = game2ui::FindNearestObject(everywhere, found, 0);
        const Unit* const unit = gArena->FindUnit(found);
        if (unit == nullptr || unit->GetSideID() != player || !game2ui_calls::IsContactOfPlayer(found))
            continue;
        own.insert(found);
        if (const auto* const ship = dynamic_cast<const Ship*>(unit); ship != nullptr && ship->classCode == 3)
            carriers.insert(found);
    }
    EXPECT_EQ(own.size(), 40u);
    EXPECT_EQ(carriers.size(), 2u);
}

// Window › Orders shows the player's side's text: every side of every demo
// has orders of its own, not only its name ("Varn" was all large said).
TEST_F(BuiltScenario, EverySideOfEveryDemoHasItsOrders)
{
    for (const char* name : {"still", "duel", "airdefence", "demo", "large", "medium"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        for (const Side* side = gArena->GetSideManager().GetFirstSide(); side != nullptr; side = side->GetNext())
            EXPECT_GT(std::string(side->GetName()).size(), std::string(side->GetBaseName()).size() + 20)
                << side->GetBaseName();
    }
}

// In large and medium every unit of a side goes by a name of its own: each
// generated ship and submarine after her class ("Tarnis", "Tarnis 2"), each
// group after its lead. The order of battle listed "Varnhold [CVN]" twice
// and "Tarnis [DD]" dozens of times, and "Tessel has been sunk." did not
// say which.
TEST_F(BuiltScenario, EveryUnitOfASideHasANameOfItsOwn)
{
    for (const char* name : {"large", "medium"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        std::map<uint16_t, std::set<std::string>> names;
        int units = 0;
        for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
            ++units;
            EXPECT_TRUE(names[u->GetSideID()].insert(u->GetName().Text()).second)
                << "side " << u->GetSideID() << ": " << u->GetName().Text();
        }
        EXPECT_GT(units, 400);
        EXPECT_EQ(names[1].count("Varnhold"), 1u);
        EXPECT_EQ(names[1].count("Tarnis 2"), 1u);
        for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
            const auto* const group = dynamic_cast<const Group*>(u);
            if (group != nullptr && u->GetTypeLetter() == 'G') {
                EXPECT_EQ(std::string(u->GetName().Text()),
                          std::string(gArena->FindUnit(group->leadID)->GetName().Text()) + " Group");
            }
        }
    }
}

// The generator places every ship and submarine of large and medium on a
// spot of her own: its draws never repeat within a scenario. Its 16-bit
// generator's draws came round again after a short cycle, and ships of the
// two navies started on the same spots.
TEST_F(BuiltScenario, NoTwoShipsStartOnOneSpot)
{
    for (const char* name : {"large", "medium"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        std::map<std::pair<int32_t, int32_t>, uint16_t> spots;
        int ships = 0;
        for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
            if (u->GetTypeLetter() != 'S' && u->GetTypeLetter() != 'U')
                continue;
            ++ships;
            const auto [at, placed] = spots.insert({{u->GetPosition().lat, u->GetPosition().lon}, u->GetID()});
            EXPECT_TRUE(placed) << u->GetName().Text() << " of side " << u->GetSideID() << " on the spot of "
                                << gArena->FindUnit(at->second)->GetName().Text();
        }
        EXPECT_GT(ships, 400);
    }
}

// The generator's transits of large and medium step their ships at the
// start of play: each ship or group a transit holds comes out of the build
// with a course or a step of her mission queued, and the carrier Varnhold
// sails within her first ten game minutes. The transit's first step came
// while the world was built, where no route is planned: its leg was lost
// with the notice at the leg's end that brings the next step, and Varnhold
// carried 12 knots for good without moving, her transit never stepped again.
TEST_F(BuiltScenario, EveryTransitStepsItsShipsAtTheStart)
{
    for (const char* name : {"large", "medium"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        int held = 0;
        for (Side* side = gArena->GetSideManager().GetFirstSide(); side != nullptr; side = side->GetNext())
            for (const Unit* u = gArena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
                const MissionRecord* const mission = side->GetOpsStaff()->Find(side->FindMissionOfUnit(u->GetID()));
                if (u->GetSideID() != side->GetID() || u->GetParentID() != 0 || mission == nullptr ||
                    mission->GetType() != TransitMission::TYPE)
                    continue;
                ++held;
                EXPECT_TRUE(Nav2Game::HasCourse(*u) ||
                            gam2arena::FindUnitEvent(u->GetID(), nullptr, EventCode::MISSION_UNIT) != nullptr)
                    << u->GetName().Text() << " of side " << u->GetSideID();
            }
        EXPECT_GT(held, 6);
    }
    ASSERT_TRUE(Load("large"));
    const Unit* carrier = gArena->GetUnitList().First();
    while (carrier != nullptr && (carrier->GetSideID() != 1 || std::string(carrier->GetName().Text()) != "Varnhold"))
        carrier = carrier->GetNext();
    ASSERT_NE(carrier, nullptr);
    const uint16_t carrierID = carrier->GetID();
    const LatLonPoint start = carrier->GetPosition();
    // A game minute takes her along her first leg: enough to show she
    // sails, and short in the sanitizers' build, where large runs slowly.
    const HeadlessOptions options = AssistedRun(60);
    RunHeadless(options, "large.scn");
    ASSERT_NE(gam2arena::FindUnit(carrierID), nullptr);
    EXPECT_NE(gam2arena::FindUnit(carrierID)->GetPosition(), start);
}
