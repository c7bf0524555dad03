// EndOfScenarioTest.cpp: the end of a scenario that comes due in the Arena's
// event phase, with a screen, from the command line to the exit code: the
// evaluation window's End Scenario resets the world, the Scenario Selection
// opens the next game, and that game takes its side, runs and is saved.
#include <gtest/gtest.h>

#include <allegro.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunProgramCaptured.h"
#include "WindowedScene.h"
#include "bridge/PlayerSide.h"
#include "bridge/ScenarioStart.h"
#include "core/ScenarioAdmin.h"
#include "core/gam2arena.h"
#include "simulation/Arena.h"
#include "simulation/ScheduledEvents.h"
#include "support/ScriptedInput.h"
#include "support/ZadadiVivBytes.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WIDGET.h"
#include "windows/EvaluationWindow.h"
#include "windows/PictureMessageBox.h"
#include "windows/ScenarioSelectionWindow.h"
#include "windows/SideSetupWindow.h"

namespace {

const std::string DATA = TESSARN_DATA_DIR;

// The front window of the desktop as a window of that class, or null.
template <typename Window>
Window* FrontWindow()
{
    if (UI_WIDGET::desktop == nullptr)
        return nullptr;
    return dynamic_cast<Window*>(static_cast<UI_WIDGET*>(UI_WIDGET::desktop->First()));
}

// A player who plays a scenario to its end and goes on to the next: each
// time the program asks for a key he looks at what it shows and answers
// when his moment has come. The first game's time runs out at once (its end
// is posted due now); he ends the scenario in the evaluation window, chooses
// the next one in the selection, takes its side, starts its clock, saves it
// once its time has moved and quits. Keys run out for five seconds stop the
// program (stop.gaveUp), so that a run that goes astray fails.
class ScenarioPlayer : public ScriptedKeys {
public:
    enum Stage { FIRST_GAME, EVALUATION, SELECTION, SIDE_CHOICE, CLOCK, RUNNING, QUITTING };
    Stage stage = FIRST_GAME;
    std::string savedFile;
    uint32_t savedAt = 0;   // game seconds of the next game when it was saved
    bool saved = false;

    bool KeyWaiting() override
    {
        if (keys.empty())
            Look();
        if (!keys.empty()) {
            stop.Restart();
            return true;
        }
        stop.OutOfKeys();
        return false;
    }

    OutOfKeysStop stop;

private:
    void Next(Stage next)
    {
        stage = next;
        stop.Restart();
    }

    void Look()
    {
        switch (stage) {
        case FIRST_GAME:
            if (gArena != nullptr && std::string(ScenarioAdmin::GetScenarioName()) == "Still Waters") {
                gam2arena::PostEvent(new TimesUpEvent);   // due at once
                Next(EVALUATION);
            }
            break;
        case EVALUATION:
            // The victory or defeat picture comes first, over the evaluation.
            if (FrontWindow<PictureMessageBox>() != nullptr) {
                Press(KeyValue(KEY_ENTER));   // its one button
            } else if (gEvaluationWindow != nullptr && FrontWindow<Evaluation_Window>() != nullptr) {
                Press(KeyValue(KEY_E), KB_ALT_FLAG);   // "~End Scenario"
                Next(SELECTION);
            }
            break;
        case SELECTION:
            if (FrontWindow<ScenarioSelectionWindow>() != nullptr) {
                Press(KeyValue(KEY_TAB));     // to the scenario list
                Press(KeyValue(KEY_ENTER));   // chooses its row and accepts it
                Next(SIDE_CHOICE);
            }
            break;
        case SIDE_CHOICE:
            if (FrontWindow<SideSetupWindow>() != nullptr) {
                // The accept button's event: the side selected, the first.
                UI_MESSAGE accept(EVENT_SIDE_SETUP_ACCEPT);
                UI_WIDGET::inputManager->Put(&accept, UI_PUT_AT_TAIL);
                Next(CLOCK);
            }
            break;
        case CLOCK:
            if (FrontWindow<SideSetupWindow>() == nullptr && Game2UI2::IsTimeStopped()) {
                Press(KeyValue(KEY_F12), KB_CTRL_FLAG);   // the clock runs
                Next(RUNNING);
            }
            break;
        case RUNNING:
            if (!Game2UI2::IsTimeStopped() && gam2arena::GetGameTime() > 0) {
                savedAt = gam2arena::GetGameTime();
                saved = ui2map::SaveGame(savedFile.c_str());
                Press(KeyValue(KEY_X), KB_ALT_FLAG);
                Press(KeyValue(KEY_ENTER));   // the exit confirmation's OK
                Next(QUITTING);
            }
            break;
        case QUITTING:
            break;
        }
    }
};

class EndOfScenario : public WindowedScene<ScenarioPlayer> {
protected:
    void SetUp() override
    {
        WindowedScene::SetUp();
        ScenarioAdmin::SetScenarioName("");
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + DATA + "/RESOURCE\nAnnexDir " + DATA +
                                      "/ANNEX/\nMapDir " + DATA + "/MAPS/\n");
        for (const char* file : {"still.scn", "duel.scn"})
            std::filesystem::copy_file(DATA + "/SCENARIO/" + file, tree.root + "/" + file);
        tree.File("next.dsd", dsd::File("Next", "", {{"Duel", "duel.scn"}}));
        keys.savedFile = tree.root + "/next.sav";
    }
    void TearDown() override
    {
        WindowedScene::TearDown();
        ScenarioAdmin::SetScenarioName("");
    }
};

// The scenario's end comes due inside the Arena's step; the world is reset
// once that step has returned, and the next game starts from the selection
// as before.
TEST_F(EndOfScenario, EndScenarioInTheEvaluationLeadsToTheNextGameWhichRunsAndSaves)
{
    EXPECT_EQ(Main({"-T", "still.scn"}), ExitCode::NORMAL) << console;
    EXPECT_FALSE(keys.stop.gaveUp) << "the run stopped waiting at stage " << keys.stage;
    EXPECT_EQ(keys.stage, ScenarioPlayer::QUITTING);
    EXPECT_TRUE(keys.keys.empty());
    EXPECT_EQ(gEvaluationWindow, nullptr);
    ASSERT_TRUE(keys.saved);
    EXPECT_GT(keys.savedAt, 0u);

    // The file saved is the next game's.
    ScenarioAdmin reader;
    std::ifstream in(keys.savedFile, std::ios::binary);
    ASSERT_TRUE(reader.LoadTempScenarioData(in));
    EXPECT_STREQ(ScenarioAdmin::GetTempScenarioName(), "Duel");
}

}  // namespace
