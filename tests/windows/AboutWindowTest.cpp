// Tests of the About box: where each page puts its window, button, credit
// lines and version line in 8 by 21 cells on 640 by 480, the page stored for
// the button, Esc, the "Beta Testers" button opening the team pages, and the
// opener.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ScenarioAdmin.h"
#include "support/WindowSession.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/WindowMessages.h"
#include "windows/AboutWindow.h"
#include "windows/Interface.h"
#include "windows/WindowLookup.h"

namespace {

// The text AboutVersionText gives while gAdmin is null, which is how the fixture leaves it. It is
// 16 characters long, so at 8 pixels each it takes 128 pixels.
constexpr const char* VERSION_LINE = "Version: 3.6.3.0";

// The defaulted comparison lets the tests check a label's place as one value, both coordinates at
// once.
struct Point {
    int32_t x;
    int32_t y;
    bool operator==(const Point&) const = default;
};

class About : public testing::Test {
protected:
    About()
    {
        // Set before a window is built, because the expected heights are derived from it: page 2
        // and 3 lines stand at multiples of 21, page 0 and 1 lines at multiples of 18.
        world.display.rowHeight = 21;
        previousAdmin = gAdmin;
        // With no scenario header object the version line has a fixed text, whatever an earlier
        // test left in gAdmin. The destructor puts the earlier pointer back.
        gAdmin = nullptr;
    }
    ~About() override { gAdmin = previousAdmin; }

    AboutWindow* Open(int32_t page)
    {
        // Made with new because the window outlives this call on the desktop; a test that takes it
        // off again with Remove has to delete it itself.
        auto* window = new AboutWindow(page);
        world.desktop.Add(window);
        return window;
    }

    // The labels of the window in the order they were added, with where
    // they stand and what they say.
    static std::vector<std::pair<Point, std::string>> Lines(UI_WINDOW* window)
    {
        std::vector<std::pair<Point, std::string>> lines;
        // Other kinds of children are skipped, so an index into the result counts labels alone.
        // The tests rely on this order: on pages 0 and 2 the version line comes last.
        for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next))
            if (auto* label = dynamic_cast<UI_LABEL*>(child))
                lines.emplace_back(Point{label->givenRect.left, label->givenRect.top}, label->GetText());
        return lines;
    }
    static UI_BUTTON* BetaTesters(UI_WINDOW* window)
    {
        // Gives the first button among the children, or null on pages 1 and 3, which have none.
        // The system button is looked for in the window's supportList instead.
        for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next))
            if (auto* button = dynamic_cast<UI_BUTTON*>(child))
                return button;
        return nullptr;
    }
    // The About windows on the desktop, front first, by their titles.
    std::vector<std::string> AboutTitles()
    {
        std::vector<std::string> titles;
        for (UI_WIDGET* w = world.desktop.First(); w != nullptr; w = AsWidget(w->next))
            if (w->windowType == WINDOW_ABOUT)
                titles.emplace_back(static_cast<const char*>(w->Query(UI_QUERY_GET_TEXT, nullptr, 0)));
        return titles;
    }
    // The events queued now, by type.
    std::vector<int32_t> Queued()
    {
        std::vector<int32_t> types;
        UI_MESSAGE next;
        // Get answers 0 as long as it hands out a message, so the loop empties the queue without
        // waiting. Reading therefore also clears it, and the next case starts with nothing queued.
        while (world.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
            types.push_back(next.type);
        return types;
    }

    WindowSession world;
    ScenarioAdmin* previousAdmin = nullptr;
};

