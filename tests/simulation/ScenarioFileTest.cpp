// Tests of the scenario and saved-game file: a world saved and loaded again
// saves to the same bytes, the weather alarm a loaded game holds, the
// settings block, the short header, the scenario form the builder writes,
// and files that are not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ScenarioFileWorld.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "simulation/AlarmEvents.h"

namespace {

using scenarioworld::ReadBytes;
using scenarioworld::ScenarioFileWorld;
using scenarioworld::WriteBytes;

// Where the header ends and the settings block begins.
size_t HeaderSize()
{
    return 79 + std::strlen(ScenarioAdmin::GetScenarioDescription()) + 1;
}

uint16_t WordAt(const std::string& bytes, size_t offset)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

TEST_F(ScenarioFileWorld, SaveLoadSaveGivesTheSameBytes)
{
    const std::string first = SavedBytes("first.sav");
    ASSERT_FALSE(first.empty());
    const Arena* const before = gArena;
    ASSERT_TRUE(LoadScenarioFile("first.sav"));
    EXPECT_NE(gArena, before);
    EXPECT_STREQ(GetOpenedFilePath(), "first.sav");
    EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "Still Water");
    EXPECT_NE(gArena->FindUnit(21), nullptr);
    EXPECT_TRUE(IsTimeLocked());       // a loaded game comes up paused
    const std::string second = SavedBytes("second.sav");
    EXPECT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(reports.fatals.empty());
    EXPECT_TRUE(reports.errors.empty());

    // The loader's progress lines, in order.
    const std::vector<std::string> steps = {
        "Loading Scenario Info...", "Loading Map...", "Loading Weather...", "Loading Arena...",
        "Loading Navigator...", "Loading Interface...", "Setting up GIS Manager...",
        "Setting Up Movie Maker...", "Done Loading Scenario."};
    std::vector<std::string> seen;
    for (const std::string& post : reports.posts)
        if (std::find(steps.begin(), steps.end(), post) != steps.end())
            seen.push_back(post);
    EXPECT_EQ(seen, steps);
}

// A loaded game holds exactly one weather alarm: the file's own (the one the
// opening posts is taken out again), or, for a file that brings none back,
// a new one due at the next 900 s; a second one in the file is dropped.
TEST_F(ScenarioFileWorld, ALoadedGameHoldsExactlyOneWeatherAlarm)
{
    struct Row { const char* name; std::vector<uint32_t> savedDue; uint32_t loadedDue; };
    const Row rows[] = {
        {"none", {}, 900},
        {"one", {1350}, 1350},
        {"two", {1350, 1500}, 1350},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RemoveAlarmEvents();
        for (uint32_t due : r.savedDue) {
            auto* alarm = new AlarmEvent(900, ALARM_KIND_WEATHER);
            alarm->SetDueTime(GameTime(due));
            gam2arena::PostEvent(alarm);
        }
        ASSERT_FALSE(SavedBytes("alarms.sav").empty());
        ASSERT_TRUE(LoadScenarioFile("alarms.sav"));
        std::vector<const AlarmEvent*> alarms;
        for (Event* e = gam2arena::FindEvent(nullptr, EventCode::ALARM); e != nullptr;
             e = gam2arena::FindEvent(e, EventCode::ALARM))
            alarms.push_back(static_cast<const AlarmEvent*>(e));
        ASSERT_EQ(alarms.size(), 1u);
        EXPECT_TRUE(alarms[0]->IsValid());
        EXPECT_EQ(alarms[0]->GetKind(), ALARM_KIND_WEATHER);
        EXPECT_EQ(alarms[0]->GetInterval(), 900);
        EXPECT_EQ(alarms[0]->GetTime(), GameTime(r.loadedDue));
    }
}

TEST_F(ScenarioFileWorld, SettingsComeFromTheFileExceptTheAssistanceWord)
{
    struct Row {
        uint16_t realism;            // in force when saved
        uint8_t symbolSet;
        uint16_t assistanceSaved;    // the INI's word when saved
        uint16_t assistanceLoaded;   // the INI's word when loaded: it stays
    };
    const Row rows[] = {
        {5, 1, 0, 0},
        {0x000F, 2, 1, 0},
        {0, 2, 0, 3},
        {0xFFFF, 1, 7, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.realism << " set " << int{r.symbolSet});
        DetectionOptions::SetRealismLevel(r.realism);
        Scen2ui::LoadSymbolSet(r.symbolSet);
        gIniSettings.executiveOfficerAssistance = r.assistanceSaved;
        const std::string bytes = SavedBytes("settings.sav");
        ASSERT_FALSE(bytes.empty());
        const size_t at = HeaderSize();
        EXPECT_EQ(WordAt(bytes, at), r.realism);
        EXPECT_EQ(WordAt(bytes, at + 2), r.assistanceSaved);
        EXPECT_EQ(static_cast<uint8_t>(bytes[at + 4]), r.symbolSet);

        DetectionOptions::SetRealismLevel(0x1234);
        Scen2ui::LoadSymbolSet(r.symbolSet == 1 ? 2 : 1);
        gIniSettings.executiveOfficerAssistance = r.assistanceLoaded;
        ASSERT_TRUE(LoadScenarioFile("settings.sav"));
        EXPECT_EQ(DetectionOptions::GetRealismLevel(), r.realism);
        EXPECT_EQ(Scen2ui::GetSymbolSet(), r.symbolSet);
        EXPECT_EQ(gIniSettings.executiveOfficerAssistance, r.assistanceLoaded);
    }
}

