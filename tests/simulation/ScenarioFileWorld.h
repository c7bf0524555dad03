// ScenarioFileWorld.h: a small running world for the scenario file tests:
// the header object, the sample map, calm weather, an Arena with two sides
// and a Navigator, built in a scratch folder that is the working directory
// for the test. TearDown deletes whatever world is installed then and puts
// back what the test changed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <cstdio>
#include <functional>

#include "annex/AnnexTables.h"
#include "core/CoreCalls.h"
#include "core/LaunchListText.h"
#include "core/RecordList.h"
#include "core/StringNode.h"
#include "core/Scen2ui.h"
#include "core/ScenarioAdmin.h"
#include "engagement/SensorClasses.h"
#include "engagement/SideContacts.h"
#include "engagement/SonarConditions.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "simulation/EventFactory.h"
#include "simulation/IniFile.h"
#include "simulation/ScenarioFile.h"
#include "simulation/SimulationFills.h"
#include "simulation/TimeCompression.h"
#include "support/ReportCapture.h"
#include "support/SampleAnnex.h"
#include "support/SampleMap.h"
#include "support/TempTree.h"
#include "units/Ship.h"
#include "units/DetectionOptions.h"
#include "world/Environment.h"
#include "world/GISManager.h"
#include "world/Map.h"
#include "world/Navigator.h"
#include "world/OpenedFilePath.h"

