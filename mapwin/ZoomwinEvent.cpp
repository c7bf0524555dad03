// ZoomwinEvent.cpp: the zoom window's event handling (keys, the framework's
// window events, drags, releases, recentring) and the waypoint helpers.
#include "mapwin/Zoomwin.h"

DragOutline gDragRect;
XYPoint gLastPlotPoint;
int32_t gLastClickTime = 0;
uint8_t gMapEventTaken = 0;

int32_t Zoomwin::Event(UI_MESSAGE* event)
{
    return Map_Window::Event(event);
}

PositionNode* Zoomwin::WaypointAt(PositionNode* /*head*/, int16_t /*index*/)
{
    return nullptr;
}

int16_t Zoomwin::WaypointIndex(PositionNode* /*target*/, PositionNode* /*head*/)
{
    return 0;
}

bool Zoomwin::IsNearPoint(XYPoint /*centre*/, XYPoint /*p*/, int16_t /*tenths*/)
{
    return false;
}
