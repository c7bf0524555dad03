// MapCanvasLineTest.cpp: lines in map colours on the game display: rows
// counted from the bottom, the clip regions, the entry's colour converted
// again after a change, and indexes outside the table.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>

#include "support/MapCanvasPage.h"
#include "windows/MapCanvas.h"
#include "windows/MapColourTable.h"

namespace {

using CanvasLines = MapCanvasPage;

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
