// Tests of the zoom window's creation: its type, title and icon, the tool
// bar of thirteen buttons (ten on the overview) and its window-menu entry;
// the window opened on a dragged rectangle: sized from the parent, clamped to
// the map, refused when too small or outside the map, cascaded; and the
// outline of a dragged rectangle.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/ResourceWriter.h"
#include "mapwin/Zoomwin.h"
#include "support/ButtonPictures.h"
#include "support/PictureBlock.h"
#include "support/WindowMenuTaker.h"
#include "support/ZoomWorld.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/UI_TOOL_BAR.h"
#include "windows/BitmapButton.h"
#include "windows/PanelButton.h"
#include "windows/ToolButton.h"
#include "windows/WindowLayout.h"
#include "windows/ZoomButton.h"
#include "world/ui2map.h"

namespace {

UI_TOOL_BAR* ToolBarOf(Zoomwin& window)
{
    for (UI_WIDGET* child = window.First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next))
        if (auto* bar = dynamic_cast<UI_TOOL_BAR*>(child))
            return bar;
    return nullptr;
}

std::vector<UI_WIDGET*> Buttons(Zoomwin& window)
{
    std::vector<UI_WIDGET*> buttons;
    UI_TOOL_BAR* bar = ToolBarOf(window);
    if (bar != nullptr)
        for (UI_WIDGET* b = bar->First(); b != nullptr; b = static_cast<UI_WIDGET*>(b->next))
            buttons.push_back(b);
    return buttons;
}

// What a tool bar button is: its class, hot key and kind.
struct ButtonRow {
    const char* kind;   // "zoom", "tool" or "panel"
    int32_t hotKey;
    int32_t value;      // the kind, or the zoom button's value
};

std::string ClassOf(UI_WIDGET* button)
{
    if (dynamic_cast<ZoomButton*>(button) != nullptr)
        return "zoom";
    if (dynamic_cast<ToolButton*>(button) != nullptr)
        return "tool";
    if (dynamic_cast<PanelButton*>(button) != nullptr)
        return "panel";
    return "other";
}

// A parent window that keeps the client region the test gives it: it takes
// no part in the framework's layout.
class QuietParent : public Zoomwin {
public:
    QuietParent() : Zoomwin(0, 0, 600, 440, false, 0, 0, 0) {}
    int32_t Event(UI_MESSAGE* event) override { return MapEvent(event, UI_ID_WIDGET); }
};

class ZoomwinCreation : public testing::Test {
protected:
    ZoomwinCreation() { ui2map::GetMapBounds(bounds); }

    XYRect Inner(int32_t width, int32_t height) const
    {
        return XYRect(bounds.left + 100, bounds.top - 100, bounds.left + 100 + width, bounds.top - 100 - height);
    }

    // A numbered window on the desktop whose client region is (left, top)
    // and width by height pixels.
    Zoomwin* Parent(int32_t left = 10, int32_t top = 50, int32_t width = 640, int32_t height = 400)
    {
        auto* parent = new QuietParent;
        parent->SetShownArea(Inner(5000, 5000));
        world.session.desktop.Add(parent);
        parent->screenRect = UI_RECT{left - 4, top - 40, left + width + 4, top + height + 4};
        parent->clipList.DeleteAll();
        parent->clipList.InsertBefore(nullptr,
                                      new UI_CLIP_RECT(0, UI_RECT{left, top, left + width, top + height}));
        return parent;
    }

    ZoomWorld world;
    ButtonPictures pictures{world.tree};
    XYRect bounds;
};

