// Tests of the main window's menu commands: what needs a scenario, the
// confirmations of the commands that end or replace a game, the save rows,
// the About pages, the window-menu entries, the reference-point modes, the
// symbol sets and the palettes. The file dialogs, the scenario selection and
// the save are the test's recording stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/CursorInfo.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "bridge/PlayerSide.h"
#include "bridge/WindowCalls.h"
#include "bridge/ui2game.h"
#include "core/CommandMessage.h"
#include "core/Event.h"
#include "core/gam2arena.h"
#include "core/Scen2ui.h"
#include "core/ResourceWriter.h"
#include "core/ScreenRefresh.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MenuCommands.h"
#include "mapwin/Screenshot.h"
#include "missions/MissionRecord.h"
#include "missions/Side.h"
#include "platform/Path.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/TimeCompression.h"
#include "support/ExitRequests.h"
#include "support/LoadedScenarioMap.h"
#include "support/LogWindowWorld.h"
#include "support/MemoryScreen.h"
#include "support/MissionsCallsGroups.h"
#include "support/TempTree.h"
#include "widgets/UI_POPUP_MENU.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/AboutWindow.h"
#include "windows/AttackPick.h"
#include "windows/GameWindow.h"
#include "windows/Interface.h"
#include "windows/MapWindowState.h"
#include "windows/ToolBarWindow.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapColourTable.h"
#include "windows/ErrorServices.h"
#include "windows/MessageLogWindow.h"
#include "windows/PaletteFile.h"
#include "windows/SavedGame.h"
#include "windows/SymbolSet.h"
#include "windows/WindowLookup.h"
#include "world/Game2UI2.h"
#include "world/OpenedFilePath.h"

namespace {

using namespace mapworld;

// What the stand-ins of the dialogs and the game's operations were asked.
struct Asked {
    std::vector<int> nameDialogs;      // the modes of AskForFileName
    std::vector<int> fileDialogs;      // the modes of RunFileDialog
    std::vector<std::string> saves;    // the paths saved to
    std::vector<std::string> folders;  // where AskForFileName started
    int selections = 0;                // scenario selections run
    int loadRoads = 0;                 // Load File roads taken
    int resignWindows = 0;             // end-of-scenario windows of mode 1
    std::string chosen;                // what the dialogs answer; "": cancelled
    bool saveFails = false;            // the save's answer is false
};
Asked gAsked;

bool AskName(uint8_t mode, uint8_t, const char*, const char* folder, char* result, size_t bytes, bool)
{
    gAsked.nameDialogs.push_back(mode);
    gAsked.folders.emplace_back(folder != nullptr ? folder : "(none)");
    std::strncpy(result, gAsked.chosen.c_str(), bytes - 1);
    return !gAsked.chosen.empty();
}
uint8_t RunDialog(uint8_t mode, const char*, const char*, char* result, size_t bytes, UI_WINDOW*)
{
    gAsked.fileDialogs.push_back(mode);
    std::strncpy(result, gAsked.chosen.c_str(), bytes - 1);
    return gAsked.chosen.empty() ? 0 : 1;
}
bool Save(const char* path)
{
    gAsked.saves.emplace_back(path);
    return !gAsked.saveFails;
}
// A game chosen in the selection or by the Load File road starts, and is not
// saved yet.
void Selection()
{
    ++gAsked.selections;
    MarkGameUnsaved();
}
void LoadRoad()
{
    ++gAsked.loadRoads;
    MarkGameUnsaved();
}
// The end-of-scenario window the bridge makes for the resignation: counted
// by its mode, and not made, so that no modal loop runs.
UI_WIDGET* ResignWindow(uint32_t mode)
{
    gAsked.resignWindows += mode == 1 ? 1 : 0;
    return nullptr;
}

int gCompressionDialogs = 0;
void CountCompressionDialog(int32_t, CommandMessage* message)
{
    ++gCompressionDialogs;
    delete message;
}

// A map window of a type that counts its updates.
class CountingMapWindow : public GameWindow {
public:
    explicit CountingMapWindow(uint16_t type) : GameWindow(0, 2, 30, 10, 0) { windowType = type; }
    void MapUpdate(uint8_t) override { ++updates; }
    int updates = 0;
};

class MenuCommands : public MapWorld {
protected:
    MenuCommands()
    {
        gAsked = Asked{};
        gCompressionDialogs = 0;
        MenuFileCalls calls{&AskName, &RunDialog, &Save, &Selection, &LoadRoad};
        previousFileCalls_ = MenuFileCallsSeam().Set(calls);
        MissionsCalls victory = WithoutVictoryCalls(MissionsCallsSeam().Get());
        victoryCalls_.emplace(MissionsCallsSeam(), victory);
        WindowCalls windows = WindowCallsSeam().Get();
        windows.makeEvaluationWindow = &ResignWindow;
        windowCalls_.emplace(WindowCallsSeam(), windows);
        SimulationCalls simulation = SimulationCallsSeam().Get();
        simulation.openCompressionDialog = &CountCompressionDialog;
        simulationCalls_.emplace(SimulationCallsSeam(), simulation);
        previousIni_ = gIniSettings;
        gIniSettings.saveList = "*.sav";
        gIniSettings.saveName = "*.sav";
        gIniSettings.scenarioDir = "games\\";
        gSavePath[0] = '\0';
        gPaletteFile[0] = '\0';
        mapColours_ = MapColourTable;
        screenColour_ = ScreenColourRecord;
        loadedScreen_ = LoadedScreenRecord;
        gMapMode = 0;
        gCurrentRefPoint = 0;
    }
    ~MenuCommands() override
    {
        Clear();
        MapColourTable = mapColours_;
        ScreenColourRecord = screenColour_;
        LoadedScreenRecord = loadedScreen_;
        gIniSettings = previousIni_;
        gSavePath[0] = '\0';
        gPaletteFile[0] = '\0';
        gMapMode = 0;
        gCurrentRefPoint = 0;
        Scen2ui::SetScenarioName("");
        simulationCalls_.reset();
        windowCalls_.reset();
        victoryCalls_.reset();
        MenuFileCallsSeam().Set(previousFileCalls_);
    }

