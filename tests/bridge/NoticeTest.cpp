// NoticeTest.cpp: PostNotice on a desktop of listening windows: the windows
// of the type take it at once, front first, and no other, with its value or
// its data; a window closed by an earlier taker is passed over; without a
// desktop nothing happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/MapSymbolRecord.h"
#include "bridge/Notice.h"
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

TEST(Notice, TheWindowsOfTheTypeTakeItAtOnceFrontFirst)
{
    gHeard.clear();
    WindowSession session;
    session.desktop.Add(new Listener("clock", 4));
    session.desktop.Add(new Listener("main", 1));
    session.desktop.Add(new Listener("second main", 1));   // now the front

    PostNotice(1, NoticeCode::UNIT_DELETED, 12);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"second main " + std::to_string(GONE) + " 12",
                                                "main " + std::to_string(GONE) + " 12"}));
    gHeard.clear();
    PostNotice(9, NoticeCode::UNIT_DELETED, 3);   // no window of the type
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
    auto* back = new Listener("back", 1);
    session.desktop.Add(back);
    auto* front = new Listener("front", 1);
    session.desktop.Add(front);
    front->closes = back;
    PostNotice(1, NoticeCode::CLOCK_CHANGED, 0);
    EXPECT_EQ(gHeard, std::vector<std::string>{"front 2 0"});
}

// Past the first few addressees as well: twelve windows of the type each
// take the notice once, front first, and one closed by the front window on
// the way is passed over.
TEST(Notice, ManyWindowsOfTheTypeEachTakeItOnce)
{
    gHeard.clear();
    WindowSession session;
    std::vector<Listener*> windows;
    for (int i = 0; i < 12; ++i) {
        windows.push_back(new Listener(("w" + std::to_string(i)).c_str(), 1));
        session.desktop.Add(windows.back());
    }
    windows[11]->closes = windows[1];   // the front one closes the eleventh in line
    PostNotice(1, NoticeCode::CLOCK_CHANGED, 0);
    std::vector<std::string> expected;
    for (int i = 11; i >= 0; --i)
        if (i != 1)
            expected.push_back("w" + std::to_string(i) + " 2 0");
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
        Taker() : UI_WINDOW(0, 0, 10, 5) { windowType = 3; }
        int32_t Event(UI_MESSAGE* event) override
        {
            if (event->type == EVENT_NOTICE)
                seen.push_back({event->code, event->data[0], event->pointer});
            return UI_WINDOW::Event(event);
        }
    };
    WindowSession session;
    session.desktop.Add(new Taker);
    session.desktop.Add(new Taker);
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
        if (c.data != nullptr)
            PostNotice(3, c.code, c.data);
        else
            PostNotice(3, c.code, c.value);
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
    PostNotice(1, NoticeCode::UNIT_DELETED, 1);
    EXPECT_TRUE(gHeard.empty());
}

}  // namespace
