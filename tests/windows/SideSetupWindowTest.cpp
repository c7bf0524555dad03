// Tests of the side set-up window: the sides it lists and the one it selects
// when it opens, choosing a side, a second click that accepts at once, a
// scenario no human may play, the steps of the accept in order, the panel
// buttons, and the opener a scenario's start calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/LaunchList.h"
#include "bridge/Notice.h"
#include "bridge/WindowCalls.h"
#include "core/LaunchListText.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "simulation/IniFile.h"
#include "support/NoticeTaker.h"
#include "support/WindowSession.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/WindowMessages.h"
#include "windows/DifficultyWindow.h"
#include "windows/SideChoiceSteps.h"
#include "windows/SideSetupWindow.h"
#include "windows/StandInMainWindow.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsFills.h"
#include "world/game2ui.h"

namespace {

// One side for MakeSides: the name is what its button shows, the description what the window shows
// once the side is chosen.
struct SideRow {
    uint16_t id;
    const char* name;
    const char* description;
    uint8_t playable;
};

// What the recording steps saw, in order.
std::vector<std::string> gCalls;

void Record(const std::string& call)
{
    gCalls.push_back(call);
}

// Writes down each step and its argument instead of taking it, so a test can compare the order of
// the steps in gCalls while the Arena and the interface state stay as they were. Flags are
// recorded as numbers: false gives "setShowAll 0".
class RecordingSteps : public SideChoiceSteps {
public:
    void ClearSelection() override { Record("clearSelection"); }
    void SetPlayerSide(uint16_t id) override { Record("setPlayerSide " + std::to_string(id)); }
    void ClearOrders(uint16_t id) override { Record("clearOrders " + std::to_string(id)); }
    void PlayerSideChanged(uint16_t id) override { Record("playerSideChanged " + std::to_string(id)); }
    void SetShowAll(bool all) override { Record("setShowAll " + std::to_string(all)); }
    void SetScenarioEditFlag(uint8_t flag) override { Record("setScenarioEditFlag " + std::to_string(flag)); }
    void RegisterPlayerUnits() override { Record("registerPlayerUnits"); }
    void WriteOrderOfBattle(uint16_t id) override { Record("writeOrderOfBattle " + std::to_string(id)); }
    void RefreshGameWindows(uint8_t flag) override { Record("refreshGameWindows " + std::to_string(flag)); }
};

// Gives each test an Arena of its own and a desktop, and puts back the globals that the window and
// its accept change, so that no test depends on the one before.
class SideSetup : public testing::Test {
protected:
    SideSetup()
    {
        gCalls.clear();
        new Arena;   // installs itself as gArena
    }
    // The windows go first, while the Arena and the desktop still exist; a window's deletion also
    // deletes the copy of the sides and clears the edit flag. The desktop itself lasts until this
    // body has ended, as a member of the fixture.
    ~SideSetup() override
    {
        for (UI_WIDGET* w = nullptr; FindWindowByType(&world.desktop, WINDOW_SIDE_SETUP, w) && w != nullptr;
             w = nullptr) {
            // A window has to leave the desktop's list before it is deleted, or the list would
            // keep a pointer to freed memory.
            world.desktop.Remove(w);
            delete w;
        }
        delete gArena;
        gArena = nullptr;
        game2ui::SetScenarioEditFlag(0);
        ClearInterfaceSelection();
        LaunchListText::Set("");
    }

    // Fills the Arena with the rows' sides and makes one of them its player. Call it before Open,
    // since the window works on a copy of the sides.
    void MakeSides(std::initializer_list<SideRow> rows, uint16_t player)
    {
        SideManager& sides = gArena->GetSideManager();
        for (const SideRow& row : rows) {
            auto* side = new Side(row.name, row.id);
            // SetName takes the description: the side's name went to the constructor and is read
            // back with GetBaseName, while GetName returns the description.
            side->SetName(row.description);
            side->SetHumanPlayable(row.playable);
            sides.AddSide(side);
        }
        // Done after the loop, because GetSide can find only sides already added.
        sides.SetPlayerSide(sides.GetSide(player));
    }

    // A window on the desktop whose accept records its steps in gCalls
    // rather than taking them.
    SideSetupWindow* Open()
    {
        auto* window = new SideSetupWindow;
        // Replaced before the window goes on the desktop, so no accept can reach the real steps.
        window->steps = std::make_unique<RecordingSteps>();
        world.desktop.Add(window);
        return window;
    }

