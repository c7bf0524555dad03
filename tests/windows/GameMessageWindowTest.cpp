// GameMessageWindowTest.cpp: the game message windows: the one-button and
// question forms, the answers each way of closing gives, the cascade and
// its return, "Keep 1-1" (drawn pressed in while on) and the time
// compression held at 1 until the last window closes, the windows closed
// with the game windows (their question left unanswered), and the windows
// the bridge and the fatal report open.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bridge/BridgeFills.h"
#include "bridge/WindowCalls.h"
#include "bridge/ui2game.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "missions/ui2game.h"
#include "missions/unit2gam.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "simulation/TimeCompression.h"
#include "support/ButtonByText.h"
#include "support/ExitCapture.h"
#include "support/SimulationCallsGroups.h"
#include "support/WindowSession.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "windows/ErrorServices.h"
#include "windows/GameMessageWindow.h"
#include "windows/Interface.h"
#include "windows/WindowSetup.h"
#include "windows/WindowsFills.h"

namespace {

std::vector<std::string> gAnswers;

void RecordAnswer(uint16_t reply, uint8_t answer)
{
    gAnswers.push_back(std::to_string(reply) + " " + std::to_string(answer));
}

// The player's compression at 60 and the game running, the message windows'
// cascade at its start, the message window installed, while it lives.
class MessageWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAnswers.clear();
        GameMessageWindow::ResetCascade();
        EndRealTimeLock();
        previousLock_ = IsTimeLocked();
        previousCompression_ = GetUserTimeCompression();
        SetTimeLock(false);
        SetUserTimeCompression(60);
        previousCalls_ = WindowCallsSeam().Get();
        InstallGameMessageWindow();
    }
    void TearDown() override
    {
        while (session.desktop.First() != nullptr) {
            UI_WIDGET* window = session.desktop.First();
            session.desktop.Remove(window);
            delete window;
        }
        WindowCallsSeam().Set(previousCalls_);
        EndRealTimeLock();
        SetUserTimeCompression(previousCompression_);
        SetTimeLock(previousLock_);
        GameMessageWindow::ResetCascade();
    }

    GameMessageWindow* Open(MessageReply answer = nullptr, uint16_t reply = 9)
    {
        auto* window = new GameMessageWindow("Contact bearing 045.", reply, answer, 0);
        session.desktop.Add(window);
        return window;
    }

    static void Choose(UI_WINDOW* window, const char* text)
    {
        UI_BUTTON* button = ButtonByText(window, text);
        ASSERT_NE(button, nullptr) << text;
        UI_MESSAGE choose(UI_CODE_SELECT);
        button->Event(&choose);
    }

    WindowSession session;

private:
    WindowCalls previousCalls_;
    bool previousLock_ = true;
    int16_t previousCompression_ = 15;
};

TEST_F(MessageWindows, TheTwoFormsShowTheirButtons)
{
    GameMessageWindow* plain = Open();
    EXPECT_EQ(plain->windowType, WINDOW_GAME_MESSAGE);
    EXPECT_STREQ(plain->textField->GetText(), "Contact bearing 045.");
    EXPECT_NE(ButtonByText(plain, "C&ontinue"), nullptr);
    EXPECT_NE(ButtonByText(plain, "Keep 1-1"), nullptr);
    EXPECT_EQ(ButtonByText(plain, "&No"), nullptr);
    EXPECT_FALSE(plain->KeepRealTime());

    GameMessageWindow* question = Open(&RecordAnswer);
    EXPECT_NE(ButtonByText(question, "&Yes"), nullptr);
    EXPECT_NE(ButtonByText(question, "&No"), nullptr);
    EXPECT_EQ(ButtonByText(question, "C&ontinue"), nullptr);
    EXPECT_EQ(question->answerByte, 0);
}

// A window under the messages that writes down the pointer's codes it is
// given.
class PointerTakingWindow : public UI_WINDOW {
public:
    PointerTakingWindow() : UI_WINDOW(0, 0, 640, 480) { status |= UI_STATUS_IN_PIXELS; }
    int32_t Event(UI_MESSAGE* event) override
    {
        const int32_t code = MapEvent(event, UI_ID_WINDOW);
        if (code == UI_CODE_PRESS || code == UI_CODE_DRAG || code == UI_CODE_RELEASE)
            codes.push_back(code);
        return UI_WINDOW::Event(event);
    }
    std::vector<int32_t> codes;
};

