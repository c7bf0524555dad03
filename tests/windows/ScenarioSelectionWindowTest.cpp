// ScenarioSelectionWindowTest.cpp: the Scenario Selection window over a
// scenario folder of its own: the ZadadiViv list (damaged and unreadable
// files among them), choosing ZadadiVivs and scenarios, the buttons and keys
// that end it, full paths too long to name a file, folders and named pipes
// that are no scenario, and its loop: a double click returns the scenario's
// path, Enter on a focused button ends it once, Esc takes the Load File road (as a
// close from the desktop does), Alt-X reaches the main window whose exit
// ends the program (as Ctrl-C does), and one Down key moves the list once however long the
// loop then idles.
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/StopSignal.h"
#include "simulation/IniFile.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "support/ZadadiVivBytes.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/ScenarioListEntry.h"
#include "windows/ScenarioSelectionWindow.h"
#include "windows/StandInMainWindow.h"
#include "windows/WindowsCalls.h"
#include "windows/ZadadiViv.h"

namespace {

using dsd::Field;
using dsd::U16;

// The start of a scenario file: version, name, the description counted with
// its zero, and what follows the header.
std::string ScenarioHeader(const std::string& name, const std::string& description)
{
    return std::string(8, '\1') + Field(name, 36) + U16(static_cast<uint32_t>(description.size() + 1)) + description +
           std::string(1, '\0') + std::string(33, '\0');
}

int32_t loadFileRoads = 0;
void CountLoadFileRoad()
{
    ++loadFileRoads;
}

std::vector<std::string> Texts(UI_LIST_BOX* list)
{
    std::vector<std::string> texts;
    for (UI_WIDGET* row = list->First(); row != nullptr; row = static_cast<UI_WIDGET*>(row->next))
        texts.push_back(static_cast<UI_BUTTON*>(row)->text);
    return texts;
}

int32_t IndexOf(UI_LIST_BOX* list, UI_WIDGET* wanted)
{
    int32_t index = 0;
    for (UI_WIDGET* row = list->First(); row != nullptr; row = static_cast<UI_WIDGET*>(row->next), ++index)
        if (row == wanted)
            return index;
    return -1;
}

UI_WIDGET* Row(UI_LIST_BOX* list, int32_t index)
{
    UI_WIDGET* row = list->First();
    while (row != nullptr && index-- > 0)
        row = static_cast<UI_WIDGET*>(row->next);
    return row;
}

bool OnDesktop(UI_DESKTOP& desktop, const UI_WIDGET* window)
{
    for (UI_WIDGET* child = desktop.First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next))
        if (child == window)
            return true;
    return false;
}

class ScenarioSelection : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tree.root.empty());
        savedDir_ = gIniSettings.scenarioDir;
        gIniSettings.scenarioDir = folder;
        WindowsCalls calls = WindowsCallsSeam().Get();
        calls.openLoadFileDialog = &CountLoadFileRoad;
        savedCalls_.emplace(WindowsCallsSeam(), calls);
        loadFileRoads = 0;

        tree.File("alpha.dsd", dsd::File("Alpha set", "About alpha.",
                                   {{"Still Waters", "still.scn"}, {"Deep", "sub/deep.scn"}, {"Gone", "gone.scn"}}));
        tree.File("beta.dsd", dsd::File("Beta set", "About beta.", {{"Duel", "duel.scn"}}));
        tree.File("short.dsd", "Too short");   // under its title's 25 bytes
        tree.Folder("folder.dsd");
        tree.File("notes.txt", dsd::File("Not listed", "", {}));
        tree.File("still.scn", ScenarioHeader("Still Waters", "Ships stand off the island."));
        tree.File("sub/deep.scn", ScenarioHeader("Deep", "Below the ice."));
        tree.File("duel.scn", ScenarioHeader("Duel", "One on one."));
    }
    void TearDown() override
    {
        gIniSettings.scenarioDir = savedDir_;
        savedCalls_.reset();
    }

    ScenarioSelectionWindow* Open()
    {
        auto* window = new ScenarioSelectionWindow;
        session.desktop.Add(window);
        return window;
    }

    // Takes every queued event (without polling) and hands it to the
    // desktop, as the selection's loop does; the events taken.
    std::vector<UI_MESSAGE> Pump()
    {
        std::vector<UI_MESSAGE> taken;
        UI_MESSAGE next;
        while (session.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0) {
            taken.push_back(next);
            if (session.desktop.Event(&next) == UI_CODE_QUIT)
                break;
        }
        return taken;
    }

    TempTree tree;
    const std::string folder = tree.root + "/";
    WindowSession session;