    // The side buttons of the list, in order: id and text.
    static std::vector<std::pair<uint16_t, std::string>> Listed(SideSetupWindow* window)
    {
        std::vector<std::pair<uint16_t, std::string>> listed;
        // The cast passes over list items that are not side buttons.
        for (UI_WIDGET* w = window->sideList->First(); w != nullptr; w = AsWidget(w->next))
            if (auto* button = dynamic_cast<SideButton*>(w))
                listed.emplace_back(button->sideID, button->text);
        return listed;
    }
    // Null when the side has no button, as for one that no human may play; callers check this
    // before they use the button.
    static SideButton* ButtonOf(SideSetupWindow* window, uint16_t id)
    {
        for (UI_WIDGET* w = window->sideList->First(); w != nullptr; w = AsWidget(w->next))
            if (auto* button = dynamic_cast<SideButton*>(w); button != nullptr && button->sideID == id)
                return button;
        return nullptr;
    }
    static std::string Shown(SideSetupWindow* window) { return window->description->GetText(); }

    bool SetupOpen()
    {
        UI_WIDGET* w = nullptr;
        return FindWindowByType(&world.desktop, WINDOW_SIDE_SETUP, w);
    }

    // The Difficulty Level windows on the desktop, taken off and deleted;
    // how many there were.
    int CloseDifficultyWindows()
    {
        int closed = 0;
        // The search starts again from the front after each deletion, because the deleted window's
        // next pointer can no longer be followed.
        while (UI_WIDGET* w = FirstDifficultyWindow()) {
            world.desktop.Remove(w);
            delete w;
            ++closed;
        }
        return closed;
    }
    UI_WIDGET* FirstDifficultyWindow()
    {
        for (UI_WIDGET* w = world.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            if (dynamic_cast<DifficultyWindow*>(w) != nullptr)
                return w;
        return nullptr;
    }

    // Built before the constructor's body makes the Arena and destroyed after the destructor's
    // body, so the desktop is there for both.
    WindowSession world;
};

TEST_F(SideSetup, ListsThePlayableSidesAndSelectsTheFirst)
{
    // Side 2 is not playable, so the list should skip it and go from 1 to 3, while the copy still
    // holds all three.
    MakeSides({{1, "Varn", "Hunt the submarine.", 1},
               {2, "Osterholm", "Sink the frigate.", 0},
               {3, "Kessmark", "Keep the lanes open.", 1}},
              1);
    SideSetupWindow* window = Open();
    EXPECT_EQ(window->windowType, WINDOW_SIDE_SETUP);
    EXPECT_EQ(Listed(window), (std::vector<std::pair<uint16_t, std::string>>{{1, "Varn"}, {3, "Kessmark"}}));
    EXPECT_EQ(window->currentSideID, 1);
    EXPECT_EQ(Shown(window), "Hunt the submarine.");
    ASSERT_NE(gSideSetupSides, nullptr);
    // The copy holds every side, with names, descriptions and flags.
    EXPECT_EQ(gSideSetupSides->GetPlayerSideID(), 1);
    ASSERT_NE(gSideSetupSides->GetSide(2), nullptr);
    EXPECT_STREQ(gSideSetupSides->GetSide(2)->GetBaseName(), "Osterholm");
    EXPECT_STREQ(gSideSetupSides->GetSide(2)->GetName(), "Sink the frigate.");
    EXPECT_EQ(gSideSetupSides->GetSide(2)->GetHumanPlayable(), 0);
    EXPECT_NE(gSideSetupSides, &gArena->GetSideManager());

    // Choosing the third side shows its description and makes it the copy's
    // player; the Arena's player stays until the accept.
    SideButton* third = ButtonOf(window, 3);
    ASSERT_NE(third, nullptr);
    UI_MESSAGE select(UI_CODE_SELECT);
    // The handler is called directly with the button, and answers with the code it was given.
    EXPECT_EQ(SideSetupWindow::OnSideButton(third, &select, UI_CODE_SELECT), UI_CODE_SELECT);
    EXPECT_EQ(window->currentSideID, 3);
    EXPECT_EQ(Shown(window), "Keep the lanes open.");
    EXPECT_EQ(gSideSetupSides->GetPlayerSideID(), 3);
    EXPECT_EQ(gArena->GetSideManager().GetPlayerSideID(), 1);
    EXPECT_TRUE(gCalls.empty());

    // Closing deletes the copy, clears the scenario-edit flag.
    game2ui::SetScenarioEditFlag(1);
    // Set to 1 first, so that the 0 read after the deletion must come from the window's closing.
    world.desktop.Remove(window);
    delete window;
    EXPECT_EQ(gSideSetupSides, nullptr);
    EXPECT_EQ(game2ui::GetScenarioEditFlag(), 0);
}

TEST_F(SideSetup, ALongDescriptionIsCutToTheBuffer)
{
    const std::string longText(SideSetupWindow::TEXT_SIZE + 500, 'x');
    MakeSides({{1, "Varn", longText.c_str(), 1}}, 1);
    SideSetupWindow* window = Open();
    // One place of the buffer is left for the terminating zero, so of TEXT_SIZE + 500 characters
    // TEXT_SIZE - 1 are shown.
    EXPECT_EQ(Shown(window).size(), static_cast<size_t>(SideSetupWindow::TEXT_SIZE - 1));
}

TEST_F(SideSetup, ASecondClickOnASideAcceptsAtOnceAndCloses)
{
    MakeSides({{1, "Varn", "a", 1}, {2, "Osterholm", "b", 1}}, 1);
    SideSetupWindow* window = Open();
    SideButton* second = ButtonOf(window, 2);
    ASSERT_NE(second, nullptr);
    UI_MESSAGE click(UI_CODE_SELECT);
    // The first click only chooses side 2; the double click that follows accepts it.
    SideSetupWindow::OnSideButton(second, &click, UI_CODE_SELECT);
    EXPECT_EQ(SideSetupWindow::OnSideButton(second, &click, UI_CODE_DOUBLE_CLICK), UI_CODE_DOUBLE_CLICK);
    world.Pump();
    EXPECT_FALSE(SetupOpen());
    // A null copy shows that the window was deleted, not just taken off the desktop; the window
    // pointer must not be used from here on.
    EXPECT_EQ(gSideSetupSides, nullptr);
    EXPECT_EQ(gCalls.front(), "clearSelection");
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "setPlayerSide 2"), gCalls.end());
}

