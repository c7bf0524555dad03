// MapPen.cpp: the current map pen and the drawing calls that forward to it.
#include "core/MapPen.h"

namespace {
// Shared by every drawing call below. It is a borrowed pointer, so a pen must be taken out with
// SetMapPen before it is destroyed.
MapPen* gMapPen = nullptr;
}

MapPen* GetMapPen()
{
    return gMapPen;
}

MapPen* SetMapPen(MapPen* pen)
{
    // The old pen is kept before the overwrite; ScopedMapPen hands it back on destruction, so
    // nested scopes must end in reverse order.
    MapPen* previous = gMapPen;
    gMapPen = pen;
    return previous;
}

namespace Nav2Game {

void MapMoveTo(const XYPoint& point)
{
    if (MapPen* pen = GetMapPen()) {
        pen->MoveTo(point);
    }
}

void MapLineTo(const XYPoint& point, int16_t colour)
{
    if (MapPen* pen = GetMapPen()) {
        pen->LineTo(point, colour);
    }
}

void MapStyledLineTo(const XYPoint& point, int16_t style)
{
    if (MapPen* pen = GetMapPen()) {
        pen->StyledLineTo(point, style);
    }
}

void MapThickLineTo(const XYPoint& point, int16_t colour)
{
    if (MapPen* pen = GetMapPen()) {
        pen->ThickLineTo(point, colour);
    }
}

void MapPlot(const XYPoint& point, int16_t colour)
{
    if (MapPen* pen = GetMapPen()) {
        pen->Plot(point, colour);
    }
}

int32_t GetMapScale()
{
    const MapPen* pen = GetMapPen();
    // 0 means no pen is installed, so a caller that divides by the scale must test for it first.
    return pen != nullptr ? pen->GetScale() : 0;
}

} // namespace Nav2Game

void DrawZoneMarker(const XYPoint& point)
{
    if (MapPen* pen = GetMapPen()) {
        pen->DrawZoneMarker(point);
    }
}
