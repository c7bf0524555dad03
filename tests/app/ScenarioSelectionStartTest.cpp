// ScenarioSelectionStartTest.cpp: a start with a screen and no file named
// shows the Scenario Selection window; a scenario chosen there with the
// keyboard (Tab to the scenario list, Enter) is opened and runs until Alt-X
// quits; Esc in it leaves the program running without a scenario.
#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramMain.h"
#include "RunProgramCaptured.h"
#include "WindowedScene.h"
#include "bridge/WindowCalls.h"
#include "bridge/sndlink.h"
#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/Scen2ui.h"
#include "core/ScenarioAdmin.h"
#include "simulation/Arena.h"
#include "simulation/StartupCalls.h"
#include "support/MemoryScreen.h"
#include "support/ScriptedInput.h"
#include "support/ScriptedMouse.h"
#include "support/StartupScene.h"
#include "support/ZadadiVivBytes.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "windows/Interface.h"
#include "windows/WindowsCalls.h"
#include "windows/WindowsFills.h"

namespace {

const std::string DATA = TESSARN_DATA_DIR;

// Scripted keys that, once they have run out for five seconds, stop the
// program as Ctrl-C does, so that a start that waits for more keys fails
// rather than hangs.
class KeysThenStop : public ScriptedKeys {
public:
    bool KeyWaiting() override
    {
        if (!keys.empty()) {
            stop.Restart();
            return true;
        }
        stop.OutOfKeys();
        return false;
    }
    OutOfKeysStop stop;
};

// The Load File road, which the selection takes on Esc: counted.
int loadFileRoads = 0;
void CountLoadFileRoad()
{
    ++loadFileRoads;
}

class SelectionAtStart : public WindowedScene<KeysThenStop> {
protected:
    void SetUp() override
    {
        WindowedScene::SetUp();
        WindowsCalls calls = WindowsCallsSeam().Get();
        calls.openLoadFileDialog = &CountLoadFileRoad;
        mapCalls_.emplace(WindowsCallsSeam(), calls);
        loadFileRoads = 0;
        ScenarioAdmin::SetScenarioName("");
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + DATA + "/RESOURCE\nAnnexDir " + DATA +
                                      "/ANNEX/\nMapDir " + DATA + "/MAPS/\n");
        std::filesystem::copy_file(DATA + "/SCENARIO/still.scn", tree.root + "/still.scn");
        tree.File("demo.dsd", dsd::File("Demo", "", {{"Still Waters", "still.scn"}}));
    }
    void TearDown() override
    {
        WindowedScene::TearDown();
        mapCalls_.reset();
        ScenarioAdmin::SetScenarioName("");
    }

private:
    std::optional<Seam<WindowsCalls>::Override> mapCalls_;
};

TEST_F(SelectionAtStart, AScenarioChosenWithoutAFileNamedIsOpened)
{
    keys.Press(KeyValue(KEY_TAB));      // to the scenario list
    keys.Press(KeyValue(KEY_ENTER));    // chooses its row and accepts it
    keys.Press(KeyValue(KEY_X), KB_ALT_FLAG);
    keys.Press(KeyValue(KEY_ENTER));    // the exit confirmation's OK
    EXPECT_EQ(Main({"-T"}), ExitCode::NORMAL) << console;
    EXPECT_FALSE(keys.stop.gaveUp) << "the program did not quit";
    EXPECT_TRUE(keys.keys.empty());
    EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "Still Waters");
    EXPECT_EQ(loadFileRoads, 0);
}

TEST_F(SelectionAtStart, AFileThatDoesNotOpenAlsoLeadsToTheSelection)
{
    keys.Press(KeyValue(KEY_ESC));      // the selection ends without a scenario
    keys.Press(KeyValue(KEY_X), KB_ALT_FLAG);
    keys.Press(KeyValue(KEY_ENTER));
    EXPECT_EQ(Main({"-T", "missing.scn"}), ExitCode::NORMAL) << console;
    EXPECT_FALSE(keys.stop.gaveUp) << "the program did not quit";
    EXPECT_TRUE(keys.keys.empty());
    EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "");
    // The Esc was the selection's: it took the Load File road.
    EXPECT_EQ(loadFileRoads, 1);
}

}  // namespace
