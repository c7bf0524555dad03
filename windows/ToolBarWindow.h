// ToolBarWindow.h: ToolBarWindow, what a window carrying a tool bar of tool
// buttons (the zoom windows and the formation windows) shows of itself to
// those buttons: its unit (the unit a zoom window is locked onto, the group a
// formation window shows), the lock flag, and the redraw of its whole drawing
// area. The map windows derive from it; their window type and
// title are the window's own (windowType, Query request 12).
#pragma once

#include <cstdint>

#include "windows/GameWindow.h"

class ToolBarWindow : public GameWindow {
public:
    using GameWindow::GameWindow;

    // Redraws the whole drawing area of the window.
    virtual void Redraw() = 0;

    // The unit a zoom window is locked onto, or the group a formation window
    // shows; 0: none.
    uint16_t unitID = 0;
    // Non-zero while a zoom window is locked onto unitID (follows it).
    uint8_t lockFlag = 0;
};
