// Tests of the scenario information windows: what each mode shows and is made
// of, the edited name and description of the save confirmation and the
// windows that follow the new name, the modal loop's endings (Alt-F4
// included), Esc, the icon, and the Scenario Info and Orders openers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bridge/Notice.h"
#include "core/ResourceWriter.h"
#include "core/Scen2ui.h"
#include "core/ScenarioAdmin.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "support/LogWindowWorld.h"
#include "support/MissionsCallsGroups.h"
#include "support/NoticeTaker.h"
#include "support/ReportCapture.h"
#include "support/WindowMenuTaker.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/WindowMessages.h"
#include "windows/BitmapButton.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/ScenarioInfoWindow.h"
#include "windows/WindowLookup.h"

namespace {

constexpr uint16_t PLAYER_SIDE = 7;
constexpr const char* BOOK_TOPIC = "Scenario Information";

// What the map windows were told: the title by a notice to the main zoom
// window, the window menu by notices to the main window (MenuRecordingMain).
struct HookCalls {
    std::vector<std::string> titles;          // the zoom window's new titles
    std::vector<UI_WIDGET*> titled;           // ...and the windows that took them
    std::vector<std::string> menu;            // the window menu's changes: "remove <type>", "add"
    std::vector<UI_WIDGET*> added;            // the windows whose entry was added
    std::vector<const UI_WIDGET*> menuOwners; // the main windows given, a change each
};
HookCalls* gHooks = nullptr;

// The main window: writes the changes of its window menu it is told of in
// gHooks.
void RecordMenuChange(bool added, const WindowMenuNotice& change)
{
    gHooks->menuOwners.push_back(change.mainWindow);
    if (added) {
        gHooks->menu.emplace_back("add");
        gHooks->added.push_back(change.window);
    } else {
        gHooks->menu.push_back("remove " + std::to_string(change.windowType));
    }
}

// A child of window of the class, in list order; null when none.
template <typename Kind>
Kind* SupportOf(UI_WINDOW* window)
{
    for (UI_NODE* node = window->supportList.head; node != nullptr; node = node->next)
        if (auto* kind = dynamic_cast<Kind*>(AsWidget(node)))
            return kind;
    return nullptr;
}

UI_BUTTON* BoxButtonOfValue(UI_WINDOW* window, int32_t value)
{
    for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next)) {
        auto* button = dynamic_cast<UI_BUTTON*>(child);
        if (button != nullptr && button->value == value && button->callback == &OnScenarioInfoButton)
            return button;
    }
    return nullptr;
}

UI_MESSAGE Typed(int32_t type, int32_t code = 0)
{
    UI_MESSAGE m(type);
    m.code = code;
    return m;
}