    // Chooses the menu item of value (its window-type field set to type);
    // answers MainMenuCommand's answer.
    int32_t Choose(int32_t value, uint16_t type = 0, int32_t code = UI_CODE_SELECT)
    {
        items_.push_back(std::make_unique<UI_MENU_ITEM>("item", 0, 0, 0, &MainMenuCommand, value));
        items_.back()->windowType = type;
        UI_MESSAGE event(UI_MOUSE_EVENT);
        return MainMenuCommand(items_.back().get(), &event, code);
    }

    std::vector<uint16_t> Types()
    {
        std::vector<uint16_t> types;
        for (UI_WIDGET* w = world.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            types.push_back(w->windowType);
        return types;
    }

    ItemTableWindow* ItemTable()
    {
        UI_WIDGET* found = nullptr;
        FindWindowByType(&world.desktop, WINDOW_ITEM_TABLE, found);
        return static_cast<ItemTableWindow*>(found);
    }

    static std::string TitleOf(UI_WINDOW* window)
    {
        for (UI_NODE* node = window->supportList.head; node != nullptr; node = node->next)
            if (auto* title = dynamic_cast<UI_TITLE_BAR*>(static_cast<UI_WIDGET*>(node)))
                return title->GetText();
        return "";
    }

    // Answers the window's "&Ok" or "&Cancel" and runs the queue; the exit
    // requests met are counted, not handed on.
    int Answer(ItemTableWindow* window, bool ok)
    {
        UI_MESSAGE answer(ok ? EVENT_ITEM_TABLE_OK : EVENT_ITEM_TABLE_CANCEL);
        window->Event(&answer);
        return RunQueueCountingExits(world);
    }

    // The events queued, taken out: their types.
    std::vector<int32_t> Queued()
    {
        std::vector<int32_t> types;
        for (UI_MESSAGE event; world.manager.Get(&event, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0;)
            types.push_back(event.type);
        return types;
    }

    void Clear()
    {
        while (UI_WIDGET* window = world.desktop.First()) {
            world.desktop.Remove(window);
            delete window;
        }
        Queued();
    }

    LogWindowWorld world;
    std::optional<LoadedScenarioMap> scenario;

private:
    std::vector<std::unique_ptr<UI_MENU_ITEM>> items_;
    MenuFileCalls previousFileCalls_{};
    std::optional<Seam<MissionsCalls>::Override> victoryCalls_;
    std::optional<Seam<WindowCalls>::Override> windowCalls_;
    std::optional<Seam<SimulationCalls>::Override> simulationCalls_;
    IniSettings previousIni_;
    std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> mapColours_{};
    UI_COLOUR_ENTRY screenColour_{};
    UI_COLOUR_ENTRY loadedScreen_{};
};

// Only the selection code acts, and every command then answers it, even
// one that does nothing.
TEST_F(MenuCommands, OnlyTheSelectionActs)
{
    EXPECT_EQ(Choose(MenuCommand::EXIT, 0, UI_CODE_PRESS), 0);
    EXPECT_EQ(Choose(MenuCommand::EXIT, 0, UI_CODE_RELEASE), 0);
    EXPECT_EQ(ItemTable(), nullptr);
    EXPECT_EQ(Choose(0x999), UI_CODE_SELECT);
    EXPECT_TRUE(Types().empty());
    EXPECT_EQ(Choose(MenuCommand::EXIT), UI_CODE_SELECT);
    EXPECT_NE(ItemTable(), nullptr);
}

// With no scenario loaded the game's windows and dialogs stay shut, while
// Load New Game and the open command go straight to their dialogs.
TEST_F(MenuCommands, WithoutAScenarioOnlyTheLoadCommandsAct)
{
    Scen2ui::SetScenarioName("Strait Patrol");
    Game2UI2::SetCurrentSideID(PLAYER);
    for (const int32_t value : {MenuCommand::RESIGN, MenuCommand::CLOCK, MenuCommand::UNIT_STATUS,
                                MenuCommand::ORDER_OF_BATTLE, MenuCommand::SCENARIO_DESCRIPTION,
                                MenuCommand::GAME_OPTIONS, MenuCommand::TIME_COMPRESSION}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Choose(value), UI_CODE_SELECT);
        EXPECT_TRUE(Types().empty());
        EXPECT_EQ(gCompressionDialogs, 0);
    }
    Choose(MenuCommand::LOAD_NEW_GAME);
    Choose(MenuCommand::OPEN_GAME);
    EXPECT_TRUE(Types().empty());   // no confirmation first
    EXPECT_EQ(gAsked.selections, 1);
    EXPECT_EQ(gAsked.loadRoads, 1);
    Game2UI2::SetCurrentSideID(0);
}

// The same commands with a scenario loaded open their windows.
TEST_F(MenuCommands, WithAScenarioTheGameWindowsOpen)
{
    scenario.emplace();
    Scen2ui::SetScenarioName("Strait Patrol");
    Game2UI2::SetCurrentSideID(PLAYER);
    struct Row {
        int32_t value;
        uint16_t opens;
    };
    const Row rows[] = {
        {MenuCommand::SCENARIO_DESCRIPTION, WINDOW_SCENARIO_INFO},
        {MenuCommand::SIDE_ORDERS, WINDOW_ORDERS},
        {MenuCommand::CLOCK, WINDOW_GAME_CLOCK},
        {MenuCommand::GAME_OPTIONS, WINDOW_ITEM_TABLE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        Choose(row.value);
        EXPECT_EQ(Types(), std::vector<uint16_t>{row.opens});
        Clear();
    }
    Choose(MenuCommand::TIME_COMPRESSION);
    EXPECT_EQ(gCompressionDialogs, 1);
    Game2UI2::SetCurrentSideID(0);
}

// The message log the player closes comes back from the menu with the lines
// it had (it used to come back empty); an open one is only brought forward.
TEST_F(MenuCommands, TheMessageLogOpenedAgainKeepsItsLines)
{
    const auto log = [this] {
        UI_WIDGET* found = nullptr;
        FindWindowByType(&world.desktop, WINDOW_MESSAGE_LOG, found);
        return dynamic_cast<MessageLogWindow*>(found);
    };
    Choose(MenuCommand::MESSAGE_LOG);
    ASSERT_NE(log(), nullptr);
    log()->AddLine("Keldmar is idle and awaiting orders.");
    log()->AddLine("Contact at bearing 090.");
    const std::string lines = log()->Text();
    world.CloseFromSystemMenu(log());
    ASSERT_EQ(log(), nullptr);
    // A line posted while the log is closed waits for it, newest first; it
    // used to be lost.
    EXPECT_FALSE(PostToMessageLogOf(&world.desktop, "Brannoch needs a course first."));
    Choose(MenuCommand::MESSAGE_LOG);
    ASSERT_NE(log(), nullptr);
    EXPECT_EQ(log()->Text(), "Brannoch needs a course first.\n" + lines);
    MessageLogWindow* const open = log();
    Choose(MenuCommand::MESSAGE_LOG);
    EXPECT_EQ(log(), open);
    EXPECT_EQ(Types(), std::vector<uint16_t>{WINDOW_MESSAGE_LOG});

    // The game's end forgets them: the next game's log starts empty.
    world.CloseFromSystemMenu(log());
    ClearMessageLog();
    Choose(MenuCommand::MESSAGE_LOG);
    ASSERT_NE(log(), nullptr);
    EXPECT_STREQ(log()->Text(), "");
}

// Each command that ends or replaces a game asks in the modal confirmation
// window with its title: Cancel does nothing, "&Ok" acts once.
TEST_F(MenuCommands, ConfirmationsAskFirstAndOkActsOnce)
{
    scenario.emplace();
    struct Row {
        int32_t value;
        const char* title;
        int Asked::*count;   // null: the exit request
    };
    const Row rows[] = {
        {MenuCommand::RESIGN, "Resign from Current Scenario", &Asked::resignWindows},
        {MenuCommand::LOAD_NEW_GAME, "Load New Game", &Asked::selections},
        {MenuCommand::OPEN_GAME, "Load New Game", &Asked::loadRoads},
        {MenuCommand::EXIT, "Exit Tessarn3", nullptr},
    };
    for (const Row& row : rows) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(row.title) + (ok ? ", Ok" : ", Cancel"));
            gAsked = Asked{};
            Choose(row.value);
            ItemTableWindow* confirmation = ItemTable();
            ASSERT_NE(confirmation, nullptr);
            EXPECT_EQ(confirmation->WindowId(), CONFIRMATION_TABLE);
            EXPECT_EQ(TitleOf(confirmation), row.title);
            EXPECT_NE(confirmation->windowFlags & UI_WINDOW_LOCK, 0);
            EXPECT_EQ((row.count != nullptr ? gAsked.*row.count : 0), 0);   // nothing before the answer
            const int exits = Answer(confirmation, ok);
            EXPECT_EQ(ItemTable(), nullptr);
            EXPECT_EQ(row.count != nullptr ? gAsked.*row.count : exits, ok ? 1 : 0);
        }
    }
}

