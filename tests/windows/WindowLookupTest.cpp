// Tests of finding windows by type, the global Ctrl and Alt keys, and the
// clearing of the map selection and tools.
#include <gtest/gtest.h>

#include <vector>

#include "bridge/InterfaceState.h"
#include "support/NoticeTaker.h"
#include "support/WindowSession.h"
#include "units/PositionNode.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/WindowLookup.h"

namespace {

// A window of a type that answers every event with a fixed code and counts
// what it is given.
class AnsweringWindow : public UI_WINDOW {
public:
    AnsweringWindow(uint16_t type, int32_t answer) : UI_WINDOW(0, 0, 10, 3), answer_(answer) { windowType = type; }
    // Only key events are counted and answered with answer_; everything else goes on to UI_WINDOW,
    // so the window still behaves as an ordinary one on the desktop.
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == UI_KEY_EVENT)
            ++keys;
        return event->type == UI_KEY_EVENT ? answer_ : UI_WINDOW::Event(event);
    }
    // A running count: a test that reuses the window sets it back to zero itself.
    int32_t keys = 0;

private:
    int32_t answer_;
};

struct Desk : WindowSession {
    // Windows of the types, added so that the desktop lists them in this
    // order, front first.
    std::vector<UI_WIDGET*> Open(std::initializer_list<uint16_t> types)
    {
        std::vector<UI_WIDGET*> opened;
        for (const uint16_t type : types)
            opened.push_back(new AnsweringWindow(type, 4242));
        // Added back to front, since a window added later stands before the earlier ones. The
        // returned vector keeps the order of the arguments, so opened[0] is the front window.
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            desktop.Add(*it);
        return opened;
    }
};

