// FileDialogTest.cpp: the file dialog over a scratch folder: its buttons by
// mode, the folder and file listings, the names it builds (default
// extensions, long names whole, wildcards and names too long refused), Enter in
// the name field by mode, walking folders without moving the working
// directory, and its loop: a double-clicked file accepted, Cancel and Esc
// back to the scenario selection, "&Exit", the program's exit request.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/ScenarioAdmin.h"
#include "core/Scen2ui.h"
#include "platform/Path.h"
#include "simulation/IniFile.h"
#include "support/RecordingDisplay.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/FileDialog.h"
#include "windows/SavedGame.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/ScenarioSelectionWindow.h"
#include "windows/WindowsCalls.h"
#include "windows/WindowsFills.h"

namespace {

constexpr int32_t RAW_ESC = 0x011B;

std::vector<std::string> Texts(UI_LIST_BOX* list)
{
    std::vector<std::string> texts;
    for (UI_WIDGET* row = list->First(); row != nullptr; row = static_cast<UI_WIDGET*>(row->next))
        texts.emplace_back(static_cast<UI_BUTTON*>(row)->text);
    return texts;
}

UI_WIDGET* RowOf(UI_LIST_BOX* list, const std::string& text)
{
    for (UI_WIDGET* row = list->First(); row != nullptr; row = static_cast<UI_WIDGET*>(row->next))
        if (text == static_cast<UI_BUTTON*>(row)->text)
            return row;
    return nullptr;
}

UI_MESSAGE Typed(int32_t type, int32_t code = 0)
{
    UI_MESSAGE m(type);
    m.code = code;
    return m;
}

// The scenario selections that came up, each counted as the test gives it
// up (Esc), which takes the Load File road.
int32_t selections = 0;

class FileDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tree.root.empty());
        tree.File("still.scn", "s");
        tree.File("duel.scn", "d");
        tree.File("game1.sav", "g");
        tree.File("notes.txt", "n");
        tree.File("sub/deep.scn", "x");
        tree.Folder("Other.scn");   // a folder that matches a pattern
        workingDirectory = platform::CurrentDirectory();

        previousAdmin = gAdmin;
        gAdmin = &admin;
        ScenarioAdmin::SetScenarioName("");
        previousWindowCalls = WindowCallsSeam().Get();
        WindowsCalls windowsCalls = WindowsCallsSeam().Get();
        windowsCalls.openLoadFileDialog = [] { ++selections; };
        loadFileRoad.emplace(WindowsCallsSeam(), windowsCalls);
        selections = 0;
        // Once the script and the queue have run out, each poll asks to
        // quit, counted in `idle`, so that a loop that would wait for ever
        // ends and the test sees it.
        session.mouse->onPoll = [this](ScriptedDevice& device) {
            EXPECT_EQ(platform::CurrentDirectory(), workingDirectory);
            if (onPoll) {
                auto once = std::move(onPoll);
                onPoll = nullptr;
                once();
                return;
            }
            // A scenario selection that comes up is given up at once, by one
            // Esc.
            UI_WIDGET* const selection = dynamic_cast<ScenarioSelectionWindow*>(FrontWindow());
            if (selection != givenUp) {
                givenUp = selection;
                if (selection != nullptr) {
                    device.Script(WindowSession::Key(RAW_ESC));
                    return;
                }
            }
            if (selection != nullptr)
                return;
            UI_MESSAGE queued;
            if (device.script.empty() &&
                session.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL | UI_GET_PEEK) != 0) {
                ++idle;
                UI_MESSAGE quit = Typed(UI_CODE_QUIT);
                session.manager.Put(&quit, UI_PUT_AT_TAIL);
            }
        };
    }
    void TearDown() override
    {
        WindowCallsSeam().Set(previousWindowCalls);
        ScenarioAdmin::SetScenarioName("");
        gAdmin = previousAdmin;
        EXPECT_EQ(platform::CurrentDirectory(), workingDirectory);
    }

    FileDialog* Open(uint8_t mode, const char* initial, size_t bytes = sizeof result)
    {
        auto* dialog = new FileDialog(mode, initial, tree.root.c_str(), result, bytes);
        session.desktop.Add(dialog);   // its start (-9) fills the lists
        return dialog;
    }
    FileDialog* Dialog()
    {
        return dynamic_cast<FileDialog*>(session.desktop.First());
    }
    // The front window of the desktop but the main window; null when none.
    UI_WIDGET* FrontWindow()
    {
        UI_WIDGET* front = session.desktop.First();
        while (front != nullptr && front->windowType == WINDOW_MAIN)
            front = static_cast<UI_WIDGET*>(front->next);
        return front;
    }
    // The events queued now, in the order they would be taken.
    std::vector<std::pair<int32_t, int32_t>> Queued()
    {
        std::vector<std::pair<int32_t, int32_t>> events;
        UI_MESSAGE next;
        while (session.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
            events.emplace_back(next.type, next.code);
        return events;
    }
    // Hands the dialog an event of its own carrying text.
    void Send(FileDialog* dialog, int32_t type, const char* text = nullptr)
    {
        UI_MESSAGE event(type);
        event.pointer = const_cast<char*>(text);
        dialog->Event(&event);
    }

    TempTree tree;
    WindowSession session;
    ScenarioAdmin admin;
    ScenarioAdmin* previousAdmin = nullptr;
    WindowCalls previousWindowCalls;
    std::optional<Seam<WindowsCalls>::Override> loadFileRoad;
    std::string workingDirectory;
    char result[64] = {};
    int32_t idle = 0;
    std::function<void()> onPoll;
    UI_WIDGET* givenUp = nullptr;   // the scenario selection given its Esc
};

