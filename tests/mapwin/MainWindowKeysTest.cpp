// Tests of the main window's keys, as the key translation gives them, the
// pause switch of F12, the pause item and the Game Paused box, and the
// window menu's close item.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "bridge/Notice.h"
#include "bridge/PlayerSide.h"
#include "bridge/UI2SIDE.h"
#include "core/IDNode.h"
#include "core/ResourceWriter.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/MenuCommands.h"
#include "missions/MissionRecord.h"
#include "simulation/CompressionEvents.h"
#include "simulation/TimeCompression.h"
#include "support/ExitRequests.h"
#include "support/LogWindowWorld.h"
#include "support/MainWindowKeys.h"
#include "support/NoticeTaker.h"
#include "units/DetectionOptions.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_POPUP_MENU.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapWindowCalls.h"
#include "windows/MessageLogWindow.h"
#include "windows/GameBookTopic.h"
#include "windows/PictureMessageBox.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"

namespace {

using namespace mapworld;

constexpr const char* CLOCK_STANDS = "Start the &clock";   // 0x7B0014
constexpr const char* CLOCK_RUNS = "Stop the &clock";      // 0x7B0015
constexpr const char* TRACKING_OFF = "&Track the pointer";  // 0x7B0017
constexpr const char* TRACKING_ON = "Stop &tracking";       // 0x7B0043
constexpr const char* MAIN_BOOK_TOPIC = "The Menu Bar";      // 0x40003
constexpr const char* WEAPONS_FREE = "ALERT:  weapons free, repeat, weapons free.";

// The main window on a desktop with a message log, over a world with the
// player's side and its missions; the pause and tracking items are the
// test's own, set in the window's fields. The map windows' calls are
// installed.
class MainWindowKeys : public MapWorld {
protected:
    MainWindowKeys()
    {
        ResourceWriter texts(0x7B);
        texts.AddText(0x14, CLOCK_STANDS);
        texts.AddText(0x15, CLOCK_RUNS);
        texts.AddText(0x17, TRACKING_OFF);
        texts.AddText(0x43, TRACKING_ON);
        texts.AddText(0x5F, LOG_TITLE);
        texts.AddText(0x60, LOG_NO_ICON);
        EXPECT_TRUE(texts.WriteFile(world.tree.root + "/RES/TEXT123.RES"));
        ResourceWriter topics(4);
        topics.AddText(1, LOG_BOOK_TOPIC);
        topics.AddText(3, MAIN_BOOK_TOPIC);
        EXPECT_TRUE(topics.WriteFile(world.tree.root + "/RES/TEXT4.RES"));
        world.Index();

        previousCalls_ = WindowsCallsSeam().Get();
        InstallMapWindowSeams();
        previousRealism_ = DetectionOptions::GetRealismLevel();
        DetectionOptions::SetRealismLevel(0);
        gMessageMask = 0;
        gPointerTracking = 0;
        SetTimeLock(false);
        EndRealTimeLock();
        SetUserTimeCompression(15);
        arena->SetTimeCompression(15);

        log = new MessageLogWindow(&world.display);
        world.desktop.Add(log);
        main = new Main_Window(&world.display);
        world.desktop.Add(main);
        main->pauseItem = &pauseItem;
        main->trackItem = &trackItem;
    }
    ~MainWindowKeys() override
    {
        while (UI_WIDGET* window = world.desktop.First()) {
            world.desktop.Remove(window);
            delete window;
        }
        SetTimeLock(false);
        EndRealTimeLock();
        SetUserTimeCompression(15);
        gPointerTracking = 0;
        DetectionOptions::SetRealismLevel(previousRealism_);
        WindowsCallsSeam().Set(previousCalls_);
    }

    int32_t Press(UI_MESSAGE event) { return main->Event(&event); }

    // The compressions posted to the game take effect, as the game's next
    // step would make them.
    void RunPostedCompressions()
    {
        while (Event* e = gam2arena::FindEvent(nullptr, EventCode::SET_TIME_COMPRESSION)) {
            arena->Queue().Remove(e);
            arena->SetTimeCompression(static_cast<SetTimeCompressionEvent*>(e)->GetCompression());
            delete e;
        }
    }