// Without a desktop a confirmation opens nothing, and its command is freed
// once, by the window opener.
TEST_F(MenuCommands, WithoutADesktopAConfirmationOpensNothing)
{
    UI_DESKTOP* const desktop = UI_WIDGET::desktop;
    UI_WIDGET::desktop = nullptr;
    EXPECT_EQ(Choose(MenuCommand::EXIT), UI_CODE_SELECT);
    UI_WIDGET::desktop = desktop;
    EXPECT_EQ(ItemTable(), nullptr);
    EXPECT_TRUE(Queued().empty());
}

// The screenshot item closes the menu before the picture is taken and says
// in the message log where the picture went, or that none could be written. The picture once showed the
// open menu, and nothing was said.
TEST_F(MenuCommands, TheScreenshotItemClosesTheMenuFirstAndSaysWhereThePictureWent)
{
    // The shot goes to the working directory's screenshot folder: a scratch
    // one here, over a memory screen.
    TempTree scratch;
    ASSERT_FALSE(scratch.root.empty());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.root);
    MemoryScreen memory;
    ASSERT_EQ(fg_init_640x480(), 1);
    ForgetScreenshotFolder();

    UI_POPUP_MENU menu(0, 0);
    auto* item = new UI_MENU_ITEM("Screenshot", 0, 0, 0, &MainMenuCommand, MenuCommand::SCREENSHOT);
    menu.Add(item);
    menu.Open(10, 10);
    ASSERT_TRUE(menu.IsOpen());
    reports.Clear();
    UI_MESSAGE event(UI_MOUSE_EVENT);
    EXPECT_EQ(MainMenuCommand(item, &event, UI_CODE_SELECT), UI_CODE_SELECT);
    EXPECT_FALSE(menu.IsOpen()) << "the menu was still open for the picture";
    EXPECT_TRUE(std::filesystem::exists("ScreenShots/Tessarn3ScreenShot1.PCX"));
    EXPECT_EQ(reports.posts, std::vector<std::string>{"Screenshot saved: ScreenShots/Tessarn3ScreenShot1.PCX"});

    // No draw page: no picture, and the log says so.
    reports.Clear();
    fg_select_page(-1);
    Choose(MenuCommand::SCREENSHOT);
    fg_restore_page();
    EXPECT_EQ(reports.posts, std::vector<std::string>{"The screenshot could not be saved."});
    fg_close();
    std::filesystem::current_path(previous);
}

