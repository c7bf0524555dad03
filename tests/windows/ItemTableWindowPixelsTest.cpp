// An item-table window drawn by the program's display into a memory page:
// the marks of the Game Options window's check boxes stand level with the
// labels beside them in the column before.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/MemoryScreen.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"
#include "windows/GameDisplay.h"
#include "windows/ItemTableWindow.h"

namespace {

constexpr uint16_t GAME_OPTIONS_WINDOW = 18;

// The first and last page rows inside r holding a pixel of another colour
// than r's top left corner (the object's background); {0, -1} for none.
struct InkSpan {
    int32_t first = 0;
    int32_t last = -1;
};

InkSpan InkRows(BITMAP* page, const UI_RECT& r)
{
    const int32_t background = getpixel(page, r.left, r.top);
    InkSpan rows{r.bottom + 1, r.top - 1};
    for (int32_t y = r.top; y <= r.bottom; ++y)
        for (int32_t x = r.left; x <= r.right; ++x)
            if (getpixel(page, x, y) != background) {
                rows.first = std::min(rows.first, y);
                rows.last = std::max(rows.last, y);
            }
    return rows;
}

TEST(ItemTablePixels, GameOptionsMarksStandLevelWithTheirLabels)
{
    MemoryScreen memory;
    GameDisplay display(0, nullptr);
    ASSERT_EQ(display.ready, 1);
    UI_INPUT_MANAGER manager(&display, 10);
    UI_DESKTOP desktop(&display, &manager);
    auto* window = new ItemTableWindow(GAME_OPTIONS_WINDOW, 20, 20, "Game Options");
    desktop.Add(window);
    BITMAP* page = fg_get_page(FG_PAGE_BACK);
    UI_MESSAGE redraw(UI_CODE_REDISPLAY);
    desktop.Event(&redraw);

    // The four message kinds in the first column and the four captionless
    // check boxes that stand for them in the second, both in table order.
    const char* const kinds[] = {"Platform Hit/Destroyed", "          New Contacts", "        Contact Change",
                                 "          General Info"};
    std::vector<UI_WIDGET*> labels;
    std::vector<UI_WIDGET*> marks;
    for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next)) {
        if (auto* label = dynamic_cast<UI_LABEL*>(child)) {
            for (const char* kind : kinds)
                if (label->text != nullptr && std::strcmp(label->text, kind) == 0)
                    labels.push_back(label);
        } else if (auto* button = dynamic_cast<UI_BUTTON*>(child)) {
            if ((button->buttonFlags & UI_BUTTON_CHECK_BOX) && button->text != nullptr && button->text[0] == '\0')
                marks.push_back(button);
        }
    }
    ASSERT_EQ(labels.size(), 4u);
    ASSERT_EQ(marks.size(), 4u);
    for (size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(kinds[n]);
        const InkSpan text = InkRows(page, labels[n]->screenRect);
        const InkSpan mark = InkRows(page, marks[n]->screenRect);
        ASSERT_LE(text.first, text.last);
        ASSERT_LE(mark.first, mark.last);
        // Twice the middles: within two pixels of each other. The marks used
        // to stand 7 pixels higher than the labels' letters.
        EXPECT_LE(std::abs((mark.first + mark.last) - (text.first + text.last)), 4)
            << "mark rows " << mark.first << "-" << mark.last << ", text rows " << text.first << "-" << text.last;
    }
    desktop.Remove(window);
    delete window;
}

}  // namespace
