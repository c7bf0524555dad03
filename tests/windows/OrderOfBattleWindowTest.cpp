// OrderOfBattleWindowTest.cpp: the Order of Battle window: its place and
// parts over the launch-list text, the longest text shown whole, Esc and F11,
// the command that opens or raises it and its record in the window layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "core/LaunchListText.h"
#include "support/BookWorld.h"
#include "support/LoadedScenarioMap.h"
#include "support/LogWindowWorld.h"
#include "support/ReportCapture.h"
#include "widgets/UI_SCROLL_BAR.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/GameBook.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/OrderOfBattleWindow.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLookup.h"
#include "world/MapTestSupport.h"
#include "world/ui2map.h"

namespace {

constexpr int32_t RAW_F11 = 0x8500;
constexpr int32_t RAW_PAGE_UP = 0x49E0;

std::string TitleOf(UI_WINDOW* window)
{
    for (UI_NODE* node = window->supportList.head; node != nullptr; node = node->next)
        if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(AsWidget(node)))
            return bar->GetText();
    return "<none>";
}

OrderOfBattleWindow* FirstOrderOfBattle(UI_WINDOW& desktop)
{
    UI_WIDGET* window = nullptr;
    FindWindowByType(&desktop, WINDOW_ORDER_OF_BATTLE, window);
    return dynamic_cast<OrderOfBattleWindow*>(window);
}

int32_t WindowsOfType(UI_WINDOW& desktop, uint16_t type)
{
    int32_t n = 0;
    for (UI_WIDGET* w = desktop.First(); w != nullptr; w = AsWidget(w->next))
        n += w->windowType == type;
    return n;
}

// Moves the field's cursor down line by line from its start until it stops;
// answers where it stops, the end of the text when every line was reached.
int32_t LineDownsToTheEnd(WindowSession& session, UI_TEXT_FIELD& field)
{
    for (int32_t last = -1; field.editor.cursor != last;) {
        last = field.editor.cursor;
        session.Dispatch(WindowSession::Key(RAW_DOWN));
    }
    UI_MESSAGE end = WindowSession::Key(RAW_END);
    session.Dispatch(end);
    return field.editor.cursor;
}

class OrderOfBattle : public ::testing::Test {
protected:
    OrderOfBattle() { LaunchListText::Set("Blue: 2 frigates\nRed: 1 submarine\n"); }
    ~OrderOfBattle() override { LaunchListText::Set(""); }

    LogWindowWorld world;
};

// At a quarter of the screen's width and 62 pixels above a quarter of its
// height, 475 x 250; the text field two cells in and one line down, five
// cells narrower than the window and three lines shorter, over the shared
// text itself.
TEST_F(OrderOfBattle, PlacedAndBuiltOverTheSharedText)
{
    struct Row { int32_t width, height, left, top; };
    const Row rows[] = {
        {640, 480, 160, 58},
        {1024, 768, 256, 130},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.width);
        world.display.width = r.width;
        world.display.height = r.height;
        OrderOfBattleWindow window;
        EXPECT_EQ(window.windowType, WINDOW_ORDER_OF_BATTLE);
        EXPECT_EQ(window.givenRect.left, r.left);
        EXPECT_EQ(window.givenRect.top, r.top);
        EXPECT_EQ(window.givenRect.right - window.givenRect.left + 1, 475);
        EXPECT_EQ(window.givenRect.bottom - window.givenRect.top + 1, 250);
        EXPECT_EQ(TitleOf(&window), "Order of Battle");
        UI_TEXT_FIELD* field = window.TextField();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetText(), gLaunchListText);
        EXPECT_EQ(field->givenRect.left, 2 * 8);
        EXPECT_EQ(field->givenRect.top, 14);
        EXPECT_EQ(field->givenRect.right - field->givenRect.left + 1, 475 - 5 * 8);
        EXPECT_EQ(field->givenRect.bottom - field->givenRect.top + 1, 250 - 3 * 14);
        EXPECT_NE(field->flags & UI_FLAG_VIEW_ONLY, 0);
    }
}

