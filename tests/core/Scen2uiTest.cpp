// Tests of the scenario header accessors of the bridge: the texts come from
// gAdmin, a missing gAdmin is a fatal error with a null answer, a file's
// header is previewed without opening it, and the file dialogs' path split.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/CoreCalls.h"
#include "core/Scen2ui.h"
#include "core/ScenarioAdmin.h"
#include "support/ReportCapture.h"
#include "support/TempTree.h"

namespace {

TEST(Scen2ui, GetScenarioNameReadsTheHeaderObject)
{
    ScenarioAdmin admin;
    gAdmin = &admin;
    ScenarioAdmin::SetScenarioName("");
    EXPECT_STREQ(Scen2ui::GetScenarioName(), "");
    ScenarioAdmin::SetScenarioName("Strait Patrol");
    EXPECT_STREQ(Scen2ui::GetScenarioName(), "Strait Patrol");
    ScenarioAdmin::SetScenarioName("");
    gAdmin = nullptr;
}

TEST(Scen2ui, GetScenarioNameWithoutHeaderObjectIsFatal)
{
    ReportCapture capture;
    gAdmin = nullptr;
    EXPECT_EQ(Scen2ui::GetScenarioName(), nullptr);
    ASSERT_EQ(capture.fatals.size(), 1u);
    EXPECT_EQ(capture.fatals[0], "Scen2ui::GetScenarioName : gAdmin is NULL");
}

TEST(Scen2ui, WindowLayoutWithoutWindowsIsTheEndMarker)
{
    std::ostringstream out(std::ios::binary);
    EXPECT_TRUE(Scen2ui::SaveWindowLayout(out));
    EXPECT_EQ(out.str(), std::string(Scen2ui::LAYOUT_END_SIZE, '\0'));

    struct Row {
        const char* what;
        std::string section;
        bool answer;
    };
    std::string window(Scen2ui::LAYOUT_END_SIZE, '\0');
    window[0] = 2;                     // a message log record nothing here can read
    std::string damaged(Scen2ui::LAYOUT_END_SIZE, '\0');
    damaged[15] = 1;
    const Row rows[] = {
        {"the end marker", std::string(Scen2ui::LAYOUT_END_SIZE, '\0') + "after", true},
        {"a marker cut short", std::string(Scen2ui::LAYOUT_END_SIZE - 1, '\0'), false},
        {"only the first type word", std::string(2, '\0'), false},
        {"a window record", window, false},
        {"a damaged marker", damaged, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::istringstream in(r.section, std::ios::binary);
        EXPECT_EQ(Scen2ui::LoadWindowLayout(in), r.answer);
        EXPECT_EQ(static_cast<bool>(in), r.answer);
        if (r.answer) {
            EXPECT_EQ(in.tellg(), Scen2ui::LAYOUT_END_SIZE);
        }
    }
}

TEST(Scen2ui, SymbolSetHookAndStandIn)
{
    Scen2ui::LoadSymbolSet(2);
    EXPECT_EQ(Scen2ui::GetSymbolSet(), 2);
    for (const uint16_t set : {0, 3, 255, 257, 258}) {   // no such set: the one in force stays
        Scen2ui::LoadSymbolSet(set);
        EXPECT_EQ(Scen2ui::GetSymbolSet(), 2) << set;
    }

    static uint8_t loaded = 0;
    CoreCalls hooks = CoreCallsSeam().Get();
    hooks.loadSymbolSet = [](uint8_t set) { loaded = set; };
    hooks.symbolSet = [] { return uint8_t{7}; };
    hooks.saveWindowLayout = nullptr;
    hooks.loadWindowLayout = nullptr;
    {
        const Seam<CoreCalls>::Override installed(CoreCallsSeam(), hooks);
        Scen2ui::LoadSymbolSet(1);
        EXPECT_EQ(loaded, 1);
        Scen2ui::LoadSymbolSet(258);        // never handed on as a cut byte
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(Scen2ui::GetSymbolSet(), 7);
    }
    EXPECT_EQ(Scen2ui::GetSymbolSet(), 2);
    Scen2ui::LoadSymbolSet(1);
}

} // namespace

namespace {

// Each accessor without gAdmin: its own fatal text, and a getter's null (or
// false) answer.
TEST(Scen2ui, EveryHeaderAccessorWithoutHeaderObjectIsFatal)
{
    ReportCapture capture;
    gAdmin = nullptr;
    struct Row {
        const char* name;
        bool (*call)();   // true when the answer is the neutral one
    };
    const Row rows[] = {
        {"SetScenarioName", [] { Scen2ui::SetScenarioName("x"); return true; }},
        {"GetScenarioDescription", [] { return Scen2ui::GetScenarioDescription() == nullptr; }},
        {"SetScenarioDescription", [] { Scen2ui::SetScenarioDescription("x"); return true; }},
        {"GetTempScenarioName", [] { return Scen2ui::GetTempScenarioName() == nullptr; }},
        {"GetTempScenarioDescription", [] { return Scen2ui::GetTempScenarioDescription() == nullptr; }},
        {"LoadTempScenarioData", [] { return !Scen2ui::LoadTempScenarioData("a.scn"); }},
        {"IsScenarioLoaded", [] { return !Scen2ui::IsScenarioLoaded(); }},
        {"GetMapScratchFile", [] { return Scen2ui::GetMapScratchFile() == nullptr; }},
        {"SetMapScratchFile", [] { Scen2ui::SetMapScratchFile("x"); return true; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        capture.Clear();
        EXPECT_TRUE(r.call());
        EXPECT_EQ(capture.fatals, std::vector<std::string>{std::string("Scen2ui::") + r.name + " : gAdmin is NULL"});
        EXPECT_TRUE(capture.errors.empty());
    }
}

class Scen2uiHeader : public InTempTree {
protected:
    void SetUp() override
    {
        InTempTree::SetUp();
        previous = gAdmin;
        gAdmin = &admin;
    }
    void TearDown() override
    {
        ScenarioAdmin::SetScenarioName("");
        ScenarioAdmin::SetScenarioDescription("");
        ScenarioAdmin::SetMapScratchFile("");
        gAdmin = previous;
        InTempTree::TearDown();
    }

    ScenarioAdmin admin;
    ScenarioAdmin* previous = nullptr;
    ReportCapture capture;
};

TEST_F(Scen2uiHeader, TextsGoThroughTheHeaderObject)
{
    Scen2ui::SetScenarioName("Strait Patrol");
    Scen2ui::SetScenarioDescription("Two frigates.");
    Scen2ui::SetMapScratchFile("MAP.TMP");
    EXPECT_STREQ(Scen2ui::GetScenarioName(), "Strait Patrol");
    EXPECT_STREQ(Scen2ui::GetScenarioDescription(), "Two frigates.");
    EXPECT_STREQ(Scen2ui::GetMapScratchFile(), "MAP.TMP");
    EXPECT_TRUE(Scen2ui::IsScenarioLoaded());
    Scen2ui::SetScenarioName("");
    EXPECT_FALSE(Scen2ui::IsScenarioLoaded());

    // A name past the buffer is cut and stays terminated.
    const std::string longName(60, 'n');
    Scen2ui::SetScenarioName(longName.c_str());
    EXPECT_EQ(std::string(Scen2ui::GetScenarioName()), longName.substr(0, ScenarioAdmin::NAME_SIZE));
    EXPECT_TRUE(capture.fatals.empty());
}

TEST_F(Scen2uiHeader, TheTemporaryTextsComeFromAFileNotYetOpened)
{
    Scen2ui::SetScenarioName("Far Sound");
    Scen2ui::SetScenarioDescription("A convoy run.");
    std::ostringstream out;
    ASSERT_TRUE(admin.WriteHeader(out));
    tree.File("SCENARIO/far.scn", out.str());
    Scen2ui::SetScenarioName("Running");

    ASSERT_TRUE(Scen2ui::LoadTempScenarioData("scenario\\FAR.SCN"));
    EXPECT_STREQ(Scen2ui::GetTempScenarioName(), "Far Sound");
    EXPECT_STREQ(Scen2ui::GetTempScenarioDescription(), "A convoy run.");
    EXPECT_STREQ(Scen2ui::GetScenarioName(), "Running");   // the open scenario is untouched
    EXPECT_TRUE(capture.errors.empty());

    // A missing file, a text file, and one cut inside its header, leave the
    // texts as they were and say, in one report in a player's words, which
    // file could not be opened and why; the path shows with '/' only.
    tree.File("cut.scn", out.str().substr(0, 20));
    tree.File("saves/notes.scn", "This is a plain text file, not a scenario at all.\nSecond line.\n");
    const struct {
        const char* path;
        const char* error;
    } rows[] = {
        {"absent.scn", "Could not open absent.scn: there is no such file."},
        {"cut.scn", "Could not open cut.scn: it is not a scenario or saved game, or it is damaged."},
        {"saves\\notes.scn", "Could not open saves/notes.scn: it is not a scenario or saved game, or it is damaged."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        capture.Clear();
        EXPECT_FALSE(Scen2ui::LoadTempScenarioData(r.path));
        EXPECT_EQ(capture.errors, std::vector<std::string>{r.error});
        EXPECT_TRUE(capture.posts.empty()) << capture.posts.front();
        EXPECT_STREQ(Scen2ui::GetTempScenarioName(), "Far Sound");
    }
    EXPECT_TRUE(capture.fatals.empty());
}

TEST(Scen2ui, SplitPathAtTheLastSeparator)
{
    const struct {
        const char* path;
        bool split;
        const char* name;
        const char* dir;
        const char* pathAfter;
    } rows[] = {
        {"saves\\game1\\a.sav", true, "a.sav", "saves\\game1\\", "saves\\game1\\"},
        {"\\a.sav", true, "\\a.sav", "", "\\a.sav"},                       // a leading one only
        {"a.sav", true, "a.sav", "", "a.sav"},
        {"saves.d\\game1", false, "old name", "old dir", "saves.d\\game1"},   // no '.' after the last
        // The file dialog's own paths: once the whole path became the name
        // and the folder was emptied.
        {"/run/e2e/demo1.sav", true, "demo1.sav", "/run/e2e/", "/run/e2e/"},
        {"/run\\saves/a.sav", true, "a.sav", "/run\\saves/", "/run\\saves/"},
        {"/a.sav", true, "/a.sav", "", "/a.sav"},
        {"/run/saves.d/game1", false, "old name", "old dir", "/run/saves.d/game1"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        std::string path = r.path;
        std::string name = "old name";
        std::string dir = "old dir";
        EXPECT_EQ(Scen2ui::SplitPath(path, name, dir), r.split);
        EXPECT_EQ(name, r.name);
        EXPECT_EQ(dir, r.dir);
        EXPECT_EQ(path, r.pathAfter);
    }
}

}  // namespace
