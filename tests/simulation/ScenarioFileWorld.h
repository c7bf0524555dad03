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

#include "annex/AnnexTables.h"
#include "core/LaunchListText.h"
#include "core/Scen2ui.h"
#include "core/ScenarioAdmin.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "simulation/EventFactory.h"
#include "simulation/IniFile.h"
#include "simulation/ScenarioFile.h"
#include "simulation/TimeCompression.h"
#include "support/ReportCapture.h"
#include "support/SampleMap.h"
#include "support/TempTree.h"
#include "units/UnitDetectionCalls.h"
#include "world/Environment.h"
#include "world/GISManager.h"
#include "world/Map.h"
#include "world/Navigator.h"
#include "world/OpenedFilePath.h"

namespace scenarioworld {

inline int16_t SeaCell(bool land, bool, int32_t, int32_t)
{
    return land ? 100 : -2000;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
        previousAnnexDir = Annex::GetAnnexDir();
        Annex::SetAnnexDir(std::string(TESSARN_DATA_DIR) + "/ANNEX/");
        previousRealism = DetectionOptions::GetRealismLevel();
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
        SetEventFactory(previousFactory);
        DetectionOptions::SetRealismLevel(previousRealism);
        SetUserTimeCompression(previousCompression);
        SetTimeLock(previousLock);
        std::filesystem::current_path(previousDirectory);
    }

    // The world: two sides, each with its standing missions, and the
    // settings in force.
    virtual void BuildWorld()
    {
        gAdmin = new ScenarioAdmin;
        ScenarioAdmin::SetScenarioName("Still Water");
        ScenarioAdmin::SetScenarioDescription("Two fleets at anchor.");
        std::string error;
        gMap = samplemap::LoadSampleMap(error, &SeaCell).release();
        ASSERT_NE(gMap, nullptr) << error;
        gEnvironment = new Environment;
        auto* arena = new Arena;
        (void)arena;
        gArena->SetSonarStartValues();
        SideManager& sides = gArena->GetSideManager();
        sides.AddSide(new Side("Blue", 1));
        sides.AddSide(new Side("Red", 2));
        sides.GetSide(1)->SetRelation(2, 1);
        sides.GetSide(2)->SetRelation(1, 1);
        sides.SetPlayerSide(sides.GetSide(1));
        gNavigator = new Navigator;
        DetectionOptions::SetRealismLevel(5);
        LaunchListText::Set("Blue: two frigates");
    }

    // The running world's file as the saver writes it ("" when it fails).
    std::string SavedBytes(const std::string& name = "world.sav")
    {
        if (!SaveScenarioFile(name.c_str()))
            return "";
        return ReadBytes(name);
    }

    TempTree tree;
    ReportCapture reports;

private:
    std::filesystem::path previousDirectory;
    IniSettings previousIni;
    std::string previousAnnexDir;
    EventFactory previousFactory = nullptr;
    uint16_t previousRealism = 0;
    int16_t previousCompression = 0;
    bool previousLock = false;
};

} // namespace scenarioworld
