// ScrolledListTest.cpp: the dialogs' list maker: which of a list and its bar
// are framed, where a list given in pixels stands, and a list of the
// caller's own class that keeps its bar when its items are emptied; the
// windows' text pane maker: its bar, frames and placing.
#include <gtest/gtest.h>

#include <memory>

#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SCROLL_BAR.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/LetterJumpListBox.h"
#include "windows/ScrolledList.h"

namespace {

// The list's (or pane's) last support object: its vertical scroll bar
// (null: none, or the only support object is not one).
UI_SCROLL_BAR* LastBarOf(UI_WINDOW& list)
{
    return list.supportList.tail != nullptr ? dynamic_cast<UI_SCROLL_BAR*>(static_cast<UI_WIDGET*>(list.supportList.tail))
                                            : nullptr;
}

// The list's one support object: its vertical scroll bar (null: none).
UI_SCROLL_BAR* BarOf(UI_WINDOW& list)
{
    if (list.supportList.head != list.supportList.tail)
        return nullptr;
    return LastBarOf(list);
}

bool Framed(const UI_WIDGET& object)
{
    return (object.flags & UI_FLAG_BORDER) != 0;
}

// Either maker frames the list and its bar as asked; a list of the caller's
// own class made framed loses its frame when only the bar is to have one.
TEST(ScrolledList, FramesTheListAndItsBarAsAsked)
{
    const struct {
        ListBorders borders;
        bool listFramed;
        bool barFramed;
    } cases[] = {
        {ListBorders::LIST, true, false},
        {ListBorders::LIST_AND_BAR, true, true},
        {ListBorders::BAR, false, true},
        {ListBorders::NONE, false, false},
    };
    for (const auto& c : cases) {
        const int which = static_cast<int>(c.borders);
        std::unique_ptr<UI_LIST_BOX> made(
            NewScrolledList(ListUnits::CELLS, 1, 2, 20, 5, nullptr, UI_LIST_NO_WRAP, c.borders));
        std::unique_ptr<UI_LIST_BOX> own(new UI_LIST_BOX(0, 0, 0, 0, nullptr, 0, UI_FLAG_BORDER));
        EXPECT_EQ(NewScrolledList(own.get(), 3, 4, 100, 50, c.borders), own.get());
        for (UI_LIST_BOX* list : {made.get(), own.get()}) {
            EXPECT_EQ(Framed(*list), c.listFramed) << "borders " << which;
            UI_SCROLL_BAR* const bar = BarOf(*list);
            ASSERT_NE(bar, nullptr) << "borders " << which;
            EXPECT_EQ(Framed(*bar), c.barFramed) << "borders " << which;
            EXPECT_TRUE(bar->barKind & UI_SCROLL_VERTICAL);
            EXPECT_TRUE(bar->flags & UI_FLAG_SUPPORT);
            EXPECT_TRUE(bar->flags & UI_FLAG_TAKES_ROOM);
        }
    }
}

// Both makers place a list given in pixels at its rectangle in the parent.
TEST(ScrolledList, PlacesAPixelListAtItsRectangle)
{
    const UI_RECT expected{3, 7, 222, 156};
    std::unique_ptr<UI_LIST_BOX> made(NewScrolledList(ListUnits::PIXELS, 3, 7, 220, 150));
    std::unique_ptr<UI_LIST_BOX> own(NewScrolledList(new UI_LIST_BOX(0, 0, 0, 0), 3, 7, 220, 150));
    for (UI_LIST_BOX* list : {made.get(), own.get()}) {
        EXPECT_TRUE(list->status & UI_STATUS_IN_PIXELS);
        EXPECT_EQ(list->givenRect.left, expected.left);
        EXPECT_EQ(list->givenRect.top, expected.top);
        EXPECT_EQ(list->givenRect.right, expected.right);
        EXPECT_EQ(list->givenRect.bottom, expected.bottom);
    }
}

// A list of the caller's own class comes back as that class, keeps its
// sorting, and keeps its bar when its items are emptied for a new set.
TEST(ScrolledList, AListOfTheCallersOwnClassKeepsItsBarWhenEmptied)
{
    auto* const made = new LetterJumpListBox(0, 0, 0, 0);
    std::unique_ptr<LetterJumpListBox> list(NewScrolledList(made, 3, 7, 220, 150, ListBorders::BAR));
    EXPECT_EQ(list.get(), made);
    UI_SCROLL_BAR* const bar = BarOf(*list);
    ASSERT_NE(bar, nullptr);

    list->Add(new UI_BUTTON(0, 0, 10, "Zulu", 0, 0, nullptr, 0));
    list->Add(new UI_BUTTON(0, 0, 10, "Alpha", 0, 0, nullptr, 0));
    ASSERT_NE(list->First(), nullptr);
    EXPECT_STREQ(static_cast<UI_BUTTON*>(list->First())->text, "Alpha");
    list->DeleteAll();
    EXPECT_EQ(list->First(), nullptr);
    EXPECT_EQ(BarOf(*list), bar);
    EXPECT_EQ(bar->parent, list.get());
}

// A text field the caller made of its own class.
class OwnPane : public UI_TEXT_FIELD {
public:
    OwnPane() : UI_TEXT_FIELD(0, 0, 0, 0, "", 80, 0, UI_FLAG_VIEW_ONLY | UI_FLAG_BORDER, nullptr) {}
};

// The pane maker gives a field its vertical bar, frames the two as asked,
// places a field given in pixels at its rectangle and leaves a field made in
// cells where it was made; a field of the caller's own class comes back as
// that class.
TEST(ScrolledPane, FramesAndPlacesAPaneWithItsBar)
{
    const UI_RECT cells{36, 1, 75, 8};   // 40 by 8 cells from column 36, row 1
    const struct {
        bool inPixels;
        ListBorders borders;
        UI_RECT rect;   // expected, in pixels or cells
        bool paneFramed;
        bool barFramed;
    } cases[] = {
        {true, ListBorders::LIST, {16, 8, 415, 119}, true, false},
        {true, ListBorders::LIST_AND_BAR, {3, 7, 222, 156}, true, true},
        {true, ListBorders::BAR, {0, 0, 0, 0}, false, true},
        {true, ListBorders::NONE, {5, 5, 5, 5}, false, false},
        {false, ListBorders::LIST, cells, true, false},
        {false, ListBorders::LIST_AND_BAR, cells, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixels " << c.inPixels << ", borders " << static_cast<int>(c.borders));
        const int32_t width = c.rect.right - c.rect.left + 1;
        const int32_t height = c.rect.bottom - c.rect.top + 1;
        std::unique_ptr<UI_TEXT_FIELD> pane;
        if (c.inPixels) {
            auto* const made = new UI_TEXT_FIELD(0, 0, 0, 0, "", 80, 0, UI_FLAG_VIEW_ONLY | UI_FLAG_BORDER, nullptr);
            pane.reset(NewScrolledPane(made, c.rect.left, c.rect.top, width, height, c.borders));
            EXPECT_EQ(pane.get(), made);
        } else {
            pane.reset(NewScrolledPane(new UI_TEXT_FIELD(c.rect.left, c.rect.top, width, height, "", 80, 0, UI_FLAG_VIEW_ONLY, nullptr),
                                       c.borders));
        }
        EXPECT_EQ((pane->status & UI_STATUS_IN_PIXELS) != 0, c.inPixels);
        EXPECT_EQ(pane->givenRect.left, c.rect.left);
        EXPECT_EQ(pane->givenRect.top, c.rect.top);
        EXPECT_EQ(pane->givenRect.right, c.rect.right);
        EXPECT_EQ(pane->givenRect.bottom, c.rect.bottom);
        EXPECT_EQ(Framed(*pane), c.paneFramed);
        EXPECT_TRUE(pane->flags & UI_FLAG_VIEW_ONLY);   // its other flags stay
        UI_SCROLL_BAR* const bar = BarOf(*pane);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(Framed(*bar), c.barFramed);
        EXPECT_TRUE(bar->barKind & UI_SCROLL_VERTICAL);
        EXPECT_TRUE(bar->flags & UI_FLAG_SUPPORT);
        EXPECT_TRUE(bar->flags & UI_FLAG_TAKES_ROOM);
        EXPECT_EQ(bar->parent, pane.get());
    }

    // A field of the caller's own class, with its column title added first:
    // the title keeps its place ahead of the bar.
    auto* const own = new OwnPane;
    own->Add(new UI_TITLE_BAR("Mounts"));
    std::unique_ptr<OwnPane> pane(NewScrolledPane(own, 4, 20, 300, 100, ListBorders::LIST_AND_BAR));
    EXPECT_EQ(pane.get(), own);
    EXPECT_NE(dynamic_cast<UI_TITLE_BAR*>(static_cast<UI_WIDGET*>(pane->supportList.head)), nullptr);
    ASSERT_NE(LastBarOf(*pane), nullptr);
    EXPECT_TRUE(Framed(*LastBarOf(*pane)));
    EXPECT_EQ(pane->givenRect.right, 303);
    EXPECT_EQ(pane->givenRect.bottom, 119);
}

}  // namespace