class ScenarioInfo : public testing::Test {
protected:
    ScenarioInfo()
    {
        ResourceWriter topics(4);
        topics.AddText(7, BOOK_TOPIC);
        EXPECT_TRUE(topics.WriteFile(world.tree.root + "/RES/TEXT4.RES"));
        world.WritePictures({{2, PictureBlock(32, 24)}});
        world.Index();

        previousAdmin = gAdmin;
        gAdmin = &admin;
        Scen2ui::SetScenarioName("Strait Patrol");
        Scen2ui::SetScenarioDescription("Two frigates hold the strait.");

        MissionsCalls calls = WithoutMissionEventCalls(MissionsCallsSeam().Get());
        missionCalls.emplace(MissionsCallsSeam(), calls);
        gHooks = &hooks;

        // A plain window stays behind the boxes. Once the script and the
        // queue have run out each poll asks for the front window's close,
        // counted in `extra`, so that a loop that would wait for ever ends
        // and the test sees it.
        world.desktop.Add(new UI_WINDOW(40, 10, 20, 8));
        world.mouse->onPoll = [this](ScriptedDevice& device) {
            UI_MESSAGE queued;
            if (device.script.empty() && UI_WIDGET::inputManager != nullptr &&
                UI_WIDGET::inputManager->Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL | UI_GET_PEEK) != 0) {
                ++extra;
                UI_MESSAGE close(UI_CODE_CLOSE);
                UI_WIDGET::inputManager->Put(&close, UI_PUT_AT_TAIL);
            }
        };
    }
    ~ScenarioInfo() override
    {
        gHooks = nullptr;
        arena.reset();
        missionCalls.reset();
        ScenarioAdmin::SetScenarioName("");
        ScenarioAdmin::SetScenarioDescription("");
        gAdmin = previousAdmin;
    }

    ScenarioInfoWindow* Open(uint8_t mode, const char* text = nullptr)
    {
        auto* window = new ScenarioInfoWindow(text, mode);
        world.desktop.Add(window);
        return window;
    }
    UI_WIDGET* Find(uint16_t type)
    {
        UI_WIDGET* window = nullptr;
        return FindWindowByType(&world.desktop, type, window) ? window : nullptr;
    }
    void Script(const UI_MESSAGE& message) { world.mouse->Script(message); }
    // The events queued now, in the order they would be taken.
    std::vector<std::pair<int32_t, int32_t>> Queued()
    {
        std::vector<std::pair<int32_t, int32_t>> events;
        UI_MESSAGE next;
        while (world.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
            events.emplace_back(next.type, next.code);
        return events;
    }
    // The player's side as a scenario makes it: the player side of the
    // running Arena's side manager; its orders are the side's text.
    void MakePlayerSide(const char* text)
    {
        arena = std::make_unique<Arena>();
        auto* side = new Side(PLAYER_SIDE);
        side->SetName(text);
        arena->GetSideManager().AddSide(side);
        arena->GetSideManager().SetPlayerSide(side);
    }
    // A scenario file holding this name and description, at an absolute path.
    std::string ScenarioFile(const char* name, const char* description)
    {
        const std::string keptName = Scen2ui::GetScenarioName();
        const std::string keptText = Scen2ui::GetScenarioDescription();
        Scen2ui::SetScenarioName(name);
        Scen2ui::SetScenarioDescription(description);
        std::ostringstream out;
        EXPECT_TRUE(admin.WriteHeader(out));
        Scen2ui::SetScenarioName(keptName.c_str());
        Scen2ui::SetScenarioDescription(keptText.c_str());
        world.tree.File("chosen.scn", out.str());
        return world.tree.root + "/chosen.scn";
    }

    LogWindowWorld world{false};
    ReportCapture reports;
    ScenarioAdmin admin;
    ScenarioAdmin* previousAdmin = nullptr;
    std::optional<Seam<MissionsCalls>::Override> missionCalls;
    std::unique_ptr<Arena> arena;   // holds the player's side, once made
    HookCalls hooks;
    int extra = 0;
};

// ---- what each mode shows ----

