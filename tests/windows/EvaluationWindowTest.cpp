// The End of Scenario Evaluation window over a world of three sides: the
// early-end header before every text, the texts each button shows (All
// Losses every side's in side order), the buttons' events, Esc, Quit Game
// and End Scenario through the modal loop that runs the window, F11's
// reference book, and the text kept without a pane or shown without a
// window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/BridgeFills.h"
#include "bridge/Notice.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "bridge/WorldObjects.h"
#include "bridge/ui2game.h"
#include "bridge/unit2gam.h"
#include "core/ScenarioAdmin.h"
#include "missions/MissionsCalls.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "missions/ui2game.h"
#include "missions/unit2gam.h"
#include "simulation/Arena.h"
#include "support/BookWorld.h"
#include "support/ReportCapture.h"
#include "support/SeamsInstalled.h"
#include "support/WindowSession.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/WindowMessages.h"
#include "windows/EvaluationWindow.h"
#include "windows/GameBook.h"
#include "windows/StandInMainWindow.h"
#include "windows/WindowsFills.h"
#include "world/Game2UI2.h"

namespace {

// Side names in identifier order; the player is side 1.
const char* const SIDE_NAMES[] = {"Avel", "Brisk", "Corran"};

// The scenario selections the main window was told of.
int gSelections = 0;

// The main window of the tests' desktop: it hands the bridge's evaluation
// texts to the window as every main window does, and counts the scenario
// selections it is told of.
class EvaluationMainWindow : public UI_WINDOW {
public:
    EvaluationMainWindow() : UI_WINDOW(0, 0, 10, 1) { windowType = WINDOW_MAIN; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (IsNotice(*event, NoticeCode::SCENARIO_SELECTION)) {
            ++gSelections;
            return event->code;
        }
        if (IsNotice(*event, NoticeCode::EVALUATION_TEXT) && TakeMainWindowNotice(*event))
            return event->code;
        return UI_WINDOW::Event(event);
    }
};

class EvaluationWindowTest : public testing::Test {
protected:
    EvaluationWindowTest() : previousWindows_(WindowCallsSeam().Get())
    {
        new Arena;   // installs itself as gArena
        SideManager& sides = gArena->GetSideManager();
        // Added out of order: the side manager keeps identifier order.
        for (const uint16_t id : {3, 1, 2})
            sides.AddSide(new Side(SIDE_NAMES[id - 1], id));
        sides.SetPlayerSide(sides.GetSide(1));
        InstallSideManagerCalls(&sides);
        Game2UI2::SetCurrentSideID(1);
        InstallVictoryBridgeCalls();
        InstallEvaluationWindowCalls();
        session_.desktop.Add(new EvaluationMainWindow);
        // Once the script has run out and the queue is empty, each poll
        // puts a close, counted, so that a loop that would wait for ever
        // ends.
        session_.mouse->onPoll = [this](ScriptedDevice& device) {
            if (device.script.empty() && UI_WIDGET::inputManager != nullptr &&
                UI_WIDGET::inputManager->queue.First() == nullptr) {
                ++extra_;
                UI_MESSAGE close(UI_CODE_CLOSE);
                UI_WIDGET::inputManager->Put(&close, UI_PUT_AT_TAIL);
            }
        };
    }
    ~EvaluationWindowTest() override
    {
        if (window_ != nullptr) {
            session_.desktop.Remove(window_);
            delete window_;
        }
        UninstallVictoryBridgeCalls();
        WindowCallsSeam().Set(previousWindows_);
        Game2UI2::SetCurrentSideID(0);
        InstallSideManagerCalls(nullptr);
        delete gArena;
        gArena = nullptr;
    }

    Evaluation_Window& Open(uint8_t terminatedEarly)
    {
        window_ = new Evaluation_Window(terminatedEarly);
        session_.desktop.Add(window_);
        return *window_;
    }

