// InterfaceTest.cpp: the Interface's work on the desktop it built: one input
// step, the update of the game windows after a game step, the refresh of the
// unit status window, and the closing of the game windows; the start-up
// palette read from its resource; the stand-in main window's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/InterfaceState.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/Scen2ui.h"
#include "core/ScenarioAdmin.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "simulation/TimeCompression.h"
#include "support/LogWindowWorld.h"
#include "support/NoticeTaker.h"
#include "support/TempTree.h"
#include "support/WidgetWorld.h"
#include "support/WindowsCallsGroups.h"
#include "windows/GameWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MessageLogWindow.h"
#include "windows/StandInMainWindow.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"
#include "world/Game2UI2.h"

namespace {

// What the windows of a test were asked, in order: "<type>:update <flag>",
// "<type>:refresh", "<type>:event <type>", "<type>:deleted".
std::vector<std::string> gJournal;

class ProbeWindow : public GameWindow {
public:
    explicit ProbeWindow(uint16_t type) : GameWindow(0, 2, 10, 4) { windowType = type; }
    ~ProbeWindow() override { gJournal.push_back(Name() + "deleted"); }
    void MapUpdate(uint8_t flag) override { gJournal.push_back(Name() + "update " + std::to_string(flag)); }
    void Refresh() override { gJournal.push_back(Name() + "refresh"); }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == EVENT_MEMORY_UPDATE || event->type == UI_KEY_EVENT)
            gJournal.push_back(Name() + "event " + std::to_string(event->type));
        return GameWindow::Event(event);
    }

private:
    std::string Name() const { return std::to_string(windowType) + ":"; }
};

// The screenshots and pause switches the main windows were told of.
int gScreenshots = 0;
int gPauseSwitches = 0;

class InterfaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        gJournal.clear();
        gScreenshots = 0;
        gPauseSwitches = 0;
        gMapMode = 0;
        gAnimationPersist = 0;
        previous.emplace(WindowsCallsSeam(), WithoutMapWindowCalls(WindowsCallsSeam().Get()));
    }
    void TearDown() override
    {
        previous.reset();
        gMapMode = 0;
        gAnimationPersist = 0;
    }

    // A main window on the desktop that counts the screenshots it is told
    // of, and one that counts the pause switches.
    void CountMainWindowNotices()
    {
        world.desktop.Add(new NoticeTaker(NoticeCode::SAVE_SCREENSHOT, [](const UI_MESSAGE&) { ++gScreenshots; }));
        world.desktop.Add(new NoticeTaker(NoticeCode::TOGGLE_PAUSE, [](const UI_MESSAGE&) { ++gPauseSwitches; }));
    }

    ProbeWindow* Open(uint16_t type, bool minimised = false)
    {
        auto* window = new ProbeWindow(type);
        world.desktop.Add(window);
        if (minimised)
            window->status |= UI_STATUS_MINIMIZED;
        return window;
    }

    std::vector<uint16_t> TypesOnDesktop() const
    {
        std::vector<uint16_t> types;
        for (UI_WIDGET* w = world.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            types.push_back(w->windowType);
        return types;
    }

    std::optional<Seam<WindowsCalls>::Override> previous;
    WidgetWorld world;
};

TEST_F(InterfaceTest, StepWithNothingQueuedAnswersFalseAndDrawsNothing)
{
    Open(WINDOW_MAIN);
    world.display.calls.clear();
    gJournal.clear();
    EXPECT_FALSE(Interface::Step());
    EXPECT_TRUE(world.display.calls.empty());
    EXPECT_TRUE(gJournal.empty());
    EXPECT_GE(world.mouse->polls, 1);
}

TEST_F(InterfaceTest, AltF1TakesAScreenshotAndStillReachesTheDesktop)
{
    CountMainWindowNotices();
    Open(WINDOW_MAIN);
    gJournal.clear();
    world.mouse->Script(WidgetWorld::Key(0x6800));
    EXPECT_FALSE(Interface::Step());
    EXPECT_EQ(gScreenshots, 1);
    EXPECT_EQ(gJournal, std::vector<std::string>{"1:event 10"});
}

// A window that notes, for each key it is handed, whether the step had
// already written a screenshot for it.
class ShotWitness : public UI_WINDOW {
public:
    ShotWitness() : UI_WINDOW(0, 2, 10, 4) { windowType = WINDOW_MAIN; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == UI_KEY_EVENT)
            seen.emplace_back(event->code, Interface::ScreenshotTaken());
        return UI_WINDOW::Event(event);
    }
    std::vector<std::pair<int32_t, bool>> seen;
};