private:
    std::string savedDir_;
    std::optional<Seam<WindowsCalls>::Override> savedCalls_;
};

TEST_F(ScenarioSelection, OpensWithTheFirstZadadiVivShownAndNoScenarioChosen)
{
    // A file that does not open (a link to nothing) is listed by its name.
    std::filesystem::create_symlink(tree.root + "/nowhere", tree.root + "/broken.dsd");
    // Nor is a named pipe opened (the open would wait for a writer).
    ASSERT_EQ(mkfifo((tree.root + "/pipe.dsd").c_str(), 0600), 0);
    ScenarioSelectionWindow* window = Open();
    // Sorted by file name; the folder and other files left out; a file too
    // short for its title shows its name.
    EXPECT_EQ(Texts(window->ZadadiVivList()),
              (std::vector<std::string>{"Alpha set", "Beta set", "broken.dsd", "pipe.dsd", "short.dsd"}));
    EXPECT_EQ(Texts(window->ScenarioList()), (std::vector<std::string>{"Still Waters", "Deep", "Gone"}));
    EXPECT_STREQ(window->Description(), "About alpha.");
    EXPECT_STREQ(window->DescriptionField()->GetText(), "About alpha.");
    EXPECT_EQ(window->CurrentZadadiViv(), folder + "alpha.dsd");
    EXPECT_STREQ(window->ChosenScenario(), "");
    // Centred on the 640 by 480 screen, 525 by 400 pixels.
    EXPECT_EQ(window->screenRect.left, 58);
    EXPECT_EQ(window->screenRect.top, 40);
    EXPECT_EQ(window->screenRect.right - window->screenRect.left, 524);
    EXPECT_EQ(window->screenRect.bottom - window->screenRect.top, 399);
    // The buttons stand inside the window.
    EXPECT_LE(window->OkButton()->screenRect.bottom, window->screenRect.bottom);
    EXPECT_LE(window->LoadFileButton()->screenRect.right, window->screenRect.right);
}

TEST_F(ScenarioSelection, EmptyFolderShowsNothing)
{
    gIniSettings.scenarioDir = folder + "none/";
    ScenarioSelectionWindow* window = Open();
    EXPECT_EQ(window->ZadadiVivList()->First(), nullptr);
    EXPECT_EQ(window->ScenarioList()->First(), nullptr);
    EXPECT_STREQ(window->Description(), "");
}

TEST_F(ScenarioSelection, ChoosingZadadiVivsAndScenarios)
{
    ScenarioSelectionWindow* window = Open();
    UI_LIST_BOX* sets = window->ZadadiVivList();
    UI_LIST_BOX* scenarios = window->ScenarioList();
    UI_MESSAGE select(UI_KEY_EVENT);

    // The current ZadadiViv again: nothing changes (its rows are not made again).
    UI_WIDGET* firstRow = scenarios->First();
    EXPECT_EQ(OnZadadiVivChosen(Row(sets, 0), &select, UI_CODE_SELECT), UI_CODE_SELECT);
    EXPECT_EQ(scenarios->First(), firstRow);

    // A scenario: its description from its own header; the ZadadiViv is no
    // longer current. A file name with a folder part opens below the folder.
    EXPECT_EQ(OnScenarioChosen(Row(scenarios, 1), &select, UI_CODE_SELECT), UI_CODE_SELECT);
    EXPECT_EQ(window->ChosenScenario(), folder + "sub/deep.scn");
    EXPECT_STREQ(window->Description(), "Below the ice.");
    EXPECT_STREQ(window->DescriptionField()->GetText(), "Below the ice.");
    EXPECT_STREQ(window->CurrentZadadiViv(), "");

    // Its ZadadiViv again: read again, its description shown, no scenario chosen.
    OnZadadiVivChosen(Row(sets, 0), &select, UI_CODE_SELECT);
    EXPECT_STREQ(window->Description(), "About alpha.");
    EXPECT_STREQ(window->ChosenScenario(), "");
    EXPECT_NE(scenarios->First(), nullptr);

    // A scenario whose file is missing: none chosen.
    OnScenarioChosen(Row(scenarios, 2), &select, UI_CODE_SELECT);
    EXPECT_STREQ(window->Description(), "This scenario could not be found.");
    EXPECT_STREQ(window->ChosenScenario(), "");

    // Another ZadadiViv, then the unreadable one: it loads empty.
    OnZadadiVivChosen(Row(sets, 1), &select, UI_CODE_SELECT);
    EXPECT_EQ(Texts(scenarios), (std::vector<std::string>{"Duel"}));
    EXPECT_STREQ(window->Description(), "About beta.");
    OnZadadiVivChosen(Row(sets, 2), &select, UI_CODE_SELECT);
    EXPECT_EQ(scenarios->First(), nullptr);
    EXPECT_STREQ(window->Description(), "");

    // Other codes are not the rows' business.
    EXPECT_EQ(OnZadadiVivChosen(Row(sets, 0), &select, UI_CODE_RELEASE), 0);
    EXPECT_EQ(scenarios->First(), nullptr);
    EXPECT_TRUE(Pump().empty());
}

