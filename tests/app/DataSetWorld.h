// DataSetWorld.h: a test fixture that opens the built data set's scenarios
// as the program does at start-up without a screen: the INI names the data
// set's folders, the start-up calls and the zoom windows' layout reader are
// put back after each test, and Open builds the world and opens a copy of a
// scenario the way the command line opens it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AppFills.h"
#include "app/ProgramMain.h"
#include "core/AllocationCheck.h"
#include "core/ResourceLoader.h"
#include "core/ScenarioAdmin.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/ZoomwinLayout.h"
#include "simulation/Arena.h"
#include "simulation/ScenarioFileWorld.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "support/SeamsInstalled.h"
#include "windows/WindowLayout.h"
#include "windows/WindowsCalls.h"

class DataSetWorld : public scenarioworld::ScenarioFileWorld {
protected:
    static inline const std::string DATA = TESSARN_DATA_DIR;

    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        savedCalls = SimulationCallsSeam().Get();
        savedWindowsCalls.emplace(WindowsCallsSeam(), WindowsCallsSeam().Get());
        scenarioworld::WriteBytes("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + DATA +
                                                      "/RESOURCE\nAnnexDir " + DATA + "/ANNEX/\nMapDir " + DATA +
                                                      "/MAPS/\n");
        ShutdownWorld();   // each test opens its own
    }
    void TearDown() override
    {
        RemoveOutOfMemoryHandler();
        SimulationCallsSeam().Set(savedCalls);
        savedWindowsCalls.reset();
        delete TheResourceLoader;
        TheResourceLoader = nullptr;
        ScenarioFileWorld::TearDown();
    }

    // A copy of the built scenario of that name in the scratch folder; its
    // file name.
    static std::string Copy(const std::string& name)
    {
        const std::string file = name + ".scn";
        std::filesystem::copy_file(DATA + "/SCENARIO/" + file, file,
                                   std::filesystem::copy_options::overwrite_existing);
        return file;
    }

    // The world of the program's start-up without a screen (its window seams
    // too, which read the files' window layout, and the zoom windows' reader
    // of the records a layout holds), with the file opened as the command
    // line opens it, and its generator seeded as "--seed" seeds it: a load
    // alone seeds it from the calendar's seconds, and a test's run would then
    // differ from one second to the next.
    ::testing::AssertionResult Open(const std::string& file, uint32_t seed = 1)
    {
        gAdmin = new ScenarioAdmin;
        InstallStartupSeams(false);
        windowSeams.emplace();
        InstallZoomwinLayoutCalls();
        if (::BuildWorld() != ExitCode::NORMAL)
            return ::testing::AssertionFailure() << "no world";
        if (!OpenCommandLineScenario(file.c_str()))
            return ::testing::AssertionFailure() << file << " not opened";
        if (gArena != nullptr)
            gArena->Generator().SetSeed(seed);
        return ::testing::AssertionSuccess();
    }

    SimulationCalls savedCalls;
    std::optional<Seam<WindowsCalls>::Override> savedWindowsCalls;
    std::optional<SeamsInstalled> windowSeams;
};
