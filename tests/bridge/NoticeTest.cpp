// NoticeTest.cpp: which windows each notice reaches (the windows that show
// what it is about), and PostNotice on a desktop of listening windows: the
// windows it reaches take it at once, front first, and no other, with its
// value or its data; a window closed by an earlier taker is passed over;
// without a desktop nothing happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/MapSymbolRecord.h"
#include "bridge/Notice.h"
#include "bridge/WindowTypes.h"
#include "support/WindowSession.h"

namespace {

std::vector<std::string> gHeard;

// A window that writes down each notice it takes ("<name> <code> <value>"),
// and on a notice may close another window of the desktop.
class Listener : public UI_WINDOW {
public:
    Listener(const char* name, uint16_t type) : UI_WINDOW(0, 0, 10, 5), name_(name) { windowType = type; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type != EVENT_NOTICE)
            return UI_WINDOW::Event(event);
        gHeard.push_back(name_ + " " + std::to_string(event->code) + " " + std::to_string(event->data[0]));
        if (closes != nullptr) {
            desktop->Remove(closes);
            delete closes;
            closes = nullptr;
        }
        return event->code;
    }

    UI_WIDGET* closes = nullptr;

private:
    std::string name_;
};

constexpr int32_t GONE = static_cast<int32_t>(NoticeCode::UNIT_DELETED);

// Each code reaches the windows that show what it is about: a unit and the
// map window being drawn the map windows, the clock, the cue and the
// scenario's name their own window, the rest the main window.
TEST(Notice, EachCodeReachesTheWindowsThatShowWhatItIsAbout)
{
    const uint16_t types[] = {WINDOW_MAIN, WINDOW_MESSAGE_LOG, WINDOW_GAME_CLOCK, WINDOW_MAIN_ZOOM,
                              WINDOW_ANIMATION, WINDOW_ZOOM_FIRST, WINDOW_ZOOM_LAST, WINDOW_FORMATION_FIRST,
                              WINDOW_FORMATION_LAST, 0};
    const std::vector<uint16_t> map = {WINDOW_MAIN_ZOOM, WINDOW_ZOOM_FIRST, WINDOW_ZOOM_LAST,
                                       WINDOW_FORMATION_FIRST, WINDOW_FORMATION_LAST};
    const std::vector<uint16_t> main = {WINDOW_MAIN};
    struct Row {
        NoticeCode code;
        std::vector<uint16_t> reached;
    };
    const Row rows[] = {
        {NoticeCode::UNIT_DELETED, map},
        {NoticeCode::CLOCK_CHANGED, {WINDOW_GAME_CLOCK}},
        {NoticeCode::ANIMATION_CUE, {WINDOW_ANIMATION}},
        {NoticeCode::POINT_OF_INTEREST, map},
        {NoticeCode::UPDATE_WINDOWS, main},
        {NoticeCode::MOVIE_MAKER_TICK, main},
        {NoticeCode::LOADING, main},
        {NoticeCode::MESSAGE_LOG_LINE, main},
        {NoticeCode::CLOSE_GAME_WINDOWS, main},
        {NoticeCode::SET_UP_SCENARIO_START, main},
        {NoticeCode::SCENARIO_SELECTION, main},
        {NoticeCode::EVALUATION_TEXT, main},
        {NoticeCode::REFRESH_CHILD_WINDOWS, main},
        {NoticeCode::MAP_ARC, map},
        {NoticeCode::MAP_ICON, map},
        {NoticeCode::SAVE_SCREENSHOT, main},
        {NoticeCode::CANCEL_MAP_TOOL, main},
        {NoticeCode::TOGGLE_PAUSE, main},
        {NoticeCode::WINDOW_MENU_REMOVE, main},
        {NoticeCode::WINDOW_MENU_ADD, main},
        {NoticeCode::PAUSE_ITEM_TEXT, main},
        {NoticeCode::ZOOM_WINDOW_TITLE, {WINDOW_MAIN_ZOOM}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int32_t>(row.code));
        std::vector<uint16_t> reached;
        for (const uint16_t type : types)
            if (NoticeTakes(row.code, type))
                reached.push_back(type);
        EXPECT_EQ(reached, row.reached);
    }
}

TEST(Notice, TheWindowsItReachesTakeItAtOnceFrontFirst)
{
    gHeard.clear();
    WindowSession session;
    session.desktop.Add(new Listener("clock", WINDOW_GAME_CLOCK));
    session.desktop.Add(new Listener("overview", WINDOW_MAIN_ZOOM));
    session.desktop.Add(new Listener("main", WINDOW_MAIN));
    session.desktop.Add(new Listener("zoom", WINDOW_ZOOM_FIRST));   // now the front

    PostNotice(NoticeCode::UNIT_DELETED, 12);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"zoom " + std::to_string(GONE) + " 12",
                                                "overview " + std::to_string(GONE) + " 12"}));
    gHeard.clear();
    PostNotice(NoticeCode::ANIMATION_CUE, 3);   // no animation window
    EXPECT_TRUE(gHeard.empty());

    UI_MESSAGE notice(EVENT_NOTICE);
    notice.code = GONE;
    EXPECT_TRUE(IsNotice(notice, NoticeCode::UNIT_DELETED));
    EXPECT_FALSE(IsNotice(notice, NoticeCode::CLOCK_CHANGED));
    notice.type = UI_KEY_EVENT;
    EXPECT_FALSE(IsNotice(notice, NoticeCode::UNIT_DELETED));
}