TEST(FindWindowByType, WalksTheChildrenInListOrder)
{
    Desk desk;
    // Type 5 is there twice, at w[0] and w[2], so that the first and the last match are different
    // windows.
    const std::vector<UI_WIDGET*> w = desk.Open({5, 2, 5, 7});
    ASSERT_EQ(desk.desktop.First(), w[0]);
    UI_WIDGET* stranger = new AnsweringWindow(5, 0);   // never on the desktop

    struct Row {
        const char* what;
        uint16_t type;
        UI_WIDGET* in;
        bool found;
        UI_WIDGET* out;
    };
    // The window passed in steers the search. With w[1], which is of type 2, the answer is w[2],
    // the last of type 5, and not w[0] as with null. When nothing matches, the pointer comes back
    // null even if a window was given.
    const Row rows[] = {
        {"none given: the first of the type", 5, nullptr, true, w[0]},
        {"the second of the type given", 5, w[2], true, w[2]},
        {"a window of another type given: the last", 5, w[1], true, w[2]},
        {"a window not on the desktop given: the last", 5, stranger, true, w[2]},
        {"the only one of its type", 7, nullptr, true, w[3]},
        {"no window of the type", 9, nullptr, false, nullptr},
        {"no window of the type, one given", 9, w[0], false, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        UI_WIDGET* window = r.in;
        EXPECT_EQ(FindWindowByType(&desk.desktop, r.type, window), r.found);
        EXPECT_EQ(window, r.out);
    }
    // A null parent differs from a search without a match: the caller's pointer keeps its value
    // instead of becoming null.
    UI_WIDGET* untouched = w[1];
    EXPECT_FALSE(FindWindowByType(nullptr, 5, untouched));
    EXPECT_EQ(untouched, w[1]);
    // The desktop never held this window, so the test deletes it, and only after the rows that
    // pass its address.
    delete stranger;
}

TEST(HasWindowOfType, AnswersForAParent)
{
    Desk desk;
    desk.Open({2, 13});
    EXPECT_TRUE(HasWindowOfType(&desk.desktop, 13));
    EXPECT_FALSE(HasWindowOfType(&desk.desktop, 21));
    EXPECT_FALSE(HasWindowOfType(nullptr, 13));
}

TEST(FilterGlobalKeys, HandsCtrlAndAltKeysToTheMainWindow)
{
    Desk desk;
    const std::vector<UI_WIDGET*> w = desk.Open({2, WINDOW_MAIN});
    auto* mainWindow = static_cast<AnsweringWindow*>(w[1]);

    struct Row {
        const char* what;
        int32_t type;
        int32_t code;
        int32_t shifts;
        int32_t answer;
        int32_t asked;
    };
    // The answer 4242 goes with a count of 1, as only the main window can give it. The same code
    // 0x0F09 is cancelled with Alt and left to the window without it, so the shifts decide; Shift
    // alone does not count, and neither does Alt on a mouse event.
    const Row rows[] = {
        {"Alt-Tab stays in the window", UI_KEY_EVENT, 0x0F09, UI_SHIFT_ALT, UI_CODE_CANCEL, 0},
        {"Alt and grey up stay in the window", UI_KEY_EVENT, 0x48E0, UI_SHIFT_ALT, UI_CODE_CANCEL, 0},
        {"Ctrl-Enter stays in the window", UI_KEY_EVENT, 0x1C0D, UI_SHIFT_CTRL, UI_CODE_CANCEL, 0},
        {"Tab alone is the window's own", UI_KEY_EVENT, 0x0F09, 0, UI_KEY_EVENT, 0},
        {"grey up alone is the window's own", UI_KEY_EVENT, 0x48E0, UI_SHIFT_SHIFT, UI_KEY_EVENT, 0},
        {"Alt-X goes to the main window", UI_KEY_EVENT, 0x2D00, UI_SHIFT_ALT, 4242, 1},
        {"Ctrl-C goes to the main window", UI_KEY_EVENT, 0x2E03, UI_SHIFT_CTRL, 4242, 1},
        {"a mouse event is its own type", UI_MOUSE_EVENT, 0x100, UI_SHIFT_ALT, UI_MOUSE_EVENT, 0},
        {"a framework event is its own type", UI_CODE_DRAW_CURRENT, 0, 0, UI_CODE_DRAW_CURRENT, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // One main window serves all the rows, so the count starts afresh for each.
        mainWindow->keys = 0;
        UI_MESSAGE event(r.type);
        event.code = r.code;
        event.keyData.shifts = r.shifts;
        EXPECT_EQ(FilterGlobalKeys(nullptr, &event), r.answer);
        EXPECT_EQ(mainWindow->keys, r.asked);
    }
}

TEST(FilterGlobalKeys, WithoutAMainWindowAnswersTheKeyType)
{
    Desk desk;
    desk.Open({2});
    // The key that reached the main window in the test above. The window of type 2 would answer
    // 4242 if it were asked, so getting the event's own type shows that it was not.
    UI_MESSAGE altX = WindowSession::KeyWith(0x2D00, UI_SHIFT_ALT);
    EXPECT_EQ(FilterGlobalKeys(nullptr, &altX), UI_KEY_EVENT);
}

TEST(ClearSelection, DeletesThePathCopyAndClearsWaypointAndZone)
{
    gCurrentPath = new PositionNode();
    // The waypoint points at the path's own node, so it would dangle if the path were deleted and
    // the waypoint kept.
    gCurrentWaypoint = gCurrentPath;
    gCurrentZoneID = 12;
    gCurrentObjectID = 7;
    ClearSelection();
    EXPECT_EQ(gCurrentPath, nullptr);
    EXPECT_EQ(gCurrentWaypoint, nullptr);
    EXPECT_EQ(gCurrentZoneID, 0);
    EXPECT_EQ(gCurrentObjectID, 7);   // the selected object stays
    // The selected object outlives ClearSelection, so the test resets this global for the tests
    // that follow.
    gCurrentObjectID = 0;
    ClearSelection();   // nothing to delete
}

int gCancels = 0;

TEST(CancelMapTools, CancelsOncePerMapWindow)
{
    Desk desk;
    // Five of these are map windows: the main zoom window, 1000 and 9999 at the ends of the zoom
    // types, 30000 and 65000 at the ends of the formation types. The log, 11 and 10000 must add no
    // cancel; the last two lie just outside.
    desk.Open({WINDOW_MESSAGE_LOG, WINDOW_MAIN_ZOOM, 1000, 9999, 30000, 65000, 11, 10000});
    // The main window, which counts the cancels it is told of.
    desk.desktop.Add(new NoticeTaker(NoticeCode::CANCEL_MAP_TOOL, [](const UI_MESSAGE&) { ++gCancels; }));
    gCancels = 0;
    // Any value but zero would do, so that the reset to 0 can be seen.
    gMapToolState = 7;
    CancelMapTools();
    EXPECT_EQ(gCancels, 5);
    EXPECT_EQ(gMapToolState, 0);
}

}  // namespace