// Save asks for a name while the game has none, then writes to the same
// path without asking; Save As always asks. A game started by Load New
// Game, or opened, asks again: the earlier game's file is not written over.
// Without the main map window neither save acts.
TEST_F(MenuCommands, SaveAsksUntilTheGameHasANameAndAgainAfterANewGame)
{
    gAsked.chosen = "games\\first.sav";
    Choose(MenuCommand::SAVE);
    Choose(MenuCommand::SAVE_AS);
    EXPECT_TRUE(gAsked.nameDialogs.empty());
    EXPECT_TRUE(gAsked.saves.empty());

    scenario.emplace();
    world.desktop.Add(new CountingMapWindow(WINDOW_MAIN_ZOOM));
    Choose(MenuCommand::SAVE);
    EXPECT_EQ(gAsked.nameDialogs, std::vector<int>{1});
    EXPECT_EQ(gAsked.saves, std::vector<std::string>{"games\\first.sav"});
    EXPECT_STREQ(gSavePath, "games\\first.sav");
    EXPECT_EQ(gIniSettings.saveName, "first.sav");
    EXPECT_EQ(gIniSettings.scenarioDir, "games\\");

    Choose(MenuCommand::SAVE);
    EXPECT_EQ(gAsked.nameDialogs.size(), 1u);
    EXPECT_EQ(gAsked.saves, (std::vector<std::string>{"games\\first.sav", "games\\first.sav"}));

    gAsked.chosen = "other\\second.sav";
    Choose(MenuCommand::SAVE_AS);
    EXPECT_EQ(gAsked.nameDialogs, (std::vector<int>{1, 2}));
    EXPECT_STREQ(gSavePath, "other\\second.sav");
    // The scenario folder stays where the scenario sets are: it used to
    // follow the save, and the Scenario Selection then listed nothing.
    EXPECT_EQ(gIniSettings.scenarioDir, "games\\");

    for (const int32_t start : {MenuCommand::LOAD_NEW_GAME, MenuCommand::OPEN_GAME}) {
        SCOPED_TRACE(start);
        Choose(start);
        ASSERT_NE(ItemTable(), nullptr);
        Answer(ItemTable(), true);
        EXPECT_STREQ(gSavePath, "");
        const size_t asked = gAsked.nameDialogs.size();
        const size_t saved = gAsked.saves.size();
        gAsked.chosen = "";   // the player cancels the name
        Choose(MenuCommand::SAVE);
        EXPECT_EQ(gAsked.nameDialogs.size(), asked + 1);
        EXPECT_EQ(gAsked.saves.size(), saved);
        gAsked.chosen = "other\\second.sav";
        Choose(MenuCommand::SAVE);
    }
}