    // The player side's status and report, and each side's status, as the
    // victory bridge writes them.
    static std::string Status(uint16_t side)
    {
        std::string text;
        Capture(text, [&] { unit2gam::ShowVictoryStatus(side); });
        return text;
    }
    static std::string Report()
    {
        std::string text;
        Capture(text, [] { unit2gam::ShowEvaluation(0, 0); });
        return text;
    }
    static void Capture(std::string& text, const std::function<void()>& show)
    {
        static std::string* target = nullptr;
        target = &text;
        MissionsCalls capturing = MissionsCallsSeam().Get();
        capturing.showEvaluationText = [](const char* t) { *target += t; };
        const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), capturing);
        show();
    }

    bool OnDesktop(const UI_WIDGET* window) const
    {
        for (UI_WIDGET* w = session_.desktop.First(); w != nullptr; w = AsWidget(w->next))
            if (w == window)
                return true;
        return false;
    }
    int32_t DesktopWindows() const
    {
        int32_t n = 0;
        for (UI_WIDGET* w = session_.desktop.First(); w != nullptr; w = AsWidget(w->next))
            ++n;
        return n;
    }
    // The events still queued, as (type, code).
    std::vector<std::pair<int32_t, int32_t>> Queued()
    {
        std::vector<std::pair<int32_t, int32_t>> found;
        UI_MESSAGE next;
        while (session_.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
            found.emplace_back(next.type, next.code);
        return found;
    }
    // A click in the middle of the window's button showing text (its
    // hot-key marker left out).
    void Click(const char* text)
    {
        UI_BUTTON* button = nullptr;
        for (UI_WIDGET* child = window_->First(); child != nullptr; child = AsWidget(child->next)) {
            auto* b = dynamic_cast<UI_BUTTON*>(child);
            if (b != nullptr && b->text != nullptr && std::string(b->GetTrimmedText(1)) == text)
                button = b;
        }
        ASSERT_NE(button, nullptr) << text;
        const UI_RECT& r = button->screenRect;
        const int32_t x = (r.left + r.right) / 2;
        const int32_t y = (r.top + r.bottom) / 2;
        session_.Press(x, y);
        session_.Release(x, y);
    }

    ReportCapture reports_;
    WindowCalls previousWindows_;
    WindowSession session_;
    Evaluation_Window* window_ = nullptr;
    int extra_ = 0;
};

UI_MESSAGE Typed(int32_t type, int32_t code = 0)
{
    UI_MESSAGE m(type);
    m.code = code;
    return m;
}

TEST_F(EvaluationWindowTest, EveryTextStartsWithTheEarlyEndHeaderWhenTheScenarioEndedEarly)
{
    const std::string all = Status(1) + Status(2) + Status(3);
    ASSERT_NE(Status(1).find("Avel"), std::string::npos);
    const struct {
        const char* what;
        int32_t event;   // -1: the text the window opens with
        std::string text;
    } rows[] = {
        {"opened", -1, ""},   // the report with its outcome, below
        {"My Losses", EVALUATION_MY_LOSSES, Status(1)},
        {"All Losses", EVALUATION_ALL_LOSSES, all},
        {"Evaluation", EVALUATION_REPORT, Report()},
    };
    for (const uint8_t early : {0, 1}) {
        Evaluation_Window& window = Open(early);
        EXPECT_EQ(gEvaluationWindow, &window);
        const std::string header = early != 0 ? EARLY_END_HEADER : "";
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (early != 0 ? ", ended early" : ""));
            if (row.event >= 0) {
                EXPECT_EQ(session_.Dispatch(Typed(row.event)), row.event);
            }
            const std::string shown = window.Text();
            if (row.event < 0) {
                EXPECT_EQ(shown.compare(0, header.size(), header), 0);
                EXPECT_NE(shown.find("Avel", header.size()), std::string::npos);
            } else {
                EXPECT_EQ(shown, header + row.text);
            }
            EXPECT_EQ(window.TextLength(), static_cast<int32_t>(shown.size()) + 1);
            // The pane shows the window's whole text.
            EXPECT_STREQ(window.Pane()->GetText(), shown.c_str());
        }
        session_.desktop.Remove(window_);
        delete window_;
        window_ = nullptr;
        EXPECT_EQ(gEvaluationWindow, nullptr);
    }
}

TEST_F(EvaluationWindowTest, AllLossesListsEverySideInSideOrder)
{
    Evaluation_Window& window = Open(0);
    session_.Dispatch(Typed(EVALUATION_ALL_LOSSES));
    const std::string shown = window.Text();
    const size_t first = shown.find("Avel");
    const size_t second = shown.find("Brisk");
    const size_t third = shown.find("Corran");
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // A second press rebuilds the text: each side once.
    session_.Dispatch(Typed(EVALUATION_ALL_LOSSES));
    EXPECT_EQ(std::string(window.Text()), shown);
}