TEST_F(ZoomwinCreation, NumberedWindowsTakeTheNextTypeAndTitleTheOverviewItsOwn)
{
    const UI_WINDOW* const main = world.AddMainWindow();
    auto* first = new Zoomwin(0, 0, 300, 200, false, 0, 0, 0);
    auto* second = new Zoomwin(0, 0, 300, 200, false, 0, 0, 0);
    auto* overview = new Zoomwin(0, 0, 300, 200, true, 0, 0, 0);
    EXPECT_EQ(MapWindowDesk::WindowMenu(main),
              (std::vector<std::string>{"1000 Zoom Window 1", "1001 Zoom Window 2", "10 Overview"}));
    EXPECT_EQ(first->windowType, 1000);
    EXPECT_EQ(second->windowType, 1001);
    EXPECT_EQ(overview->windowType, WINDOW_MAIN_ZOOM);
    EXPECT_STREQ(first->titleBar->GetText(), "Zoom Window 1");
    EXPECT_STREQ(second->titleBar->GetText(), "Zoom Window 2");
    EXPECT_STREQ(overview->titleBar->GetText(), "Overview");
    // Only the overview stays when the front window is closed.
    EXPECT_EQ(first->windowFlags & UI_WINDOW_NO_CLOSE, 0);
    EXPECT_NE(overview->windowFlags & UI_WINDOW_NO_CLOSE, 0);
    delete first;   // its number is not given again
    EXPECT_EQ(MapWindowDesk::WindowMenu(main), (std::vector<std::string>{"1001 Zoom Window 2", "10 Overview"}));
    auto* third = new Zoomwin(0, 0, 300, 200, false, 0, 0, 0);
    EXPECT_EQ(third->windowType, 1002);
    EXPECT_EQ(MapWindowDesk::WindowMenu(main),
              (std::vector<std::string>{"1001 Zoom Window 2", "10 Overview", "1002 Zoom Window 3"}));
    delete second;
    delete third;
    EXPECT_EQ(MapWindowDesk::WindowMenu(main), std::vector<std::string>{"10 Overview"});
    delete overview;
    EXPECT_TRUE(MapWindowDesk::WindowMenu(main).empty());
}