TEST_F(ScenarioFileWorld, NotesOfLengthZeroAreTheWordAlone)
{
    LaunchListText::Set("");
    const std::string bytes = SavedBytes("quiet.sav");
    ASSERT_GE(bytes.size(), 18u);
    // The notes record, then the window layout's end marker closes the file.
    EXPECT_EQ(bytes.substr(bytes.size() - 18), std::string(18, '\0'));
    LaunchListText::Set("Held");
    ASSERT_TRUE(LoadScenarioFile("quiet.sav"));
    EXPECT_STREQ(gLaunchListText, "Held");   // a text of length 0 keeps the held one
}

class EmptyScenarioWorld : public ScenarioFileWorld {
protected:
    EmptyScenarioWorld() { withShips = false; }
};

TEST_F(EmptyScenarioWorld, ShortHeaderFileHasNoSettingsOrNotes)
{
    const std::string saved = SavedBytes("full.sav");
    ASSERT_FALSE(saved.empty());
    const std::string notes = std::string("\x12\x00", 2) + "Blue: two frigates";
    const size_t layout = saved.size() - Scen2ui::LAYOUT_END_SIZE;
    ASSERT_EQ(saved.substr(layout - notes.size(), notes.size()), notes);

    // The same world as a short-header file: flag 1, no settings block and
    // no notes record; the map section follows the header's eight words.
    const size_t header = HeaderSize();
    std::string shortFile = saved.substr(0, header) + saved.substr(header + 5, layout - notes.size() - header - 5) +
                            saved.substr(layout);
    shortFile[header - 33] = 1;
    WriteBytes("short.sav", shortFile);

    // The player chose one realism word; a saved game opened before put its
    // own in force. The file without a word plays under the chosen one.
    DetectionOptions::SetChosenRealismLevel(0x21);
    DetectionOptions::SetRealismLevel(0x55);
    Scen2ui::LoadSymbolSet(2);
    LaunchListText::Set("Held");
    ASSERT_TRUE(LoadScenarioFile("short.sav")) << (reports.errors.empty() ? "" : reports.errors[0]);
    EXPECT_EQ(gAdmin->IsShortHeader(), 1);
    EXPECT_EQ(DetectionOptions::GetRealismLevel(), 0x21);
    EXPECT_EQ(Scen2ui::GetSymbolSet(), 2);
    EXPECT_STREQ(gLaunchListText, "Held");
    EXPECT_EQ(gArena->GetSideManager().GetPlayerSideID(), 1);

    // Saving writes the full header again, with every section.
    const std::string again = SavedBytes("again.sav");
    EXPECT_EQ(again[header - 33], 0);
    EXPECT_EQ(again.size(), saved.size() - notes.size() + 2 + 4);   // the held text "Held"
}

// The scenario form the builder writes is exactly the short-header file:
// flag 1, neither settings block nor notes. The next save is a game again.
TEST_F(EmptyScenarioWorld, TheScenarioFormIsTheShortHeaderFile)
{
    const std::string saved = SavedBytes("full.sav");
    ASSERT_FALSE(saved.empty());
    const std::string notes = std::string("\x12\x00", 2) + "Blue: two frigates";
    const size_t layout = saved.size() - Scen2ui::LAYOUT_END_SIZE;
    const size_t header = HeaderSize();
    std::string shortFile = saved.substr(0, header) + saved.substr(header + 5, layout - notes.size() - header - 5) +
                            saved.substr(layout);
    shortFile[header - 33] = 1;

    ASSERT_TRUE(SaveScenarioFile("form.scn", ScenarioFileForm::SCENARIO));
    EXPECT_TRUE(ReadBytes("form.scn") == shortFile);
    EXPECT_TRUE(SavedBytes("after.sav") == saved);
}

// A world with ships in the scenario form loads whole as a scenario still
// to be set up (the units' records are read in that form's layout), and
// saves again as a game.
TEST_F(ScenarioFileWorld, AScenarioWithShipsLoadsAsOneStillToBeSetUp)
{
    ASSERT_TRUE(SaveScenarioFile("form.scn", ScenarioFileForm::SCENARIO));
    ASSERT_TRUE(LoadScenarioFile("form.scn")) << (reports.errors.empty() ? "" : reports.errors[0]);
    EXPECT_EQ(gAdmin->IsShortHeader(), 1);
    EXPECT_NE(gArena->FindUnit(21), nullptr);
    EXPECT_TRUE(reports.fatals.empty());
    const std::string game = SavedBytes("game.sav");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(game[HeaderSize() - 33], 0);
    ASSERT_TRUE(LoadScenarioFile("game.sav"));
    EXPECT_TRUE(gAdmin->HasFullHeader());
}

TEST_F(ScenarioFileWorld, MissingFileOrFolderChangesNothing)
{
    const std::vector<std::string> before = WorldState();
    for (const char* path : {"absent.sav", "nofolder/absent.sav", "", "."}) {
        SCOPED_TRACE(path);
        SetOpenedFilePath("earlier.sav");
        EXPECT_FALSE(LoadScenarioFile(path));
        EXPECT_STREQ(GetOpenedFilePath(), "");
        EXPECT_EQ(WorldState(), before);
    }
    EXPECT_TRUE(reports.fatals.empty());
}

} // namespace