// The save dialogs start where the player's games lie, never in the INI
// file's scenario folder (the data set's SCENARIO, where they once started):
// a scenario's game in the folder the program was started from, a game
// opened from a saved game in that file's folder, a saved game in the
// folder of its last save.
TEST_F(MenuCommands, SavesStartInTheGamesOwnFolder)
{
    scenario.emplace();
    world.desktop.Add(new CountingMapWindow(WINDOW_MAIN_ZOOM));
    gIniSettings.scenarioDir = "/data\\SCENARIO\\";
    gAsked.chosen = "";   // each dialog cancelled

    admin.SetShortHeader(1);   // a scenario's game, not saved yet
    SetOpenedFilePath("/data\\SCENARIO\\demo.scn");
    Choose(MenuCommand::SAVE_AS);
    Choose(MenuCommand::SAVE);
    admin.SetShortHeader(0);   // a game opened from a saved game
    SetOpenedFilePath("saves/old.sav");
    Choose(MenuCommand::SAVE_AS);
    gAsked.chosen = "run/e2e/demo1.sav";
    Choose(MenuCommand::SAVE_AS);
    Choose(MenuCommand::SAVE_AS);
    SetOpenedFilePath("");
    EXPECT_EQ(gAsked.folders, (std::vector<std::string>{platform::CurrentDirectory(), platform::CurrentDirectory(),
                                                        "saves/", "saves/", "run/e2e/"}));
}

// A save says in the message log which file now holds the game; a save
// that fails says nothing more (the saver has shown why). Saves once said
// nothing at all.
TEST_F(MenuCommands, ASaveNamesItsFileInTheMessageLog)
{
    scenario.emplace();
    world.desktop.Add(new CountingMapWindow(WINDOW_MAIN_ZOOM));
    gAsked.chosen = "/run/e2e\\demo1.sav";
    reports.Clear();
    Choose(MenuCommand::SAVE_AS);
    Choose(MenuCommand::SAVE);
    EXPECT_EQ(reports.posts,
              (std::vector<std::string>{"Game saved: /run/e2e/demo1.sav", "Game saved: /run/e2e/demo1.sav"}));
    gAsked.saveFails = true;
    reports.Clear();
    Choose(MenuCommand::SAVE);
    Choose(MenuCommand::SAVE_AS);
    EXPECT_EQ(gAsked.saves.size(), 4u);
    EXPECT_TRUE(reports.posts.empty());
}

// A map window enough to be the active one; it counts its forced redraws.
class ActiveMapWindow : public ToolBarWindow {
public:
    ActiveMapWindow() : ToolBarWindow(0, 2, 30, 10, 0) {}
    void Redraw() override {}
    void RedrawForced() override { ++forced; }
    uint32_t GetScale() override { return 1; }
    XYRect GetShownArea() override { return {}; }
    void SetShownArea(const XYRect&) override {}
    int forced = 0;
};

// A save redraws the map windows at once: the screen shows the world as it
// was saved, which a load of the file shows again. An unforced redraw
// waits 15 game seconds after the last, and the one before the save may
// have come between two events of one game second (a ship stopped at her
// path's end, her next leg's speed not yet ordered). A failed save redraws
// nothing.
TEST_F(MenuCommands, ASaveRedrawsTheMapWindowsAtOnce)
{
    scenario.emplace();
    auto* const zoom = new ActiveMapWindow;
    auto* const overview = new ActiveMapWindow;
    zoom->windowType = WINDOW_MAIN_ZOOM;   // the saves need the game's main map window
    world.desktop.Add(zoom);
    world.desktop.Add(overview);
    gAsked.chosen = "/run/e2e\\demo1.sav";
    Choose(MenuCommand::SAVE_AS);
    Choose(MenuCommand::SAVE);
    EXPECT_EQ(zoom->forced, 2);
    EXPECT_EQ(overview->forced, 2);
    gAsked.saveFails = true;
    Choose(MenuCommand::SAVE);
    EXPECT_EQ(zoom->forced, 2);
    EXPECT_EQ(overview->forced, 2);
}