TEST(Notice, AWindowClosedOnTheWayIsPassedOver)
{
    gHeard.clear();
    WindowSession session;
    auto* back = new Listener("back", WINDOW_ZOOM_FIRST);
    session.desktop.Add(back);
    auto* front = new Listener("front", WINDOW_MAIN_ZOOM);
    session.desktop.Add(front);
    front->closes = back;
    PostNotice(NoticeCode::UNIT_DELETED, 4);
    EXPECT_EQ(gHeard, std::vector<std::string>{"front 1 4"});
}

// Past the first few addressees as well: twelve windows it reaches each
// take the notice once, front first, and one closed by the front window on
// the way is passed over.
TEST(Notice, ManyWindowsItReachesEachTakeItOnce)
{
    gHeard.clear();
    WindowSession session;
    std::vector<Listener*> windows;
    for (int i = 0; i < 12; ++i) {
        windows.push_back(new Listener(("w" + std::to_string(i)).c_str(), WINDOW_MAIN));
        session.desktop.Add(windows.back());
    }
    windows[11]->closes = windows[1];   // the front one closes the eleventh in line
    PostNotice(NoticeCode::TOGGLE_PAUSE, 0);
    std::vector<std::string> expected;
    for (int i = 11; i >= 0; --i)
        if (i != 1)
            expected.push_back("w" + std::to_string(i) + " 18 0");
    EXPECT_EQ(gHeard, expected);
}

// A value or data reaches every taker as posted: the value in data[0] (no
// pointer), or the data at the message's pointer (value 0), for each code.
TEST(Notice, TheValueOrTheDataReachesTheTakers)
{
    struct Seen {
        int32_t code = 0;
        int32_t value = -1;
        const void* data = nullptr;
    };
    static std::vector<Seen> seen;
    class Taker : public UI_WINDOW {
    public:
        Taker() : UI_WINDOW(0, 0, 10, 5) {}
        int32_t Event(UI_MESSAGE* event) override
        {
            if (event->type == EVENT_NOTICE)
                seen.push_back({event->code, event->data[0], event->pointer});
            return UI_WINDOW::Event(event);
        }
    };
    WindowSession session;
    auto* const first = new Taker;
    auto* const second = new Taker;
    session.desktop.Add(first);
    session.desktop.Add(second);
    const PointOfInterestNotice mark{LatLonPoint{5, 6}, 5, 24, true};
    const ScenarioStartNotice start{"*.sav", 0x7B0015};
    const MapArcNotice arc{LatLonPoint{5, 6}, 0, 0, 4096, 41};
    const MapSymbolRecord icon{};
    const WindowMenuNotice menu{&session.desktop, nullptr, 1000};
    struct Case {
        NoticeCode code;
        int32_t value;
        const void* data;
    };
    const Case cases[] = {
        {NoticeCode::UNIT_DELETED, 41, nullptr},
        {NoticeCode::ANIMATION_CUE, 65535, nullptr},
        {NoticeCode::POINT_OF_INTEREST, 0, &mark},
        {NoticeCode::UPDATE_WINDOWS, 1, nullptr},
        {NoticeCode::MOVIE_MAKER_TICK, 0, nullptr},
        {NoticeCode::LOADING, 1, nullptr},
        {NoticeCode::MESSAGE_LOG_LINE, 0, "Contact lost"},
        {NoticeCode::CLOSE_GAME_WINDOWS, 0, nullptr},
        {NoticeCode::SET_UP_SCENARIO_START, 0, &start},
        {NoticeCode::SCENARIO_SELECTION, 0, nullptr},
        {NoticeCode::EVALUATION_TEXT, 0, "Victory.\n"},
        {NoticeCode::REFRESH_CHILD_WINDOWS, 0, &session.desktop},
        {NoticeCode::MAP_ARC, 0, &arc},
        {NoticeCode::MAP_ICON, 0, &icon},
        {NoticeCode::SAVE_SCREENSHOT, 0, nullptr},
        {NoticeCode::CANCEL_MAP_TOOL, 0, nullptr},
        {NoticeCode::TOGGLE_PAUSE, 0, nullptr},
        {NoticeCode::WINDOW_MENU_REMOVE, 0, &menu},
        {NoticeCode::WINDOW_MENU_ADD, 0, &menu},
        {NoticeCode::PAUSE_ITEM_TEXT, 0x7B0015, nullptr},
        {NoticeCode::ZOOM_WINDOW_TITLE, 0, "Cold Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.code));
        seen.clear();
        // Both takers of a type the code reaches.
        for (const uint16_t type : {WINDOW_MAIN, WINDOW_GAME_CLOCK, WINDOW_ANIMATION, WINDOW_MAIN_ZOOM})
            if (NoticeTakes(c.code, type))
                first->windowType = second->windowType = type;
        if (c.data != nullptr)
            PostNotice(c.code, c.data);
        else
            PostNotice(c.code, c.value);
        ASSERT_EQ(seen.size(), 2u);
        for (const Seen& s : seen) {
            EXPECT_EQ(s.code, static_cast<int32_t>(c.code));
            EXPECT_EQ(s.value, c.value);
            EXPECT_EQ(s.data, c.data);
        }
    }
}

TEST(Notice, WithoutADesktopNothingHappens)
{
    gHeard.clear();
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    PostNotice(NoticeCode::UNIT_DELETED, 1);
    EXPECT_TRUE(gHeard.empty());
}

}  // namespace
