// Tests of the reports as the windows show them: the fatal report before and
// after the desktop exists, the error box and its activation of the game
// message window, and the message log line.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/WindowCalls.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "platform/StopSignal.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "support/ExitCapture.h"
#include "support/LogWindowWorld.h"
#include "support/SimulationCallsGroups.h"
#include "widgets/UI_WINDOW.h"
#include "windows/ErrorServices.h"
#include "windows/Interface.h"
#include "windows/MessageLogWindow.h"
#include "windows/StandInMainWindow.h"
#include "windows/WindowsFills.h"

namespace {

std::vector<std::string> gCalls;

// A window of a type that counts the activation events it is sent.
class ActivationWindow : public UI_WINDOW {
public:
    explicit ActivationWindow(uint16_t type) : UI_WINDOW(0, 0, 20, 4) { windowType = type; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == UI_CODE_DRAW_CURRENT)
            ++activations;
        return UI_WINDOW::Event(event);
    }
    int32_t activations = 0;
};

// The window reports installed, the start-up calls of the program's end
// written down, the message log on the desktop and game messages reaching it
// through the main window (the stand-in, on each test's desktop).
class Reports : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousReports_.emplace(CoreCallsSeam(), CoreCallsSeam().Get());
        InstallWindowReports();
        SimulationCalls calls = simulationcalls::WithoutStartupCalls(SimulationCallsSeam().Get());
        calls.savePaletteFile = [](const char* path) { gCalls.push_back(std::string("savePalette ") + path); };
        calls.exitAllegro = [] { gCalls.push_back("exitAllegro"); };
        calls.shutdownWorld = [] { gCalls.push_back("shutdown"); };
        startup_.emplace(SimulationCallsSeam(), calls);
        previousWindows_ = WindowCallsSeam().Set(WindowCalls{});
        previousPalette_ = gIniSettings.palette;
        gIniSettings.palette = "PALETTE\\GAME.PAL";
        gCalls.clear();
    }
    void TearDown() override
    {
        gIniSettings.palette = previousPalette_;
        WindowCallsSeam().Set(previousWindows_);
        startup_.reset();
        previousReports_.reset();
    }

    std::optional<Seam<CoreCalls>::Override> previousReports_;
    std::optional<Seam<SimulationCalls>::Override> startup_;
    WindowCalls previousWindows_;
    std::string previousPalette_;
};

TEST_F(Reports, FatalWithoutADesktopPrintsAndReturns)
{
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    ExitCapture exit;
    testing::internal::CaptureStdout();
    EXPECT_EQ(exit.Run([] { FatalError("Arena::Step: no side"); }), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Arena::Step: no side\n");
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(Reports, FatalWithADesktopRunsUntilTheUserQuitsAndEnds100)
{
    LogWindowWorld world;
    world.desktop.Add(new StandInMainWindow);   // takes the log's lines
    auto* log = new MessageLogWindow(&world.display);
    world.desktop.Add(log);
    auto* message = new ActivationWindow(WINDOW_GAME_MESSAGE);
    world.desktop.Add(message);
    message->activations = 0;
    // Two events the interface hands on, then the user's quit.
    world.mouse->Script(WidgetWorld::Mouse(0, 5, 5));
    world.mouse->Script(WindowSession::Key(0x1E61));
    world.mouse->Script(UI_MESSAGE(UI_CODE_QUIT));

    ExitCapture exit;
    testing::internal::CaptureStdout();
    EXPECT_EQ(exit.Run([] { FatalError("Unit::Move: no path"); }), FATAL_ERROR_EXIT_CODE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(FATAL_ERROR_LAST_LINE) + "\n");
    EXPECT_TRUE(world.mouse->script.empty());
    EXPECT_EQ(message->activations, 1);
    const std::vector<std::string> expected = {"savePalette PALETTE\\GAME.PAL", "exitAllegro", "shutdown"};
    EXPECT_EQ(gCalls, expected);
    EXPECT_EQ(std::string(log->Text()).find("\n**** Fatal Error ****\nUnit::Move: no path\nPlease Quit Tessarn3 now.\n"),
              0u);
}

// The fatal box is a modal loop: a stop signal ends it as Ctrl-C ends the
// main loop, with the signal's exit code, after the program's end.
TEST_F(Reports, FatalBoxEndsOnAStopSignal)
{
    struct Row {
        int signal;
        int code;
    };
    const Row rows[] = {{SIGTERM, 143}, {SIGINT, 130}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.signal);
        gCalls.clear();
        LogWindowWorld world;
        world.desktop.Add(new StandInMainWindow);   // takes the log's lines
        world.desktop.Add(new MessageLogWindow(&world.display));
        // Events the interface hands on, then the user's quit.
        for (int i = 0; i < 20; ++i)
            world.mouse->Script(WidgetWorld::Mouse(0, 5, 5));
        world.mouse->Script(UI_MESSAGE(UI_CODE_QUIT));
        const platform::StopSignalCatch stopSignals;
        platform::ClearStopRequest();
        std::raise(r.signal);

        ExitCapture exit;
        testing::internal::CaptureStdout();
        const int code = exit.Run([] { FatalError("Unit::Move: no path"); });
        testing::internal::GetCapturedStdout();
        platform::ClearStopRequest();
        // The loop ran on through every event to the quit, and ended 100.
        EXPECT_EQ(code, r.code);
        EXPECT_EQ(world.mouse->script.size(), 21u);
        EXPECT_EQ(gCalls.size(), 3u);   // palette, Allegro, world: the end ran
    }
}

// A window that makes a fatal report of its own on every key.
class FailingWindow : public UI_WINDOW {
public:
    FailingWindow() : UI_WINDOW(0, 0, 20, 4) {}
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == UI_KEY_EVENT) {
            FatalError("FailingWindow::Event: again");
            return event->type;
        }
        return UI_WINDOW::Event(event);
    }
};