TEST_F(SideSetup, NoSideAHumanMayPlayListsNothingAndTheAcceptChoosesNone)
{
    // The Arena's player is side 2 although no human may play it, so the test can tell the copy's
    // player, which becomes 0, from the Arena's, which has to stay 2.
    MakeSides({{1, "Varn", "a", 0}, {2, "Osterholm", "b", 0}}, 2);
    SideSetupWindow* window = Open();
    EXPECT_TRUE(Listed(window).empty());
    EXPECT_EQ(window->currentSideID, 0);
    EXPECT_EQ(Shown(window), "");
    EXPECT_EQ(gSideSetupSides->GetPlayerSideID(), 0);
    UI_MESSAGE accept(EVENT_SIDE_SETUP_ACCEPT);
    EXPECT_EQ(window->Event(&accept), EVENT_SIDE_SETUP_ACCEPT);
    // No side's steps are taken for id 0, but it differs from the Arena's player 2, so the
    // selection is still cleared; the game windows are refreshed in either case.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"clearSelection", "refreshGameWindows 0"}));
    world.Pump();
    EXPECT_FALSE(SetupOpen());
    EXPECT_EQ(gArena->GetSideManager().GetPlayerSideID(), 2);
}

TEST_F(SideSetup, TheAcceptTakesItsStepsInOrder)
{
    // The steps taken for a chosen side that the Arena still has, between the clearing of the
    // selection and the refresh.
    const std::vector<std::string> fullSteps = {"setPlayerSide 2",    "clearOrders 2",  "playerSideChanged 2",
                                                "setShowAll 0",       "setScenarioEditFlag 0",
                                                "registerPlayerUnits", "writeOrderOfBattle 2"};
    struct Row {
        const char* what;
        uint16_t arenaPlayer;
        bool removeChosenFromArena;
        bool clears;     // the selection
        bool applies;    // the chosen side's steps
    };
    const Row rows[] = {
        {"another side", 1, false, true, true},
        {"the side already the player's", 2, false, false, true},
        {"a side the Arena no longer has", 1, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new Arena for each row, since the last row's sides, player and removal would otherwise
        // carry over.
        delete gArena;
        new Arena;
        MakeSides({{1, "Varn", "a", 1}, {2, "Osterholm", "b", 1}}, row.arenaPlayer);
        SideSetupWindow* window = Open();
        UI_MESSAGE select(UI_CODE_SELECT);
        SideSetupWindow::OnSideButton(ButtonOf(window, 2), &select, UI_CODE_SELECT);
        // Removed after the window has made its copy, so side 2 can still be chosen in the window
        // though the Arena no longer knows it.
        if (row.removeChosenFromArena)
            gArena->GetSideManager().RemoveSide(2);
        // Leaves only the calls that ApplyChoice makes.
        gCalls.clear();
        // Called without the accept message, so the window stays open and the test deletes it
        // below.
        window->ApplyChoice();
        // The first row expects nine calls: the clearing, seven steps and the refresh. The second
        // has no clearing and expects eight; the third expects just the clearing and the refresh.
        std::vector<std::string> expected;
        if (row.clears)
            expected.push_back("clearSelection");
        if (row.applies)
            expected.insert(expected.end(), fullSteps.begin(), fullSteps.end());
        expected.push_back("refreshGameWindows 0");
        EXPECT_EQ(gCalls, expected);
        world.desktop.Remove(window);
        delete window;
    }
}

// The selection of the side played before goes, and the notes an earlier
// game left give way to the chosen side's order of battle.
TEST_F(SideSetup, TheRealAcceptMakesTheChosenSideThePlayersAndClearsTheEditFlag)
{
    MakeSides({{1, "Varn", "a", 1}, {2, "Osterholm", "b", 1}}, 1);
    // The edit flag, the show-all setting, the selection and the notes all start with values the
    // accept must change, so a step left out would be seen.
    game2ui::SetScenarioEditFlag(1);
    game2ui::SetShowAll(true);
    gCurrentObjectID = 7;
    gSelectedObjects.Insert(new IDNode(8));
    LaunchListText::Set("Notes of the game before");
    // A window as the scenario's start opens it: with the real steps.
    auto* window = new SideSetupWindow;
    world.desktop.Add(window);
    UI_MESSAGE select(UI_CODE_SELECT);
    SideSetupWindow::OnSideButton(ButtonOf(window, 2), &select, UI_CODE_SELECT);
    UI_MESSAGE accept(EVENT_SIDE_SETUP_ACCEPT);
    window->Event(&accept);
    // Checked before the pump: the steps are taken while the event is handled, whereas the window
    // closes only once the queue is worked off.
    EXPECT_EQ(gArena->GetSideManager().GetPlayerSideID(), 2);
    EXPECT_EQ(game2ui::GetScenarioEditFlag(), 0);
    EXPECT_FALSE(game2ui::GetShowAll());
    EXPECT_EQ(gCurrentObjectID, 0);
    EXPECT_EQ(gSelectedObjects.First(), nullptr);
    EXPECT_EQ(std::string(gLaunchListText), Game2UI2::OrderOfBattleText(2));
    world.Pump();
    EXPECT_FALSE(SetupOpen());
}

TEST_F(SideSetup, ThePanelButtonsAcceptOrOpenTheDifficultyWindow)
{
    MakeSides({{1, "Varn", "a", 1}}, 1);
    Open();
    struct Row {
        int32_t value;
        int32_t code;
        int32_t answer;
        bool accepts;
        int difficulty;
    };
    // Only a plain select is answered: a double click on accept or a release on difficulty returns
    // 0 and does nothing.
    const Row rows[] = {
        {SIDE_SETUP_ACCEPT, UI_CODE_SELECT, UI_CODE_SELECT, true, 0},
        {SIDE_SETUP_DIFFICULTY, UI_CODE_SELECT, UI_CODE_SELECT, false, 1},
        {SIDE_SETUP_ACCEPT, UI_CODE_DOUBLE_CLICK, 0, false, 0},
        {SIDE_SETUP_DIFFICULTY, UI_CODE_RELEASE, 0, false, 0},
    };
    for (const Row& row : rows) {
        // Puts value and code into one number, to tell which row failed.
        SCOPED_TRACE(row.value * 10000 + row.code);
        // The button is never put on the desktop; the handler tells the two panel buttons apart by
        // the value it carries.
        UI_BUTTON button(0, 0, 10, "x", 0, 0, &SideSetupWindow::OnPanelButton, row.value);
        UI_MESSAGE event(row.code);
        EXPECT_EQ(SideSetupWindow::OnPanelButton(&button, &event, row.code), row.answer);
        EXPECT_EQ(CloseDifficultyWindows(), row.difficulty);
        UI_MESSAGE next;
        // Get returns 0 when it has a message, and the flags keep it from waiting on an empty
        // queue. Taking the accept out here also keeps it from the window, which would close on
        // it, and from the next row.
        const bool queued = world.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0;
        EXPECT_EQ(queued && next.type == EVENT_SIDE_SETUP_ACCEPT, row.accepts);
    }
    // Without a desktop "Difficulty" opens nothing.
    UI_DESKTOP* const desktop = UI_WIDGET::desktop;
    // The pointer is shared by all widgets, so it is put back below before the fixture cleans up.
    // The handler still answers with the select code.
    UI_WIDGET::desktop = nullptr;
    UI_BUTTON difficulty(0, 0, 10, "x", 0, 0, &SideSetupWindow::OnPanelButton, SIDE_SETUP_DIFFICULTY);
    UI_MESSAGE event(UI_CODE_SELECT);
    EXPECT_EQ(SideSetupWindow::OnPanelButton(&difficulty, &event, UI_CODE_SELECT), UI_CODE_SELECT);
    UI_WIDGET::desktop = desktop;
    EXPECT_EQ(CloseDifficultyWindows(), 0);
}

// The bridge tells the main window of the scenario's start, twice: one
// window stands on the desktop.
TEST_F(SideSetup, TheScenarioStartOpensOneWindowOnTheDesktop)
{
    MakeSides({{1, "Varn", "a", 1}, {2, "Osterholm", "b", 1}}, 1);
    world.desktop.Add(new StandInMainWindow);   // takes the bridge's notice
    const ScenarioStartNotice start{"*.sav", 0};
    // No pump follows, so the window has to be opened within the call; the second notice finds it
    // already standing.
    PostNotice(NoticeCode::SET_UP_SCENARIO_START, &start);
    PostNotice(NoticeCode::SET_UP_SCENARIO_START, &start);
    int open = 0;
    for (UI_WIDGET* w = world.desktop.First(); w != nullptr; w = AsWidget(w->next))
        open += w->windowType == WINDOW_SIDE_SETUP;
    EXPECT_EQ(open, 1);
    EXPECT_NE(gSideSetupSides, nullptr);
}

// The scenario start tells the main window its choice of text for the pause
// item.
TEST_F(SideSetup, TheScenarioStartPassesThePauseItemsText)
{
    MakeSides({{1, "Varn", "a", 1}, {2, "Osterholm", "b", 1}}, 1);
    // Static so that the lambda can write to it without a capture; it is set again below because a
    // static keeps its value if the test is repeated.
    static int32_t shown = 0;
    shown = 0;
    world.desktop.Add(new NoticeTaker(NoticeCode::PAUSE_ITEM_TEXT, [](const UI_MESSAGE& notice) {
        shown = notice.data[0];
    }));
    OpenSideSetup("*.sav", 0x7B0015);
    EXPECT_EQ(shown, 0x7B0015);
    // The second call gives another value, to show that the text is passed on even when the window
    // is already open.
    OpenSideSetup("*.sav", 0x7B0014);
    EXPECT_EQ(shown, 0x7B0014);
}

// A new scenario's first save is offered under the SaveList patterns again,
// not under the name the last game was saved as.
TEST_F(SideSetup, TheScenarioStartPutsTheSavePatternBack)
{
    MakeSides({{1, "Varn", "a", 1}, {2, "Osterholm", "b", 1}}, 1);
    // The settings are global and the fixture does not restore them, so the test puts the name
    // back itself.
    const std::string kept = gIniSettings.saveName;
    gIniSettings.saveName = "LASTGAME.SAV";
    OpenSideSetup("*.sav", 0);
    EXPECT_EQ(gIniSettings.saveName, "*.sav");
    gIniSettings.saveName = kept;
}

}  // namespace
