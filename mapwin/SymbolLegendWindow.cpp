// SymbolLegendWindow.cpp: the symbol legend window.
#include "mapwin/SymbolLegendWindow.h"

#include <string>

#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/BitmapButton.h"
#include "windows/MapColourTable.h"
#include "windows/SymbolSet.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace symbol_legend_window {

// The map colour entry the panels are filled with.
constexpr size_t BACKGROUND_ENTRY = 0;

}  // namespace symbol_legend_window

namespace symbol_legend_window {

// The legend's rows: each names a kind of object on the left panel and one
// on the right, with the symbol of each side (hostile, unknown, friendly);
// -1 leaves a cell empty.
constexpr int32_t LEGEND_ROWS = 11;
struct SymbolLegendRow {
    const char* leftName;
    int16_t left[3];
    const char* rightName;
    int16_t right[3];
};
// The labels and the symbols both read this table, so a row moved here takes its names and
// pictures along together. A new row needs LEGEND_ROWS raised too, and room in PANELS.
constexpr SymbolLegendRow LEGEND_TABLE[LEGEND_ROWS] = {
    {"Surface Unit", {0, 52, 21}, "Air Group", {10, 61, 30}},
    {"Sub", {1, 53, 22}, "Surface Group", {11, 62, 31}},
    {"Plane", {2, 54, 23}, "Sub Group", {12, 63, 32}},
    {"Carrier", {3, 55, 24}, "SAM", {13, 64, 33}},
    {"Helicopter", {4, 56, 25}, "Communications", {14, 65, 34}},
    {"Missile", {5, 57, 26}, "Mine Field", {15, 66, 35}},
    {"Torpedo", {6, 58, 27}, "POL", {16, 67, 36}},
    {"Pas Sonobuoy", {-1, -1, 76}, "Port", {17, 68, 37}},
    {"Act Sonobuoy", {7, -1, 75}, "Runway", {18, 69, 38}},
    {"Air Base", {8, 59, 28}, "Structure", {19, 70, 39}},
    {"Base", {9, 60, 29}, "Target", {20, 71, 40}},
};

// Symbol anchors, pixels from the window's top left corner: the x of each
// column (left panel hostile, unknown, friendly, then the right panel's)
// and the y of a row (1 to 11).
constexpr int32_t SYMBOL_COLUMNS[6] = {27, 67, 107, 260, 300, 340};
// Row 1 gives 51 and row 11 gives 51 + 210 = 261, still inside the panels' bottom edge at 272; a
// twelfth row would land at 282, below it.
constexpr int32_t SymbolRowY(int32_t row) { return 51 + 21 * (row - 1); }

constexpr int32_t FULL_SIZE = 2;

constexpr const char* HEADINGS[3] = {"HOST", "UNKN", "FRND"};
// Label columns, not pixels: a step of 5 here goes with the 40 pixels between neighbouring
// SYMBOL_COLUMNS, so headings and symbols have to be moved together.
constexpr int32_t LEFT_HEADING_COLUMNS[3] = {1, 6, 11};
constexpr int32_t RIGHT_HEADING_COLUMNS[3] = {30, 35, 40};
constexpr int32_t LEFT_NAME_COLUMN = 16;
constexpr int32_t RIGHT_NAME_COLUMN = 45;

// The two panels, pixels from the window's top left corner.
constexpr UI_RECT PANELS[2] = {{7, 41, 127, 272}, {240, 41, 360, 272}};
constexpr size_t OUTLINE_ENTRY = 1;

}  // namespace symbol_legend_window

