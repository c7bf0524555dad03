// Tests of opening and saving from the windows: the edit and show-all flags
// round a load that succeeds and one that fails, the windows' calls and the
// main window's notices, and the guard against an empty save name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bridge/ScenarioStart.h"
#include "bridge/Notice.h"
#include "bridge/PlayerSide.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "simulation/IniFile.h"
#include "simulation/ScenarioFileWorld.h"
#include "support/WidgetWorld.h"
#include "world/game2ui.h"

namespace {

using scenarioworld::ScenarioFileWorld;

struct Calls {
    int closed = 0;
    std::vector<bool> loading;
    std::vector<int> updates;
    int scenarioStarts = 0;
    std::string savePattern;
    int32_t timeItemText = 0;
};
Calls gCalls;

// The main window, writing down the loading flag, the windows' updates, the
// closing of the game windows and the scenario starts it is told of.
class RecordingMainWindow : public UI_WINDOW {
public:
    RecordingMainWindow() : UI_WINDOW(0, 0, 10, 1) { windowType = WINDOW_MAIN; }
    static void TakeScenarioStart(const ScenarioStartNotice& start)
    {
        ++gCalls.scenarioStarts;
        gCalls.savePattern = start.savePattern;
        gCalls.timeItemText = start.timeItemText;
    }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (IsNotice(*event, NoticeCode::LOADING))
            gCalls.loading.push_back(event->data[0] != 0);
        else if (IsNotice(*event, NoticeCode::UPDATE_WINDOWS))
            gCalls.updates.push_back(event->data[0]);
        else if (IsNotice(*event, NoticeCode::CLOSE_GAME_WINDOWS))
            ++gCalls.closed;
        else if (IsNotice(*event, NoticeCode::SET_UP_SCENARIO_START))
            TakeScenarioStart(*static_cast<const ScenarioStartNotice*>(event->pointer));
        else
            return UI_WINDOW::Event(event);
        return event->code;
    }
};

class ScenarioStart : public ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        gCalls = Calls();
        previous = WindowCallsSeam().Set(WindowCalls{});
        windows = std::make_unique<WidgetWorld>();
        windows->desktop.Add(new RecordingMainWindow);
    }
    void TearDown() override
    {
        windows.reset();
        WindowCallsSeam().Set(previous);
        game2ui::SetScenarioEditFlag(0);
        game2ui::SetShowAll(false);
        ScenarioFileWorld::TearDown();
    }

    WindowCalls previous;
    std::unique_ptr<WidgetWorld> windows;   // the desktop with the main window
};

TEST_F(ScenarioStart, SavedGameStartsWithTheEditFlagCleared)
{
    ASSERT_TRUE(ui2map::SaveGame("game.sav"));
    game2ui::SetShowAll(true);
    game2ui::SetScenarioEditFlag(0);
    ASSERT_TRUE(ui2map::StartScenario("game.sav"));
    EXPECT_EQ(game2ui::GetScenarioEditFlag(), 0);
    EXPECT_FALSE(game2ui::GetShowAll());
    // The game windows are left to the file's layout section, which closes
    // them once it has been read whole; the loading flag stands meanwhile.
    EXPECT_EQ(gCalls.closed, 0);
    EXPECT_EQ(gCalls.loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(gCalls.updates, std::vector<int>{1});
    EXPECT_EQ(gCalls.scenarioStarts, 0);
}

// A world without units, so that the same sections read back under a short
// header (unit records leave fields out then).
class ScenarioStartWithoutUnits : public ScenarioStart {
protected:
    ScenarioStartWithoutUnits() { withShips = false; }
};

TEST_F(ScenarioStartWithoutUnits, ScenarioStillToSetUpKeepsTheEditFlagForTheSideChoice)
{
    // The saved world as a scenario: header flag 1, no settings block and no
    // launch-list record.
    const std::string saved = SavedBytes("full.sav");
    ASSERT_FALSE(saved.empty());
    const size_t header = 79 + std::strlen(ScenarioAdmin::GetScenarioDescription()) + 1;
    const size_t notes = 2 + std::strlen(gLaunchListText);
    const size_t layout = saved.size() - Scen2ui::LAYOUT_END_SIZE;
    std::string scenario = saved.substr(0, header) + saved.substr(header + 5, layout - notes - header - 5) +
                           saved.substr(layout);
    scenario[header - 33] = 1;
    scenarioworld::WriteBytes("scenario.scn", scenario);

    gIniSettings.saveList = "*.SAV";
    ASSERT_TRUE(ui2map::StartScenario("scenario.scn"));
    EXPECT_EQ(game2ui::GetScenarioEditFlag(), 1);
    EXPECT_EQ(gCalls.scenarioStarts, 1);
    // The save dialog takes the INI file's pattern; the time menu item says
    // what the clock does after the load.
    EXPECT_EQ(gCalls.savePattern, "*.SAV");
    EXPECT_EQ(gCalls.timeItemText, ui2map::TimeItemText());
    EXPECT_TRUE(gCalls.updates.empty());
    EXPECT_STREQ(GetOpenedFilePath(), "scenario.scn");
}

TEST_F(ScenarioStart, FailedLoadClearsTheEditFlagAndKeepsTheGame)
{
    game2ui::SetShowAll(true);
    const Arena* const arena = gArena;
    EXPECT_FALSE(ui2map::StartScenario("absent.sav"));
    EXPECT_EQ(game2ui::GetScenarioEditFlag(), 0);
    EXPECT_TRUE(game2ui::GetShowAll());
    EXPECT_EQ(gArena, arena);
    EXPECT_TRUE(gCalls.updates.empty());
    // The refused file closed nothing; the loading flag came down again.
    EXPECT_EQ(gCalls.closed, 0);
    EXPECT_EQ(gCalls.loading, (std::vector<bool>{true, false}));
}

TEST_F(ScenarioStart, EmptyNamesDoNothing)
{
    EXPECT_FALSE(ui2map::StartScenario(""));
    EXPECT_FALSE(ui2map::StartScenario(nullptr));
    EXPECT_EQ(gCalls.closed, 0);
    EXPECT_FALSE(ui2map::SaveGame(""));
    EXPECT_FALSE(ui2map::SaveGame(nullptr));
    EXPECT_TRUE(std::filesystem::is_empty(tree.root));
    EXPECT_TRUE(reports.errors.empty());
}

} // namespace

namespace {

TEST_F(ScenarioStart, TheTimeItemSaysWhetherTheClockStands)
{
    ASSERT_NE(gArena, nullptr);
    gArena->SetTimeCompression(0);
    EXPECT_EQ(ui2map::TimeItemText(), ui2map::TEXT_TIME_STOPPED);
    gArena->SetTimeCompression(30);
    EXPECT_EQ(ui2map::TimeItemText(), ui2map::TEXT_TIME_RUNNING);
}

}  // namespace