TEST_F(About, WindowAndButtonStandWhereThePageSays)
{
    const struct {
        int32_t page;
        const char* title;
        bool button;
        size_t lines;   // the version line included
    } rows[] = {
        {0, "About Tessarn3", true, 12},
        {1, "About Tessarn3 Beta Testers", false, 18},
        {2, "Tessarn II Development Team", true, 24},
        {3, "Tessarn II Beta Testers", false, 18},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        AboutWindow* window = Open(row.page);
        EXPECT_EQ(window->windowType, WINDOW_ABOUT);
        EXPECT_EQ(gAboutPage, row.page);
        EXPECT_STREQ(static_cast<const char*>(window->Query(UI_QUERY_GET_TEXT, nullptr, 0)), row.title);
        EXPECT_EQ(window->givenRect.left, 8);
        EXPECT_EQ(window->givenRect.top, 33);
        EXPECT_EQ(window->givenRect.right - window->givenRect.left, 624);
        EXPECT_EQ(window->givenRect.bottom - window->givenRect.top, 414);
        // Comparing with the whole mask demands all three bits; a test for non-zero would pass
        // with one of them.
        EXPECT_EQ(window->windowFlags & 0x1C0, 0x1C0);
        bool systemButton = false;
        for (UI_NODE* n = window->supportList.head; n != nullptr; n = n->next)
            systemButton |= dynamic_cast<UI_SYSTEM_BUTTON*>(AsWidget(n)) != nullptr;
        EXPECT_TRUE(systemButton);

        UI_BUTTON* button = BetaTesters(window);
        // Compares presence with the row's flag and stops the test on a mismatch, so the checks
        // below run just for the pages that have the button.
        ASSERT_EQ(button != nullptr, row.button);
        if (button != nullptr) {
            EXPECT_EQ(button->givenRect.left, 212);
            // Made at 378, it grows upwards from there to its height.
            EXPECT_EQ(button->givenRect.bottom, 378);
            EXPECT_LT(button->givenRect.top, 378);
            // The button's right edge is inclusive, hence the 1: left 212 and right 411 make 200
            // pixels. That centres it in the window's 624, as (624 - 200) / 2 = 212.
            EXPECT_EQ(button->givenRect.right - button->givenRect.left + 1, 200);
            EXPECT_EQ(button->callback, &AboutWindow::OnBetaTesters);
            EXPECT_EQ(button->value, 1);
        }
        const auto lines = Lines(window);
        EXPECT_EQ(lines.size(), row.lines);
        for (const auto& [place, text] : lines) {
            // An empty label would pass the width check below without showing anything, so it is
            // refused first. A line starting at 248 has room for (624 - 248) / 8 = 47 characters.
            EXPECT_FALSE(text.empty());
            // Every line fits inside the window.
            EXPECT_LE(place.x + 8 * static_cast<int32_t>(text.size()), 624) << text;
        }
    }
}

// Lines of page 0 at nine tenths of a 21-pixel line (18), the version line
// at 15 lines of 20 pixels; page 1 from half a scaled line down, with the
// third and fourth lines two lines below their predecessors.
TEST_F(About, ScaledLinesOfTheProgramsPages)
{
    const auto own = Lines(Open(0));
    ASSERT_EQ(own.size(), 12u);
    // Line numbers of the eleven credit lines; 4, 5, 11 and 12 stay blank between the groups. The
    // last one stands at 15 * 18 = 270, above the version line at 300.
    const int32_t rows[] = {1, 2, 3, 6, 7, 8, 9, 10, 13, 14, 15};
    for (size_t n = 0; n < 11; ++n)
        EXPECT_EQ(own[n].first, (Point{32, rows[n] * 18})) << n;
    // The version line is centred: its 128 pixels starting at 248 end at 376, which leaves 248 of
    // the 624 on the right.
    EXPECT_EQ(own[11].first, (Point{248, 300}));
    EXPECT_EQ(own[11].second, VERSION_LINE);

    const auto testers = Lines(Open(1));
    ASSERT_EQ(testers.size(), 18u);
    std::vector<int32_t> ys;
    for (const auto& [place, text] : testers) {
        EXPECT_EQ(place.x, 96);
        ys.push_back(place.y);
    }
    // The first line is at half of 18, the second 18 below it, and the next two 36 apart. Fourteen
    // further steps of 18 then lead from 99 to 351.
    std::vector<int32_t> expected = {9, 27, 63, 99};
    while (expected.size() < 18)
        expected.push_back(expected.back() + 18);
    EXPECT_EQ(ys, expected);
    EXPECT_EQ(ys.back(), 351);
}

TEST_F(About, LinesOfTheEarlierGamesPages)
{
    const auto credits = Lines(Open(2));
    ASSERT_EQ(credits.size(), 24u);
    // Cells are listed in the order the labels are added, not from top to bottom: the ninth, {7,
    // 3}, follows {42, 8} and stands at pixel 56, 63.
    const Point cells[23] = {{2, 1},  {42, 1},  {42, 3},  {42, 4},  {57, 5},  {57, 6},  {42, 7},  {42, 8},
                             {7, 3},  {2, 4},   {2, 5},   {2, 6},   {2, 7},   {2, 8},   {42, 9},  {42, 10},
                             {42, 11}, {58, 12}, {2, 10}, {2, 11},  {2, 12},  {2, 13},  {20, 14}};
    for (size_t n = 0; n < 23; ++n)
        EXPECT_EQ(credits[n].first, (Point{cells[n].x * 8, cells[n].y * 21})) << n;
    EXPECT_EQ(credits[23].first, (Point{248, 326}));
    EXPECT_EQ(credits[23].second, VERSION_LINE);

    const auto testers = Lines(Open(3));
    ASSERT_EQ(testers.size(), 18u);
    for (size_t n = 0; n < 18; ++n)
        EXPECT_EQ(testers[n].first, (Point{8, static_cast<int32_t>(n) * 21})) << n;
}