TEST_F(FileDialogTest, OnlyTheOpenModeHasExitAndThePaletteSaveItsOwnTitle)
{
    // The titles of modes 0 to 3 (file 123) and the book's topic (file 4).
    ResourceWriter texts(0x7B);
    texts.AddText(0x81, "Open");
    texts.AddText(0x82, "Save");
    texts.AddText(0x83, "Save As");
    texts.AddText(0x84, "Load Palette");
    ResourceWriter topics(4);
    topics.AddText(6, "Files");
    tree.Folder("RES");
    ASSERT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
    ASSERT_TRUE(topics.WriteFile(tree.root + "/RES/TEXT4.RES"));
    struct KeptLoader {
        ResourceLoader* previous = TheResourceLoader;
        ~KeptLoader() { TheResourceLoader = previous; }
    } kept;
    const std::unique_ptr<ResourceLoader> loader = InstallResourceLoader(tree);
    const char* const titles[] = {"Open", "Save", "Save As", "Load Palette", "Save Palette"};

    for (uint8_t mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        SetGameBookTopic("elsewhere");
        FileDialog* dialog = Open(mode, "*.*");
        // Coming to the front makes the file dialog's page the book's topic.
        EXPECT_STREQ(GameBookTopic(), "Files");
        const char* title = nullptr;
        for (UI_NODE* n = dialog->supportList.head; n != nullptr; n = n->next)
            if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
                title = bar->GetText();
        EXPECT_STREQ(title != nullptr ? title : "(no title bar)", titles[mode]);
        EXPECT_EQ(dialog->ExitButton() != nullptr, mode == FILE_DIALOG_OPEN_GAME);
        EXPECT_NE(dialog->AcceptButton(), nullptr);
        EXPECT_NE(dialog->CancelButton(), nullptr);
        // The one drive, the root: once an empty list.
        EXPECT_EQ(Texts(dialog->DriveList()), std::vector<std::string>{"/"});
        session.desktop.Remove(dialog);
        delete dialog;
    }
}

TEST_F(FileDialogTest, ListsFoldersAndTheFilesOfEveryPatternInByteOrder)
{
    FileDialog* dialog = Open(FILE_DIALOG_OPEN_GAME, "*.scn,  *.sav, ,*.scn");
    EXPECT_EQ(Texts(dialog->DirectoryList()), (std::vector<std::string>{"..", "Other.scn", "sub"}));
    // The folder that matches stays out, each file comes once.
    EXPECT_EQ(Texts(dialog->FileList()), (std::vector<std::string>{"duel.scn", "game1.sav", "still.scn"}));
    EXPECT_EQ(dialog->FileList()->Current(), dialog->FileList()->First());

    dialog->NameField()->SetText("*.none");
    dialog->ListFiles();
    EXPECT_EQ(Texts(dialog->FileList()), std::vector<std::string>{});
}

// Names as long as the data set's and a player's saved games are drawn whole
// inside their lists, beside the bars ("airdefence.scn" showed as
// "airdefence.sc"); numbers in them sort as numbers.
TEST_F(FileDialogTest, LongNamesShowWholeInTheirListsAndNumbersSortAsNumbers)
{
    const std::vector<std::string> files = {"airdefence.scn", "game9.sav", "game10.sav", "large-after-cancel.sav"};
    for (const std::string& name : files)
        tree.File(name, "x");
    tree.Folder("a-folder-of-22-letters");
    FileDialog* dialog = Open(FILE_DIALOG_OPEN_GAME, "a*.scn,*.sav");
    EXPECT_EQ(Texts(dialog->FileList()), (std::vector<std::string>{"airdefence.scn", "game1.sav", "game9.sav",
                                                                   "game10.sav", "large-after-cancel.sav"}));
    session.display.calls.clear();
    SendMessage(dialog, UI_CODE_REDISPLAY);
    const int32_t cw = session.display.characterWidth;
    for (UI_LIST_BOX* list : {dialog->FileList(), dialog->DirectoryList()}) {
        ASSERT_NE(list->clipList.First(), nullptr);
        const UI_RECT area = list->clipList.First()->region;
        for (const std::string& name : Texts(list)) {
            SCOPED_TRACE(name);
            bool drawn = false;
            for (const RecordingDisplay::Call& call : session.display.Of("text")) {
                if (call.text != name || call.rect.left < area.left || call.rect.left > area.right)
                    continue;
                drawn = true;
                EXPECT_LE(call.rect.left + static_cast<int32_t>(name.size()) * cw - 1, area.right);
            }
            EXPECT_TRUE(drawn);
        }
    }
    session.desktop.Remove(dialog);
    delete dialog;
}

