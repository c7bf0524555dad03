// Tests of starting a game as the menus do: a game that starts is not saved
// yet, so that the next Save asks for a name instead of writing over the
// file the earlier game was saved to; a game that does not start leaves the
// name and path of the running one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/ErrorReport.h"
#include "core/ResourceLoader.h"
#include "platform/Path.h"
#include "simulation/IniFile.h"
#include "simulation/ScenarioFile.h"
#include "simulation/ScenarioFileWorld.h"
#include "support/ReportCapture.h"
#include "windows/SavedGame.h"
#include "world/game2ui.h"

namespace {

using scenarioworld::ScenarioFileWorld;
using scenarioworld::WriteBytes;

class SavedGameStart : public ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        previousLoader_ = TheResourceLoader;
        TheResourceLoader = nullptr;
    }
    void TearDown() override
    {
        TheResourceLoader = previousLoader_;
        gSavePath[0] = '\0';
        game2ui::SetScenarioEditFlag(0);
        game2ui::SetShowAll(false);
        ScenarioFileWorld::TearDown();
    }

    ReportCapture reports;

private:
    ResourceLoader* previousLoader_ = nullptr;
};

TEST_F(SavedGameStart, AGameThatStartsIsNotSavedYet)
{
    const std::string saved = SavedBytes("good.sav");
    ASSERT_FALSE(saved.empty());
    WriteBytes("cut.sav", saved.substr(0, saved.size() / 2));
    gIniSettings.saveList = "*.sav";
    struct Row {
        const char* file;
        bool starts;
    };
    const Row rows[] = {{"good.sav", true}, {"missing.sav", false}, {"cut.sav", false}, {"", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        gIniSettings.saveName = "first.sav";
        std::strcpy(gSavePath, "games\\first.sav");
        EXPECT_FALSE(GameUnsaved());
        EXPECT_EQ(StartUnsavedGame(row.file, 1), row.starts);
        EXPECT_EQ(GameUnsaved(), row.starts);
        EXPECT_EQ(gIniSettings.saveName, row.starts ? "*.sav" : "first.sav");
        EXPECT_STREQ(gSavePath, row.starts ? "" : "games\\first.sav");
    }
}

// The save dialogs start where the player's games lie: in the folder of the
// last save, or of the saved game the game was opened from; a scenario's
// game in the folder the program was started from. They once started in
// the INI file's scenario folder, the data set's SCENARIO.
TEST_F(SavedGameStart, SavesStartInTheGamesFolderOrTheWorkingDirectory)
{
    const std::string saved = SavedBytes("good.sav");
    ASSERT_FALSE(saved.empty());
    std::filesystem::create_directories("saves");
    WriteBytes("saves/good.sav", saved);
    ASSERT_TRUE(SaveScenarioFile("plain.scn", ScenarioFileForm::SCENARIO));
    gIniSettings.saveList = "*.sav";
    gIniSettings.scenarioDir = "/data/SCENARIO\\";
    const std::string here = platform::CurrentDirectory();

    ASSERT_TRUE(StartUnsavedGame("saves/good.sav", 1));
    EXPECT_EQ(SaveGameFolder(), "saves/");
    ASSERT_TRUE(StartUnsavedGame("plain.scn", 1));
    EXPECT_EQ(SaveGameFolder(), here);
    std::strcpy(gSavePath, "games\\first.sav");   // saved since
    EXPECT_EQ(SaveGameFolder(), "games\\");
    std::strcpy(gSavePath, "first.sav");
    EXPECT_EQ(SaveGameFolder(), here);
}

}  // namespace