    // Whether the line reached the message log: the window's own text or the
    // log's report road (captured by the world).
    bool Logged(const std::string& line) const
    {
        if (log != nullptr && std::string(log->Text()).find(line) != std::string::npos)
            return true;
        return std::find(reports.posts.begin(), reports.posts.end(), line) != reports.posts.end();
    }

    static std::string TextOf(UI_MENU_ITEM& item) { return item.text != nullptr ? item.text : ""; }

    LogWindowWorld world;
    MessageLogWindow* log = nullptr;
    Main_Window* main = nullptr;
    UI_MENU_ITEM pauseItem{CLOCK_RUNS, 0, 0, 0, &PauseItemCommand, 0};
    UI_MENU_ITEM trackItem{TRACKING_OFF, 0, 0, 0, &MainMenuCommand, MenuCommand::POINTER_TRACKING};

private:
    WindowsCalls previousCalls_;
    uint16_t previousRealism_ = 0;
};

// The game messages the bridge hands the windows: the message windows asked
// for.
std::vector<std::string> gMessageWindows;

// How many times line stands in text.
size_t Occurrences(const std::string& text, const std::string& line)
{
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++n;
    return n;
}

// Backquote sets weapons free on every mission of the player's side and
// posts the alert in class 0x20: it reaches the log, and a message window
// when the message mask lets that class through.
TEST_F(MainWindowKeys, BackquoteSetsWeaponsFreeOnEveryMissionAndPostsTheAlert)
{
    WindowCalls calls = WindowCallsSeam().Get();
    calls.makeMessageWindow = [](const char* text, uint16_t, MessageReply, uint16_t) -> UI_WIDGET* {
        gMessageWindows.emplace_back(text);
        return nullptr;
    };
    const WindowCalls previous = WindowCallsSeam().Set(calls);
    // A second main window beside the map windows' writes down the lines
    // the bridge hands the main windows for the log.
    std::vector<std::string> logLines;
    auto* const lineRecorder = new NoticeTaker(NoticeCode::MESSAGE_LOG_LINE, [&logLines](const UI_MESSAGE& notice) {
        logLines.emplace_back(static_cast<const char*>(notice.pointer));
    });
    world.desktop.Add(lineRecorder);
    for (const uint16_t mask : {uint16_t{0x20}, uint16_t{0x10}}) {
        SCOPED_TRACE(mask);
        gMessageMask = mask;
        gMessageWindows.clear();
        logLines.clear();
        log->Clear();
        UI2SIDE::SetMissionSetting(0, 0);
        Press(LibraryKey(KEY_TILDE, '`'));
        EXPECT_EQ(UI2SIDE::GetMissionSetting(STANDING_MISSION_ID), 1);
        EXPECT_EQ(UI2SIDE::GetMissionSetting(STANDING_MISSION2_ID), 1);
        // The line reaches the log once, through the main window.
        EXPECT_EQ(Occurrences(log->Text(), WEAPONS_FREE), 1u);
        EXPECT_EQ(logLines, std::vector<std::string>{WEAPONS_FREE});
        EXPECT_EQ(gMessageWindows, mask == 0x20 ? std::vector<std::string>{WEAPONS_FREE} : std::vector<std::string>{});
    }
    world.desktop.Remove(lineRecorder);
    delete lineRecorder;
    gMessageMask = 0;
    WindowCallsSeam().Set(previous);
}

// Alt+X asks "Exit Tessarn3" in the modal confirmation window; "&Ok" puts
// the exit request in the queue.
TEST_F(MainWindowKeys, AltXAsksBeforeTheExit)
{
    Press(LibraryKey(KEY_X, 0, KB_ALT_FLAG));
    UI_WIDGET* found = nullptr;
    ASSERT_TRUE(FindWindowByType(&world.desktop, WINDOW_ITEM_TABLE, found));
    auto* confirmation = static_cast<ItemTableWindow*>(found);
    EXPECT_EQ(confirmation->WindowId(), CONFIRMATION_TABLE);
    EXPECT_NE(confirmation->windowFlags & UI_WINDOW_LOCK, 0);
    std::string title;
    for (UI_NODE* node = confirmation->supportList.head; node != nullptr; node = node->next)
        if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(static_cast<UI_WIDGET*>(node)))
            title = bar->GetText();
    EXPECT_EQ(title, "Exit Tessarn3");