// The longest text, 4095 characters, is shown whole; a longer one set from
// the game model was cut to it. A new text shows in the open window.
TEST_F(OrderOfBattle, TheLongestTextIsShownWhole)
{
    std::string text;
    for (int i = 0; text.size() < 4100; ++i)
        text += "Line " + std::to_string(i) + " of the order of battle\n";
    LaunchListText::Set(text.c_str());
    auto* window = new OrderOfBattleWindow;
    world.desktop.Add(window);
    UI_TEXT_FIELD* field = window->TextField();
    EXPECT_EQ(field->maxLength, 4095);
    EXPECT_EQ(std::string(field->GetText()), text.substr(0, 4095));
    EXPECT_EQ(field->editor.length, 4095);
    EXPECT_EQ(LineDownsToTheEnd(world, *field), 4095);

    LaunchListText::Set("Next scenario");
    EXPECT_STREQ(field->GetText(), "Next scenario");
    world.desktop.Remove(window);
    delete window;
}

// Paged through with PgDn, a long order of battle (entries a blank line
// apart, as the scenarios give it) moves its bar's thumb down the track with
// the shown lines, and PgUp brings both back to the top.
TEST_F(OrderOfBattle, PagingMovesTheThumbWithTheText)
{
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "Ship " + std::to_string(i) + "  [FFG]\r\n\r\n";
    LaunchListText::Set(text.c_str());
    auto* window = new OrderOfBattleWindow;
    world.desktop.Add(window);
    UI_TEXT_FIELD* field = window->TextField();
    auto* bar = dynamic_cast<UI_SCROLL_BAR*>(field->verticalScroll);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->thumb, nullptr);
    // The player clicks into the text, then pages.
    const UI_RECT r = field->screenRect;
    world.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    world.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // Each page starts with an entry that the page before did not show
    // (they went between a repeated entry and a blank first row).
    const auto lineOf = [field](const char* at) {
        return static_cast<int32_t>(std::count(static_cast<const char*>(field->GetText()), at, '\n'));
    };
    const int32_t shown = field->LineCount();
    ASSERT_GT(shown, 2);
    int32_t thumbTop = bar->thumb->screenRect.top;
    int32_t top = 0;
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        world.Dispatch(WindowSession::Key(RAW_PAGE_DOWN));
        EXPECT_EQ(std::strncmp(field->topLine, "Ship ", 5), 0);
        EXPECT_GE(lineOf(field->topLine), top + shown);
        EXPECT_GT(bar->position, 0);
        EXPECT_GT(bar->thumb->screenRect.top, thumbTop);
        thumbTop = bar->thumb->screenRect.top;
        top = lineOf(field->topLine);
    }
    for (int page = 0; page < 6; ++page)
        world.Dispatch(WindowSession::Key(RAW_PAGE_UP));
    EXPECT_EQ(field->topLine, field->GetText());
    EXPECT_EQ(bar->position, 0);
    // Paged to the end, one Page Down more takes the cursor to the last
    // line, and End to the text's end (it stayed on the top line of the
    // last page, and End went to that line's end).
    for (int page = 0; page < 40; ++page)
        world.Dispatch(WindowSession::Key(RAW_PAGE_DOWN));
    world.Dispatch(WindowSession::Key(RAW_END));
    EXPECT_EQ(field->editor.cursor, static_cast<int32_t>(std::strlen(field->GetText())));
    world.desktop.Remove(window);
    delete window;
}

// A text set while the window stands open (a side chosen after the layout
// opened it) is laid out afresh when the window is next drawn: its lines
// start where the new text's do and the last of them can be reached.
TEST_F(OrderOfBattle, ATextSetWhileOpenIsLaidOutWhenNextDrawn)
{
    LaunchListText::Set("Blue: 1 frigate\n");
    auto* window = new OrderOfBattleWindow;
    world.desktop.Add(window);
    UI_TEXT_FIELD* field = window->TextField();

    std::string text;
    for (int i = 0; text.size() < 2000; ++i)
        text += "Ship " + std::to_string(i) + " of the side\n";
    LaunchListText::Set(text.c_str());
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    window->Event(&redisplay);
    EXPECT_EQ(field->editor.length, static_cast<int32_t>(text.size()));
    const auto* first = dynamic_cast<UI_STRING_FIELD*>(AsWidget(field->First()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->text, static_cast<size_t>(first->length)), "Ship 0 of the side");
    EXPECT_EQ(LineDownsToTheEnd(world, *field), static_cast<int32_t>(text.size()));
    world.desktop.Remove(window);
    delete window;
}