TEST_F(EvaluationWindowTest, EachButtonPutsItsEventAtTheTailOfTheQueue)
{
    Open(0);
    const struct {
        const char* button;
        int32_t type;
        int32_t code;
    } rows[] = {
        {"End Scenario", EVALUATION_END_SCENARIO, 1}, {"My Losses", EVALUATION_MY_LOSSES, -1},
        {"All Losses", EVALUATION_ALL_LOSSES, -1},    {"Evaluation", EVALUATION_REPORT, -1},
        {"Quit Game", EVALUATION_QUIT_GAME, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        UI_MESSAGE ahead(UI_CODE_POINTER_MOVE);
        session_.manager.Put(&ahead, UI_PUT_AT_TAIL);
        Click(row.button);
        const auto queued = Queued();
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(queued[0].first, UI_CODE_POINTER_MOVE);
        EXPECT_EQ(queued[1].first, row.type);
        if (row.code >= 0) {
            EXPECT_EQ(queued[1].second, row.code);
        }
    }
}

TEST_F(EvaluationWindowTest, QuitGameEndsTheWindowFirstAndThenTheProgram)
{
    Open(0);
    EXPECT_EQ(session_.Dispatch(Typed(EVALUATION_QUIT_GAME)), EVALUATION_QUIT_GAME);
    EXPECT_EQ(Queued(), (std::vector<std::pair<int32_t, int32_t>>{{EVALUATION_DONE, 0}, {UI_CODE_QUIT, 0}}));
    EXPECT_EQ(session_.Dispatch(Typed(EVALUATION_END_SCENARIO)), EVALUATION_END_SCENARIO);
    EXPECT_EQ(Queued(), (std::vector<std::pair<int32_t, int32_t>>{{EVALUATION_DONE, 1}}));
    // Esc closes the window and leaves the ended scenario's world standing
    // (it used to end the scenario as End Scenario does: the message log
    // was emptied and the map gone before the player could read them).
    session_.Dispatch(WindowSession::Key(ESC_KEY_CODE));
    EXPECT_EQ(Queued(), (std::vector<std::pair<int32_t, int32_t>>{{EVALUATION_DONE, 0}}));
    EXPECT_TRUE(OnDesktop(window_));   // the loop that runs it takes it away
}

// The modal loop of the game's side: Esc leaves the ended scenario's world
// standing, its clock stopped for good; Quit Game leaves the program's quit
// for the main loop and the world as it is; End Scenario resets the world
// and opens the scenario selection; the program's quit taken inside the
// loop ends it and is left for the main loop, and resets nothing.
TEST_F(EvaluationWindowTest, TheModalLoopEndsOnTheWindowsEventsAndLeavesTheQuitForTheMainLoop)
{
    InstallWindowServices();
    const struct {
        const char* what;
        UI_MESSAGE event;
        bool reset;
        std::vector<std::pair<int32_t, int32_t>> left;
    } rows[] = {
        {"Esc", WindowSession::Key(ESC_KEY_CODE), false, {}},
        {"Quit Game", Typed(EVALUATION_QUIT_GAME), false, {{UI_CODE_QUIT, 0}}},
        {"the program's quit", Typed(UI_CODE_QUIT, 11234), false, {{UI_CODE_QUIT, 11234}}},
        {"End Scenario", Typed(EVALUATION_END_SCENARIO), true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        gSelections = 0;
        session_.mouse->Script(Typed(UI_CODE_POINTER_MOVE));
        session_.mouse->Script(row.event);
        ui2game::RunModalWindow(0);
        EXPECT_EQ(gEvaluationWindow, nullptr);   // removed and deleted
        EXPECT_EQ(DesktopWindows(), 1);   // the main window alone
        EXPECT_EQ(gSelections, row.reset ? 1 : 0);
        // The reset world is made anew, without the scenario's sides.
        ASSERT_NE(gArena, nullptr);
        EXPECT_EQ(gArena->GetSideManager().GetFirstSide() == nullptr, row.reset);
        // A world kept is the ended scenario's, which stands; a new one runs.
        EXPECT_EQ(gArena->IsStoppedForGood(), !row.reset);
        EXPECT_EQ(Queued(), row.left);
        EXPECT_EQ(extra_, 0);
    }
    UninstallWindowServices();
    // The world the reset made (the fixture's own Arena went with the old).
    DeleteWorldObjects();
    delete gAdmin;
    gAdmin = nullptr;
}

// The window seams of a start with a screen put this window behind the
// game's window calls: the end of the scenario makes it, of the kind asked
// (not 0: ended early), and the victory texts reach it through the main
// window.
TEST_F(EvaluationWindowTest, TheStartsWindowSeamsPutThisWindowBehindTheWindowCalls)
{
    WindowCallsSeam().Set({});
    const SeamsInstalled seams;
    const WindowCalls& calls = WindowCallsSeam().Get();
    ASSERT_NE(calls.makeEvaluationWindow, nullptr);
    for (const uint32_t kind : {0u, 1u}) {
        SCOPED_TRACE(kind);
        UI_WIDGET* made = calls.makeEvaluationWindow(kind);
        auto* window = dynamic_cast<Evaluation_Window*>(made);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(gEvaluationWindow, window);
        EXPECT_EQ(window->TerminatedEarly(), kind != 0);
        window->AppendText("", false);
        const std::string before = window->Text();
        unit2gam_calls::ShowEvaluationText("more");
        EXPECT_EQ(std::string(window->Text()), before + "more");
        delete made;
    }
}

TEST_F(EvaluationWindowTest, F11OpensTheReferenceBookAndTheWindowStays)
{
    Evaluation_Window& window = Open(0);
    const std::string shown = window.Text();
    const int32_t before = DesktopWindows();
    session_.Dispatch(WindowSession::Key(F11_KEY_CODE));
    EXPECT_TRUE(OnDesktop(&window));
    EXPECT_EQ(gEvaluationWindow, &window);
    EXPECT_EQ(std::string(window.Text()), shown);
    // The book was asked for: it opened on the desktop, or, without its
    // resource file here, said so in an error box.
    EXPECT_TRUE(DesktopWindows() == before + 1 || !reports_.errors.empty());
}

// With a reference book to open: F11 opens it at the page of "Evaluation",
// in front of the window, which stays open with its text.
TEST(EvaluationWindowBook, F11OpensTheBookAtTheEvaluationPageInFrontOfTheWindow)
{
    ReportCapture reports;
    BookWorld world(BookBlocks("@book 0x7B1A\n"
                               "@header 9 1 54 15 0 0 0 0 1 1 8 1 1 3 8 3 0 0 0 0 1 5 8 5 1 7 8 7\n"
                               "@page 7 No Entry\nNothing here.\n"
                               "@page 8 Index\nSee [[Evaluation]].\n"
                               "@page 20 Evaluation\nHow a scenario is judged.\n"
                               "@keyword 8 Index\n@keyword 20 Evaluation\n"));
    auto* window = new Evaluation_Window(0);
    world.desktop.Add(window);
    const std::string shown = window->Text();
    world.Dispatch(WindowSession::Key(F11_KEY_CODE));
    auto* book = dynamic_cast<GameBook*>(world.desktop.First());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->CurrentPage(), 20);
    ASSERT_NE(book->next, nullptr);
    EXPECT_EQ(book->next, static_cast<UI_NODE*>(window));
    EXPECT_EQ(gEvaluationWindow, window);
    EXPECT_EQ(std::string(window->Text()), shown);
    EXPECT_TRUE(reports.errors.empty());
    world.desktop.Remove(book);
    delete book;
    world.desktop.Remove(window);
    delete window;
}

TEST_F(EvaluationWindowTest, WithoutAPaneTheTextIsStillKept)
{
    Evaluation_Window& window = Open(1);
    window.DropPane();
    window.AppendText("one ", true);
    window.AppendText("two", false);
    window.AppendText(nullptr, false);
    EXPECT_EQ(std::string(window.Text()), std::string(EARLY_END_HEADER) + "one two");
    session_.Dispatch(Typed(EVALUATION_MY_LOSSES));
    EXPECT_EQ(std::string(window.Text()), std::string(EARLY_END_HEADER) + Status(1));
}

TEST_F(EvaluationWindowTest, TheBridgesTextReachesTheOpenWindowOnly)
{
    // No window: the text goes nowhere.
    unit2gam_calls::ShowEvaluationText("lost");
    Evaluation_Window& window = Open(0);
    window.AppendText("", true);
    unit2gam_calls::ShowEvaluationText("seen");
    EXPECT_STREQ(window.Text(), "seen");
}

}  // namespace