    UI_MESSAGE ok(EVENT_ITEM_TABLE_OK);
    confirmation->Event(&ok);
    EXPECT_EQ(RunQueueCountingExits(world), 1);
    EXPECT_FALSE(HasWindowOfType(&world.desktop, WINDOW_ITEM_TABLE));
}

// V flips the animations and says so in the log, each time by the new value.
TEST_F(MainWindowKeys, VFlipsTheAnimationsAndLogsTheNewState)
{
    uint8_t animations = 1;
    uint8_t* const previous = gAnimations;
    gAnimations = &animations;
    Press(LibraryKey(KEY_V, 'v'));
    EXPECT_EQ(animations, 0);
    EXPECT_TRUE(Logged("Animations now OFF"));
    EXPECT_FALSE(Logged("Animations now ON"));
    Press(LibraryKey(KEY_V, 'v'));
    EXPECT_EQ(animations, 1);
    EXPECT_TRUE(Logged("Animations now ON"));
    gAnimations = previous;
}

// Keypad plus and minus step the compression ladder; keypad Enter drops to
// real time.
TEST_F(MainWindowKeys, KeypadKeysStepTheCompression)
{
    struct Row {
        const char* name;
        UI_MESSAGE key;
        int16_t to;
    };
    const Row rows[] = {
        {"keypad plus", LibraryKey(KEY_PLUS_PAD, '+'), 30},
        {"keypad plus again", LibraryKey(KEY_PLUS_PAD, '+'), 60},
        {"keypad minus", LibraryKey(KEY_MINUS_PAD, '-'), 30},
        {"keypad Enter", LibraryKey(KEY_ENTER_PAD, 0x0D), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Press(row.key);
        EXPECT_EQ(GetUserTimeCompression(), row.to);
    }
}

// Keypad 5 and the pointer-tracking item switch the same switch and leave
// the same text on the item.
TEST_F(MainWindowKeys, KeypadFiveAndTheTrackingItemAgree)
{
    Press(LibraryKey(KEY_5_PAD, '5'));
    EXPECT_EQ(gPointerTracking, 1);
    const std::string byKey = TextOf(trackItem);
    EXPECT_EQ(byKey, TRACKING_ON);
    MainMenuCommand(&trackItem, nullptr, UI_CODE_SELECT);
    EXPECT_EQ(gPointerTracking, 0);
    EXPECT_EQ(TextOf(trackItem), TRACKING_OFF);
    MainMenuCommand(&trackItem, nullptr, UI_CODE_SELECT);
    EXPECT_EQ(gPointerTracking, 1);
    EXPECT_EQ(TextOf(trackItem), byKey);
}

// F12 stops the game with the item showing the stopped text; F12 again
// brings back the item's text and the compression the game had. The pause
// item itself does the same.
TEST_F(MainWindowKeys, F12TwiceRestoresTheItemAndTheCompression)
{
    for (const bool byItem : {false, true}) {
        SCOPED_TRACE(byItem ? "pause item" : "F12");
        const auto pause = [&] {
            if (byItem)
                PauseItemCommand(&pauseItem, nullptr, UI_CODE_SELECT);
            else
                Press(LibraryKey(KEY_F12, 0));
            RunPostedCompressions();
        };
        const std::string before = TextOf(pauseItem);
        pause();
        EXPECT_TRUE(Game2UI2::IsTimeStopped());
        EXPECT_EQ(TextOf(pauseItem), CLOCK_STANDS);
        pause();
        EXPECT_FALSE(Game2UI2::IsTimeStopped());
        EXPECT_EQ(arena->GetTimeCompression(), 15);
        EXPECT_EQ(TextOf(pauseItem), before);
    }
    // Any other code leaves the pause alone.
    EXPECT_EQ(PauseItemCommand(&pauseItem, nullptr, UI_CODE_PRESS), UI_CODE_PRESS);
    EXPECT_TRUE(gam2arena::FindEvent(nullptr, EventCode::SET_TIME_COMPRESSION) == nullptr);
}

// Under RealismLevel 0x100 pausing opens the Game Paused box, and without it
// no box; closing the box resumes the game through the main window, whose
// item shows the running text again.
TEST_F(MainWindowKeys, TheGamePausedBoxComesOnlyUnderTheRealTimeRule)
{
    for (const uint16_t realism : {uint16_t{0}, uint16_t{REALISM_REAL_TIME}}) {
        SCOPED_TRACE(realism);
        DetectionOptions::SetRealismLevel(realism);
        Press(LibraryKey(KEY_F12, 0));
        RunPostedCompressions();
        auto* box = dynamic_cast<PictureMessageBox*>(world.desktop.First());
        EXPECT_EQ(box != nullptr, realism != 0);
        if (box != nullptr) {
            world.desktop.Remove(box);
            delete box;   // its close resumes
        } else {
            Press(LibraryKey(KEY_F12, 0));
        }
        RunPostedCompressions();
        EXPECT_FALSE(Game2UI2::IsTimeStopped());
        EXPECT_EQ(TextOf(pauseItem), CLOCK_RUNS);
    }
}

// The other windows' pause reaches the main window's switch as a notice;
// without a main window the switch still stops and starts the game.
TEST_F(MainWindowKeys, TheInstalledPauseIsTheMainWindows)
{
    MapWindowCall::TogglePause();
    RunPostedCompressions();
    EXPECT_TRUE(Game2UI2::IsTimeStopped());
    EXPECT_EQ(TextOf(pauseItem), CLOCK_STANDS);

    world.desktop.Remove(main);
    delete main;
    main = nullptr;
    MapWindowCall::TogglePause();
    RunPostedCompressions();
    EXPECT_FALSE(Game2UI2::IsTimeStopped());
    EXPECT_EQ(TextOf(pauseItem), CLOCK_STANDS);   // no main window: no text
}

// The close item closes the third window from the front, unless it must
// stay (window flag 0x200); with fewer than three windows nothing goes.
TEST_F(MainWindowKeys, TheCloseItemClosesTheThirdWindowFromTheFront)
{
    world.desktop.Remove(log);
    delete log;
    log = nullptr;
    struct Row {
        const char* name;
        int behind;          // windows behind the main window
        uint16_t thirdFlags; // the window flags of the third from the front
        bool closes;
    };
    const Row rows[] = {
        {"two windows", 0, 0, false},
        {"a window that must stay", 2, 0x200, false},
        {"an ordinary window", 2, 0, true},
    };
    UI_MENU_ITEM closeItem("~Close", 0, 0, 0, &CloseFrontWindowCommand, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int deletions = 0;
        std::vector<CountedWindow*> windows;
        for (int i = 0; i < row.behind; ++i) {
            windows.push_back(new CountedWindow(0, 2, 20, 5, &deletions, i == row.behind - 1 ? row.thirdFlags : 0));
            world.desktop.Add(windows.back());
        }
        world.desktop.Add(main);   // the main window in front, a window between
        auto* front = new CountedWindow(0, 2, 10, 3, &deletions);
        world.desktop.Add(front);
        EXPECT_EQ(CloseFrontWindowCommand(&closeItem, nullptr, UI_CODE_SELECT), UI_CODE_SELECT);
        EXPECT_EQ(deletions, row.closes ? 1 : 0);
        EXPECT_TRUE(HasWindowOfType(&world.desktop, WINDOW_MAIN));
        for (UI_WIDGET* window = world.desktop.First(); window != nullptr;) {
            auto* next = static_cast<UI_WIDGET*>(window->next);
            if (window != main) {
                world.desktop.Remove(window);
                delete window;
            }
            window = next;
        }
    }
}

// Drawn as the current window, the main window makes its page the book's
// topic.
TEST_F(MainWindowKeys, BeingCurrentSetsTheBookTopic)
{
    SetGameBookTopic("Message Log Window");
    UI_MESSAGE current(UI_CODE_DRAW_CURRENT);
    main->Event(&current);
    EXPECT_STREQ(GameBookTopic(), MAIN_BOOK_TOPIC);
}

}  // namespace
