// PaletteChart.cpp: the palette chart's drawing.
#include "windows/PaletteChart.h"

#include <array>
#include <cstdio>

#include "widgets/UI_CLIP_LIST.h"
#include "widgets/UI_SCREEN.h"

namespace palette_chart {

// Draws the palette as a grid of swatches whenever a draw or redisplay event arrives. Swatch
// colours come from a table built once, at the first draw, and text colours from the constructor.
// Each draw measures the font again, because row height and margin follow from it while swatch
// width is fixed.
constexpr int32_t PALETTE_ENTRIES = 256;
constexpr int32_t TEXT_FOREGROUND = 0;
constexpr int32_t TEXT_BACKGROUND = 15;
const char* const HEADING = "0123456789";

// Fills the entry for 256-, 16- and 2-colour displays alike: 200 becomes 8 (its low four bits) in
// 16 colours and 1 in two, where only index 0 stays 0.
UI_COLOUR_ENTRY SolidColour(int32_t foreground, int32_t background)
{
    UI_COLOUR_ENTRY entry{};
    entry.fillPattern = 1;
    entry.foreground256 = foreground;
    entry.background256 = background;
    entry.foreground16 = foreground & 0x0F;
    entry.background16 = background & 0x0F;
    entry.foreground2 = foreground != 0 ? 1 : 0;
    entry.background2 = background != 0 ? 1 : 0;
    return entry;
}

// One entry a palette index, filled and outlined in that index. A table that
// lives on, as the display may keep an entry's address until it draws.
const std::array<UI_COLOUR_ENTRY, palette_chart::PALETTE_ENTRIES>& SwatchColours()
{
    static const std::array<UI_COLOUR_ENTRY, palette_chart::PALETTE_ENTRIES> table = [] {
        std::array<UI_COLOUR_ENTRY, palette_chart::PALETTE_ENTRIES> entries{};
        for (int32_t i = 0; i < palette_chart::PALETTE_ENTRIES; ++i)
            entries[i] = SolidColour(i, i);
        return entries;
    }();
    return table;
}

}  // namespace palette_chart

PaletteChart::PaletteChart(int32_t left, int32_t top)
    : UI_WIDGET(left, top, PALETTE_CHART_WIDTH, PALETTE_CHART_HEIGHT), x(static_cast<uint16_t>(left))
{
    status |= UI_STATUS_IN_PIXELS;
    textColours = palette_chart::SolidColour(palette_chart::TEXT_FOREGROUND, palette_chart::TEXT_BACKGROUND);
}

int32_t PaletteChart::Event(UI_MESSAGE* event)
{
    if (event->type == UI_CODE_DRAW_NORMAL || event->type == UI_CODE_REDISPLAY) {
        DrawChart();
        return event->type;
    }
    return UI_WIDGET::Event(event);
}

void PaletteChart::DrawChart()
{
    if (screen == nullptr || screenNumber == 0)
        return;
    // Cut to the chart: a font with lines over 15 pixels would run past it.
    UI_RECT clip = screenRect;
    // Leaving here, before HoldScreen, keeps each hold paired with the release at the end.
    if (!IntersectRects(screenRect, clipRect, clip))
        return;
    const int32_t th = screen->StringHeight("H", screenNumber, font);
    const int32_t tw = screen->StringWidth("W", screenNumber, font);
    // Room for the heading above and the row labels at the left. The 26 rows and this margin take
    // 28 * th + 2 pixels: 394 of the chart's 398 at th = 14, but 422 at th = 15, where the clip
    // cuts the lowest row.
    const int32_t margin = 2 * th + 2;
    const int32_t left = screenRect.left;
    const int32_t top = screenRect.top;

    screen->HoldScreen(screenNumber, clip.left, clip.top, clip.right, clip.bottom);
    screen->DrawString(screenNumber, left + margin, top + margin - th - 2, palette_chart::HEADING, &textColours, -1, 1, 0, &clip,
                       font);
    const auto& swatches = palette_chart::SwatchColours();
    for (int32_t i = 0; i < palette_chart::PALETTE_ENTRIES; ++i) {
        // Index 255 falls in row 25, column 5, so the last row holds six swatches.
        const int32_t row = i / PALETTE_CHART_COLUMNS;
        const int32_t column = i % PALETTE_CHART_COLUMNS;
        const int32_t rowTop = top + margin + row * th;
        if (column == 0) {
            char label[4];
            std::snprintf(label, sizeof label, "%02d", static_cast<int>(row));
            screen->DrawString(screenNumber, left + margin - 2 * tw - 2, rowTop, label, &textColours, -1, 1, 0,
                               &clip, font);
        }
        const int32_t swatchLeft = left + margin + PALETTE_SWATCH_WIDTH * column;
        // Box edges are inclusive, so the - 1 keeps neighbouring swatches from overlapping.
        screen->DrawBox(screenNumber, swatchLeft, rowTop, swatchLeft + PALETTE_SWATCH_WIDTH - 1, rowTop + th - 1,
                        &swatches[i], 0, 1, 0, &clip);
    }
    screen->ReleaseScreen(screenNumber);
}
