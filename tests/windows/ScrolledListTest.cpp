// ScrolledListTest.cpp: the dialogs' list maker: which of a list and its bar
// are framed, where a list given in pixels stands, and a list of the
// caller's own class that keeps its bar when its items are emptied.
#include <gtest/gtest.h>

#include <memory>

#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SCROLL_BAR.h"
#include "windows/LetterJumpListBox.h"
#include "windows/ScrolledList.h"

namespace {

// The list's one support object: its vertical scroll bar (null: none).
UI_SCROLL_BAR* BarOf(UI_LIST_BOX& list)
{
    if (list.supportList.head == nullptr || list.supportList.head != list.supportList.tail)
        return nullptr;
    return dynamic_cast<UI_SCROLL_BAR*>(static_cast<UI_WIDGET*>(list.supportList.head));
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

}  // namespace
