// GameWindowTest.cpp: the game windows' one close request: Esc turned into
// it by the base's Event, where it goes in the queue (next by default, or
// after what is queued, as the About window keeps it), the window it names
// and its code, and nothing without an input manager.
#include <gtest/gtest.h>

#include <vector>

#include "support/QueueDrain.h"
#include "support/WindowSession.h"
#include "widgets/KeyTranslation.h"
#include "windows/AboutWindow.h"
#include "windows/GameWindow.h"

namespace {

constexpr int32_t MARKER_EVENT = 10999;   // a request queued before the key

// A game window that closes on Esc at the order it is given (the base's own
// Esc for NEXT, its OnEsc for the other order, as the windows state it), and
// counts its deletions.
class EscWindow : public GameWindow {
public:
    EscWindow(int32_t* deletions, CloseOrder order)
        : GameWindow(0, 0, 20, 8), deletions_(deletions), order_(order)
    {
    }
    ~EscWindow() override { ++*deletions_; }

    int32_t WindowEvent(UI_MESSAGE* event) override
    {
        tookEsc = sawEsc_;
        sawEsc_ = false;
        return GameWindow::WindowEvent(event);
    }

    bool tookEsc = false;

protected:
    EscKey OnEsc(UI_MESSAGE& event) override
    {
        sawEsc_ = true;
        if (order_ == CloseOrder::NEXT)
            return GameWindow::OnEsc(event);
        RequestClose(order_);
        return EscKey::PASS_ON;
    }

private:
    int32_t* deletions_;
    CloseOrder order_;
    bool sawEsc_ = false;   // OnEsc ran for the event now going on
};

void PutMarker(UI_INPUT_MANAGER& manager)
{
    UI_MESSAGE marker(MARKER_EVENT);
    manager.Put(&marker, UI_PUT_AT_TAIL);
}

TEST(GameWindowClose, EscPutsTheCloseRequestAtTheWindowsOrder)
{
    struct Row {
        const char* name;
        CloseOrder order;
        size_t closeAt;   // its place in the queue behind the marker
    };
    const Row rows[] = {
        {"next: ahead of what is queued", CloseOrder::NEXT, 0},
        {"after what is queued", CloseOrder::AFTER_QUEUED, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int32_t deletions = 0;   // outlives the session, which deletes the window
        WindowSession session;
        auto* window = new EscWindow(&deletions, row.order);
        session.desktop.Add(window);
        PutMarker(session.manager);

        session.Dispatch(WindowSession::Key(ESC_KEY_CODE));
        EXPECT_TRUE(window->tookEsc);
        const std::vector<Queued> queued = Drain(session.manager);
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(queued[row.closeAt].type, UI_CODE_CLOSE);
        EXPECT_EQ(queued[row.closeAt].code, 0);
        EXPECT_EQ(queued[row.closeAt].pointer, static_cast<UI_WIDGET*>(window));
        EXPECT_EQ(queued[1 - row.closeAt].type, MARKER_EVENT);
    }
}

TEST(GameWindowClose, TheRequestClosesTheWindowAndOtherKeysLeaveIt)
{
    int32_t deletions = 0;   // outlives the session, which deletes the window
    WindowSession session;
    auto* window = new EscWindow(&deletions, CloseOrder::NEXT);
    session.desktop.Add(window);

    session.Dispatch(WindowSession::Key(RAW_ENTER));
    EXPECT_FALSE(window->tookEsc);
    session.Pump();
    EXPECT_EQ(deletions, 0);

    session.Dispatch(WindowSession::Key(ESC_KEY_CODE));
    session.Pump();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(session.desktop.First(), nullptr);
}

TEST(GameWindowClose, RequestsNameTheirWindowOrTheFrontOne)
{
    WindowSession session;
    int32_t backDeletions = 0;
    int32_t frontDeletions = 0;
    auto* back = new EscWindow(&backDeletions, CloseOrder::NEXT);
    auto* front = new EscWindow(&frontDeletions, CloseOrder::NEXT);
    session.desktop.Add(back);
    session.desktop.Add(front);

    // The code word goes with the request, as a dialog's closing button
    // gives it.
    back->RequestClose(CloseOrder::AFTER_QUEUED, 7);
    std::vector<Queued> queued = Drain(session.manager);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].code, 7);
    EXPECT_EQ(queued[0].pointer, static_cast<UI_WIDGET*>(back));

    // The desktop closes only the front window: a request naming a window
    // behind it is dropped, one naming none closes the front one.
    back->RequestClose();
    session.Pump();
    EXPECT_EQ(backDeletions, 0);
    PostCloseRequest(nullptr, CloseOrder::NEXT);
    session.Pump();
    EXPECT_EQ(frontDeletions, 1);
    EXPECT_EQ(backDeletions, 0);

    back->RequestClose();
    session.Pump();
    EXPECT_EQ(backDeletions, 1);
}

TEST(GameWindowClose, NothingWithoutAnInputManager)
{
    int32_t deletions = 0;   // outlives the session, which deletes the window
    WindowSession session;
    EscWindow window(&deletions, CloseOrder::NEXT);
    UI_INPUT_MANAGER* const kept = UI_WIDGET::inputManager;
    UI_WIDGET::inputManager = nullptr;
    UI_MESSAGE esc = WindowSession::Key(ESC_KEY_CODE);
    window.Event(&esc);
    EXPECT_TRUE(window.tookEsc);
    PostCloseRequest(&window, CloseOrder::AFTER_QUEUED);
    UI_WIDGET::inputManager = kept;
    EXPECT_TRUE(Drain(session.manager).empty());
}

// The About window keeps its Esc close behind what is already queued; the
// other windows take theirs next.
TEST(GameWindowClose, TheAboutWindowsEscWaitsBehindTheQueue)
{
    WindowSession session;
    session.desktop.Add(new AboutWindow(0));
    PutMarker(session.manager);
    session.Dispatch(WindowSession::Key(ESC_KEY_CODE));
    const std::vector<Queued> queued = Drain(session.manager);
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued.front().type, MARKER_EVENT);
    bool closes = false;
    for (const Queued& q : queued)
        closes = closes || q.type == UI_CODE_CLOSE;
    EXPECT_TRUE(closes);
}

}  // namespace