// The open dialog over the data set's LoadList patterns lists saved games
// beside scenarios: it once listed only *.scn, and a saved game showed only
// after "*.sav" was typed.
TEST_F(FileDialogTest, TheDataSetsLoadListShowsScenariosAndSavedGames)
{
    ConfigurationFileIO ini((std::string(TESSARN_DATA_DIR) + "/tessarn3.ini").c_str());
    char patterns[256] = {};
    ASSERT_EQ(ini.GetString("Tessarn3", "LoadList", patterns, sizeof patterns, '\n'), 1);
    FileDialog* dialog = Open(FILE_DIALOG_OPEN_GAME, patterns);
    EXPECT_EQ(Texts(dialog->FileList()), (std::vector<std::string>{"duel.scn", "game1.sav", "still.scn"}));
    session.desktop.Remove(dialog);
    delete dialog;
}

TEST_F(FileDialogTest, BuildsTheNameByMode)
{
    struct Case {
        uint8_t mode;
        const char* typed;
        const char* name;   // after the folder and its separator; null: refused
    };
    const Case cases[] = {
        {FILE_DIALOG_SAVE_GAME, "game", "game.SAV"},
        {FILE_DIALOG_SAVE_GAME_AS, "game", "game.SAV"},
        {FILE_DIALOG_SAVE_PALETTE, "colours", "colours.PAL"},
        {FILE_DIALOG_OPEN_GAME, "still", "still"},      // no default: opened as it stands
        {FILE_DIALOG_OPEN_GAME, "still.", "still"},     // the lone dot dropped
        {FILE_DIALOG_LOAD_PALETTE, "pal", "pal"},
        {FILE_DIALOG_OPEN_GAME, "still.scn", "still.scn"},
        // Long names whole: once cut to "longfile.tex", which opened no file.
        {FILE_DIALOG_SAVE_GAME, "longfilename.text", "longfilename.text"},
        {FILE_DIALOG_OPEN_GAME, "airdefence.scn", "airdefence.scn"},
        {FILE_DIALOG_SAVE_GAME, "x.y.zz", "x.y.zz"},   // the extension is all after the first dot
        {FILE_DIALOG_OPEN_GAME, "*.scn", nullptr},
        {FILE_DIALOG_OPEN_GAME, "st?ll.scn", nullptr},
        {FILE_DIALOG_SAVE_GAME, "", nullptr},
        {FILE_DIALOG_SAVE_GAME, ".sav", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileDialog* dialog = Open(c.mode, c.typed);
        std::strcpy(result, "untouched");
        EXPECT_EQ(dialog->BuildFileName(), c.name != nullptr);
        EXPECT_EQ(std::string(result), c.name != nullptr ? tree.root + "/" + c.name : std::string("untouched"));
        session.desktop.Remove(dialog);
        delete dialog;
    }
}

TEST_F(FileDialogTest, ATypedPathIsTakenInsideTheFolderOrFromTheRoot)
{
    struct Case {
        uint8_t mode;
        std::string typed;
        std::string built;   // empty: refused
    };
    const Case cases[] = {
        {FILE_DIALOG_SAVE_GAME, "sub/game", tree.root + "/sub/game.SAV"},
        // The dots of ".." are not the extension's.
        {FILE_DIALOG_SAVE_GAME, "../game", tree.root + "/../game.SAV"},
        {FILE_DIALOG_OPEN_GAME, "../x/still.scn", tree.root + "/../x/still.scn"},
        {FILE_DIALOG_OPEN_GAME, "sub.d/deep", tree.root + "/sub.d/deep"},
        // From the root: the file itself, not one of that name inside the
        // folder shown.
        {FILE_DIALOG_OPEN_GAME, tree.root + "/sub/deep.scn", tree.root + "/sub/deep.scn"},
        {FILE_DIALOG_SAVE_GAME, "/game", "/game.SAV"},
        {FILE_DIALOG_SAVE_GAME, "sub/.sav", ""},
        {FILE_DIALOG_SAVE_GAME, "sub/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileDialog* dialog = Open(c.mode, c.typed.c_str());
        std::strcpy(result, "untouched");
        EXPECT_EQ(dialog->BuildFileName(), !c.built.empty());
        EXPECT_EQ(std::string(result), c.built.empty() ? std::string("untouched") : c.built);
        session.desktop.Remove(dialog);
        delete dialog;
    }
}

TEST_F(FileDialogTest, AFolderEndingInASeparatorGetsNoSecond)
{
    auto* dialog = new FileDialog(FILE_DIALOG_SAVE_GAME, "game", "/", result, sizeof result);
    session.desktop.Add(dialog);
    EXPECT_EQ(dialog->Directory(), "/");
    ASSERT_TRUE(dialog->BuildFileName());
    EXPECT_STREQ(result, "/game.SAV");
}

TEST_F(FileDialogTest, ANameTooLongForTheBufferIsNotAccepted)
{
    const size_t fits = tree.root.size() + std::strlen("/game.SAV") + 1;
    FileDialog* dialog = Open(FILE_DIALOG_SAVE_GAME, "game", fits - 1);
    EXPECT_FALSE(dialog->BuildFileName());
    dialog->Accept();
    EXPECT_TRUE(Queued().empty());
    session.desktop.Remove(dialog);
    delete dialog;

    dialog = Open(FILE_DIALOG_SAVE_GAME, "game", fits);
    EXPECT_TRUE(dialog->BuildFileName());
    EXPECT_EQ(std::string(result), tree.root + "/game.SAV");
}

TEST_F(FileDialogTest, EnterInTheNameFieldAcceptsANameAndListsAPattern)
{
    struct Case {
        uint8_t mode;
        std::string typed;
        std::string accepted;   // the file name built; empty: not accepted
        std::vector<std::string> listed;   // when not accepted
    };
    const std::vector<std::string> unchanged{"duel.scn", "still.scn"};
    const Case cases[] = {
        {FILE_DIALOG_SAVE_GAME, "game", tree.root + "/game.SAV", {}},
        {FILE_DIALOG_SAVE_GAME_AS, "game", tree.root + "/game.SAV", {}},
        {FILE_DIALOG_SAVE_GAME, "my game", "", unchanged},
        {FILE_DIALOG_SAVE_GAME, "*.sav", "", unchanged},
        {FILE_DIALOG_OPEN_GAME, "*.sav", "", {"game1.sav"}},
        {FILE_DIALOG_OPEN_GAME, "*.sav, *.scn", "", {"duel.scn", "game1.sav", "still.scn"}},
        {FILE_DIALOG_LOAD_PALETTE, "*.sav", "", {"game1.sav"}},
        {FILE_DIALOG_SAVE_PALETTE, "*.sav", "", {"game1.sav"}},
        // A name, or a path, opens as Accept opens it.
        {FILE_DIALOG_OPEN_GAME, "still.scn", tree.root + "/still.scn", {}},
        {FILE_DIALOG_OPEN_GAME, tree.root + "/sub/deep.scn", tree.root + "/sub/deep.scn", {}},
        {FILE_DIALOG_LOAD_PALETTE, "default.pal", tree.root + "/default.pal", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.typed);
        FileDialog* dialog = Open(c.mode, "*.scn");
        dialog->NameField()->SetText(c.typed.c_str());
        std::strcpy(result, "untouched");
        Send(dialog, EVENT_FILE_NAME_ENTERED);
        const auto queued = Queued();
        if (!c.accepted.empty()) {
            EXPECT_EQ(queued, (std::vector<std::pair<int32_t, int32_t>>{{EVENT_FILE_DIALOG_DONE, 1}}));
            EXPECT_EQ(std::string(result), c.accepted);
        } else {
            EXPECT_TRUE(queued.empty());
            EXPECT_EQ(Texts(dialog->FileList()), c.listed);
        }
        session.desktop.Remove(dialog);
        delete dialog;
    }
}

// The keys themselves: a name typed into the field and Enter save at once.
TEST_F(FileDialogTest, TypingANameAndEnterSaves)
{
    FileDialog* dialog = Open(FILE_DIALOG_SAVE_GAME, "");
    dialog->Add(dialog->NameField());   // the field takes the keys
    session.Type("convoy");
    session.Dispatch(WindowSession::Key(RAW_ENTER));
    session.Pump();
    EXPECT_EQ(std::string(result), tree.root + "/convoy.SAV");
}

TEST_F(FileDialogTest, WalksFoldersWithoutMovingTheWorkingDirectory)
{
    FileDialog* dialog = Open(FILE_DIALOG_OPEN_GAME, "*.scn");
    Send(dialog, EVENT_FILE_DIRECTORY, "sub");
    EXPECT_EQ(dialog->Directory(), tree.root + "/sub");
    EXPECT_EQ(std::string(dialog->DirectoryField()->GetText()), tree.root + "/sub");
    EXPECT_EQ(Texts(dialog->FileList()), std::vector<std::string>{"deep.scn"});
    EXPECT_EQ(Texts(dialog->DirectoryList()), std::vector<std::string>{".."});
    EXPECT_EQ(platform::CurrentDirectory(), workingDirectory);

    Send(dialog, EVENT_FILE_DIRECTORY, "..");
    EXPECT_EQ(dialog->Directory(), tree.root);
    EXPECT_EQ(Texts(dialog->FileList()), (std::vector<std::string>{"duel.scn", "still.scn"}));

    // A folder that is not there, or a file, leaves the current one shown.
    Send(dialog, EVENT_FILE_TYPED_DIRECTORY, "missing");
    Send(dialog, EVENT_FILE_TYPED_DIRECTORY, "still.scn");
    EXPECT_EQ(dialog->Directory(), tree.root);
    EXPECT_EQ(std::string(dialog->DirectoryField()->GetText()), tree.root);

    // A typed absolute folder, and the file name built in it.
    Send(dialog, EVENT_FILE_TYPED_DIRECTORY, (tree.root + "/sub/").c_str());
    EXPECT_EQ(dialog->Directory(), tree.root + "/sub");
    dialog->NameField()->SetText("deep.scn");
    ASSERT_TRUE(dialog->BuildFileName());
    EXPECT_TRUE(platform::FileExists(result));
    EXPECT_EQ(platform::CurrentDirectory(), workingDirectory);
}

// A folder as the INI file spells it shows, and builds names, with '/'
// between its names (a saved game once showed as ".../sub\\game.SAV"); the
// drive row, the root, opens on a double click as a folder row does.
TEST_F(FileDialogTest, FoldersShowWithSlashesAndTheDriveRowOpensTheRoot)
{
    auto* dialog = new FileDialog(FILE_DIALOG_SAVE_GAME, "game", (tree.root + "\\sub\\").c_str(), result,
                                  sizeof result);
    session.desktop.Add(dialog);
    EXPECT_EQ(dialog->Directory(), tree.root + "/sub");
    EXPECT_EQ(std::string(dialog->DirectoryField()->GetText()), tree.root + "/sub");
    ASSERT_TRUE(dialog->BuildFileName());
    EXPECT_EQ(std::string(result), tree.root + "/sub/game.SAV");

    UI_WIDGET* drive = RowOf(dialog->DriveList(), "/");
    ASSERT_NE(drive, nullptr);
    UI_MESSAGE click(UI_MOUSE_EVENT);
    EXPECT_EQ(OnDriveRow(drive, &click, UI_CODE_SELECT), 0);   // a click only marks it
    EXPECT_EQ(OnDriveRow(drive, &click, UI_CODE_DOUBLE_CLICK), UI_CODE_DOUBLE_CLICK);
    UI_MESSAGE next;
    while (session.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
        dialog->Event(&next);
    EXPECT_EQ(dialog->Directory(), "/");
    EXPECT_EQ(std::string(dialog->DirectoryField()->GetText()), "/");
    EXPECT_EQ(platform::CurrentDirectory(), workingDirectory);
    session.desktop.Remove(dialog);
    delete dialog;
}

// A folder whose path is longer than the directory field shows the path's
// end, the folder the lists are of, both when the dialog opens there and
// after a folder row takes it there. The field showed the path's start, and
// the folder's own name lay cut off past the field's edge.
TEST_F(FileDialogTest, ALongFolderPathShowsItsEnd)
{
    const std::string deep = "a-folder-name-long-enough-to-overflow";
    tree.Folder(deep + "/inner-folder-of-it");
    struct Row {
        const char* name;
        std::string start;   // where the dialog opens
        const char* row;     // the folder row then taken, or none
        std::string shown;   // the folder the field then holds
    };
    const Row rows[] = {
        {"opened there", tree.root + "/" + deep, nullptr, tree.root + "/" + deep},
        {"a row taken", tree.root, deep.c_str(), tree.root + "/" + deep},
        {"a row deeper", tree.root + "/" + deep, "inner-folder-of-it", tree.root + "/" + deep + "/inner-folder-of-it"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* dialog = new FileDialog(FILE_DIALOG_SAVE_GAME, "*.sav", r.start.c_str(), result, sizeof result);
        session.desktop.Add(dialog);
        if (r.row != nullptr) {
            Send(dialog, 10001, r.row);
            session.Pump();
        }
        UI_STRING_FIELD* const field = dialog->DirectoryField();
        ASSERT_EQ(std::string(field->GetText()), r.shown);
        session.display.calls.clear();
        SendMessage(field, UI_CODE_REDISPLAY);
        // The text written inside the field: from its left edge to its
        // right, it must end with the path's last character.
        std::string drawn;
        for (const RecordingDisplay::Call& call : session.display.Of("text"))
            if (call.rect.left >= field->screenRect.left && call.rect.left <= field->screenRect.right &&
                call.rect.top >= field->screenRect.top && call.rect.top <= field->screenRect.bottom)
                drawn += call.text;
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(r.shown.compare(r.shown.size() - drawn.size(), drawn.size(), drawn), 0) << drawn;
        const int32_t room = field->screenRect.right - field->screenRect.left + 1 - 2 * 4;
        EXPECT_LE(static_cast<int32_t>(drawn.size()) * session.display.characterWidth, room) << drawn;
        session.desktop.Remove(dialog);
        delete dialog;
    }
}

TEST_F(FileDialogTest, RelativeFoldersGoUpPastTheirStart)
{
    // The working directory is the tree's folder: "." and its parents by name.
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(tree.root + "/sub");
    workingDirectory = platform::CurrentDirectory();
    auto* dialog = new FileDialog(FILE_DIALOG_OPEN_GAME, "*.scn", ".\\", result, sizeof result);
    session.desktop.Add(dialog);
    EXPECT_EQ(dialog->Directory(), ".");
    Send(dialog, EVENT_FILE_DIRECTORY, "..");
    EXPECT_EQ(dialog->Directory(), "..");
    EXPECT_EQ(Texts(dialog->FileList()), (std::vector<std::string>{"duel.scn", "still.scn"}));
    Send(dialog, EVENT_FILE_DIRECTORY, "sub");
    EXPECT_EQ(dialog->Directory(), "../sub");
    Send(dialog, EVENT_FILE_DIRECTORY, "..");
    EXPECT_EQ(dialog->Directory(), "..");
    session.desktop.Remove(dialog);
    delete dialog;
    std::filesystem::current_path(back);
    workingDirectory = platform::CurrentDirectory();
}

TEST_F(FileDialogTest, AFolderRowOpensOnADoubleClickOrTheKeyboardOnly)
{
    struct Case {
        const char* what;
        int32_t eventType;
        int32_t code;
        bool opens;
    };
    const Case cases[] = {
        {"a click", UI_MOUSE_EVENT, UI_CODE_SELECT, false},
        {"a double click", UI_MOUSE_EVENT, UI_CODE_DOUBLE_CLICK, true},
        {"Enter", UI_KEY_EVENT, UI_CODE_SELECT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileDialog* dialog = Open(FILE_DIALOG_OPEN_GAME, "*.scn");
        UI_WIDGET* row = RowOf(dialog->DirectoryList(), "sub");
        ASSERT_NE(row, nullptr);
        UI_MESSAGE event(c.eventType);
        OnDirectoryRow(row, &event, c.code);
        UI_MESSAGE next;
        while (session.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
            dialog->Event(&next);
        EXPECT_EQ(dialog->Directory(), c.opens ? tree.root + "/sub" : tree.root);
        session.desktop.Remove(dialog);
        delete dialog;
    }
}

TEST_F(FileDialogTest, ADoubleClickedFileIsAcceptedByTheLoop)
{
    onPoll = [this] {
        FileDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        UI_WIDGET* row = RowOf(dialog->FileList(), "still.scn");
        ASSERT_NE(row, nullptr);
        UI_MESSAGE click(UI_MOUSE_EVENT);
        OnFileRow(row, &click, UI_CODE_DOUBLE_CLICK);
    };
    EXPECT_EQ(RunFileDialog(FILE_DIALOG_OPEN_GAME, "*.scn", tree.root.c_str(), result, sizeof result,
                            &session.desktop),
              1);
    EXPECT_EQ(std::string(result), tree.root + "/still.scn");
    EXPECT_EQ(FrontWindow(), nullptr);
    EXPECT_EQ(idle, 0);
    EXPECT_EQ(selections, 0);
}

TEST_F(FileDialogTest, CancelAndEscReturnToTheSelectionOnlyWhenOpeningWithoutAScenario)
{
    struct Case {
        const char* what;
        uint8_t mode;
        bool loaded;
        bool byEsc;
        int32_t selections;
    };
    const Case cases[] = {
        {"cancel, nothing loaded", FILE_DIALOG_OPEN_GAME, false, false, 1},
        {"Esc, nothing loaded", FILE_DIALOG_OPEN_GAME, false, true, 1},
        {"cancel, a scenario loaded", FILE_DIALOG_OPEN_GAME, true, false, 0},
        {"Esc, a scenario loaded", FILE_DIALOG_OPEN_GAME, true, true, 0},
        {"cancel while saving", FILE_DIALOG_SAVE_GAME, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selections = 0;
        ScenarioAdmin::SetScenarioName(c.loaded ? "Strait Patrol" : "");
        onPoll = [this, c] {
            FileDialog* dialog = Dialog();
            ASSERT_NE(dialog, nullptr);
            if (c.byEsc) {
                UI_MESSAGE esc = WindowSession::Key(RAW_ESC);
                session.manager.Put(&esc, UI_PUT_AT_TAIL);
            } else {
                UI_MESSAGE select(UI_MOUSE_EVENT);
                OnFileDialogButton(dialog->CancelButton(), &select, UI_CODE_SELECT);
            }
        };
        std::strcpy(result, "old");
        EXPECT_EQ(RunFileDialog(c.mode, "*.scn", tree.root.c_str(), result, sizeof result, &session.desktop), 0);
        EXPECT_EQ(selections, c.selections);
        EXPECT_EQ(FrontWindow(), nullptr);
        EXPECT_EQ(idle, 0);
        EXPECT_TRUE(Queued().empty());
    }
}

TEST_F(FileDialogTest, ExitEndsTheDialogAndThenTheProgram)
{
    onPoll = [this] {
        UI_MESSAGE select(UI_MOUSE_EVENT);
        ASSERT_NE(Dialog(), nullptr);
        OnFileDialogButton(Dialog()->ExitButton(), &select, UI_CODE_SELECT);
    };
    EXPECT_EQ(RunFileDialog(FILE_DIALOG_OPEN_GAME, "*.scn", tree.root.c_str(), result, sizeof result,
                            &session.desktop),
              0);
    EXPECT_EQ(FrontWindow(), nullptr);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(Queued(), (std::vector<std::pair<int32_t, int32_t>>{{UI_CODE_QUIT, EXIT_REQUEST_CODE}}));
}

TEST_F(FileDialogTest, TheExitRequestEndsTheDialogWithNothingAndReachesTheMainLoop)
{
    onPoll = [this] {
        UI_MESSAGE quit = Typed(UI_CODE_QUIT, EXIT_REQUEST_CODE);
        session.manager.Put(&quit, UI_PUT_AT_TAIL);
    };
    EXPECT_EQ(RunFileDialog(FILE_DIALOG_SAVE_GAME, "game", tree.root.c_str(), result, sizeof result,
                            &session.desktop),
              0);
    EXPECT_EQ(FrontWindow(), nullptr);
    EXPECT_EQ(Queued(), (std::vector<std::pair<int32_t, int32_t>>{{UI_CODE_QUIT, EXIT_REQUEST_CODE}}));
}

TEST_F(FileDialogTest, AskingWithoutConfirmationAnswersTheLoop)
{
    UI_DESKTOP* const keptDesktop = UI_WIDGET::desktop;
    UI_WIDGET::desktop = &session.desktop;
    std::strcpy(result, "old");
    EXPECT_FALSE(AskForFileName(FILE_DIALOG_SAVE_GAME, 1, "game", tree.root.c_str(), result, sizeof result, false));
    EXPECT_STREQ(result, "");
    EXPECT_EQ(idle, 1);

    onPoll = [this] {
        ASSERT_NE(Dialog(), nullptr);
        Send(Dialog(), EVENT_FILE_ACCEPT);
    };
    EXPECT_TRUE(AskForFileName(FILE_DIALOG_SAVE_GAME, 1, "game", tree.root.c_str(), result, sizeof result, false));
    EXPECT_EQ(std::string(result), tree.root + "/game.SAV");
    UI_WIDGET::desktop = keptDesktop;
}

// A file chosen to open that is no scenario: one report saying which file
// and why, no empty confirmation box, no load; without a game the scenario
// selection comes back, with one the game stays as it was. It once showed
// the loader's internals, then an empty box, a second error from the load,
// and an empty desktop.
TEST_F(FileDialogTest, AFileThatIsNoGameIsReportedOnceAndTheSelectionComesBack)
{
    UI_DESKTOP* const keptDesktop = UI_WIDGET::desktop;
    UI_WIDGET::desktop = &session.desktop;
    const IniSettings keptIni = gIniSettings;
    gIniSettings.loadList = "*.scn";
    gIniSettings.scenarioDir = tree.root + "\\";
    tree.File("notes.scn", "This is a plain text file, not a scenario at all.\nSecond line.\n");
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "a game running" : "no game");
        ReportCapture reports;
        selections = 0;
        ScenarioAdmin::SetScenarioName(loaded ? "Strait Patrol" : "");
        onPoll = [this] {
            ASSERT_NE(Dialog(), nullptr);
            UI_WIDGET* row = RowOf(Dialog()->FileList(), "notes.scn");
            ASSERT_NE(row, nullptr);
            UI_MESSAGE click(UI_MOUSE_EVENT);
            OnFileRow(row, &click, UI_CODE_DOUBLE_CLICK);
        };
        OpenLoadFileDialog();
        EXPECT_EQ(reports.errors, std::vector<std::string>{"Could not open " + tree.root +
                                                           "/notes.scn: it is not a scenario or saved game, or it "
                                                           "is damaged."});
        EXPECT_TRUE(reports.posts.empty());
        EXPECT_EQ(selections, loaded ? 0 : 1);
        EXPECT_EQ(idle, 0) << "a box waited";
        EXPECT_EQ(FrontWindow(), nullptr);
        EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), loaded ? "Strait Patrol" : "");
    }
    gIniSettings = keptIni;
    UI_WIDGET::desktop = keptDesktop;
}

// The open dialog starts in the scenario folder until the player saves a
// game, then where he saved it. The scenario folder no longer follows the
// save (the Scenario Selection lists its sets there), so the dialog asks
// for the save's folder itself.
TEST_F(FileDialogTest, OpenStartsWhereTheLastGameWasSaved)
{
    UI_DESKTOP* const keptDesktop = UI_WIDGET::desktop;
    UI_WIDGET::desktop = &session.desktop;
    const IniSettings keptIni = gIniSettings;
    char keptSave[sizeof gSavePath];
    std::memcpy(keptSave, gSavePath, sizeof gSavePath);
    gIniSettings.loadList = "*.scn";
    gIniSettings.scenarioDir = tree.root + "\\";
    const struct {
        const char* name;
        std::string saved;      // gSavePath
        std::string expected;   // the dialog's folder
    } rows[] = {
        {"nothing saved", "", tree.root},
        {"saved in sub", tree.root + "/sub/game1.sav", tree.root + "/sub"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::snprintf(gSavePath, sizeof gSavePath, "%s", r.saved.c_str());
        std::string seen;
        ScenarioAdmin::SetScenarioName("Strait Patrol");   // Cancel leaves the game as it is
        onPoll = [this, &seen] {
            ASSERT_NE(Dialog(), nullptr);
            seen = Dialog()->Directory();
            UI_MESSAGE select(UI_MOUSE_EVENT);
            OnFileDialogButton(Dialog()->CancelButton(), &select, UI_CODE_SELECT);
        };
        OpenLoadFileDialog();
        EXPECT_EQ(seen, r.expected);
        EXPECT_EQ(FrontWindow(), nullptr);
    }
    ScenarioAdmin::SetScenarioName("");
    std::memcpy(gSavePath, keptSave, sizeof gSavePath);
    gIniSettings = keptIni;
    UI_WIDGET::desktop = keptDesktop;
}

// A window of the main window's type that counts the keys it is handed.
class KeyCountingMapWindow : public UI_WINDOW {
public:
    KeyCountingMapWindow() : UI_WINDOW(0, 0, 40, 1, 0, 0) { windowType = WINDOW_MAIN; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == UI_KEY_EVENT)
            ++keys;
        return UI_WINDOW::Event(event);
    }
    int32_t keys = 0;
};

// The dialog is modal: the map windows' Ctrl and Alt commands (Alt-X, Ctrl-D)
// do not reach the main window behind it.
TEST_F(FileDialogTest, TheMainWindowBehindGetsNoKeys)
{
    UI_DESKTOP* const keptDesktop = UI_WIDGET::desktop;
    UI_WIDGET::desktop = &session.desktop;
    auto* mainWindow = new KeyCountingMapWindow;
    session.desktop.Add(mainWindow);
    FileDialog* dialog = Open(FILE_DIALOG_SAVE_GAME, "game");
    ASSERT_EQ(session.desktop.First(), dialog);
    session.Dispatch(WindowSession::KeyWith(0x2D00, UI_SHIFT_ALT));   // Alt-X
    session.Dispatch(WindowSession::KeyWith(0x2004, UI_SHIFT_CTRL));  // Ctrl-D
    EXPECT_EQ(mainWindow->keys, 0);
    session.desktop.Remove(dialog);
    delete dialog;
    session.desktop.Remove(mainWindow);
    delete mainWindow;
    UI_WIDGET::desktop = keptDesktop;
}

TEST_F(FileDialogTest, TheLoadFileRoadIsInstalledWhereThereIsNone)
{
    WindowsCalls calls = WindowsCallsSeam().Get();
    calls.openLoadFileDialog = nullptr;
    const WindowsCalls previous = WindowsCallsSeam().Set(calls);
    InstallFileDialogCalls();
    EXPECT_EQ(WindowsCallsSeam().Get().openLoadFileDialog, &OpenLoadFileDialog);

    // A road installed already stays.
    calls.openLoadFileDialog = [] {};
    WindowsCallsSeam().Set(calls);
    InstallFileDialogCalls();
    EXPECT_NE(WindowsCallsSeam().Get().openLoadFileDialog, &OpenLoadFileDialog);
    WindowsCallsSeam().Set(previous);
}

}  // namespace