TEST_F(MessageWindows, StayInFrontOfTheMapThatAPressAndItsDragAndReleaseReach)
{
    auto* map = new PointerTakingWindow;
    map->givenRect = map->screenRect = UI_RECT{0, 0, 639, 479};
    session.desktop.Add(map);
    GameMessageWindow* first = Open();
    GameMessageWindow* second = Open();
    ASSERT_EQ(session.desktop.First(), second);

    // On the map beside the messages: the map takes it all, the messages
    // stay in front.
    session.Press(600, 400);
    session.Dispatch(WindowSession::Mouse(RAW_LEFT_HELD, 610, 410));
    session.Release(610, 410);
    EXPECT_EQ(map->codes, (std::vector<int32_t>{UI_CODE_PRESS, UI_CODE_DRAG, UI_CODE_RELEASE}));
    EXPECT_EQ(session.desktop.First(), second);

    // On the message behind: it comes forward over the other.
    const UI_RECT r = first->screenRect;
    session.Press(r.left + 4, r.top + 30);
    session.Release(r.left + 4, r.top + 30);
    EXPECT_EQ(session.desktop.First(), first);
}

TEST_F(MessageWindows, EachWayOfClosingAQuestionGivesItsAnswer)
{
    enum class Close { Yes, No, Esc, Desktop };
    struct Case {
        const char* name;
        Close how;
        const char* answer;
    };
    const Case cases[] = {
        {"Yes", Close::Yes, "9 1"},
        {"No", Close::No, "9 0"},
        {"Esc", Close::Esc, "9 0"},
        {"the window's own close", Close::Desktop, "9 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gAnswers.clear();
        GameMessageWindow* window = Open(&RecordAnswer);
        switch (c.how) {
        case Close::Yes:
            Choose(window, "&Yes");
            break;
        case Close::No:
            Choose(window, "&No");
            break;
        case Close::Esc:
            session.Dispatch(WindowSession::Key(RAW_ESC));
            break;
        case Close::Desktop: {
            UI_MESSAGE close(UI_CODE_CLOSE);
            session.desktop.Event(&close);
            break;
        }
        }
        session.Pump();
        EXPECT_EQ(session.desktop.First(), nullptr);
        EXPECT_EQ(gAnswers, std::vector<std::string>{c.answer});
    }
    // The one-button form has nobody to answer.
    GameMessageWindow* plain = Open();
    Choose(plain, "C&ontinue");
    session.Pump();
    EXPECT_EQ(session.desktop.First(), nullptr);
    EXPECT_EQ(gAnswers, std::vector<std::string>{"9 0"});
}

TEST_F(MessageWindows, WindowsCascadeAndTheCascadeReturns)
{
    GameMessageWindow* first = Open();
    GameMessageWindow* second = Open();
    GameMessageWindow* third = Open();
    EXPECT_EQ(first->screenRect.left, 100);
    EXPECT_EQ(first->screenRect.top, 100);
    EXPECT_EQ(second->screenRect.left, 115);
    EXPECT_EQ(second->screenRect.top, 110);
    EXPECT_EQ(third->screenRect.left, 130);
    EXPECT_EQ(third->screenRect.top, 120);
    EXPECT_EQ(GameMessageWindow::CascadeX(), 145);
    EXPECT_EQ(GameMessageWindow::CascadeY(), 130);

    session.desktop.Remove(first);
    delete first;
    EXPECT_EQ(GameMessageWindow::CascadeX(), 100);
    EXPECT_EQ(GameMessageWindow::CascadeY(), 100);
}

TEST_F(MessageWindows, TheCascadeStartsAgainBeforeAWindowWouldPassTheScreenEdge)
{
    // Each axis on its own: x and y each go back to 100 as soon as a window
    // at the next place would stick out.
    int32_t x = 100;
    int32_t y = 100;
    for (int i = 0; i < 40; ++i) {
        GameMessageWindow* window = Open();
        EXPECT_EQ(window->screenRect.left, x);
        EXPECT_EQ(window->screenRect.top, y);
        EXPECT_LE(window->screenRect.left + GameMessageWindow::WIDTH, ScreenWidth());
        EXPECT_LE(window->screenRect.top + GameMessageWindow::HEIGHT, ScreenHeight());
        x = x + 15 + GameMessageWindow::WIDTH > ScreenWidth() ? 100 : x + 15;
        y = y + 10 + GameMessageWindow::HEIGHT > ScreenHeight() ? 100 : y + 10;
    }
}

TEST_F(MessageWindows, TheCompressionComesBackOnlyAfterTheLastWindow)
{
    GameMessageWindow* first = Open();
    EXPECT_EQ(GetUserTimeCompression(), 1);
    Open();
    session.desktop.Add(first);   // a click brings it to the front
    Choose(first, "C&ontinue");
    session.Pump();
    EXPECT_EQ(GetUserTimeCompression(), 1);
    Choose(dynamic_cast<UI_WINDOW*>(session.desktop.First()), "C&ontinue");
    session.Pump();
    EXPECT_EQ(session.desktop.First(), nullptr);
    EXPECT_EQ(GetUserTimeCompression(), 60);
}

TEST_F(MessageWindows, KeepOneToOneHoldsTheCompressionAndIsRemembered)
{
    GameMessageWindow* window = Open();
    Choose(window, "Keep 1-1");
    EXPECT_TRUE(window->KeepRealTime());
    Choose(window, "C&ontinue");
    session.Pump();
    EXPECT_EQ(GetUserTimeCompression(), 1);
    EXPECT_TRUE(GameMessageWindow::KeepRealTimeRemembered());

    // The next window starts with it pressed; released there, the
    // compression the window found (1) is what comes back.
    GameMessageWindow* next = Open();
    EXPECT_TRUE(next->KeepRealTime());
    Choose(next, "Keep 1-1");
    Choose(next, "C&ontinue");
    session.Pump();
    EXPECT_FALSE(GameMessageWindow::KeepRealTimeRemembered());
    EXPECT_EQ(GetUserTimeCompression(), 1);
    GameMessageWindow* last = Open();
    EXPECT_FALSE(last->KeepRealTime());
}

// How the button's 3-D edge was last drawn: the top edge inside its outline
// is dark when pressed in, light when raised.
enum class Edge { None, In, Out };

void PrintTo(Edge edge, std::ostream* out)
{
    *out << (edge == Edge::In ? "pressed in" : edge == Edge::Out ? "raised" : "not drawn");
}

Edge LastEdge(const WindowSession& session, const UI_BUTTON* button)
{
    const UI_RECT& r = button->screenRect;
    const UI_COLOUR_ENTRY* colours = nullptr;
    for (const RecordingDisplay::Call& call : session.display.calls)
        if (call.what == "line" && call.rect.left == r.left + 1 && call.rect.top == r.top + 1 &&
            call.rect.bottom == r.top + 1)
            colours = call.colours;
    if (colours == nullptr)
        return Edge::None;
    if (colours == button->ChooseColours(UI_CODE_DRAW_CURRENT, UI_COLOUR_DARK_EDGE))
        return Edge::In;
    if (colours == button->ChooseColours(UI_CODE_DRAW_CURRENT, UI_COLOUR_LIGHT_EDGE))
        return Edge::Out;
    return Edge::None;
}

// The button drawn whole again, and how its edge came out.
Edge Redrawn(WindowSession& session, UI_BUTTON* button)
{
    session.display.calls.clear();
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    button->Event(&redisplay);
    return LastEdge(session, button);
}

TEST_F(MessageWindows, KeepOneToOneIsDrawnPressedInWhileOn)
{
    GameMessageWindow* window = Open();
    UI_BUTTON* keep = window->keepButton;
    ASSERT_NE(keep->ChooseColours(UI_CODE_DRAW_CURRENT, UI_COLOUR_DARK_EDGE),
              keep->ChooseColours(UI_CODE_DRAW_CURRENT, UI_COLOUR_LIGHT_EDGE));
    EXPECT_EQ(Redrawn(session, keep), Edge::Out);
    const int32_t column = (keep->screenRect.left + keep->screenRect.right) / 2;
    const int32_t line = (keep->screenRect.top + keep->screenRect.bottom) / 2;

    // A click turns it on: the edge goes in as the mouse lets go and stays.
    session.display.calls.clear();
    session.Press(column, line);
    session.Release(column, line);
    ASSERT_TRUE(window->KeepRealTime());
    EXPECT_EQ(LastEdge(session, keep), Edge::In);
    EXPECT_EQ(Redrawn(session, keep), Edge::In);

    // Pressed while on and the pointer taken off it before the release: it
    // stays on, and in.
    session.display.calls.clear();
    session.Press(column, line);
    session.Dispatch(WindowSession::Mouse(RAW_LEFT_HELD, column, line + 60));
    EXPECT_EQ(LastEdge(session, keep), Edge::In);
    session.Release(column, line + 60);
    EXPECT_TRUE(window->KeepRealTime());
    EXPECT_EQ(LastEdge(session, keep), Edge::In);

    // Chosen by its key while on: off, and out.
    Choose(window, "Keep 1-1");
    ASSERT_FALSE(window->KeepRealTime());
    EXPECT_EQ(Redrawn(session, keep), Edge::Out);

    // Left on as the window closes, the next window's starts in.
    Choose(window, "Keep 1-1");
    Choose(window, "C&ontinue");
    session.Pump();
    GameMessageWindow* next = Open();
    ASSERT_TRUE(next->KeepRealTime());
    EXPECT_EQ(Redrawn(session, next->keepButton), Edge::In);
}

TEST_F(MessageWindows, AQuestionClosedWithTheGameWindowsIsNotAnswered)
{
    // The victory question as the bridge opens it: the game windows closed
    // before a load must not answer it "No" (and so evaluate the old game).
    InstallWindowServices();
    ui2game::ShowMessageWindow("Do you wish to end the scenario?", 0, &RecordAnswer);
    ASSERT_NE(dynamic_cast<GameMessageWindow*>(session.desktop.First()), nullptr);
    EXPECT_EQ(GetUserTimeCompression(), 1);
    Interface::CloseGameWindows();
    UninstallWindowServices();
    EXPECT_EQ(session.desktop.First(), nullptr);
    EXPECT_TRUE(gAnswers.empty());
    EXPECT_EQ(GetUserTimeCompression(), 60);   // its real-time hold ended
}

TEST_F(MessageWindows, AFatalReportShowsItsTextInAMessageWindow)
{
    {
        const Seam<CoreCalls>::Override reports(CoreCallsSeam(), CoreCallsSeam().Get());
        InstallWindowReports();
        SimulationCalls calls = simulationcalls::WithoutStartupCalls(SimulationCallsSeam().Get());
        calls.savePaletteFile = [](const char*) {};
        calls.exitAllegro = [] {};
        calls.shutdownWorld = [] {};
        const Seam<SimulationCalls>::Override startup(SimulationCallsSeam(), calls);
        session.mouse->Script(UI_MESSAGE(UI_CODE_QUIT));

        ExitCapture exit;
        testing::internal::CaptureStdout();
        EXPECT_EQ(exit.Run([] { FatalError("Unit::Move: no path"); }), FATAL_ERROR_EXIT_CODE);
        testing::internal::GetCapturedStdout();
    }

    auto* window = dynamic_cast<GameMessageWindow*>(session.desktop.First());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::string(window->textField->GetText()).find("Unit::Move: no path") != std::string::npos, true);
    EXPECT_NE(ButtonByText(window, "C&ontinue"), nullptr);
}

TEST_F(MessageWindows, AnErrorBoxWaitsInAMessageWindowUntilItCloses)
{
    {
        const Seam<CoreCalls>::Override reports(CoreCallsSeam(), CoreCallsSeam().Get());
        InstallWindowReports();
        // Esc closes the box; the event after it is taken and dropped.
        session.mouse->Script(WindowSession::Key(RAW_ESC));
        session.mouse->Script(WindowSession::Key(0x1E61));
        ErrorBox("That order cannot be given now.");
    }
    EXPECT_EQ(session.desktop.First(), nullptr);
    EXPECT_TRUE(session.mouse->script.empty());
    EXPECT_EQ(GetUserTimeCompression(), 60);
}

}  // namespace