// The pointer-tracking switch says what it now does; it once changed only
// the item's text.
TEST_F(MenuCommands, PointerTrackingSaysWhetherItIsOn)
{
    gPointerTracking = 0;
    reports.Clear();
    Choose(MenuCommand::POINTER_TRACKING);
    EXPECT_EQ(gPointerTracking, 1);
    Choose(MenuCommand::POINTER_TRACKING);
    EXPECT_EQ(gPointerTracking, 0);
    ASSERT_EQ(reports.posts.size(), 2u);
    EXPECT_EQ(reports.posts[0].rfind("Pointer tracking on: the first click on the map marks a point", 0), 0u)
        << reports.posts[0];
    EXPECT_EQ(reports.posts[1], "Pointer tracking off.");
}

// Switched on again, tracking starts afresh: its first click only marks its
// point. It once gave the range and bearing from the last click of the
// tracking before.
TEST_F(MenuCommands, PointerTrackingSwitchedOnStartsAfresh)
{
    gPointerTracking = 0;
    Choose(MenuCommand::POINTER_TRACKING);
    game2ui::ReportCursorInfo(XYPoint(10, 10));
    game2ui::ReportCursorInfo(XYPoint(20, 20));
    Choose(MenuCommand::POINTER_TRACKING);
    Choose(MenuCommand::POINTER_TRACKING);
    reports.Clear();
    game2ui::ReportCursorInfo(XYPoint(30, 30));
    EXPECT_TRUE(reports.posts.empty()) << reports.posts[0];
    game2ui::ReportCursorInfo(XYPoint(40, 40));
    EXPECT_EQ(reports.posts.size(), 1u);
    Choose(MenuCommand::POINTER_TRACKING);
    game2ui::ResetCursorInfo();
}

// Select as Current Unit says which unit its side now has as current, or
// why none: nothing of the player's selected, or a unit in no mission. It
// once did all this without a word.
TEST_F(MenuCommands, SelectAsCurrentUnitSaysWhatItDid)
{
    ActiveMapWindow map;
    ToolBarWindow* const previousActive = gActiveMapWindow;
    gActiveMapWindow = &map;
    AddShip(1, PLAYER, 0, 0, true).SetName("Keldmar");
    player->ProcessUnitMission(1, STANDING_MISSION_ID);
    AddShip(2, PLAYER, 0, 0, true).SetName("Brannoch");   // in no mission
    AddShip(3, ENEMY, 0, 0, false).SetName("Dravik");

    struct Row {
        uint16_t selected;
        const char* said;
    };
    const Row rows[] = {
        {1, "Keldmar is now the current unit of its side."},
        {2, "Brannoch cannot be the current unit: it is in none of its side's missions."},
        {3, "Select one of your units on the map first."},
        {0, "Select one of your units on the map first."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.selected);
        gCurrentObjectID = r.selected;
        reports.Clear();
        Choose(MenuCommand::FOCUS_UNIT);
        EXPECT_EQ(reports.posts, std::vector<std::string>{r.said});
    }
    EXPECT_EQ(player->GetFocusUnitID(), 1);
    gCurrentObjectID = 0;
    gActiveMapWindow = previousActive;
}

// The Game menu's attack and replenishment items arm their picks on the map
// window the player last worked in, and finish them when chosen again with
// the order given (the attack with the busy pointer up until it is carried
// out); without such a window they do nothing.
TEST_F(MenuCommands, TheAttackAndReplenishmentItemsArmTheirPicksOnTheActiveMapWindow)
{
    ActiveMapWindow map;
    ToolBarWindow* const previousActive = gActiveMapWindow;
    AddShip(1, PLAYER, 0, 0, true);
    AddShip(2, PLAYER, 0, 0, true);
    Game2UI2::SetCurrentSideID(PLAYER);
    struct Row {
        int32_t command;
        int16_t kind;
        uint8_t order;
        bool busy;   // the order puts the busy pointer up
    };
    const Row rows[] = {
        {MenuCommand::ATTACK_TARGETS, TARGET_PICK_ATTACK, EventCode::ATTACK, true},
        {MenuCommand::REPLENISH, TARGET_PICK_REPLENISH, EventCode::REPLENISH, false},   // from the unit picked
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        gCurrentObjectID = 1;
        gActiveMapWindow = nullptr;
        Choose(r.command);
        EXPECT_EQ(PickUnitHook, nullptr);

        gActiveMapWindow = &map;
        Choose(r.command);
        EXPECT_EQ(ArmedPickKind(), r.kind);
        EXPECT_TRUE(IsPickArmedFor(map));
        EXPECT_EQ(gPickWindow, &map);
        EXPECT_EQ(gPickControl, &map);
        gSelectedObjects.Insert(new IDNode(2));
        world.mouse->received.clear();
        Choose(r.command);
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_EQ(gam2arena::CountEvents(r.order), 1u);
        EXPECT_EQ(gMapMode, r.busy ? MAP_MODE_BUSY : MAP_MODE_NORMAL);
        EXPECT_EQ(world.mouse->received, r.busy ? std::vector<int32_t>{UI_POINTER_BUSY} : std::vector<int32_t>{});
        // The order, left queued here, gives the normal pointer back when it runs.
        ui2game_calls::SetNormalCursor();
    }
    ClearInterfaceSelection();
    gActiveMapWindow = previousActive;
}

