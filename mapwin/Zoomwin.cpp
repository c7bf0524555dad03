// Zoomwin.cpp: the zoom window's construction and tool bar, its destruction,
// and the opening of a new zoom window on a dragged rectangle.
#include "mapwin/Zoomwin.h"

#include "windows/Interface.h"

Zoomwin::Zoomwin(int16_t x, int16_t y, int16_t width, int16_t height, bool isOverview, uint32_t options,
                 uint32_t unitOption, uint8_t increment)
    : Map_Window(x, y, width, height, isOverview, options, unitOption, increment)
{
    windowType = isOverview ? WINDOW_MAIN_ZOOM : WINDOW_ZOOM_FIRST;
}

Zoomwin::~Zoomwin() = default;

void Zoomwin::create_zoom_window(XYPoint& /*topLeft*/, XYPoint& /*bottomRight*/) {}

void Zoomwin::SetArea(const XYRect& area, int16_t x, int16_t y)
{
    shownArea = area;
    drawingArea.left = x;
    drawingArea.top = y;
}

bool Zoomwin::FitToParent(Map_Window& /*parent*/)
{
    return true;
}

void Zoomwin::SetDragRect(DragOutline& /*outline*/, int32_t /*x1*/, int32_t /*y1*/, int32_t /*x2*/, int32_t /*y2*/) {}