TEST_F(ScenarioInfo, EachModeShowsItsTitleTextTypeAndControls)
{
    MakePlayerSide("Hold the strait until relieved.");
    const std::string file = ScenarioFile("Far Sound", "A convoy run.");
    const struct {
        uint8_t mode;
        const char* text;
        uint16_t type;
        const char* title;
        const char* shown;
        bool buttons;    // "C~ontinue" and "~Cancel"; else system, minimise and icon
        bool edited;
    } rows[] = {
        {SCENARIO_INFO_LOAD, file.c_str(), WINDOW_SCENARIO_INFO, "Far Sound", "A convoy run.", true, false},
        {SCENARIO_INFO_SAVE, "Save Scenario", WINDOW_SCENARIO_INFO, "Save Scenario", "Two frigates hold the strait.",
         true, true},
        {SCENARIO_INFO_SAVE, "", WINDOW_SCENARIO_INFO, "Scenario Description", "Two frigates hold the strait.", true,
         true},
        {SCENARIO_INFO_VIEW, "ignored", WINDOW_SCENARIO_INFO, "Strait Patrol", "Two frigates hold the strait.", false,
         false},
        {SCENARIO_INFO_DESCRIPTION, nullptr, WINDOW_SCENARIO_INFO, "Scenario Description",
         "Two frigates hold the strait.", true, true},
        {SCENARIO_INFO_ORDERS, "ignored", WINDOW_ORDERS, "Orders", "Hold the strait until relieved.", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.mode) + " " + row.title);
        ScenarioInfoWindow* window = Open(row.mode, row.text);
        EXPECT_EQ(window->windowType, row.type);
        EXPECT_STREQ(window->Title(), row.title);
        EXPECT_STREQ(window->Text(), row.shown);
        EXPECT_EQ(window->TextLength(), std::string(row.shown).size());
        const auto* title = static_cast<const char*>(window->Query(UI_QUERY_GET_TEXT, nullptr, 0));
        ASSERT_NE(title, nullptr);
        EXPECT_STREQ(title, row.title);
        // Centred 450 by 300 on 640 by 480.
        EXPECT_EQ(window->givenRect.left, 95);
        EXPECT_EQ(window->givenRect.top, 90);
        EXPECT_EQ(window->givenRect.right - window->givenRect.left + 1, 450);
        EXPECT_EQ(window->givenRect.bottom - window->givenRect.top + 1, 300);
        EXPECT_NE(window->status & UI_STATUS_IN_PIXELS, 0);

        EXPECT_EQ(BoxButtonOfValue(window, 1) != nullptr, row.buttons);
        EXPECT_EQ(BoxButtonOfValue(window, 0) != nullptr, row.buttons);
        EXPECT_EQ(SupportOf<UI_SYSTEM_BUTTON>(window) != nullptr, !row.buttons);
        EXPECT_EQ(SupportOf<UI_MINIMIZE_BUTTON>(window) != nullptr, !row.buttons);
        EXPECT_EQ(window->Icon() != nullptr, !row.buttons);
        EXPECT_EQ(window->NameField() != nullptr, row.mode == SCENARIO_INFO_SAVE);

        // The text field over the window's own buffer, in pixels of 8 by 14
        // cells: 2 cells in, one line down (two and a half when edited).
        UI_TEXT_FIELD* field = window->TextField();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetText(), window->Text());
        EXPECT_NE(field->status & UI_STATUS_IN_PIXELS, 0);
        EXPECT_EQ(field->givenRect.left, 16);
        EXPECT_EQ(field->givenRect.top, row.edited ? 35 : 14);
        EXPECT_EQ(field->givenRect.right - field->givenRect.left + 1, 450 - 40);
        EXPECT_EQ(field->givenRect.bottom - field->givenRect.top + 1, row.edited ? 300 - 77 : 300 - 56);
        EXPECT_EQ((field->flags & UI_FLAG_VIEW_ONLY) != 0, !row.edited);
        world.desktop.Remove(window);
        delete window;
    }
    EXPECT_TRUE(reports.errors.empty());
}

// The save confirmation's parts in the order they are added, where they
// stand in 8 by 14 cells and what they say.
TEST_F(ScenarioInfo, SaveConfirmationLaysOutItsButtonsLabelsAndNameField)
{
    ScenarioInfoWindow* window = Open(SCENARIO_INFO_SAVE, "Save Scenario");
    struct Part {
        std::string text;   // a button's or a label's text; "name" and "text" for the fields
        int32_t left;
        int32_t top;
        int32_t width;      // 0: not compared (a label is as wide as its text)
        bool operator==(const Part&) const = default;
    };
    std::vector<Part> parts;
    for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next)) {
        const UI_RECT& r = child->givenRect;
        if (auto* button = dynamic_cast<UI_BUTTON*>(child))
            parts.push_back({button->text, r.left, r.bottom, r.right - r.left + 1});
        else if (auto* label = dynamic_cast<UI_LABEL*>(child))
            parts.push_back({label->GetText(), r.left, r.top, 0});
        else if (child == window->NameField())
            parts.push_back({"name", r.left, r.top, r.right - r.left + 1});
        else if (child == window->TextField())
            parts.push_back({"text", r.left, r.top, r.right - r.left + 1});
    }
    // The buttons are made at 300 - 2 x 14 + 10 and grow upwards from there.
    const std::vector<Part> expected = {
        {"C&ontinue", 80, 282, 80},         {"&Cancel", 450 - 160, 282, 80},
        {"Scenario Name:", 24, 7, 0},       {"Scenario Description", 225 - 80, 21, 0},
        {"name", 24 + 112, 7, 35 * 8},      {"text", 16, 35, 450 - 40},
    };
    EXPECT_EQ(parts, expected);
    EXPECT_EQ(window->NameField()->maxLength, ScenarioInfoWindow::NAME_LENGTH);
}

