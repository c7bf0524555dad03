// SymbolLegendWindow.cpp: the symbol legend window.
#include "mapwin/SymbolLegendWindow.h"

SymbolLegendWindow::SymbolLegendWindow() : UI_WINDOW(20, 20, 200, 100)
{
    windowType = WINDOW_SYMBOL_LEGEND;
}

SymbolLegendWindow::~SymbolLegendWindow() = default;

int32_t SymbolLegendWindow::Event(UI_MESSAGE* event)
{
    return UI_WINDOW::Event(event);
}
