// StartupScene.h: a fixture for the start-up steps (INI file, user options,
// introduction): a scratch folder as the working directory with a resource
// file in it, the start-up calls replaced by fakes that log each call, the
// program's ending and standard output captured, and every setting that
// start-up writes put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "core/AfterActionLog.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/ScenarioAdmin.h"
#include "engagement/SensorSettings.h"
#include "engagement/WeaponFireCalls.h"
#include "engagement/WeaponRun.h"
#include "missions/DoctrineDir.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "simulation/UserOptions.h"
#include "support/ExitCapture.h"
#include "support/TempTree.h"
#include "units/AircraftLogistics.h"
#include "units/DetectionOptions.h"

class StartupScene : public testing::Test {
protected:
    // Answers of the fakes; a test changes them before it runs the step.
    bool allegroStarts = true;
    std::string allegroError = "fake driver: no display";
    bool graphicsModeSet = true;
    bool sampleLoads = true;
    // Runs at each console wait (after it is logged), when set.
    std::function<void()> onWait;

    // The calls made, in order, one text each.
    std::vector<std::string> log;
    // Standard output of the last Run.
    std::string console;

    void SetUp() override
    {
        ASSERT_FALSE(tree.root.empty());
        savedDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(tree.root);
        Active() = this;

        savedIni_ = gIniSettings;
        savedFire_ = GetWeaponFireSettings();
        savedRun_ = GetWeaponRunSettings();
        savedSensors_ = GetSensorSettings();
        savedLogistics_ = AircraftLogistics::IsOn();
        savedRealism_ = DetectionOptions::GetRealismLevel();
        savedDoctrineDir_ = GetDoctrineDir();
        savedAnnexDir_ = Annex::GetAnnexDir();
        savedScratch_ = ScenarioAdmin::GetMapScratchFile();
        savedLoader_ = TheResourceLoader;
        TheResourceLoader = nullptr;

        // Every start-up member is the scene's own.
        SimulationCalls calls = SimulationCallsSeam().Get();
        calls.startAllegro = [](std::string& text) {
            Log("startAllegro");
            if (!Active()->allegroStarts)
                text = Active()->allegroError;
            return Active()->allegroStarts;
        };
        calls.installKeyboard = [] { Log("keyboard"); };
        calls.installMouse = [] { Log("mouse"); };
        calls.exitAllegro = [] { Log("exitAllegro"); };
        calls.clearKeyboardBuffer = [] { Log("clearKeys"); };
        calls.waitForConsoleKey = [] {
            Log("waitKey");
            if (Active()->onWait)
                Active()->onWait();
        };
        calls.setMouseSpeed = [](int32_t x, int32_t y) { Log("mouseSpeed " + std::to_string(x) + " " + std::to_string(y)); };
        calls.loadPaletteFile = [](const char* path) { Log(std::string("loadPalette ") + path); };
        calls.savePaletteFile = [](const char* path) { Log(std::string("savePalette ") + path); };
        calls.buildSoundManager = [] { Log("sound"); };
        calls.setGraphicsMode640x480 = [] {
            Log("graphics");
            return Active()->graphicsModeSet;
        };
        calls.showTitlePicture = [](int32_t resource, int32_t x, int32_t y, int32_t wait, uint8_t flags,
                                    void (*whileShown)()) {
            char text[80];
            std::snprintf(text, sizeof text, "picture %d %d %d %d 0x%02x", static_cast<int>(resource),
                          static_cast<int>(x), static_cast<int>(y), static_cast<int>(wait), flags);
            Log(text);
            if (whileShown != nullptr)
                whileShown();
        };
        calls.playIntroSample = [](const std::string& path) {
            Log("sample " + path);
            return Active()->sampleLoads;
        };
        calls.stopIntroSample = [] { Log("stopSample"); };
        calls.playTitleAnimation = [](const std::string& path, int32_t x, int32_t y, int32_t w, int32_t h) {
            Log("animation " + path + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
                " " + std::to_string(h));
        };
        calls.shutdownWorld = [] { Log("shutdown"); };
        simulation_.emplace(SimulationCallsSeam(), calls);

        // The resource loader indexes the working directory when the INI
        // file names no resource folder.
        ResourceWriter writer(RESOURCE_FILE_ID);
        writer.AddText(0, "resource text");
        ASSERT_TRUE(writer.WriteFile(tree.root + "/TEST.RES"));
    }

    void TearDown() override
    {
        simulation_.reset();
        delete TheResourceLoader;
        TheResourceLoader = savedLoader_;
        for (uint8_t& flag : gUserOptionFlags)
            flag = 0;
        AfterActionLog::SetOptionFlag(nullptr);
        gIniSettings = savedIni_;
        SetWeaponFireSettings(savedFire_);
        SetWeaponRunSettings(savedRun_);
        SetSensorSettings(savedSensors_);
        AircraftLogistics::SetOn(savedLogistics_);
        DetectionOptions::SetRealismLevel(savedRealism_);
        SetDoctrineDir(savedDoctrineDir_);
        Annex::SetAnnexDir(savedAnnexDir_);
        ScenarioAdmin::SetMapScratchFile(savedScratch_.c_str());
        Active() = nullptr;
        if (!savedDirectory_.empty())
            std::filesystem::current_path(savedDirectory_);
    }

    // Runs the step with the program's ending and standard output captured:
    // answers the exit code, or -1 when it returned.
    int Run(const std::function<void()>& step)
    {
        ExitCapture capture;
        testing::internal::CaptureStdout();
        const int code = capture.Run(step);
        std::fflush(stdout);
        console = testing::internal::GetCapturedStdout();
        return code;
    }

    // The lines of the last Run's output, without their newlines.
    std::vector<std::string> ConsoleLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(console);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    static constexpr uint16_t RESOURCE_FILE_ID = 3;
    TempTree tree;

private:
    static StartupScene*& Active()
    {
        static StartupScene* active = nullptr;
        return active;
    }
    static void Log(const std::string& text) { Active()->log.push_back(text); }

    std::filesystem::path savedDirectory_;
    std::optional<Seam<SimulationCalls>::Override> simulation_;
    IniSettings savedIni_;
    WeaponFireSettings savedFire_;
    WeaponRunSettings savedRun_;
    SensorSettings savedSensors_;
    bool savedLogistics_ = false;
    uint16_t savedRealism_ = 0;
    std::string savedDoctrineDir_;
    std::string savedAnnexDir_;
    std::string savedScratch_;
    ResourceLoader* savedLoader_ = nullptr;
};