TEST_F(Reports, AFatalReportDuringTheFatalLoopOnlyReachesTheLog)
{
    LogWindowWorld world;
    world.desktop.Add(new StandInMainWindow);   // takes the log's lines
    auto* log = new MessageLogWindow(&world.display);
    world.desktop.Add(log);
    world.desktop.Add(new FailingWindow);
    world.mouse->Script(WindowSession::Key(0x1E61));
    world.mouse->Script(UI_MESSAGE(UI_CODE_QUIT));

    ExitCapture exit;
    testing::internal::CaptureStdout();
    EXPECT_EQ(exit.Run([] { FatalError("first"); }), FATAL_ERROR_EXIT_CODE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(FATAL_ERROR_LAST_LINE) + "\n");
    EXPECT_EQ(std::string(log->Text()).find("FailingWindow::Event: again\n"), 0u);
    EXPECT_EQ(gCalls.size(), 3u);   // the program's end ran once
}

TEST_F(Reports, ErrorBoxWithoutAGameMessageWindowActivatesNothing)
{
    LogWindowWorld world;
    world.desktop.Add(new StandInMainWindow);   // takes the log's lines
    auto* log = new MessageLogWindow(&world.display);
    world.desktop.Add(log);
    auto* other = new ActivationWindow(5);
    world.desktop.Add(other);
    other->activations = 0;
    world.mouse->Script(WindowSession::Key(0x1E61));   // the event the box waits for

    ErrorBox("Mission::Load: unknown kind");
    EXPECT_EQ(other->activations, 0);
    EXPECT_TRUE(world.mouse->script.empty());
    EXPECT_EQ(std::string(log->Text()), "\n**** Error ****\nMission::Load: unknown kind\n");
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(Reports, ErrorBoxActivatesTheFrontGameMessageWindow)
{
    LogWindowWorld world;
    auto* back = new ActivationWindow(WINDOW_GAME_MESSAGE);
    auto* front = new ActivationWindow(WINDOW_GAME_MESSAGE);
    world.desktop.Add(back);
    world.desktop.Add(front);
    back->activations = front->activations = 0;
    world.mouse->Script(WindowSession::Key(0x1E61));
    EXPECT_TRUE(ErrorBoxOf(&world.desktop, "text"));
    EXPECT_EQ(front->activations, 1);
    EXPECT_EQ(back->activations, 0);
    EXPECT_FALSE(ErrorBoxOf(nullptr, "text"));
}

TEST_F(Reports, ErrorBoxWithoutADesktopShowsNothing)
{
    testing::internal::CaptureStdout();
    ErrorBox("nothing to show it on");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A run in a window writes each error report it shows to standard error
// too, as a run without a screen does: once only the box showed it.
TEST_F(Reports, EveryErrorReportAlsoGoesToStandardError)
{
    LogWindowWorld world;
    world.desktop.Add(new StandInMainWindow);   // takes the log's lines
    world.desktop.Add(new MessageLogWindow(&world.display));
    for (int box = 0; box < 3; ++box)
        world.mouse->Script(WindowSession::Key(0x1E61));   // the event each box waits for
    testing::internal::CaptureStderr();
    ErrorBox("Could not open notes.scn: it is not a scenario or saved game, or it is damaged.");
    ErrorBox("Failed to load Map!\nthe map section was refused\n");
    ErrorBox(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Could not open notes.scn: it is not a scenario or saved game, or it is damaged.\n"
              "Failed to load Map!\nthe map section was refused\n"
              "\n");

    auto* const desktop = UI_WIDGET::desktop;
    UI_WIDGET::desktop = nullptr;
    testing::internal::CaptureStderr();
    ErrorBox("before any window");   // shown to nobody, as before
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    UI_WIDGET::desktop = desktop;
}

TEST_F(Reports, PostToMessageLogAddsALineAndANullTextNothing)
{
    LogWindowWorld world;
    auto* log = new MessageLogWindow(&world.display);
    world.desktop.Add(log);
    PostToMessageLog(nullptr);
    EXPECT_STREQ(log->Text(), "");
    WindowReports::PostToMessageLog(nullptr);
    EXPECT_STREQ(log->Text(), "");
    PostToMessageLog("Scenario loaded.");
    EXPECT_STREQ(log->Text(), "Scenario loaded.\n");

    EXPECT_TRUE(PostToMessageLogOf(&world.desktop, "again"));
    EXPECT_FALSE(PostToMessageLogOf(nullptr, "lost"));
    EXPECT_FALSE(PostToMessageLogOf(&world.desktop, nullptr));
    ClearMessageLog();
    EXPECT_STREQ(log->Text(), "");

    world.desktop.Remove(log);
    EXPECT_FALSE(PostToMessageLogOf(&world.desktop, "no log window"));
    delete log;
}

// The reports' game messages open their window whatever the message mask
// lets through (class MESSAGE_CLASS_ALWAYS): the error box's modal, the fatal
// report's not. No window is made here, so neither waits for it.
TEST_F(Reports, ReportsOpenAMessageWindowThatAlwaysShows)
{
    LogWindowWorld world;
    world.desktop.Add(new StandInMainWindow);   // takes the log's lines
    auto* log = new MessageLogWindow(&world.display);
    world.desktop.Add(log);
    WindowCalls windows = WindowCallsSeam().Get();
    windows.makeMessageWindow = [](const char* text, uint16_t, MessageReply, uint16_t style) -> UI_WIDGET* {
        gCalls.push_back("message " + std::to_string(style) + " " + text);
        return nullptr;
    };
    WindowCallsSeam().Set(windows);
    const uint16_t previousMask = gMessageMask;
    gMessageMask = 0;

    world.mouse->Script(WindowSession::Key(0x1E61));   // the event the box drops
    ErrorBox("refused");
    world.mouse->Script(UI_MESSAGE(UI_CODE_QUIT));
    ExitCapture exit;
    testing::internal::CaptureStdout();
    EXPECT_EQ(exit.Run([] { FatalError("broken"); }), FATAL_ERROR_EXIT_CODE);
    testing::internal::GetCapturedStdout();
    gMessageMask = previousMask;

    ASSERT_GE(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[0], "message " + std::to_string(MESSAGE_STYLE_MODAL) + " \n**** Error ****\nrefused\n");
    EXPECT_EQ(gCalls[1], "message 0 \n**** Fatal Error ****\nbroken\nPlease Quit Tessarn3 now.\n");
}

TEST_F(Reports, InstallAnswersTheHandlersItReplaced)
{
    const CoreCalls mine = InstallWindowReports();
    EXPECT_EQ(mine.fatal, &WindowReports::FatalError);
    EXPECT_EQ(mine.error, &WindowReports::ErrorBox);
    EXPECT_EQ(mine.post, &WindowReports::PostToMessageLog);
}

}  // namespace