namespace scenarioworld {

// A small map of the sample sea: the four one-degree tiles of 73-75 N,
// 0-2 E, over open water 2000 m deep (half-degree grid).
inline std::unique_ptr<Map> LoadSmallMap(std::string& error)
{
    using samplemap::Deg;
    std::ostringstream out(std::ios::binary);
    for (int i = 0; i < 3; ++i)
        samplemap::WriteName(out, "SAMPLE");
    LatLonRect(Deg(75), Deg(0), Deg(73), Deg(2)).Save(out);
    XYRect().Save(out);
    SaveField(out, uint8_t{1});
    LatLonPoint(0, 0).Save(out);
    SaveField(out, uint16_t{1});
    SaveField(out, uint16_t{4});
    for (int16_t north : {74, 75}) {
        for (int16_t west : {0, 1}) {
            SaveField(out, north);
            SaveField(out, west);
        }
    }
    for (int32_t lat = Deg(75); lat >= Deg(73); lat -= samplemap::HALF_DEGREE)
        for (int32_t lon = Deg(0); lon <= Deg(2); lon += samplemap::HALF_DEGREE)
            SaveField(out, int16_t{-2000});
    return samplemap::LoadSection(out, error);
}

// The whole file in one read (a character at a time is slow for a
// several-megabyte save in the sanitizers' build).
inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class ScenarioFileWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tree.root.empty());
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(tree.root);
        previousIni = gIniSettings;
        gIniSettings.mapDir = std::string(TESSARN_DATA_DIR) + "/MAPS/";
        previousFactory = InstallEventFactory();
        RegisterShipClass();
        previousAnnexDir = Annex::GetAnnexDir();
        Annex::SetAnnexDir(std::string(TESSARN_DATA_DIR) + "/ANNEX/");
        previousRealism = DetectionOptions::GetRealismLevel();
        previousChosenRealism = DetectionOptions::GetChosenRealismLevel();
        previousCompression = GetUserTimeCompression();
        previousLock = IsTimeLocked();
        BuildWorld();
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
        ScenarioAdmin::SetScenarioName("");
        ScenarioAdmin::SetScenarioDescription("");
        LaunchListText::Set("");
        SetOpenedFilePath("");
        ResetArenaStepState();
        gIniSettings = previousIni;
        Annex::SetAnnexDir(previousAnnexDir);
        CoreCallsSeam().SetMember(&CoreCalls::makeEvent, previousFactory);
        DetectionOptions::SetChosenRealismLevel(previousChosenRealism);
        DetectionOptions::SetRealismLevel(previousRealism);
        SetUserTimeCompression(previousCompression);
        SetTimeLock(previousLock);
        std::filesystem::current_path(previousDirectory);
    }

    // The world: two sides, each with its standing missions, three ships
    // in them (none when `withShips` is false), and the settings in force.
    void BuildWorld()
    {
        gAdmin = new ScenarioAdmin;
        ScenarioAdmin::SetScenarioName("Still Water");
        ScenarioAdmin::SetScenarioDescription("Two fleets at anchor.");
        std::string error;
        gMap = LoadSmallMap(error).release();
        ASSERT_NE(gMap, nullptr) << error;
        gEnvironment = new Environment;
        auto* arena = new Arena;
        (void)arena;
        gArena->SetSonarStartValues();
        ScheduleWeatherAlarm();   // as the program's start-up posts it
        SideManager& sides = gArena->GetSideManager();
        sides.AddSide(new Side("Blue", 1));
        sides.AddSide(new Side("Red", 2));
        sides.GetSide(1)->SetRelation(2, 1);
        sides.GetSide(2)->SetRelation(1, 1);
        sides.SetPlayerSide(sides.GetSide(1));
        gNavigator = new Navigator;
        DetectionOptions::SetRealismLevel(5);
        LaunchListText::Set("Blue: two frigates");
        Scen2ui::LoadSymbolSet(1);

        // Every record of the sample database named, and loaded.
        ASSERT_TRUE(sampleannex::NameReferences(sampleannex::SAMPLE_DIR, 1));
        Annex::LoadDatabase();
        const AnnexTable<ShipAnnex>* ships = Annex::Tables().Ships();
        ASSERT_TRUE(ships != nullptr && ships->First() != nullptr);
        const uint16_t shipClass = ships->First()->GetKey();
        if (!withShips)
            return;
        AddShip(shipClass, 11, 1, samplemap::At(74, 1));
        AddShip(shipClass, 12, 1, samplemap::At(74.2, 1.2));
        AddShip(shipClass, 21, 2, samplemap::At(73.5, 1.5));
    }

    // A ship of that class, id and side at `position`, in its own unit
    // entry (key = id) and its side's standing mission.
    void AddShip(uint16_t shipClass, uint16_t id, uint16_t side, const LatLonPoint& position)
    {
        auto* ship = new Ship(shipClass);
        ship->SetKey(id);
        ship->SetSideID(side);
        ship->SetPosition(position);
        ship->UpdateSpecialReach();   // as a loaded ship has them: noise by speed
        gArena->GetUnitList().Insert(ship);
        auto* entry = new SideContacts(id);
        gArena->GetEntryList().Insert(entry);
        ship->SetSide(*entry, 0);
        gArena->GetSideManager().GetSide(side)->MoveUnitToMission(id, 1);
    }

    // What a refused load must leave as it was, one "name=value" line each:
    // the world objects, what the section readers change beyond them, and
    // the running world's whole file.
    std::vector<std::string> WorldState()
    {
        auto ptr = [](const void* p) { return std::to_string(reinterpret_cast<uintptr_t>(p)); };
        std::ostringstream lists(std::ios::binary);
        Annex::SaveReferenceLists(lists);
        std::vector<std::string> state = {
            "admin=" + ptr(gAdmin), "map=" + ptr(gMap), "environment=" + ptr(gEnvironment),
            "arena=" + ptr(gArena), "navigator=" + ptr(gNavigator),
            "access=" + ptr(gam2arena::GetArenaAccess()), "units=" + ptr(UnitList::GetArenaList()),
            "entries=" + ptr(ArenaEntryList()),
            "seed=" + (gam2arena::GetArenaAccess() != nullptr
                           ? std::to_string(gam2arena::GetArenaAccess()->Generator().QuerySeed())
                           : std::string("none")),
            "ships=" + ptr(Annex::Tables().Ships()), "warheads=" + ptr(Annex::Tables().Warheads()),
            std::string("name=") + ScenarioAdmin::GetScenarioName(),
            std::string("description=") + ScenarioAdmin::GetScenarioDescription(),
            "lists=" + std::to_string(std::hash<std::string>()(lists.str())),
            "platformLists=" + PlatformLists(),
            "sensorIndexes=" + SensorIndexes(),
            "mapValid=" + std::to_string(Map::IsMapValid()),
            "compression=" + std::to_string(GetUserTimeCompression()),
            "lock=" + std::to_string(IsTimeLocked()),
            "realism=" + std::to_string(DetectionOptions::GetRealismLevel()),
            "symbolSet=" + std::to_string(Scen2ui::GetSymbolSet()),
            "databasePresent=" + std::to_string(GetDatabasePresent()),
            "sonar=" + std::to_string(SonarConditions::czInterval) + "," +
                std::to_string(SonarConditions::czWidth) + "," + std::to_string(SonarConditions::layerDepth),
            std::string("launchList=") + gLaunchListText,
        };
        const std::string bytes = SavedBytes("state.sav");
        std::remove("state.sav");
        state.push_back("file=" + std::to_string(bytes.size()) + ":" +
                        std::to_string(std::hash<std::string>()(bytes)));
        return state;
    }

    // The installed unit-entry list (it has no reader of its own).
    static SideContactsList* ArenaEntryList()
    {
        SideContactsList* const list = SideContactsList::SetArenaList(nullptr);
        SideContactsList::SetArenaList(list);
        return list;
    }

    // The viewer's ship list, entry by entry ("none" when not built).
    static std::string PlatformLists()
    {
        if (!Annex::HasPlatformList(Annex::PlatformKind::Ship))
            return "none";
        Chain<StringNode> copy;
        Annex::GetShipButtonList(copy);
        std::string text;
        for (const StringNode* e = copy.First(); e != nullptr; e = e->GetNext())
            text += std::string(e->GetText()) + "=" + std::to_string(e->GetValue()) + ";";
        return text;
    }

    // The ship and sub sensor indexes in their saved form ("none" for one
    // not built).
    static std::string SensorIndexes()
    {
        std::string text;
        for (Annex::PlatformKind kind : {Annex::PlatformKind::Ship, Annex::PlatformKind::Sub}) {
            const RecordList* index = Annex::GetSensorIndex(kind);
            std::ostringstream out(std::ios::binary);
            if (index != nullptr)
                index->Save(out);
            text += (index != nullptr ? std::to_string(std::hash<std::string>()(out.str())) : "none") + ";";
        }
        return text;
    }

    // The running world's file as the saver writes it ("" when it fails).
    std::string SavedBytes(const std::string& name = "world.sav")
    {
        if (!SaveScenarioFile(name.c_str()))
            return "";
        return ReadBytes(name);
    }

    bool withShips = true;
    TempTree tree;
    ReportCapture reports;

private:
    std::filesystem::path previousDirectory;
    IniSettings previousIni;
    std::string previousAnnexDir;
    EventFactory previousFactory = nullptr;
    uint16_t previousRealism = 0;
    uint16_t previousChosenRealism = 0;
    int16_t previousCompression = 0;
    bool previousLock = false;
};

} // namespace scenarioworld