TEST_F(ZoomwinCreation, WithoutAMainWindowNoMenuEntryIsMadeOrTakenAway)
{
    // No main window on the desktop: the window opens, titled and drawn, and
    // nothing waits for a main window to come.
    Zoomwin* alone = world.Open(0, 22, 300, 200, Inner(5000, 5000));
    EXPECT_EQ(alone->windowType, WINDOW_ZOOM_FIRST);
    EXPECT_STREQ(alone->titleBar->GetText(), "Zoom Window 1");
    UI_MESSAGE waiting;
    EXPECT_NE(world.session.manager.Get(&waiting, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    world.session.display.calls.clear();
    world.session.Dispatch(UI_MESSAGE(UI_CODE_REDISPLAY));
    EXPECT_FALSE(world.session.display.calls.empty());
    // A main window that comes after it lists it nowhere, and lists the
    // windows opened later as usual; its close takes none of theirs away.
    UI_WINDOW* const late = world.AddMainWindow();
    EXPECT_TRUE(MapWindowDesk::WindowMenu(late).empty());
    auto* second = new Zoomwin(0, 0, 300, 200, false, 0, 0, 0);
    EXPECT_EQ(MapWindowDesk::WindowMenu(late), std::vector<std::string>{"1001 Zoom Window 2"});
    world.session.desktop.Remove(alone);
    delete alone;
    EXPECT_EQ(MapWindowDesk::WindowMenu(late), std::vector<std::string>{"1001 Zoom Window 2"});
    delete second;
    EXPECT_TRUE(MapWindowDesk::WindowMenu(late).empty());
    world.session.desktop.Remove(late);
    delete late;

    // The first main window on the desktop is the one asked: another kind
    // in front of the map windows' own keeps no menu and is told nothing,
    // and the one behind is not told.
    const UI_WINDOW* const main = world.AddMainWindow();
    const auto told = std::make_shared<int>(0);
    auto* other = new WindowMenuTaker([told](bool, const WindowMenuNotice&) { ++*told; });
    world.session.desktop.Add(other);
    ASSERT_EQ(world.session.desktop.First(), other);
    delete new Zoomwin(0, 0, 300, 200, false, 0, 0, 0);
    auto* kept = new Zoomwin(0, 0, 300, 200, false, 0, 0, 0);
    EXPECT_TRUE(MapWindowDesk::WindowMenu(main).empty());
    EXPECT_EQ(*told, 0);
    EXPECT_EQ(world.session.desktop.First(), other);
    delete kept;
    EXPECT_EQ(*told, 0);
}

TEST_F(ZoomwinCreation, TheToolBarHoldsThirteenButtonsAndTheOverviewsTen)
{
    const std::vector<ButtonRow> numbered = {
        {"zoom", ZOOM_IN_KEY, ZOOM_IN},           {"zoom", ZOOM_OUT_KEY, ZOOM_OUT},
        {"tool", 0x4400, TOOL_ZOOM_BOX},          {"tool", 0x1480, TOOL_FOLLOW},
        {"tool", 0x4200, TOOL_MAP_PREFERENCES},   {"panel", 0x3B00, PANEL_MOVE_POINT},
        {"tool", 0x4300, TOOL_SENSORS},           {"panel", 0x3D00, PANEL_PATH},
        {"tool", 0x3C00, TOOL_SPEED},             {"panel", 0x4000, PANEL_AIRCRAFT},
        {"tool", 0x3E00, TOOL_FORMATION_WINDOW},  {"panel", 0x3F00, PANEL_ATTACK_POINT},
        {"panel", 0x4100, PANEL_ZONE}};
    // The overview leaves out rows 1, 2 and 4.
    std::vector<ButtonRow> overviewRows;
    for (size_t i = 0; i < numbered.size(); ++i)
        if (i != 0 && i != 1 && i != 3)
            overviewRows.push_back(numbered[i]);

    for (const bool isOverview : {false, true}) {
        SCOPED_TRACE(isOverview);
        Zoomwin window(0, 0, 400, 300, isOverview, 0, 0, 0);
        const std::vector<ButtonRow>& rows = isOverview ? overviewRows : numbered;
        const std::vector<UI_WIDGET*> buttons = Buttons(window);
        ASSERT_EQ(buttons.size(), rows.size());
        int32_t x = 0;
        int32_t tallest = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            auto* button = dynamic_cast<UI_BUTTON*>(buttons[i]);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(ClassOf(button), rows[i].kind);
            EXPECT_EQ(button->hotKey, rows[i].hotKey);
            EXPECT_EQ(button->value, rows[i].value);
            // Each stands a pixel after the one before it.
            EXPECT_EQ(button->givenRect.left, x);
            x = button->givenRect.right + 1;
            tallest = std::max(tallest, button->givenRect.bottom - button->givenRect.top);
        }
        EXPECT_EQ(window.pathButton, buttons[rows.size() - 6]);
        EXPECT_EQ(window.pathButton->Kind(), PANEL_PATH);
        EXPECT_EQ(window.zoneButton, buttons.back());
        EXPECT_EQ(window.zoneButton->Kind(), PANEL_ZONE);
        UI_TOOL_BAR* bar = ToolBarOf(window);
        EXPECT_EQ(bar->givenRect.bottom - bar->givenRect.top, tallest);
        EXPECT_NE(bar->listFlags & UI_LIST_NO_FLOW, 0);
    }
}

TEST_F(ZoomwinCreation, TheIconIsThePictureOrAnErrorBoxSaysItIsMissing)
{
    {
        Zoomwin window(0, 0, 400, 300, false, 0, 0, 0);
        EXPECT_EQ(window.iconButton, nullptr);
        EXPECT_EQ(world.reports.errors, std::vector<std::string>{"No zoom icon"});
    }
    world.reports.Clear();
    ResourceWriter icons(3);
    icons.AddBlock(0, PictureBlock(32, 32));
    icons.WriteFile(world.tree.root + "/RES/ICONS.RES");
    ButtonPictures withIcon(world.tree);
    Zoomwin window(0, 0, 400, 300, false, 0, 0, 0);
    ASSERT_NE(window.iconButton, nullptr);
    EXPECT_EQ(window.icon, window.iconButton);
    EXPECT_STREQ(window.iconButton->text, "Zoom Window 2");
    EXPECT_TRUE(world.reports.errors.empty());
}

TEST_F(ZoomwinCreation, ANewWindowIsSizedFromThreeQuartersOfTheParent)
{
    Zoomwin* parent = Parent();
    const UI_RECT k = *parent->GetClientRegion();
    const UI_RECT p = parent->screenRect;
    struct Row {
        int32_t width, height;   // map units
        bool refused;
        int32_t pixelsAcross, pixelsDown;
    };
    const Row rows[] = {
        {300, 300, false, 300, 300},    // a map unit a pixel, limited by the height (300)
        {100, 100, true, 0, 0},         // less than a map unit a pixel
        {4800, 1500, false, 480, 150},  // limited by the width (480)
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + " by " + std::to_string(r.height));
        Zoomwin window(0, 0, 0, 0, false, 0, 0, 0);
        window.SetArea(Inner(r.width, r.height), 100, 60);
        const bool refused = window.FitToParent(*parent);
        EXPECT_EQ(refused, r.refused);
        if (refused)
            continue;
        const UI_RECT& g = window.givenRect;
        EXPECT_EQ((std::vector<int32_t>{g.left, g.top, g.right, g.bottom}),
                  (std::vector<int32_t>{100, 60, 100 + r.pixelsAcross, 60 + r.pixelsDown}));
        // The picture inside the frame by the parent's own margins.
        EXPECT_EQ(window.drawingArea,
                  XYRect(100 + (k.left - p.left), 60 + (k.top - p.top), 100 + r.pixelsAcross - (p.right - k.right),
                         60 + r.pixelsDown - (p.bottom - k.bottom)));
    }
}

