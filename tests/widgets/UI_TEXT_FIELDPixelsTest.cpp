// The multi-line text field drawn by the real display into a memory page:
// its line objects and the field between them cover every pixel of it, the
// rows below the last whole line and its border too.
#include <gtest/gtest.h>

#include <allegro.h>

#include "support/MemoryScreen.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_WINDOW.h"

namespace {

// A colour nothing of the framework draws in.
constexpr int32_t NEVER_DRAWN = 222;

// A bordered text field that takes its window's whole client area (so the
// window paints nothing under it), whole lines and extra more pixel rows
// high, drawn over a page painted in NEVER_DRAWN: no pixel of the field keeps
// that colour, and the rows below the last line are the field's background.
TEST(TextFieldPixels, RowsBelowTheLastLineAreTheFieldsBackground)
{
    MemoryScreen memory;
    UI_FG_DISPLAY display(0);
    ASSERT_EQ(display.ready, 1);
    UI_INPUT_MANAGER manager(&display, 10);
    UI_DESKTOP desktop(&display, &manager);
    const int32_t lineHeight = display.StringHeight("M", 0, UI_FONT_OBJECT) + display.spaceAbove + display.spaceBelow;

    struct Row {
        int32_t lines;
        int32_t extra;
    };
    const Row rows[] = {
        {3, 0},                // a whole number of lines: nothing below them
        {3, 5},                // five rows below the third line
        {2, lineHeight - 1},   // one short of a third line
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.lines << " lines and " << r.extra << " rows");
        auto* window = new UI_WINDOW(0, 0, 0, 0);
        window->status |= UI_STATUS_IN_PIXELS;
        window->givenRect = UI_RECT{10, 10, 209, 10 + 2 + r.lines * lineHeight + r.extra - 1};
        auto* field =
            new UI_TEXT_FIELD(0, 0, 0, 0, "Short", -1, 0, UI_FLAG_TAKES_ROOM | UI_FLAG_BORDER, nullptr);
        window->Add(field);
        desktop.Add(window);
        ASSERT_EQ(field->LineCount(), r.lines);

        BITMAP* page = fg_get_page(FG_PAGE_BACK);
        clear_to_color(page, NEVER_DRAWN);
        UI_MESSAGE redraw(UI_CODE_REDISPLAY);
        desktop.Event(&redraw);
        const UI_RECT& f = field->screenRect;
        EXPECT_EQ(CountPageColour(page, NEVER_DRAWN, f.left, f.top, f.right, f.bottom), 0);

        const UI_RECT area{f.left + 1, f.top + 1, f.right - 1, f.bottom - 1};
        EXPECT_EQ(f.bottom - f.top + 1, 2 + r.lines * lineHeight + r.extra);
        const UI_RECT& last = field->Last()->screenRect;
        const int32_t below = last.bottom + 1;
        EXPECT_EQ(below, area.bottom + 1 - r.extra);
        // A line past the text shows only its background.
        EXPECT_EQ(getpixel(page, last.right - 1, last.bottom - 1), display.ColourIndex(field->colours, 0));
        EXPECT_EQ(CountPageColour(page, display.ColourIndex(field->colours, 0), area.left, below, area.right,
                                  area.bottom),
                  r.extra * (area.right - area.left + 1));
        desktop.Remove(window);
        delete window;
    }
}

// A line of the field (the message log's lines) shows each character
// whole: as many text pixels as the font has for the text. The last row of
// g, p, y and the comma used to be cut off by the line's text region.
TEST(TextFieldPixels, LinesShowEveryRowOfTheirCharacters)
{
    MemoryScreen memory;
    UI_FG_DISPLAY display(0);
    ASSERT_EQ(display.ready, 1);
    UI_INPUT_MANAGER manager(&display, 10);
    UI_DESKTOP desktop(&display, &manager);
    const char* const text = "Loading gyp, ok.";
    auto* window = new UI_WINDOW(0, 0, 0, 0);
    window->status |= UI_STATUS_IN_PIXELS;
    window->givenRect = UI_RECT{10, 10, 309, 109};
    auto* field = new UI_TEXT_FIELD(0, 0, 0, 0, text, -1, 0, UI_FLAG_TAKES_ROOM | UI_FLAG_BORDER, nullptr);
    window->Add(field);
    desktop.Add(window);

    BITMAP* page = fg_get_page(FG_PAGE_BACK);
    clear_to_color(page, NEVER_DRAWN);
    UI_MESSAGE redraw(UI_CODE_REDISPLAY);
    desktop.Event(&redraw);
    const int32_t ink = display.ColourIndex(field->colours, 1);
    const UI_RECT& f = field->screenRect;
    const int32_t drawn = CountPageColour(page, ink, f.left + 1, f.top + 1, f.right - 1, f.bottom - 1);

    const int32_t width = text_length(font, text);
    BITMAP* whole = create_bitmap_ex(8, width, text_height(font));
    ASSERT_NE(whole, nullptr);
    clear_to_color(whole, 0);
    textout_ex(whole, font, text, 0, 0, 1, -1);
    EXPECT_EQ(drawn, CountPageColour(whole, 1, 0, 0, width - 1, text_height(font) - 1));
    destroy_bitmap(whole);
    desktop.Remove(window);
    delete window;
}

} // namespace