TEST_F(About, VersionLineNamesTheProgramsVersion)
{
    EXPECT_EQ(AboutVersionText(), VERSION_LINE);   // without a scenario header object
    ScenarioAdmin admin;
    // The object is local to the test, so the global pointer is cleared again before the test body
    // ends and the object goes with it.
    gAdmin = &admin;
    EXPECT_EQ(AboutVersionText(), std::string("Version: ") + admin.GetVersionText());
    gAdmin = nullptr;
}

TEST_F(About, PageOutsideTheFourIsTheFirst)
{
    // The values next to either end of the range 0 to 3. Both the window's own page and the stored
    // one must fall back to 0, since the button handler reads the stored one.
    for (const int32_t page : {-1, 4}) {
        AboutWindow* window = Open(page);
        EXPECT_EQ(window->Page(), 0);
        EXPECT_EQ(gAboutPage, 0);
    }
}

TEST_F(About, EscClosesTheWindowAndTheStoredPageStays)
{
    // Added first, so that the About window lies in front of it and is the one to get the key.
    world.desktop.Add(new UI_WINDOW(0, 0, 10, 5));
    Open(2);
    world.Dispatch(WindowSession::Key(RAW_ESC));
    world.Pump();
    EXPECT_TRUE(AboutTitles().empty());
    EXPECT_EQ(gAboutPage, 2);
}

TEST_F(About, BetaTestersPutsTheTeamPageOfTheLastWindowBuilt)
{
    const struct {
        int32_t page;
        int32_t code;
        int32_t answer;
        std::vector<int32_t> queued;
    } rows[] = {
        {0, UI_CODE_SELECT, UI_CODE_SELECT, {EVENT_ABOUT_TESTERS}},
        {1, UI_CODE_SELECT, UI_CODE_SELECT, {EVENT_ABOUT_TESTERS}},
        {2, UI_CODE_SELECT, UI_CODE_SELECT, {EVENT_ABOUT_OLD_TESTERS}},
        {2, UI_CODE_DOUBLE_CLICK, 0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.page) + " " + std::to_string(row.code));
        // The handler is called with no button, so the page can come only from this global. That
        // is why page 1, which has no button of its own, still has a row here.
        gAboutPage = row.page;
        UI_MESSAGE event(UI_KEY_EVENT);
        event.code = 0x1C0D;
        EXPECT_EQ(AboutWindow::OnBetaTesters(nullptr, &event, row.code), row.answer);
        EXPECT_EQ(Queued(), row.queued);
    }
}

TEST_F(About, EachPressOpensAFurtherTeamPage)
{
    const struct {
        int32_t page;
        const char* team;
    } rows[] = {{0, "About Tessarn3 Beta Testers"}, {2, "Tessarn II Beta Testers"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        AboutWindow* window = Open(row.page);
        const std::string title = static_cast<const char*>(window->Query(UI_QUERY_GET_TEXT, nullptr, 0));
        UI_BUTTON* button = BetaTesters(window);
        ASSERT_NE(button, nullptr);
        UI_MESSAGE press(UI_KEY_EVENT);
        AboutWindow::OnBetaTesters(button, &press, UI_CODE_SELECT);
        // Both presses are made before the queue is pumped, so two events wait and each opens a
        // window of its own. The new ones lie in front, and the original title comes last.
        AboutWindow::OnBetaTesters(button, &press, UI_CODE_SELECT);
        world.Pump();
        EXPECT_EQ(AboutTitles(), (std::vector<std::string>{row.team, row.team, title}));
        // Empties the desktop before the next row, whose list of titles would otherwise include
        // these windows. The loop ends when First gives null.
        while (UI_WIDGET* w = world.desktop.First()) {
            world.desktop.Remove(w);
            delete w;
        }
    }
}

TEST_F(About, OpenerBringsAnOpenBoxToTheFront)
{
    UI_DESKTOP* const desktop = UI_WIDGET::desktop;
    // The opener finds the desktop through this static pointer, so it is taken away for one call
    // and put back before anything else needs it.
    UI_WIDGET::desktop = nullptr;
    OpenAboutBox(0);   // no desktop: nothing
    UI_WIDGET::desktop = desktop;
    EXPECT_TRUE(AboutTitles().empty());

    OpenAboutBox(0);
    ASSERT_EQ(AboutTitles(), std::vector<std::string>{"About Tessarn3"});
    UI_WIDGET* about = world.desktop.First();
    world.desktop.Add(new UI_WINDOW(0, 0, 10, 5));
    ASSERT_NE(world.desktop.First(), about);
    OpenAboutBox(0);
    // The same pointer shows that the open window was raised and not replaced by a new one; the
    // count below rules out a second one behind it.
    EXPECT_EQ(world.desktop.First(), about);
    EXPECT_EQ(AboutTitles().size(), 1u);
}

}  // namespace