SymbolLegendWindow::SymbolLegendWindow()
    : GameWindow(0, 0, SYMBOL_LEGEND_WIDTH, SYMBOL_LEGEND_HEIGHT, 0, UI_WINDOW_NO_SIZE)
{
    status |= UI_STATUS_IN_PIXELS;
    // The edges are inclusive, hence the - 1: right is 152 + 488 - 1 = 639 and bottom is 194 + 286
    // - 1 = 479. This replaces the placement at 0, 0 handed to the base class.
    givenRect = UI_RECT{SYMBOL_LEGEND_LEFT, SYMBOL_LEGEND_TOP, SYMBOL_LEGEND_LEFT + SYMBOL_LEGEND_WIDTH - 1,
                        SYMBOL_LEGEND_TOP + SYMBOL_LEGEND_HEIGHT - 1};
    screenRect = givenRect;
    ApplySymbolSet(0);

    const std::string title = ResourceString(SYMBOL_LEGEND_TITLE_TEXT);
    Add(new UI_BORDER);
    Add(new UI_MINIMIZE_BUTTON);
    Add(new UI_SYSTEM_BUTTON);
    Add(new UI_TITLE_BAR(title.c_str()));
    for (int32_t i = 0; i < 3; ++i)
        Add(new UI_LABEL(symbol_legend_window::LEFT_HEADING_COLUMNS[i], 0, symbol_legend_window::HEADINGS[i], 0));
    for (int32_t i = 0; i < 3; ++i)
        Add(new UI_LABEL(symbol_legend_window::RIGHT_HEADING_COLUMNS[i], 0, symbol_legend_window::HEADINGS[i], 0));
    // Label row 0 holds the headings, so the table's index 0 goes to label row 1, the same 1 to 11
    // numbering that SymbolRowY takes.
    for (int32_t row = 0; row < symbol_legend_window::LEGEND_ROWS; ++row)
        Add(new UI_LABEL(symbol_legend_window::LEFT_NAME_COLUMN, row + 1, symbol_legend_window::LEGEND_TABLE[row].leftName, 0));
    for (int32_t row = 0; row < symbol_legend_window::LEGEND_ROWS; ++row)
        Add(new UI_LABEL(symbol_legend_window::RIGHT_NAME_COLUMN, row + 1, symbol_legend_window::LEGEND_TABLE[row].rightName, 0));

    windowType = WINDOW_SYMBOL_LEGEND;
    iconButton_ = MakeMinimisedIcon(this, title.c_str(), SYMBOL_LEGEND_ICON_PICTURE);
    if (iconButton_ == nullptr)
        ReportResourceText(SYMBOL_LEGEND_NO_ICON_TEXT, "SymbolLegendWindow", &ErrorBox);
    // Comes last, when the window type, the child objects and the icon are all in place.
    FinishWindowSetup(this);
}

// The icon stands in no list of the window, so the window's own clean-up
// leaves it; it goes here.
SymbolLegendWindow::~SymbolLegendWindow()
{
    DeleteMinimisedIcon(this, iconButton_);
}

int32_t SymbolLegendWindow::WindowEvent(UI_MESSAGE* event)
{
    // The framework handles the event first, as its answer is an argument of the call. Returning
    // here also keeps PaintLegend from drawing the panels while only the icon stands.
    if (Minimised())
        return PassOnToMainWindow(this, event, UI_WINDOW::Event(event));

    // The code to test is the one the filter answers, not one read from the event beforehand.
    const int32_t code = FilterGlobalKeys(this, event);
    if (code == UI_CODE_DRAW_CURRENT || code == UI_CODE_DRAW_INACTIVE) {
        // The base class draws first, since its drawing would otherwise cover the panels and
        // symbols. Its answer is kept, so painting the legend does not change what the caller
        // gets.
        const int32_t answer = UI_WINDOW::Event(event);
        PaintLegend();
        return answer;
    }
    return UI_WINDOW::Event(event);
}

void SymbolLegendWindow::PaintLegend()
{
    // Without a screen there is nothing to draw on, so a call at such a time does nothing.
    if (screen == nullptr)
        return;
    // Read afresh on each paint, so the panels and symbols follow the window when it has moved.
    const int32_t left = screenRect.left;
    const int32_t top = screenRect.top;
    for (const UI_RECT& panel : symbol_legend_window::PANELS) {
        // Two passes over the same rectangle: this one fills it, the next draws only the outline.
        // The fill must come first or it would paint over the outline, and both must precede the
        // symbols.
        screen->DrawBox(screenNumber, left + panel.left, top + panel.top, left + panel.right, top + panel.bottom,
                        &MapColourTable[symbol_legend_window::BACKGROUND_ENTRY], 0, 1, 0, &clipRect);
        screen->DrawBox(screenNumber, left + panel.left, top + panel.top, left + panel.right, top + panel.bottom,
                        &MapColourTable[symbol_legend_window::OUTLINE_ENTRY], 1, 0, 0, &clipRect);
    }
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t row = 0; row < symbol_legend_window::LEGEND_ROWS; ++row) {
            const int16_t* symbols = side == 0 ? symbol_legend_window::LEGEND_TABLE[row].left : symbol_legend_window::LEGEND_TABLE[row].right;
            for (int32_t column = 0; column < 3; ++column) {
                // Tested before the cast below, which would turn -1 into symbol 65535. "Pas
                // Sonobuoy" thus shows only its friendly symbol, 76.
                if (symbols[column] < 0)
                    continue;
                // side * 3 + column picks the x: the right panel's friendly column is 1 * 3 + 2 =
                // 5, so 340. For "Port", index 7, the y is SymbolRowY(8) = 198; with the window at
                // 152, 194 symbol 37 is anchored at 492, 392.
                const XYPoint anchor(left + symbol_legend_window::SYMBOL_COLUMNS[side * 3 + column], top + symbol_legend_window::SymbolRowY(row + 1));
                DrawSymbolGlyph(*this, static_cast<uint16_t>(symbols[column]), anchor, symbol_legend_window::FULL_SIZE);
            }
        }
}