TEST_F(ScenarioInfo, TextsAreCutToTheirLimits)
{
    const std::string longText(5000, 'o');
    MakePlayerSide(longText.c_str());
    ScenarioInfoWindow* orders = Open(SCENARIO_INFO_ORDERS);
    EXPECT_EQ(std::string(orders->Text()), longText.substr(0, ScenarioInfoWindow::TEXT_LENGTH));
    // A title the bar has room for stays whole: a save's path was once cut
    // after 36 characters, in the middle of the file's name. A longer one
    // keeps its end, the file's name.
    const std::string path = "/work/wt/files/build/run/longsavename_demo.SAV";
    ScenarioInfoWindow* saving = Open(SCENARIO_INFO_SAVE, path.c_str());
    EXPECT_EQ(std::string(saving->Title()), path);
    const std::string deep = "/work/wt/files/build/run/saves/of/the/second/week/longsavename_demo.SAV";
    ScenarioInfoWindow* deeper = Open(SCENARIO_INFO_SAVE, deep.c_str());
    EXPECT_EQ(std::string(deeper->Title()), "..." + deep.substr(deep.size() - 49));
    EXPECT_EQ(std::string(deeper->Title()).size(), size_t{ScenarioInfoWindow::TITLE_LENGTH});
}

TEST_F(ScenarioInfo, OrdersWithoutAPlayerSideAreEmpty)
{
    ScenarioInfoWindow* orders = Open(SCENARIO_INFO_ORDERS);
    EXPECT_STREQ(orders->Title(), "Orders");
    EXPECT_STREQ(orders->Text(), "");
}