// The windows are told while they handle an Alt-F1 the step has shot, so
// that one key press writes one picture; any other key, and the time after
// the step, are not marked.
TEST_F(InterfaceTest, TheWindowsKnowWhileTheyHandleAnAltF1TheStepHasShot)
{
    CountMainWindowNotices();
    auto* witness = new ShotWitness;
    world.desktop.Add(witness);
    world.mouse->Script(WidgetWorld::Key(0x6800));
    world.mouse->Script(WidgetWorld::Key(0x1E61));
    EXPECT_FALSE(Interface::Step());
    EXPECT_FALSE(Interface::ScreenshotTaken());
    EXPECT_FALSE(Interface::Step());
    EXPECT_FALSE(Interface::ScreenshotTaken());
    EXPECT_EQ(gScreenshots, 1);
    EXPECT_EQ(witness->seen, (std::vector<std::pair<int32_t, bool>>{{0x6800, true}, {0x1E61, false}}));
}

TEST_F(InterfaceTest, QuitAndNoWindowLeftEndTheLoop)
{
    Open(WINDOW_MAIN);
    world.mouse->Script(UI_MESSAGE(UI_CODE_QUIT));
    EXPECT_TRUE(Interface::Step());

    WidgetWorld empty;   // a desktop without windows answers -3
    empty.mouse->Script(WidgetWorld::Key(0x1E61));
    EXPECT_TRUE(Interface::Step());
}

TEST_F(InterfaceTest, UpdateWindowsByModeTypeAndMinimising)
{
    struct Case {
        uint16_t mode;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {"10:update 3", "1005:update 3", "30001:update 0", "3:event 10101"}},
        {25, {"10:update 3", "1005:update 3", "30001:update 0", "3:event 10101"}},
        {2, {"10:update 3", "1005:update 3", "30001:update 0", "3:event 10101"}},
        {7, {}},
        {23, {}},
    };
    Open(10);
    Open(1005);
    Open(1006, true);   // minimised: not updated
    Open(30001);
    Open(WINDOW_MEMORY_STATISTICS);
    Open(WINDOW_UNIT_STATUS);   // not a map window
    for (const Case& c : cases) {
        gJournal.clear();
        gMapMode = c.mode;
        Interface::UpdateWindows(3);
        // The desktop holds the newest window first.
        std::vector<std::string> expected(c.expected.rbegin(), c.expected.rend());
        EXPECT_EQ(gJournal, expected) << "mode " << c.mode;
    }
}

TEST_F(InterfaceTest, UpdateWindowsClosesOnlyTheLastPictureUnlessPicturesPersist)
{
    ProbeWindow* front = nullptr;
    Open(WINDOW_ANIMATION, true);
    front = Open(WINDOW_ANIMATION);
    gMapMode = 7;   // pictures close whatever the mode
    gAnimationPersist = 1;
    Interface::UpdateWindows(0);
    EXPECT_EQ(TypesOnDesktop(), (std::vector<uint16_t>{11, 11}));

    gAnimationPersist = 0;
    Interface::UpdateWindows(0);
    ASSERT_EQ(TypesOnDesktop(), std::vector<uint16_t>{11});
    EXPECT_EQ(world.desktop.First(), front);   // the one further back went
}

TEST_F(InterfaceTest, RefreshStatusWindowRefreshesTheFirstShownUnlessSuppressed)
{
    Open(WINDOW_UNIT_STATUS);
    Open(WINDOW_UNIT_STATUS, true);   // in front, minimised: passed over
    Interface::RefreshStatusWindow();
    EXPECT_EQ(gJournal, std::vector<std::string>{"13:refresh"});

    gJournal.clear();
    gMapMode = 13;
    Interface::RefreshStatusWindow();
    EXPECT_TRUE(gJournal.empty());
}

TEST_F(InterfaceTest, CloseGameWindowsKeepsTheLastingWindowsAndTheFirstMainZoomGoes)
{
    const uint16_t kept[] = {0, 1, 2, 9, 23, 999};
    const uint16_t closed[] = {3, 8, 11, 22, 1000, 9999, 30000, 65000};
    for (uint16_t type : kept)
        Open(type);
    for (uint16_t type : closed)
        Open(type);
    Open(10);
    Open(10);
    Interface::CloseGameWindows();
    EXPECT_EQ(TypesOnDesktop(), (std::vector<uint16_t>{10, 999, 23, 9, 2, 1, 0}));
}

