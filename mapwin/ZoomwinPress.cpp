// ZoomwinPress.cpp: a press of the mouse button on a zoom window's map: the
// mode's action, or the pick chain of objects, zones, waypoints and
// reference points.
#include "mapwin/Zoomwin.h"

int32_t Zoomwin::Press(UI_MESSAGE& /*event*/, int32_t code)
{
    return code;
}

bool Zoomwin::PickObject(UI_MESSAGE& /*event*/, const XYRect& /*rect*/)
{
    return false;
}

bool Zoomwin::PickZone(UI_MESSAGE& /*event*/, const XYRect& /*rect*/)
{
    return false;
}

bool Zoomwin::PickWaypoint(UI_MESSAGE& /*event*/, const XYRect& /*rect*/)
{
    return false;
}

void Zoomwin::AddPathPoint(UI_MESSAGE& /*event*/) {}

void Zoomwin::AddZonePoint(UI_MESSAGE& /*event*/) {}

void Zoomwin::MoveRefPoint(UI_MESSAGE& /*event*/) {}

void Zoomwin::DeleteRefPoint(UI_MESSAGE& /*event*/) {}
