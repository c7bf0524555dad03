// PaletteChartTest.cpp: the palette chart's size, its drawing on the two
// drawing events (heading, row labels, ten swatches a row, the last row six,
// everything cut to the chart) and the events it leaves to the widget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WindowSession.h"
#include "widgets/UI_WINDOW.h"
#include "windows/PaletteChart.h"

namespace {

// A chart at (20, 30) in a window on the desktop of the session.
struct ChartOnDesktop {
    explicit ChartOnDesktop(WindowSession& session)
    {
        window = new UI_WINDOW(0, 0, 400, 460);
        window->status |= UI_STATUS_IN_PIXELS;
        chart = new PaletteChart(20, 30);
        window->Add(chart);
        session.desktop.Add(window);
        session.Pump();
    }

    UI_WINDOW* window;
    PaletteChart* chart;
};

int32_t Draw(PaletteChart* chart, WindowSession& session, int32_t type)
{
    session.display.calls.clear();
    UI_MESSAGE event(type);
    event.rect = chart->screenRect;
    return chart->Event(&event);
}

}  // namespace

TEST(PaletteChart, IsAControlOfFixedSizeAtItsPlace)
{
    WindowSession session;
    ChartOnDesktop placed(session);
    const UI_RECT r = placed.chart->screenRect;
    EXPECT_EQ(r.right - r.left + 1, PALETTE_CHART_WIDTH);
    EXPECT_EQ(r.bottom - r.top + 1, PALETTE_CHART_HEIGHT);
    EXPECT_EQ(placed.chart->x, 20);
    EXPECT_EQ(placed.chart->textColours.foreground256, 0);
    EXPECT_EQ(placed.chart->textColours.background256, 15);
}

// The recording display's font: "H" 10 pixels high, "W" 8 wide, so the
// margin is 22; rows are 10 pixels apart.
TEST(PaletteChart, DrawsHeadingLabelsAndTenSwatchesARow)
{
    WindowSession session;
    ChartOnDesktop placed(session);
    PaletteChart* const chart = placed.chart;
    const UI_RECT r = chart->screenRect;

    for (int32_t type : {UI_CODE_DRAW_NORMAL, UI_CODE_REDISPLAY}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Draw(chart, session, type), type);

        const auto texts = session.display.Of("text");
        ASSERT_EQ(texts.size(), 27u);   // the heading and 26 row labels
        EXPECT_EQ(texts[0].text, "0123456789");
        EXPECT_EQ(texts[0].rect.left, r.left + 22);
        EXPECT_EQ(texts[0].rect.top, r.top + 22 - 10 - 2);
        EXPECT_EQ(texts[0].colours->foreground256, 0);
        EXPECT_EQ(texts[0].colours->background256, 15);
        EXPECT_EQ(texts[1].text, "00");
        EXPECT_EQ(texts[26].text, "25");
        EXPECT_EQ(texts[26].rect.left, r.left + 22 - 2 * 8 - 2);
        EXPECT_EQ(texts[26].rect.top, r.top + 22 + 25 * 10);

        const auto boxes = session.display.Of("box");
        ASSERT_EQ(boxes.size(), 256u);
        struct Row {
            int32_t index;
            UI_RECT rect;
        };
        const Row rows[] = {
            {0, {r.left + 22, r.top + 22, r.left + 29, r.top + 31}},
            {9, {r.left + 22 + 72, r.top + 22, r.left + 29 + 72, r.top + 31}},
            {10, {r.left + 22, r.top + 32, r.left + 29, r.top + 41}},
            {255, {r.left + 22 + 40, r.top + 272, r.left + 29 + 40, r.top + 281}},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.index);
            const auto& box = boxes[static_cast<size_t>(row.index)];
            EXPECT_EQ(box.rect.left, row.rect.left);
            EXPECT_EQ(box.rect.top, row.rect.top);
            EXPECT_EQ(box.rect.right, row.rect.right);
            EXPECT_EQ(box.rect.bottom, row.rect.bottom);
            EXPECT_NE(box.fill, 0);
            EXPECT_EQ(box.colours->foreground256, row.index);
            EXPECT_EQ(box.colours->background256, row.index);
        }
        // The last row holds 250 to 255 only.
        std::vector<int32_t> lastRow;
        for (const auto& box : boxes)
            if (box.rect.top == r.top + 22 + 25 * 10)
                lastRow.push_back(box.colours->foreground256);
        EXPECT_EQ(lastRow, (std::vector<int32_t>{250, 251, 252, 253, 254, 255}));
        // Everything is cut to the chart.
        for (const auto& call : session.display.calls) {
            EXPECT_GE(call.clip.left, r.left);
            EXPECT_GE(call.clip.top, r.top);
            EXPECT_LE(call.clip.right, r.right);
            EXPECT_LE(call.clip.bottom, r.bottom);
        }
    }
}

TEST(PaletteChart, OtherEventsGoToTheWidget)
{
    WindowSession session;
    ChartOnDesktop placed(session);
    for (int32_t type : {UI_CODE_DRAW_CURRENT, UI_CODE_INITIALIZE, UI_KEY_EVENT}) {
        SCOPED_TRACE(type);
        Draw(placed.chart, session, type);
        EXPECT_TRUE(session.display.Of("box").empty());
    }
    // Off the screen (not yet shown) nothing is drawn.
    PaletteChart loose(0, 0);
    UI_MESSAGE event(UI_CODE_DRAW_NORMAL);
    session.display.calls.clear();
    EXPECT_EQ(loose.Event(&event), UI_CODE_DRAW_NORMAL);
    EXPECT_TRUE(session.display.calls.empty());
}

// A font whose lines are higher than 15 pixels would take the chart past its
// height: the drawing stays inside it.
TEST(PaletteChart, ATallFontIsCutToTheChart)
{
    WindowSession session;
    session.display.textHeight = 18;
    ChartOnDesktop placed(session);
    Draw(placed.chart, session, UI_CODE_DRAW_NORMAL);
    const UI_RECT r = placed.chart->screenRect;
    const auto boxes = session.display.Of("box");
    ASSERT_EQ(boxes.size(), 256u);
    EXPECT_GT(boxes.back().rect.bottom, r.bottom);
    EXPECT_EQ(boxes.back().clip.bottom, r.bottom);
}