TEST_F(ZoomwinCreation, ASmallParentStillGivesAWindowOf200Pixels)
{
    // Three quarters of 200 is 150; the window takes 200 all the same, so an
    // area of 150 map units would show less than one a pixel.
    Zoomwin* parent = Parent(10, 50, 200, 200);
    struct Row {
        int32_t side;   // map units
        bool refused;
    };
    const Row rows[] = {{2000, false}, {150, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.side);
        Zoomwin window(0, 0, 0, 0, false, 0, 0, 0);
        window.SetArea(Inner(r.side, r.side), 100, 60);
        EXPECT_EQ(window.FitToParent(*parent), r.refused);
        if (r.refused)
            continue;
        const UI_RECT& g = window.givenRect;
        EXPECT_EQ((std::vector<int32_t>{g.left, g.top, g.right, g.bottom}), (std::vector<int32_t>{100, 60, 300, 260}));
    }
}

TEST_F(ZoomwinCreation, ADraggedAreaOpensANumberedWindowOrIsRefused)
{
    Zoomwin* parent = Parent();
    parent->spareWord2 = 0x5A5A;
    const UI_RECT k = *parent->GetClientRegion();

    // 300 by 300 map units from a 640 by 400 parent: 300 by 300 pixels, a
    // map unit each.
    const XYRect area = Inner(300, 300);
    XYPoint topLeft(area.left, area.top);
    XYPoint bottomRight(area.right, area.bottom);
    parent->create_zoom_window(topLeft, bottomRight);
    auto* made = dynamic_cast<Zoomwin*>(world.session.desktop.First());
    ASSERT_NE(made, parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->windowType, 1001);   // the parent is 1000
    EXPECT_EQ(XYPoint(made->shownArea.left, made->shownArea.top), XYPoint(area.left, area.top));
    const UI_RECT& r = made->givenRect;
    EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int32_t>{k.left + 2, k.top + 2, k.left + 302, k.top + 302}));
    EXPECT_EQ(made->scale, XYPoint(1, 1));
    EXPECT_EQ(made->spareWord2, 0x5A5A);
    EXPECT_TRUE(world.reports.posts.empty());

    // 100 by 100: the message, and no window.
    const XYRect small = Inner(100, 100);
    topLeft = XYPoint(small.left, small.top);
    bottomRight = XYPoint(small.right, small.bottom);
    parent->create_zoom_window(topLeft, bottomRight);
    EXPECT_EQ(world.reports.posts, std::vector<std::string>{Zoomwin::SMALLER_TEXT});
    EXPECT_EQ(world.session.desktop.First(), made);
}