// About and credits replace each other; choosing the page shown brings its
// window to the front.
TEST_F(MenuCommands, AboutAndCreditsReplaceEachOtherAndComeToTheFront)
{
    Choose(MenuCommand::ABOUT);
    auto* about = dynamic_cast<AboutWindow*>(world.desktop.First());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->Page(), 0);
    world.desktop.Add(new UI_WINDOW(0, 2, 20, 5));
    Choose(MenuCommand::ABOUT);
    EXPECT_EQ(world.desktop.First(), about);
    EXPECT_EQ(Types().size(), 2u);

    world.desktop.Add(new UI_WINDOW(0, 2, 20, 5));
    Choose(MenuCommand::CREDITS);
    auto* credits = dynamic_cast<AboutWindow*>(world.desktop.First());
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->Page(), 2);
    std::vector<uint16_t> types = Types();
    EXPECT_EQ(std::count(types.begin(), types.end(), WINDOW_ABOUT), 1);
    Choose(MenuCommand::ABOUT);
    EXPECT_EQ(dynamic_cast<AboutWindow*>(world.desktop.First())->Page(), 0);
    types = Types();
    EXPECT_EQ(std::count(types.begin(), types.end(), WINDOW_ABOUT), 1);
}

// A window-menu entry brings its window to the front; once that window has
// closed, the entry does nothing.
TEST_F(MenuCommands, AWindowMenuEntryOfAClosedWindowDoesNothing)
{
    auto* first = new CountingMapWindow(1000);
    world.desktop.Add(first);
    world.desktop.Add(new CountingMapWindow(1001));
    Choose(MenuCommand::WINDOW_ENTRY, 1000);
    EXPECT_EQ(Types(), (std::vector<uint16_t>{1000, 1001}));
    world.desktop.Remove(first);
    delete first;
    Choose(MenuCommand::WINDOW_ENTRY, 1000);
    EXPECT_EQ(Types(), std::vector<uint16_t>{1001});
}