TEST_F(ScenarioSelection, ButtonsAndKeysThatEndTheSelection)
{
    struct Row {
        const char* what;
        bool chooseFirst;          // a scenario chosen beforehand
        int action;                // 0 Ok, 1 Load File, 2 Esc, 3 Enter, 4 double click, 5 Ok with code 1003
        bool ends;
        int32_t result;            // the end of the loop's code
    };
    const Row rows[] = {
        {"Ok without a scenario does nothing", false, 0, false, 0},
        {"Ok with a scenario accepts it", true, 0, true, 1},
        {"Ok's press is not its choosing", true, 5, false, 0},
        {"Load File", true, 1, true, 0},
        {"Esc", true, 2, true, 0},
        {"Enter without a scenario leads to Load File", false, 3, true, 0},
        {"Enter with a scenario accepts it", true, 3, true, 1},
        {"double click on a scenario", false, 4, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScenarioSelectionWindow* window = Open();
        UI_MESSAGE select(UI_KEY_EVENT);
        if (row.chooseFirst) {
            // As a click does: the scenario list takes the focus on its row.
            window->Add(window->ScenarioList());
            OnScenarioChosen(window->ScenarioList()->First(), &select, UI_CODE_SELECT);
        }
        switch (row.action) {
        case 0: OnSelectionButton(window->OkButton(), &select, UI_CODE_SELECT); break;
        case 1: OnSelectionButton(window->LoadFileButton(), &select, UI_CODE_SELECT); break;
        case 2: session.Dispatch(WindowSession::Key(RAW_ESC)); break;
        case 3: session.Dispatch(WindowSession::Key(RAW_ENTER)); break;
        case 4: OnScenarioChosen(window->ScenarioList()->First(), &select, UI_CODE_DOUBLE_CLICK); break;
        case 5: EXPECT_EQ(OnSelectionButton(window->OkButton(), &select, UI_CODE_PRESS), 0); break;
        }
        const std::vector<UI_MESSAGE> taken = Pump();
        if (row.ends) {
            ASSERT_EQ(taken.size(), 2u);
            EXPECT_EQ(taken[0].type, EVENT_SELECTION_DONE);
            EXPECT_EQ(taken[1].type, UI_CODE_QUIT);
            EXPECT_EQ(taken[1].code, row.result);
        } else {
            EXPECT_TRUE(taken.empty());
        }
        session.desktop.Remove(window);
        delete window;
    }
}

TEST_F(ScenarioSelection, PathsOf255CharactersOrMoreNameNoFile)
{
    struct Row {
        size_t directory;
        size_t fileName;
        bool names;
    };
    const Row rows[] = {{200, 54, true}, {200, 55, false}, {254, 1, false}, {0, 254, true}, {300, 10, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.directory << " + " << row.fileName);
        const std::string directory(row.directory, 'd');
        const std::string fileName(row.fileName, 'f');
        ScenarioListEntry entry(10, "x", fileName.c_str(), directory.c_str(), nullptr);
        const std::string path = entry.GetFullPath();
        EXPECT_EQ(path.empty(), !row.names);
        if (row.names) {
            EXPECT_EQ(path, directory + fileName);
        }
    }

    // Chosen, such a row shows that the scenario cannot be found.
    ScenarioSelectionWindow* window = Open();
    const std::string longName(250, 'n');
    auto* row = new ScenarioListEntry(36, "Long", longName.c_str(), folder.c_str(), &OnScenarioChosen);
    window->ScenarioList()->Add(row);
    UI_MESSAGE select(UI_KEY_EVENT);
    OnScenarioChosen(row, &select, UI_CODE_SELECT);
    EXPECT_STREQ(window->Description(), "This scenario could not be found.");
    EXPECT_STREQ(window->ChosenScenario(), "");
}

TEST_F(ScenarioSelection, LongScenarioDescriptionsAreCutToTheBuffer)
{
    tree.File("long.scn", ScenarioHeader("Long", std::string(5000, 'w')));
    tree.File("cut.scn", std::string(8, '\1') + Field("Cut", 36) + U16(100) + "Only this");
    ScenarioSelectionWindow* window = Open();
    window->LoadScenarioDescription((folder + "long.scn").c_str());
    EXPECT_EQ(std::strlen(window->Description()), ScenarioSelectionWindow::DESCRIPTION_BYTES - 1);
    window->LoadScenarioDescription((folder + "cut.scn").c_str());
    EXPECT_STREQ(window->Description(), "Only this");
    EXPECT_EQ(window->ChosenScenario(), folder + "cut.scn");
}

TEST_F(ScenarioSelection, AFolderOrAPipeIsNoScenario)
{
    // A record with an empty file name names the scenario folder itself.
    tree.Folder("sub/inner.scn");
    ASSERT_EQ(mkfifo((tree.root + "/pipe.scn").c_str(), 0600), 0);
    ScenarioSelectionWindow* window = Open();
    for (const std::string& path : {folder, folder + "sub/inner.scn", folder + "pipe.scn"}) {
        SCOPED_TRACE(path);
        window->LoadScenarioDescription((folder + "still.scn").c_str());
        ASSERT_STRNE(window->ChosenScenario(), "");
        window->LoadScenarioDescription(path.c_str());
        EXPECT_STREQ(window->Description(), "This scenario could not be found.");
        EXPECT_STREQ(window->ChosenScenario(), "");
    }
}

// ---- the loop ----

class SelectionLoop : public ScenarioSelection {
protected:
    // Runs the selection; `onPoll` runs at each poll of the device with the
    // selection window (the desktop's front window) and the poll's number.
    bool Run(const std::function<void(ScenarioSelectionWindow*, int32_t)>& onPoll)
    {
        session.mouse->onPoll = [&](ScriptedDevice& device) {
            if (device.polls > 500) {   // a loop that never ends fails the test instead
                ADD_FAILURE() << "the selection did not end";
                UI_MESSAGE quit(UI_CODE_QUIT);
                quit.code = EXIT_REQUEST_CODE;
                device.script.clear();
                device.script.emplace_back(quit, UI_PUT_AT_TAIL);
                return;
            }
            onPoll(dynamic_cast<ScenarioSelectionWindow*>(session.desktop.First()), device.polls);
        };
        path.assign(ScenarioSelectionWindow::PATH_BYTES, 'x');
        const bool chosen = RunScenarioSelection(&session.desktop, path.data());
        session.mouse->onPoll = nullptr;
        return chosen;
    }
    std::string Path() const { return path.c_str(); }

    std::string path;
};

TEST_F(SelectionLoop, DoubleClickOnAScenarioReturnsItsPath)
{
    const bool chosen = Run([&](ScenarioSelectionWindow* window, int32_t poll) {
        if (poll != 1 || window == nullptr)
            return;
        const UI_RECT r = window->ScenarioList()->First()->screenRect;
        const int32_t x = (r.left + r.right) / 2;
        const int32_t y = (r.top + r.bottom) / 2;
        for (int32_t code : {RAW_LEFT_PRESS, RAW_LEFT_RELEASE, RAW_LEFT_PRESS, RAW_LEFT_RELEASE})
            session.mouse->Script(WidgetWorld::Mouse(code, x, y));
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(Path(), folder + "still.scn");
    EXPECT_EQ(session.desktop.First(), nullptr);   // removed and deleted
    EXPECT_EQ(loadFileRoads, 0);
}

TEST_F(SelectionLoop, EscEndsOnTheLoadFileRoad)
{
    const bool chosen = Run([&](ScenarioSelectionWindow*, int32_t poll) {
        if (poll == 1)
            session.mouse->Script(WindowSession::Key(RAW_ESC));
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(Path(), "");
    EXPECT_EQ(loadFileRoads, 1);
    EXPECT_EQ(session.desktop.First(), nullptr);
}

TEST_F(SelectionLoop, EnterOnAFocusedButtonEndsOnceAndLeavesNothingQueued)
{
    // Enter asks for the end, and so does the focused button it chooses: the
    // button's request ends the selection, the key's is not left queued.
    struct Row {
        const char* what;
        bool ok;        // the focus on "~Ok" (a scenario chosen), else on "~Load File"
        bool chosen;
    };
    const Row rows[] = {{"Ok", true, true}, {"Load File", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        loadFileRoads = 0;
        session.mouse->polls = 0;
        const bool chosen = Run([&](ScenarioSelectionWindow* window, int32_t poll) {
            if (poll != 1 || window == nullptr)
                return;
            UI_MESSAGE select(UI_KEY_EVENT);
            OnScenarioChosen(window->ScenarioList()->First(), &select, UI_CODE_SELECT);
            window->Add(row.ok ? window->OkButton() : window->LoadFileButton());
            session.mouse->Script(WindowSession::Key(RAW_ENTER));
        });
        EXPECT_EQ(chosen, row.chosen);
        EXPECT_EQ(Path(), row.chosen ? folder + "still.scn" : "");
        EXPECT_EQ(loadFileRoads, row.chosen ? 0 : 1);
        UI_MESSAGE left;
        EXPECT_NE(session.manager.Get(&left, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0) << "left queued: " << left.type;
    }
}

TEST_F(SelectionLoop, AWindowClosedFromTheDesktopEndsTheLoop)
{
    // Before, the loop went on without the window that could end it, over
    // the windows left behind it.
    auto* behind = new UI_WINDOW(0, 0, 20, 5);
    session.desktop.Add(behind);
    const bool chosen = Run([&](ScenarioSelectionWindow*, int32_t poll) {
        if (poll == 1)
            session.mouse->Script(WindowSession::KeyWith(RAW_ALT_F4, UI_SHIFT_ALT));
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(Path(), "");
    EXPECT_EQ(session.desktop.First(), behind);
    EXPECT_EQ(loadFileRoads, 1);
}

TEST_F(SelectionLoop, AltXThroughTheMainWindowEndsTheProgram)
{
    auto* mainWindow = new StandInMainWindow;
    session.desktop.Add(mainWindow);
    ScenarioSelectionWindow* selection = nullptr;
    const bool chosen = Run([&](ScenarioSelectionWindow* window, int32_t poll) {
        if (poll == 1) {
            selection = window;
            session.mouse->Script(WindowSession::KeyWith(0x2D00, UI_SHIFT_ALT));   // opens the confirmation
            session.mouse->Script(WindowSession::Key(RAW_ENTER));                  // its OK
        }
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(Path(), "");
    EXPECT_EQ(loadFileRoads, 0);
    // The window stays; the main loop's end is queued next.
    EXPECT_TRUE(OnDesktop(session.desktop, selection));
    UI_MESSAGE next;
    ASSERT_EQ(session.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    EXPECT_EQ(next.type, UI_CODE_QUIT);
    EXPECT_EQ(next.code, 0);
}

TEST_F(SelectionLoop, AStopSignalEndsItAsTheExitRequestDoes)
{
    const platform::StopSignalCatch stopSignals;
    platform::ClearStopRequest();
    const bool chosen = Run([&](ScenarioSelectionWindow*, int32_t poll) {
        if (poll == 2)
            std::raise(SIGINT);
    });
    platform::ClearStopRequest();
    EXPECT_FALSE(chosen);
    EXPECT_EQ(loadFileRoads, 0);
    EXPECT_NE(session.desktop.First(), nullptr);   // left in place
    UI_MESSAGE next;
    ASSERT_EQ(session.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    EXPECT_EQ(next.type, UI_CODE_QUIT);
    EXPECT_EQ(next.code, 0);
}

TEST_F(SelectionLoop, OneDownKeyMovesTheListOnceWhileTheLoopIdles)
{
    for (const char* name : {"c1.dsd", "c2.dsd", "c3.dsd"})
        tree.File(name, dsd::File(name, "", {}));
    int32_t before = -1;
    int32_t after = -1;
    const bool chosen = Run([&](ScenarioSelectionWindow* window, int32_t poll) {
        UI_LIST_BOX* sets = window->ZadadiVivList();
        if (poll == 1) {
            before = IndexOf(sets, sets->Current());
            session.mouse->Script(WindowSession::Key(RAW_DOWN));
        } else if (poll == 6) {   // four passes found the queue empty
            after = IndexOf(sets, sets->Current());
            session.mouse->Script(WindowSession::Key(RAW_ESC));
        }
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(before, 0);
    // Handing the Down key on again in each empty pass moved it to 5.
    EXPECT_EQ(after, 1);
}

}  // namespace