// Esc closes the window ahead of what is queued; the text stays as it was.
TEST_F(OrderOfBattle, EscClosesItAndLeavesTheText)
{
    const std::string before = gLaunchListText;
    world.desktop.Add(new OrderOfBattleWindow);
    world.Dispatch(WindowSession::Key(RAW_ESC));
    world.Pump();
    EXPECT_EQ(FirstOrderOfBattle(world.desktop), nullptr);
    EXPECT_EQ(std::string(gLaunchListText), before);
}

// F11 opens the reference book at the Order of Battle page in front of the
// window, which stays open.
TEST(OrderOfBattleBook, F11OpensTheBookAtItsPageAndTheWindowStays)
{
    ReportCapture reports;
    BookWorld world(BookBlocks("@book 0x7B1A\n"
                               "@header 9 1 54 15 0 0 0 0 1 1 8 1 1 3 8 3 0 0 0 0 1 5 8 5 1 7 8 7\n"
                               "@page 7 No Entry\nNothing here.\n"
                               "@page 8 Index\nSee [[Order of Battle]].\n"
                               "@page 21 Order of Battle\nThe forces of each side.\n"
                               "@keyword 8 Index\n@keyword 21 Order of Battle\n"));
    auto* window = new OrderOfBattleWindow;
    world.desktop.Add(window);
    world.Dispatch(WindowSession::Key(RAW_F11));
    auto* book = dynamic_cast<GameBook*>(world.desktop.First());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->CurrentPage(), 21);
    EXPECT_EQ(book->next, static_cast<UI_NODE*>(window));
    EXPECT_TRUE(reports.errors.empty());
    world.desktop.Remove(book);
    delete book;
    world.desktop.Remove(window);
    delete window;
}

// Without a scenario's map nothing opens; with one the first call opens the
// window and the next brings that same window to the front.
TEST_F(OrderOfBattle, TheCommandOpensOneWindowOrRaisesIt)
{
    OpenOrderOfBattleCommand();
    EXPECT_EQ(WindowsOfType(world.desktop, WINDOW_ORDER_OF_BATTLE), 0);

    LoadedScenarioMap map;
    ASSERT_TRUE(ui2map::HasMapBounds());
    OpenOrderOfBattleCommand();
    OrderOfBattleWindow* opened = FirstOrderOfBattle(world.desktop);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(world.desktop.First(), opened);

    world.desktop.Add(new UI_WINDOW(1, 1, 10, 5));
    EXPECT_NE(world.desktop.First(), opened);
    OpenOrderOfBattleCommand();
    EXPECT_EQ(world.desktop.First(), opened);
    EXPECT_EQ(WindowsOfType(world.desktop, WINDOW_ORDER_OF_BATTLE), 1);
}

// The window travels in the layout section as its rectangle and comes back
// there, over the shared text, by its builder.
TEST_F(OrderOfBattle, ComesBackFromTheLayoutSectionInPlace)
{
    const LayoutScale previousScale = gLayoutScale;

    auto* window = new OrderOfBattleWindow;
    window->givenRect = UI_RECT{40, 30, 40 + 474, 30 + 249};
    window->screenRect = window->givenRect;
    world.desktop.Add(window);
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(Interface::Save(out));
    world.desktop.Remove(window);
    delete window;

    std::istringstream in(out.str(), std::ios::binary);
    ASSERT_TRUE(Interface::Load(in));
    OrderOfBattleWindow* loaded = FirstOrderOfBattle(world.desktop);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->givenRect.left, 40);
    EXPECT_EQ(loaded->givenRect.top, 30);
    EXPECT_EQ(loaded->givenRect.right, 40 + 474);
    EXPECT_EQ(loaded->givenRect.bottom, 30 + 249);
    EXPECT_EQ(loaded->TextField()->GetText(), gLaunchListText);
    world.desktop.Remove(loaded);
    delete loaded;

    gLayoutScale = previousScale;
}

}  // namespace