// Add reference point needs a side; move and delete also a selected point.
TEST_F(MenuCommands, MoveAndDeleteReferencePointNeedASelectedPoint)
{
    struct Row {
        int32_t value;
        uint16_t point;
        uint16_t mode;
    };
    const Row rows[] = {
        {MenuCommand::ADD_REFERENCE_POINT, 0, 19},   {MenuCommand::MOVE_REFERENCE_POINT, 0, 0},
        {MenuCommand::DELETE_REFERENCE_POINT, 0, 0}, {MenuCommand::MOVE_REFERENCE_POINT, 3, 21},
        {MenuCommand::DELETE_REFERENCE_POINT, 3, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        gMapMode = 0;
        gCurrentRefPoint = row.point;
        Choose(row.value);
        EXPECT_EQ(gMapMode, row.mode);
    }
    arena.reset();   // no sides
    gMapMode = 0;
    Choose(MenuCommand::ADD_REFERENCE_POINT);
    EXPECT_EQ(gMapMode, 0);
}

// The symbol-set items switch the set and update the map windows.
TEST_F(MenuCommands, SymbolSetItemsSwitchTheSetAndRedraw)
{
    auto* map = new CountingMapWindow(WINDOW_MAIN_ZOOM);
    world.desktop.Add(map);
    const uint8_t kept = CurrentSymbolSet();
    Choose(MenuCommand::SYMBOL_SET_2);
    EXPECT_EQ(CurrentSymbolSet(), 2);
    Choose(MenuCommand::SYMBOL_SET_1);
    EXPECT_EQ(CurrentSymbolSet(), 1);
    EXPECT_EQ(map->updates, 2);
    LoadSymbolSet(kept);
}

// A palette file loaded changes the colours, and one redisplay is queued; a
// file saved where it cannot be created is reported and nothing written.
TEST_F(MenuCommands, PaletteFilesLoadAndSave)
{
    const std::string path = world.tree.root + "/bright.pal";
    const uint16_t before = MapColourTable[5].foreground256;
    MapColourTable[5].foreground256 = static_cast<uint16_t>((before + 7) % 256);
    gAsked.chosen = path;
    Choose(MenuCommand::SAVE_PALETTE);
    EXPECT_EQ(gAsked.fileDialogs, std::vector<int>{4});
    EXPECT_STREQ(gPaletteFile, "");   // saving does not change it
    MapColourTable[5].foreground256 = before;

    Choose(MenuCommand::LOAD_PALETTE);
    EXPECT_EQ(gAsked.fileDialogs, (std::vector<int>{4, 3}));
    EXPECT_EQ(MapColourTable[5].foreground256, (before + 7) % 256);
    EXPECT_EQ(gPaletteFile, path);
    EXPECT_EQ(Queued(), std::vector<int32_t>{UI_CODE_REDISPLAY});

    gAsked.chosen = world.tree.root + "/no/such/folder/dark.pal";
    reports.Clear();
    Choose(MenuCommand::SAVE_PALETTE);
    EXPECT_EQ(reports.errors, std::vector<std::string>{"Could not open file. Palette not saved."});
    // A load that finds no file changes no colour but keeps the name.
    Choose(MenuCommand::LOAD_PALETTE);
    EXPECT_EQ(MapColourTable[5].foreground256, (before + 7) % 256);
    EXPECT_EQ(gPaletteFile, gAsked.chosen);
    gAsked.chosen = "";
    Choose(MenuCommand::LOAD_PALETTE);
    EXPECT_EQ(gPaletteFile, world.tree.root + "/no/such/folder/dark.pal");   // cancelled: kept
}

// The default-palette items load the set their window-type field names.
TEST_F(MenuCommands, DefaultPaletteItemsLoadTheirSet)
{
    const std::string sets = world.tree.root + "/pal.bin";
    {
        std::ofstream out(sets, std::ios::binary);
        for (uint16_t set = 0; set < 3; ++set) {
            MapColourTable[5].foreground256 = static_cast<uint16_t>(40 + set);
            WritePaletteRecords(out);
        }
    }
    gIniSettings.defaultPalettes = sets;
    for (const uint16_t set : {uint16_t{2}, uint16_t{0}, uint16_t{1}}) {
        SCOPED_TRACE(set);
        Choose(MenuCommand::DEFAULT_PALETTE, set);
        EXPECT_EQ(MapColourTable[5].foreground256, 40 + set);
        EXPECT_EQ(Queued(), std::vector<int32_t>{UI_CODE_REDISPLAY});
    }
}

// After a new game from the menus, and whenever the rule is applied, the
// pause item of the main window shows whether the game stands (0x7B0014) or
// runs (0x7B0015).
TEST_F(MenuCommands, ThePauseItemShowsWhetherTheGameStands)
{
    ResourceWriter texts(0x7B);
    texts.AddText(0x14, "Start the &clock");
    texts.AddText(0x15, "Stop the &clock");
    EXPECT_TRUE(texts.WriteFile(world.tree.root + "/RES/TEXT123.RES"));
    world.Index();
    auto* main = new Main_Window(&world.display);
    world.desktop.Add(main);
    UI_MENU_ITEM pauseItem("Pause", 0, 0, 0, &PauseItemCommand, 0);
    main->pauseItem = &pauseItem;

    arena->SetTimeCompression(0);
    Choose(MenuCommand::LOAD_NEW_GAME);
    EXPECT_EQ(gAsked.selections, 1);
    EXPECT_STREQ(pauseItem.text, "Start the &clock");
    arena->SetTimeCompression(15);
    ShowPauseItemText();
    EXPECT_STREQ(pauseItem.text, "Stop the &clock");
    main->pauseItem = nullptr;
}

// The colour legends open their item tables, not modal, titled.
TEST_F(MenuCommands, TheColourLegendsOpenTheirTables)
{
    struct Row {
        int32_t value;
        uint16_t table;
        const char* title;
    };
    const Row rows[] = {
        {MenuCommand::MAP_COLOUR_LEGEND, 37, "Map Color Legend"},
        {MenuCommand::TACTICAL_COLOUR_LEGEND, 38, "Tactical Color Legend"},
        {MenuCommand::WEATHER_COLOUR_LEGEND, 39, "Weather Color Legend"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Choose(row.value);
        ItemTableWindow* legend = ItemTable();
        ASSERT_NE(legend, nullptr);
        EXPECT_EQ(legend->WindowId(), row.table);
        EXPECT_EQ(TitleOf(legend), row.title);
        EXPECT_EQ(legend->windowFlags & UI_WINDOW_LOCK, 0);
        Clear();
    }
}

}  // namespace
