// FramedMapWindow.h: a map window that, as every derived window does, lets
// the framework lay it out and draw its frame, and takes the notices the
// bridge addresses to the map windows (given a map window's type); and the
// placing of a map
// window's picture: well inside the loaded map, or round a point.
#pragma once

#include <cstdint>

#include "mapwin/Map_Window.h"
#include "world/ui2map.h"

class FramedMapWindow : public Map_Window {
public:
    using Map_Window::Map_Window;
    int32_t Event(UI_MESSAGE* event) override
    {
        return TakeMapNotice(*event) ? event->code : UI_WINDOW::Event(event);
    }
};

// Shows in window, at scale map units a pixel of its client region, the
// part of the loaded map from a quarter of the way in from its top left
// corner, and lays the window out.
inline void ShowInsideMap(Map_Window& window, int32_t scale)
{
    XYRect bounds;
    ui2map::GetMapBounds(bounds);
    const UI_RECT& q = *window.GetClientRegion();
    const int32_t left = bounds.left + (bounds.right - bounds.left) / 4;
    const int32_t top = bounds.top - (bounds.top - bounds.bottom) / 4;
    window.SetShownArea(XYRect(left, top, left + scale * (q.right - q.left), top - scale * (q.bottom - q.top)));
    window.Layout(nullptr);
}

// Shows in window the area round centre at scale map units a pixel of its
// client region.
inline void ShowRound(Map_Window& window, XYPoint centre, int32_t scale)
{
    const UI_RECT& q = *window.GetClientRegion();
    const int32_t halfWidth = (q.right - q.left) / 2 * scale;
    const int32_t halfHeight = (q.bottom - q.top) / 2 * scale;
    window.SetShownArea(
        XYRect(centre.x - halfWidth, centre.y + halfHeight, centre.x + halfWidth, centre.y - halfHeight));
}
