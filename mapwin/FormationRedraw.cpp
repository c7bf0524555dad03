// FormationRedraw.cpp: the formation window's redraw and its overlays.
#include "mapwin/Form_Window.h"

void Form_Window::MapUpdate_Window(const UI_RECT* region, bool force)
{
    Map_Window::MapUpdate_Window(region, force);
}

void Form_Window::DrawOverlay(const XYRect& /*area*/) {}