TEST_F(InterfaceTest, RefreshSuppressedByTheMapModes)
{
    const uint16_t suppressing[] = {1, 7, 9, 10, 12, 13, 14, 16, 17, 18, 22, 23};
    for (uint16_t mode = 0; mode < 30; ++mode) {
        gMapMode = mode;
        const bool expected = std::find(std::begin(suppressing), std::end(suppressing), mode) != std::end(suppressing);
        EXPECT_EQ(Interface::RefreshSuppressed(), expected) << mode;
    }
}

// The stand-in main window: Alt-X puts the exit request {1000, 11234} behind
// what is queued; F12 (and Ctrl-F12 from another window) switches the pause;
// other keys with Alt or Ctrl are left to the caller.
TEST_F(InterfaceTest, StandInMainWindowAsksBeforeQuittingWithAltXAndPausesWithF12)
{
    auto* mainWindow = new StandInMainWindow;
    world.desktop.Add(mainWindow);
    EXPECT_EQ(mainWindow->windowType, WINDOW_MAIN);

    const auto key = [](int32_t code, int32_t shifts) {
        UI_MESSAGE event = WidgetWorld::Key(code);
        event.keyData.shifts = shifts;
        return event;
    };
    // Alt-X opens the confirmation; its Cancel quits nothing, its OK puts the
    // exit request behind what was queued.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        UI_MESSAGE queued = key(0x1E61, 0);
        world.manager.Put(&queued, UI_PUT_AT_TAIL);
        UI_MESSAGE altX = key(0x2D00, UI_SHIFT_ALT);
        EXPECT_EQ(mainWindow->Event(&altX), UI_KEY_EVENT);
        UI_WIDGET* found = nullptr;
        ASSERT_TRUE(FindWindowByType(&world.desktop, WINDOW_ITEM_TABLE, found));
        auto* confirmation = static_cast<ItemTableWindow*>(found);
        EXPECT_EQ(confirmation->WindowId(), StandInMainWindow::CONFIRMATION_WINDOW);
        EXPECT_NE(confirmation->windowFlags & UI_WINDOW_LOCK, 0);   // modal
        UI_MESSAGE answer(confirm ? EVENT_ITEM_TABLE_OK : EVENT_ITEM_TABLE_CANCEL);
        confirmation->Event(&answer);   // closes it through the queue

        std::vector<UI_MESSAGE> taken;
        for (UI_MESSAGE event; world.manager.Get(&event, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0;) {
            if (event.type != UI_KEY_EVENT && event.type != UI_CODE_QUIT)   // the window's close
                world.desktop.Event(&event);
            taken.push_back(event);
        }
        found = nullptr;
        EXPECT_FALSE(FindWindowByType(&world.desktop, WINDOW_ITEM_TABLE, found));
        ASSERT_FALSE(taken.empty());
        EXPECT_EQ(taken.front().code, 0x1E61);   // what was there first stays first
        const auto quit = std::find_if(taken.begin(), taken.end(), [](const UI_MESSAGE& event) {
            return event.type == UI_CODE_QUIT && event.code == EXIT_REQUEST_CODE;
        });
        EXPECT_EQ(quit != taken.end(), confirm);
    }

    // The switch goes to the main windows, the stand-in among them, which
    // switches the time lock (there is no game clock: the game stands, and
    // each switch resumes).
    CountMainWindowNotices();
    const bool wasLocked = IsTimeLocked();
    SetTimeLock(true);
    UI_MESSAGE f12 = key(0x8600, 0);
    UI_MESSAGE ctrlF12 = key(0x8A00, UI_SHIFT_CTRL);
    mainWindow->Event(&f12);
    EXPECT_FALSE(IsTimeLocked());
    SetTimeLock(true);
    mainWindow->Event(&ctrlF12);
    EXPECT_FALSE(IsTimeLocked());
    EXPECT_EQ(gPauseSwitches, 2);

    UI_MESSAGE altQ = key(0x1000, UI_SHIFT_ALT);
    EXPECT_EQ(mainWindow->Event(&altQ), UI_KEY_EVENT);
    UI_MESSAGE taken;
    EXPECT_NE(world.manager.Get(&taken, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);   // nothing queued
    EXPECT_EQ(gPauseSwitches, 2);
    SetTimeLock(wasLocked);
}

// The stand-in opens no windows: the menus of the map windows' main window
// do. Ctrl letters, whether they come as the PC code or as the keyboard
// library's value, are left to the caller (answered 10) and open nothing;
// the same letter without Ctrl is the window's own.
TEST_F(InterfaceTest, StandInMainWindowLeavesCtrlLettersToTheCaller)
{
    auto* mainWindow = new StandInMainWindow;
    world.desktop.Add(mainWindow);
    const auto count = [this] {
        int windows = 0;
        for (UI_NODE* window = world.desktop.First(); window != nullptr; window = window->next)
            ++windows;
        return windows;
    };
    const int before = count();
    for (const int32_t code : {0x1E01, 0x0101, 0x1709, 0x180F, 0x250B, 0x1615, 0x3002, 0x1205, 0x0F09}) {
        SCOPED_TRACE(code);
        UI_MESSAGE event = WidgetWorld::Key(code);
        event.keyData.shifts = UI_SHIFT_CTRL;
        EXPECT_EQ(mainWindow->Event(&event), UI_KEY_EVENT);
        EXPECT_EQ(count(), before);
    }
    UI_MESSAGE plain = WidgetWorld::Key(0x1E61);
    mainWindow->Event(&plain);
    EXPECT_EQ(count(), before);
}

// The start-up palette: resource 0x10008 (a 4-byte prefix, then 256 red,
// green, blue triples) in 6-bit form, four bytes an entry; a short or missing
// block, or one cut off by the end of a damaged file, leaves the palette as
// it was and answers false.
TEST(StartupPaletteTest, ReadsTheTriplesAfterThePrefixAndConvertsThem)
{
    std::string full(4, '\x55');   // the prefix (a picture's width and height) is skipped
    for (int entry = 0; entry < 256; ++entry)
        for (int c = 0; c < 3; ++c)
            full.push_back(static_cast<char>((entry + c * 64) & 0xFF));
    struct Row {
        const char* what;
        bool present;
        std::string block;
        bool loaded;
        uintmax_t cutFromFile = 0;   // bytes cut from the end of the file
    };
    const Row rows[] = {
        {"whole", true, full, true},
        {"one byte short", true, full.substr(0, full.size() - 1), false},
        {"absent", false, "", false},
        {"file cut inside the block", true, full, false, 20 + 400},
    };
    ResourceLoader* const previousLoader = TheResourceLoader;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempTree tree;
        tree.Folder("RES");
        ResourceWriter pictures(1);
        if (row.present)
            pictures.AddBlock(8, row.block);
        pictures.AddBlock(9, "another block");
        ASSERT_TRUE(pictures.WriteFile(tree.root + "/RES/PICT1.RES"));
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        auto loader = std::make_unique<ResourceLoader>(ini);
        TheResourceLoader = loader.get();
        // Cut after the start, whose index check would refuse the file.
        if (row.cutFromFile > 0) {
            const std::string path = tree.root + "/RES/PICT1.RES";
            std::filesystem::resize_file(path, std::filesystem::file_size(path) - row.cutFromFile);
        }

        std::array<uint8_t, 1024> palette{};
        palette.fill(0);
        EXPECT_EQ(LoadStartupPalette(palette), row.loaded);
        TheResourceLoader = previousLoader;
        if (!row.loaded) {
            EXPECT_TRUE(std::all_of(palette.begin(), palette.end(), [](uint8_t b) { return b == 0; }));
            continue;
        }
        for (int entry = 0; entry < 256; ++entry) {
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(palette[entry * 4 + c], ((entry + c * 64) & 0xFF) >> 2) << entry << " " << c;
            if (entry > 0) {   // the first entry's fourth byte marks the palette as converted
                ASSERT_EQ(palette[entry * 4 + 3], 0) << entry;
            }
        }
    }
}

// Closing the game windows empties the message log, which itself stays.
TEST(CloseGameWindowsTest, EmptiesTheMessageLogAndKeepsIt)
{
    LogWindowWorld world;
    auto* log = new MessageLogWindow(&world.display);
    world.desktop.Add(log);
    world.desktop.Add(new ProbeWindow(1005));
    log->AddLine("Done Loading Scenario.");
    ASSERT_STRNE(log->Text(), "");

    Interface::CloseGameWindows();
    EXPECT_STREQ(log->Text(), "");
    EXPECT_EQ(world.desktop.First(), log);   // the zoom window went, the log stayed
    EXPECT_EQ(log->next, nullptr);
    gJournal.clear();
}

}  // namespace
