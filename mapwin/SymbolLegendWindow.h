// SymbolLegendWindow.h: the symbol legend window (window type 15): every map
// symbol of the loaded set beside what it stands for, hostile, unknown and
// friendly side by side on two panels in the map's colours.
#pragma once

#include <cstdint>

#include "bridge/WindowTypes.h"
#include "windows/GameWindow.h"

class BitmapButton;

// The legend's texts and its icon picture.
constexpr int32_t SYMBOL_LEGEND_TITLE_TEXT = 0x7B0063;
constexpr int32_t SYMBOL_LEGEND_NO_ICON_TEXT = 0x7B0064;
constexpr int32_t SYMBOL_LEGEND_ICON_PICTURE = 0x30008;

// Where the window stands and how big it is, pixels.
constexpr int32_t SYMBOL_LEGEND_LEFT = 152;
constexpr int32_t SYMBOL_LEGEND_TOP = 194;
constexpr int32_t SYMBOL_LEGEND_WIDTH = 488;
constexpr int32_t SYMBOL_LEGEND_HEIGHT = 286;

class SymbolLegendWindow : public GameWindow {
public:
    // The window, not yet on the desktop; the caller adds it. Makes sure a
    // symbol set is loaded. Without its icon picture the error box says so
    // and the window goes on without an icon.
    SymbolLegendWindow();
    ~SymbolLegendWindow() override;

    // Minimised: the framework's handling, keys it leaves going on to the
    // main window. Keys with Ctrl or Alt reach the map; each redraw paints
    // the panels and the symbols over the window.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc closes the legend (at the head of the queue), unless it is
    // minimised; the key goes on.
    EscKey OnEsc(UI_MESSAGE& /*event*/) override { return CloseUnlessMinimised(); }

    // Paints both panels in map colour entry 0, outlined in entry 1, and
    // the symbols of the table at full size, row by row, the left panel
    // first, each row hostile, unknown, friendly.
    void PaintLegend();

    BitmapButton* Icon() const { return iconButton_; }

private:
    BitmapButton* iconButton_ = nullptr;
};
