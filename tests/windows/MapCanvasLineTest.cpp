// MapCanvasLineTest.cpp: lines in map colours on the game display: rows
// counted from the bottom, the clip regions, the entry's colour converted
// again after a change, and indexes outside the table.
#include <gtest/gtest.h>

#include <allegro.h>

#include <array>
#include <cstdint>
#include <memory>

#include "support/MemoryScreen.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/UI_WIDGET.h"
#include "windows/GameDisplay.h"
#include "windows/MapCanvas.h"
#include "windows/MapColourTable.h"

namespace {

class CanvasLines : public testing::Test {
protected:
    void SetUp() override
    {
        display_ = std::make_unique<GameDisplay>(0, palette_.data());
        ASSERT_EQ(display_->ready, 1);
        savedScreen_ = UI_WIDGET::screen;
        UI_WIDGET::screen = display_.get();
        clear_to_color(Page(), 0);
    }
    void TearDown() override
    {
        MapColourTable = savedColours_;
        UI_WIDGET::screen = savedScreen_;
    }

    BITMAP* Page() { return fg_get_draw_page(); }
    int32_t Count(int32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        return CountPageColour(Page(), colour, left, top, right, bottom);
    }

    MemoryScreen screen_;
    std::array<uint8_t, 1024> palette_{};
    std::unique_ptr<GameDisplay> display_;
    std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> savedColours_ = MapColourTable;
    UI_SCREEN* savedScreen_ = nullptr;
};

TEST_F(CanvasLines, CountRowsFromTheBottomAndDrawBothEnds)
{
    MapColourTable[3].foreground256 = 9;
    MapCanvas canvas(*display_);
    canvas.DrawLine(3, 10, 0, 19, 0);   // the bottom row, ten pixels
    EXPECT_EQ(Count(9, 10, 479, 19, 479), 10);
    canvas.DrawLine(3, 30, 479, 30, 470);   // a column at the top
    EXPECT_EQ(Count(9, 30, 0, 30, 9), 10);
    EXPECT_EQ(Count(9, 0, 0, 639, 479), 20);
}

TEST_F(CanvasLines, KeepInsideTheDisplayClipAndTheGivenOne)
{
    MapColourTable[3].foreground256 = 9;
    MapCanvas canvas(*display_);
    display_->clipRect = UI_RECT{0, 0, 99, 99};
    canvas.DrawLine(3, 50, 429, 150, 429);   // row 50, cut at column 99
    EXPECT_EQ(Count(9, 50, 50, 99, 50), 50);
    EXPECT_EQ(Count(9, 0, 0, 639, 479), 50);

    clear_to_color(Page(), 0);
    const UI_RECT window{60, 0, 79, 99};
    canvas.DrawLine(3, 50, 429, 150, 429, UI_ALL_SCREENS, &window);   // both limits
    EXPECT_EQ(Count(9, 60, 50, 79, 50), 20);
    EXPECT_EQ(Count(9, 0, 0, 639, 479), 20);

    const UI_RECT outside{200, 200, 300, 300};   // meets no part of the display's clip
    canvas.DrawLine(3, 0, 479, 639, 0, UI_ALL_SCREENS, &outside);
    EXPECT_EQ(Count(9, 0, 0, 639, 479), 20);
}

TEST_F(CanvasLines, ConvertTheEntryAgainWhenItChangedAndKeepApartFromFills)
{
    MapCanvas canvas(*display_);
    MapColourTable[5].foreground256 = 9;
    MapColourTable[6].foreground256 = 11;
    canvas.DrawLine(5, 0, 479, 9, 479);
    EXPECT_EQ(Count(9, 0, 0, 9, 0), 10);
    // A palette load or a colour edit changes the entry under the same index.
    MapColourTable[5].foreground256 = 12;
    canvas.DrawLine(5, 0, 479, 9, 479);
    EXPECT_EQ(Count(12, 0, 0, 9, 0), 10);
    // A fill of another entry between two lines leaves the line's colour.
    canvas.FillRect(6, 0, 0, 9, 0);
    EXPECT_EQ(Count(11, 0, 479, 9, 479), 10);
    canvas.DrawLine(5, 0, 478, 9, 478);
    EXPECT_EQ(Count(12, 0, 1, 9, 1), 10);
}

TEST_F(CanvasLines, AnIndexOutsideTheTableDrawsNothing)
{
    MapCanvas canvas(*display_);
    for (const int32_t index : {-1, MAP_COLOUR_ENTRIES, 1000}) {
        SCOPED_TRACE(index);
        canvas.DrawLine(index, 0, 479, 639, 0);
        EXPECT_EQ(Count(0, 0, 0, 639, 479), 640 * 480);
    }
}

}  // namespace