TEST_F(ZoomwinCreation, ARectangleIsClampedToTheMapAndOneWhollyOutsideIsRefused)
{
    Zoomwin* parent = Parent();
    const int32_t width = bounds.right - bounds.left;
    const int32_t height = bounds.top - bounds.bottom;
    ASSERT_GT(width, 2000);
    ASSERT_GT(height, 2000);

    // Partly outside to the west and north: the corners move onto the map.
    XYPoint topLeft(bounds.left - 700, bounds.top + 700);
    XYPoint bottomRight(bounds.left + width / 2, bounds.top - height / 2);
    parent->create_zoom_window(topLeft, bottomRight);
    EXPECT_EQ(topLeft, XYPoint(bounds.left, bounds.top));
    EXPECT_EQ(bottomRight, XYPoint(bounds.left + width / 2, bounds.top - height / 2));
    auto* made = dynamic_cast<Zoomwin*>(world.session.desktop.First());
    ASSERT_NE(made, parent);
    // The area starts at the clamped corner; the window's first layout on
    // the desktop sets the far edges to what its client region shows.
    EXPECT_EQ(made->shownArea.left, bounds.left);
    EXPECT_EQ(made->shownArea.top, bounds.top);
    EXPECT_GT(made->shownArea.right, bounds.left + width / 4);
    EXPECT_LT(made->shownArea.bottom, bounds.top - height / 4);

    // Wholly east (or south) of the map: the clamp leaves no area, and no
    // inverted window is made.
    struct Row {
        const char* where;
        XYPoint topLeft, bottomRight;
    };
    const Row rows[] = {
        {"east", XYPoint(bounds.right + 1000, bounds.top - 100), XYPoint(bounds.right + 5000, bounds.top - 4000)},
        {"south", XYPoint(bounds.left + 100, bounds.bottom - 1000), XYPoint(bounds.left + 4000, bounds.bottom - 5000)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        world.reports.Clear();
        UI_WIDGET* front = world.session.desktop.First();
        XYPoint tl = r.topLeft;
        XYPoint br = r.bottomRight;
        parent->create_zoom_window(tl, br);
        EXPECT_EQ(world.reports.posts, std::vector<std::string>{Zoomwin::SMALLER_TEXT});
        EXPECT_EQ(world.session.desktop.First(), front);
    }
}

TEST_F(ZoomwinCreation, NewWindowsCascadeUntilTheyPassTheScreensLastPlace)
{
    Zoomwin* parent = Parent();
    const UI_RECT k = *parent->GetClientRegion();
    const XYRect area = Inner(4800, 3000);
    std::vector<UI_RECT> placed;
    for (int32_t i = 0; i < 5; ++i) {
        XYPoint topLeft(area.left, area.top);
        XYPoint bottomRight(area.right, area.bottom);
        parent->create_zoom_window(topLeft, bottomRight);
        placed.push_back(world.session.desktop.First()->givenRect);
    }
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].left, k.left + 2 + 15 * i);
        EXPECT_EQ(placed[i].top, k.top + 2 + 10 * i);
    }

    // From a place past x 610 the new window stays on the one it meets.
    Zoomwin* farParent = Parent(620, 50);
    std::vector<int32_t> lefts;
    for (int32_t i = 0; i < 2; ++i) {
        XYPoint topLeft(area.left, area.top);
        XYPoint bottomRight(area.right, area.bottom);
        farParent->create_zoom_window(topLeft, bottomRight);
        lefts.push_back(world.session.desktop.First()->givenRect.left);
    }
    EXPECT_EQ(lefts, (std::vector<int32_t>{622, 622}));
}

TEST(ZoomwinDragRect, SetsTheCornerAndThenMovesOnlyTheSecond)
{
    struct Row {
        int32_t x1, y1, x2, y2;
        std::vector<int32_t> outline;
    };
    const Row rows[] = {
        {10, 20, 30, 40, {10, 20, 30, 20, 30, 40, 10, 40, 10, 20}},
        {-1, -1, 50, 60, {10, 20, 50, 20, 50, 60, 10, 60, 10, 20}},
    };
    DragOutline outline;
    for (const Row& r : rows) {
        Zoomwin::SetDragRect(outline, r.x1, r.y1, r.x2, r.y2);
        EXPECT_EQ(std::vector<int32_t>(outline.points, outline.points + 10), r.outline);
    }
}

}  // namespace
