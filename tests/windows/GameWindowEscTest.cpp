// GameWindowEscTest.cpp: the Esc key driven through the base of the game
// windows into real windows: the close request each posts (next, behind what
// is queued, naming the window or none, or none at all), what else it queues
// instead, and what its Event answers.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/QueueDrain.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/KeyTranslation.h"
#include "windows/AboutWindow.h"
#include "windows/FileDialog.h"
#include "windows/GameWindow.h"
#include "windows/MessageLogWindow.h"
#include "windows/OrderOfBattleWindow.h"

namespace {

constexpr int32_t MARKER_EVENT = 10999;   // queued before the key

// Where a window's close request stands in the queue after Esc.
enum class Close {
    NONE,               // no close request
    NEXT_NAMING_IT,     // ahead of the marker, naming the window
    NEXT_NAMING_NONE,   // ahead of the marker, naming no window (the front one)
    AFTER_NAMING_IT,    // behind the marker, naming the window
};

TEST(GameWindowEsc, EachWindowClosesAtItsOrderOrDoesWhatItStates)
{
    TempTree tree;   // the file dialog's folder
    ASSERT_FALSE(tree.root.empty());
    char fileName[64] = "";

    struct Row {
        const char* name;
        std::function<GameWindow*(WindowSession&)> make;
        bool minimised;
        Close close;
        int32_t answer;      // of the window's Event: a key passed on is not handled
        int32_t otherType;   // another request Esc puts ahead of the queue; 0: none
    };
    const Row rows[] = {
        {"about: behind what is queued", [](WindowSession&) { return new AboutWindow(0); }, false,
         Close::AFTER_NAMING_IT, UI_CODE_NOT_HANDLED, 0},
        {"order of battle: next", [](WindowSession&) { return new OrderOfBattleWindow; }, false,
         Close::NEXT_NAMING_IT, UI_CODE_NOT_HANDLED, 0},
        {"message log: the front window, next",
         [](WindowSession& s) { return new MessageLogWindow(&s.display); }, false, Close::NEXT_NAMING_NONE,
         UI_CODE_NOT_HANDLED, 0},
        {"message log minimised: nothing", [](WindowSession& s) { return new MessageLogWindow(&s.display); }, true,
         Close::NONE, UI_CODE_NOT_HANDLED, 0},
        {"file dialog: cancelled, the key kept",
         [&](WindowSession&) {
             return new FileDialog(FILE_DIALOG_OPEN_GAME, "*.*", tree.root.c_str(), fileName, sizeof fileName);
         },
         false, Close::NONE, UI_KEY_EVENT, EVENT_FILE_DIALOG_DONE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WindowSession session;
        GameWindow* window = row.make(session);
        session.desktop.Add(window);
        if (row.minimised)
            window->status |= UI_STATUS_MINIMIZED;
        Drain(session.manager);
        UI_MESSAGE marker(MARKER_EVENT);
        session.manager.Put(&marker, UI_PUT_AT_TAIL);

        UI_MESSAGE esc = WindowSession::Key(ESC_KEY_CODE);
        EXPECT_EQ(window->Event(&esc), row.answer);

        std::vector<Queued> queued = Drain(session.manager);
        if (row.otherType != 0) {
            ASSERT_FALSE(queued.empty());
            EXPECT_EQ(queued.front().type, row.otherType);
            EXPECT_EQ(queued.front().code, 0);
            queued.erase(queued.begin());
        }
        size_t markerAt = queued.size();
        std::vector<size_t> closes;
        for (size_t i = 0; i < queued.size(); ++i) {
            if (queued[i].type == MARKER_EVENT)
                markerAt = i;
            else if (queued[i].type == UI_CODE_CLOSE)
                closes.push_back(i);
            else
                ADD_FAILURE() << "queued event " << queued[i].type;
        }
        ASSERT_LT(markerAt, queued.size());
        if (row.close == Close::NONE) {
            EXPECT_TRUE(closes.empty());
        } else {
            ASSERT_EQ(closes.size(), 1u);
            const Queued& close = queued[closes[0]];
            EXPECT_EQ(close.code, 0);
            EXPECT_EQ(closes[0] < markerAt, row.close != Close::AFTER_NAMING_IT);
            EXPECT_EQ(close.pointer,
                      row.close == Close::NEXT_NAMING_NONE ? nullptr : static_cast<UI_WIDGET*>(window));
        }
        session.desktop.Remove(window);
        delete window;
    }
}

}  // namespace
