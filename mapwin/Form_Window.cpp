// Form_Window.cpp: the formation window's construction, tool bar, opening
// over a map window, and end.
#include "mapwin/Form_Window.h"

#include "windows/Interface.h"

Form_Window::Form_Window(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t formationID,
                         uint32_t options, uint32_t unitOption, uint8_t increment)
    : Map_Window(x, y, width, height, false, options, unitOption, increment)
{
    windowType = WINDOW_FORMATION_FIRST;
    unitID = formationID;
    lockFlag = 1;
}

Form_Window::~Form_Window() = default;

void Form_Window::SetArea(const XYRect& area, int16_t x, int16_t y)
{
    shownArea = area;
    drawingArea.left = x;
    drawingArea.top = y;
}

void Form_Window::ToggleUnitsGroups() {}

void OpenFormationWindowFor(Map_Window& /*mapWindow*/, uint16_t /*unitID*/) {}
