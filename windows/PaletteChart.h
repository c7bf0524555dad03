// PaletteChart.h: PaletteChart, a control that shows the 256 palette entries
// as numbered colour swatches, ten to a row, so that the user of a colour
// setting dialog can see which number is which colour.
#pragma once

#include <cstdint>

#include "widgets/EventColourTables.h"
#include "widgets/UI_WIDGET.h"

// The chart's size, pixels.
constexpr int32_t PALETTE_CHART_WIDTH = 116;
constexpr int32_t PALETTE_CHART_HEIGHT = 398;
// Swatches a row, and the width of one, pixels.
constexpr int32_t PALETTE_CHART_COLUMNS = 10;
constexpr int32_t PALETTE_SWATCH_WIDTH = 8;

class PaletteChart : public UI_WIDGET {
public:
    // A chart 116 pixels wide and 398 high at (x, y), pixels.
    PaletteChart(int32_t x, int32_t y);
    ~PaletteChart() override = default;

    // On -202 and -17 the chart draws itself and answers the event's type.
    // With th the height of "H" and tw the width of "W" in the display's font
    // and the margin m = 2 th + 2 from the chart's top-left corner: the
    // heading "0123456789" at (m, m - th - 2); for each index i, row i / 10
    // and column i % 10, the two-digit row label at (m - 2 tw - 2, m + row th)
    // and a swatch of colour i, 8 pixels wide and th high, at (m + 8 column,
    // m + row th). Texts are colour 0 on 15; everything is clipped to the
    // chart. Every other event (-9 among them) gets the widget's handling.
    int32_t Event(UI_MESSAGE* event) override;

    UI_COLOUR_ENTRY textColours{};   // the chart's drawing attributes
    uint16_t x;                      // as given, pixels

private:
    void DrawChart();
};