// A file that cannot be read shows an empty name and description, not what
// the file read before it left.
TEST_F(ScenarioInfo, UnreadableFileShowsEmptyNameAndDescription)
{
    const std::string good = ScenarioFile("Far Sound", "A convoy run.");
    world.tree.File("cut.scn", "short");
    const struct {
        std::string path;
        const char* error;   // a part of the error box's text
    } rows[] = {
        {world.tree.root + "/absent.scn", "absent.scn"},
        {world.tree.root + "/cut.scn", "cut.scn"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        ASSERT_TRUE(Scen2ui::LoadTempScenarioData(good.c_str()));
        reports.Clear();
        ScenarioInfoWindow* window = Open(SCENARIO_INFO_LOAD, row.path.c_str());
        EXPECT_STREQ(window->Title(), "");
        EXPECT_STREQ(window->Text(), "");
        ASSERT_EQ(reports.errors.size(), 1u);
        EXPECT_NE(reports.errors[0].find(row.error), std::string::npos);
        world.desktop.Remove(window);
        delete window;
    }
}

TEST_F(ScenarioInfo, MissingIconIsReportedAndTheWindowGoesOnWithoutIt)
{
    world.WritePictures({});
    world.Index();
    for (const uint8_t mode : {SCENARIO_INFO_VIEW, SCENARIO_INFO_ORDERS}) {
        SCOPED_TRACE(mode);
        reports.Clear();
        ScenarioInfoWindow* window = Open(mode);
        EXPECT_EQ(window->Icon(), nullptr);
        EXPECT_EQ(window->icon, nullptr);
        EXPECT_EQ(reports.errors, std::vector<std::string>{"xx23: can't make scen info icon."});
    }
    // The confirmations have no icon to miss.
    reports.Clear();
    Open(SCENARIO_INFO_SAVE);
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(ScenarioInfo, IconIsThePictureButtonTitledByMode)
{
    const struct {
        uint8_t mode;
        const char* text;
    } rows[] = {{SCENARIO_INFO_VIEW, "Scenario Info"}, {SCENARIO_INFO_ORDERS, "Orders"}};
    for (const auto& row : rows) {
        ScenarioInfoWindow* window = Open(row.mode);
        ASSERT_NE(window->Icon(), nullptr);
        EXPECT_EQ(window->icon, window->Icon());
        EXPECT_EQ(window->Icon()->picture, SCENARIO_INFO_ICON_PICTURE);
        EXPECT_STREQ(window->Icon()->text, row.text);
        EXPECT_EQ(window->Icon()->givenRect.left, 10);
        EXPECT_EQ(window->Icon()->givenRect.top, 40);
    }
}

TEST_F(ScenarioInfo, ComingToTheFrontSetsTheBookTopic)
{
    SetGameBookTopic("elsewhere");
    ScenarioInfoWindow* window = Open(SCENARIO_INFO_VIEW);
    UI_MESSAGE activation(UI_CODE_DRAW_CURRENT);
    window->Event(&activation);
    EXPECT_STREQ(GameBookTopic(), BOOK_TOPIC);
}

// ---- the buttons and the save confirmation's continue ----

TEST_F(ScenarioInfo, ButtonsPutTheirEventsAheadOfTheQueue)
{
    ScenarioInfoWindow* window = Open(SCENARIO_INFO_SAVE);
    UI_BUTTON* proceed = BoxButtonOfValue(window, 1);
    UI_BUTTON* cancel = BoxButtonOfValue(window, 0);
    ASSERT_NE(proceed, nullptr);
    ASSERT_NE(cancel, nullptr);
    const struct {
        const char* what;
        UI_BUTTON* button;
        int32_t code;
        int32_t answer;
        std::vector<std::pair<int32_t, int32_t>> queued;
    } rows[] = {
        {"continue", proceed, UI_CODE_SELECT, UI_CODE_SELECT, {{EVENT_SCENARIO_INFO_CONTINUE, 0}, {99, 0}}},
        {"cancel", cancel, UI_CODE_SELECT, UI_CODE_SELECT, {{EVENT_SCENARIO_INFO_DONE, 0}, {99, 0}}},
        {"a double activation", proceed, UI_CODE_DOUBLE_CLICK, 0, {{99, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        UI_MESSAGE marker(99);
        world.manager.Put(&marker, UI_PUT_AT_TAIL);
        UI_MESSAGE event(UI_KEY_EVENT);
        EXPECT_EQ(OnScenarioInfoButton(row.button, &event, row.code), row.answer);
        EXPECT_EQ(Queued(), row.queued);
    }
}

TEST_F(ScenarioInfo, ContinuingTheSaveStoresNameAndDescription)
{
    const struct {
        const char* what;
        std::string typed;
        std::string stored;
    } rows[] = {
        {"a name", "Cold Front", "Cold Front"},
        {"an empty name", "", "Untitled"},
        {"a name of 36 characters", std::string(36, 'n'), std::string(35, 'n')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Scen2ui::SetScenarioName("Strait Patrol");
        ScenarioInfoWindow* window = Open(SCENARIO_INFO_SAVE);
        ASSERT_NE(window->NameField(), nullptr);
        EXPECT_STREQ(window->NameField()->text, "Strait Patrol");
        // The field holds 35 characters: the longer name reaches it as if
        // stored in its buffer by other means.
        window->NameField()->SetText(row.typed.c_str(), 40);
        // The editor writes into the window's own buffer.
        std::strcpy(window->TextField()->GetText(), "Edited orders.");
        EXPECT_EQ(world.Dispatch(Typed(EVENT_SCENARIO_INFO_CONTINUE)), EVENT_SCENARIO_INFO_CONTINUE);
        EXPECT_EQ(std::string(Scen2ui::GetScenarioName()), row.stored);
        EXPECT_STREQ(Scen2ui::GetScenarioDescription(), "Edited orders.");
        EXPECT_EQ(Queued(), (std::vector<std::pair<int32_t, int32_t>>{{EVENT_SCENARIO_INFO_DONE, 1}}));
        world.desktop.Remove(window);
        delete window;
    }
}

TEST_F(ScenarioInfo, OnlyTheSaveStoresOnContinuing)
{
    for (const uint8_t mode : {SCENARIO_INFO_LOAD, SCENARIO_INFO_DESCRIPTION}) {
        SCOPED_TRACE(mode);
        ScenarioInfoWindow* window = Open(mode, mode == SCENARIO_INFO_DESCRIPTION ? "Describe" : "absent.scn");
        std::strcpy(window->TextField()->GetText(), "Dropped.");
        EXPECT_EQ(world.Dispatch(Typed(EVENT_SCENARIO_INFO_CONTINUE)), EVENT_SCENARIO_INFO_CONTINUE);
        EXPECT_STREQ(Scen2ui::GetScenarioName(), "Strait Patrol");
        EXPECT_STREQ(Scen2ui::GetScenarioDescription(), "Two frigates hold the strait.");
        EXPECT_EQ(Queued(), (std::vector<std::pair<int32_t, int32_t>>{{EVENT_SCENARIO_INFO_DONE, 1}}));
        world.desktop.Remove(window);
        delete window;
    }
    EXPECT_TRUE(hooks.titles.empty());
}

// The main zoom window takes the new name as its title, and the main window
// removes the zoom window's entry from its window menu and adds it again.
TEST_F(ScenarioInfo, NewNameReachesTheZoomWindowAndTheWindowMenu)
{
    const struct {
        const char* what;
        bool zoom;
        bool main;
        size_t titled;
        size_t renewed;
    } rows[] = {
        {"neither", false, false, 0, 0},
        {"the main window alone", false, true, 0, 0},
        {"the zoom window alone", true, false, 1, 0},
        {"both", true, true, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        hooks = HookCalls{};
        UI_WINDOW* zoom = nullptr;
        zoom = new NoticeTaker(
            NoticeCode::ZOOM_WINDOW_TITLE,
            [&zoom](const UI_MESSAGE& notice) {
                gHooks->titles.emplace_back(static_cast<const char*>(notice.pointer));
                gHooks->titled.push_back(zoom);
            },
            WINDOW_MAIN_ZOOM);
        UI_WINDOW* main = new WindowMenuTaker(RecordMenuChange);
        if (row.zoom)
            world.desktop.Add(zoom);
        if (row.main)
            world.desktop.Add(main);

        ScenarioInfoWindow* window = Open(SCENARIO_INFO_SAVE);
        window->NameField()->SetText("Cold Front");
        world.Dispatch(Typed(EVENT_SCENARIO_INFO_CONTINUE));
        EXPECT_EQ(hooks.titles, std::vector<std::string>(row.titled, "Cold Front"));
        EXPECT_EQ(hooks.titled, std::vector<UI_WIDGET*>(row.titled, zoom));
        const std::vector<std::string> menu =
            row.renewed != 0 ? std::vector<std::string>{"remove 10", "add"} : std::vector<std::string>{};
        EXPECT_EQ(hooks.menu, menu);
        EXPECT_EQ(hooks.added, std::vector<UI_WIDGET*>(row.renewed, zoom));
        EXPECT_EQ(hooks.menuOwners, std::vector<const UI_WIDGET*>(2 * row.renewed, main));

        world.desktop.Remove(window);
        delete window;
        for (UI_WINDOW* w : {zoom, main}) {
            world.desktop.Remove(w);
            delete w;
        }
        Queued();
    }
}

// A main zoom window that takes no title notice: the name is only stored and
// nothing fails.
TEST_F(ScenarioInfo, NewNameWithoutHooksIsOnlyStored)
{
    auto* zoom = new UI_WINDOW(0, 2, 30, 10);
    zoom->windowType = WINDOW_MAIN_ZOOM;
    world.desktop.Add(zoom);
    ScenarioInfoWindow* window = Open(SCENARIO_INFO_SAVE);
    window->NameField()->SetText("Cold Front");
    world.Dispatch(Typed(EVENT_SCENARIO_INFO_CONTINUE));
    EXPECT_STREQ(Scen2ui::GetScenarioName(), "Cold Front");
    EXPECT_TRUE(hooks.titles.empty());
}

// ---- Esc ----

TEST_F(ScenarioInfo, EscClosesTheLastingWindowsAndCancelsAConfirmation)
{
    MakePlayerSide("Orders.");
    for (const uint8_t mode : {SCENARIO_INFO_VIEW, SCENARIO_INFO_ORDERS}) {
        SCOPED_TRACE(mode);
        ScenarioInfoWindow* window = Open(mode);
        const uint16_t type = window->windowType;
        world.Dispatch(WindowSession::Key(RAW_ESC));
        world.Pump();
        EXPECT_EQ(Find(type), nullptr);
    }
    for (const uint8_t mode : {SCENARIO_INFO_LOAD, SCENARIO_INFO_SAVE, SCENARIO_INFO_DESCRIPTION}) {
        SCOPED_TRACE(mode);
        ScenarioInfoWindow* window = Open(mode, "x.scn");
        world.Dispatch(WindowSession::Key(RAW_ESC));
        EXPECT_EQ(Queued(), (std::vector<std::pair<int32_t, int32_t>>{{EVENT_SCENARIO_INFO_DONE, 0}}));
        EXPECT_EQ(Find(WINDOW_SCENARIO_INFO), window);
        world.desktop.Remove(window);
        delete window;
    }
}

// ---- the modal loop ----

TEST_F(ScenarioInfo, BoxEndsOnItsEventTheExitRequestOrWhenClosed)
{
    const struct {
        const char* what;
        std::vector<UI_MESSAGE> script;
        bool answer;
        size_t left;   // scripted events the loop did not take
        std::vector<std::pair<int32_t, int32_t>> queued = {};   // events left for the main loop
    } rows[] = {
        {"continued", {Typed(UI_CODE_POINTER_MOVE), Typed(EVENT_SCENARIO_INFO_DONE, 1)}, true, 0},
        {"continued, the low byte", {Typed(EVENT_SCENARIO_INFO_DONE, 0x101)}, true, 0},
        {"cancelled", {Typed(EVENT_SCENARIO_INFO_DONE, 0x100)}, false, 0},
        {"Esc", {WindowSession::Key(RAW_ESC)}, false, 0},
        {"the exit request", {Typed(UI_CODE_QUIT), Typed(UI_CODE_POINTER_MOVE)}, false, 1},
        {"the program's exit request", {Typed(UI_CODE_QUIT, EXIT_REQUEST_CODE)}, false, 0,
         {{UI_CODE_QUIT, EXIT_REQUEST_CODE}}},
        // Alt-F4: the desktop removes and deletes the box; the loop ends at
        // once, the box is not deleted again (the sanitizers watch that).
        {"Alt-F4", {WindowSession::KeyWith(RAW_ALT_F4, UI_SHIFT_ALT), Typed(UI_CODE_QUIT)}, false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (const UI_MESSAGE& m : row.script)
            Script(m);
        EXPECT_EQ(RunScenarioInfoBox(SCENARIO_INFO_DESCRIPTION, "Describe", &world.desktop), row.answer);
        EXPECT_EQ(Find(WINDOW_SCENARIO_INFO), nullptr);
        EXPECT_EQ(world.mouse->script.size(), row.left);
        EXPECT_EQ(extra, 0);
        world.mouse->script.clear();
        EXPECT_EQ(Queued(), row.queued);
    }
}

TEST_F(ScenarioInfo, BoxLocksWhatLiesBehindWhileItRuns)
{
    uint16_t flags = 0;
    bool seen = false;
    world.mouse->onPoll = [&](ScriptedDevice&) {
        if (!seen) {
            seen = true;
            UI_WIDGET* box = Find(WINDOW_SCENARIO_INFO);
            flags = box != nullptr ? box->windowFlags : 0;
            UI_MESSAGE done = Typed(EVENT_SCENARIO_INFO_DONE, 0);
            UI_WIDGET::inputManager->Put(&done, UI_PUT_AT_TAIL);
        }
    };
    EXPECT_FALSE(RunScenarioInfoBox(SCENARIO_INFO_DESCRIPTION, nullptr, &world.desktop));
    EXPECT_EQ(flags, UI_WINDOW_NO_SIZE | UI_WINDOW_LOCK);
}

// The save confirmation run whole: the Continue button's event stores the
// edited name, and the box answers true.
TEST_F(ScenarioInfo, SaveBoxContinuedStoresTheNameAndAnswersTrue)
{
    bool pressed = false;
    world.mouse->onPoll = [&](ScriptedDevice&) {
        if (pressed)
            return;
        pressed = true;
        auto* box = dynamic_cast<ScenarioInfoWindow*>(Find(WINDOW_SCENARIO_INFO));
        ASSERT_NE(box, nullptr);
        box->NameField()->SetText("Cold Front");
        UI_MESSAGE select(UI_KEY_EVENT);
        OnScenarioInfoButton(BoxButtonOfValue(box, 1), &select, UI_CODE_SELECT);
    };
    EXPECT_TRUE(RunScenarioInfoBox(SCENARIO_INFO_SAVE, "Save Scenario", &world.desktop));
    EXPECT_STREQ(Scen2ui::GetScenarioName(), "Cold Front");
    EXPECT_EQ(Find(WINDOW_SCENARIO_INFO), nullptr);
}

TEST_F(ScenarioInfo, BoxWithoutARootIsCancelled)
{
    EXPECT_FALSE(RunScenarioInfoBox(SCENARIO_INFO_SAVE, "Save Scenario", nullptr));
    EXPECT_EQ(Find(WINDOW_SCENARIO_INFO), nullptr);
}

// ---- the openers ----

TEST_F(ScenarioInfo, ScenarioInfoOpensOnceWhileAScenarioIsLoaded)
{
    Scen2ui::SetScenarioName("");
    OpenScenarioInfoWindow();
    EXPECT_EQ(Find(WINDOW_SCENARIO_INFO), nullptr);

    Scen2ui::SetScenarioName("Strait Patrol");
    OpenScenarioInfoWindow();
    auto* first = dynamic_cast<ScenarioInfoWindow*>(Find(WINDOW_SCENARIO_INFO));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Mode(), SCENARIO_INFO_VIEW);

    // Another window in front; the command brings the open one back.
    world.desktop.Add(new UI_WINDOW(0, 0, 10, 5));
    ASSERT_NE(world.desktop.First(), first);
    OpenScenarioInfoWindow();
    EXPECT_EQ(world.desktop.First(), first);
    int count = 0;
    for (UI_WIDGET* w = world.desktop.First(); w != nullptr; w = AsWidget(w->next))
        count += w->windowType == WINDOW_SCENARIO_INFO;
    EXPECT_EQ(count, 1);
}

TEST_F(ScenarioInfo, OrdersOpenOnceWhileThePlayerSideExistsAndAreOfTheirOwnType)
{
    OpenOrdersWindow();
    EXPECT_EQ(Find(WINDOW_ORDERS), nullptr);

    MakePlayerSide("Hold the strait.");
    OpenOrdersWindow();
    auto* orders = dynamic_cast<ScenarioInfoWindow*>(Find(WINDOW_ORDERS));
    ASSERT_NE(orders, nullptr);
    EXPECT_STREQ(orders->Text(), "Hold the strait.");
    EXPECT_EQ(Find(WINDOW_SCENARIO_INFO), nullptr);   // seen as Orders only

    world.desktop.Add(new UI_WINDOW(0, 0, 10, 5));
    OpenOrdersWindow();
    EXPECT_EQ(world.desktop.First(), orders);
    // The Scenario Info window is a window of its own beside it.
    OpenScenarioInfoWindow();
    EXPECT_NE(Find(WINDOW_SCENARIO_INFO), nullptr);
    EXPECT_EQ(Find(WINDOW_ORDERS), orders);
}

}  // namespace
