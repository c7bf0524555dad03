// SymbolLegendWindow.h: the symbol legend window (window type 15): every map
// symbol of the loaded set beside what it stands for.
#pragma once

#include <cstdint>

#include "widgets/UI_WINDOW.h"

constexpr uint16_t WINDOW_SYMBOL_LEGEND = 15;

class SymbolLegendWindow : public UI_WINDOW {
public:
    // The window, not yet on the desktop; the caller adds it.
    SymbolLegendWindow();
    ~SymbolLegendWindow() override;

    int32_t Event(UI_MESSAGE* event) override;
};
