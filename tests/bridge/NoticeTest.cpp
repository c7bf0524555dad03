// NoticeTest.cpp: PostNotice on a desktop of listening windows: the windows
// of the type take it at once, front first, and no other; a window closed
// by an earlier taker is passed over; without a desktop nothing happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(Notice, WithoutADesktopNothingHappens)
{
    gHeard.clear();
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    PostNotice(1, NoticeCode::UNIT_DELETED, 1);
    EXPECT_TRUE(gHeard.empty());
}

}  // namespace
