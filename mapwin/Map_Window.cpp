// Map_Window.cpp: the map window base: construction, the conversions between
// map units and pixels, scale, fitting and re-layout.
#include "mapwin/Map_Window.h"

#include <algorithm>
#include <cstdint>

#include "bridge/InterfaceState.h"
#include "mapwin/MapDisplaySettings.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "windows/MapWindowState.h"
#include "windows/SymbolSet.h"
#include "windows/WindowLookup.h"
#include "world/ui2map.h"

Map_Window* gCurrentMapWindow = nullptr;
uint16_t gRubberBandKind = 0;

namespace {

// Pick squares: half-side in pixels, and the map scale from which the
// smaller one is used (a coarse map packs objects closer together).
constexpr int32_t WIDE_PICK_PIXELS = 10;
constexpr int32_t NARROW_PICK_PIXELS = 5;
constexpr uint32_t NARROW_PICK_SCALE = 100;

// Narrows a 64-bit intermediate to a map or pixel coordinate (two's
// complement wrap). The differences and products before it are taken in 64
// bits, so a distance beyond 32 bits does not wrap on the way.
int32_t Narrow(int64_t value)
{
    return static_cast<int32_t>(value);
}

// True when the pixel rectangle is at least one pixel wide and high
// (right - left and bottom - top both 1 or more): the only regions a map can
// be scaled into.
bool HasRoom(const UI_RECT& region)
{
    return int64_t{region.right} - region.left >= 1 && int64_t{region.bottom} - region.top >= 1;
}

// distance / scale, truncated towards zero; scale is not 0. The common case
// (both fit 32 bits, a positive scale) takes the 32-bit division, several
// times quicker than the 64-bit one: every map figure converts each point.
int64_t Quotient(int64_t distance, int32_t scale)
{
    if (scale > 0 && distance >= INT32_MIN && distance <= INT32_MAX)
        return static_cast<int32_t>(distance) / scale;
    return distance / scale;
}

// A whole map-units-per-pixel figure that divides: 0 or less counts as 1.
int64_t Divisor(int64_t scale)
{
    return std::max<int64_t>(scale, 1);
}

}  // namespace

Map_Window::Map_Window(int16_t x, int16_t y, int16_t width, int16_t height, bool isOverview,
                       uint32_t options, uint32_t unitOption, uint8_t increment)
    : ToolBarWindow(x, y, width, height, 0, 0, 0, nullptr),
      displayOptions(options),
      unitDrawingOption(unitOption),
      overview(isOverview ? 1 : 0),
      gridIncrement(ValidGridIncrement(increment))
{
    // A map window is laid out in pixels from the start, never in cells.
    status |= UI_STATUS_IN_PIXELS;
    ApplySymbolSet(0);

    gCurrentRefPoint = 0;
    gMapMode = MAP_MODE_NORMAL;
    gRubberBandKind = 0;

    // The derived window sets the real shown area; until then the corner
    // holds the window's position.
    shownArea.left = x;
    shownArea.top = y;
    drawingArea = XYRect(x, y, int32_t{x} + width, int32_t{y} + height);

    Add(new UI_BORDER);
    Add(new UI_MAXIMIZE_BUTTON);
    Add(new UI_MINIMIZE_BUTTON);
    if (overview == 0)
        Add(new UI_SYSTEM_BUTTON);
}

Map_Window::~Map_Window()
{
    // Set again by the next redraw and the next activation of a map window
    // that remains.
    gCurrentMapWindow = nullptr;
    gActiveMapWindow = nullptr;
    if (overview != 0) {
        // The overview lives as long as the game: its end ends the map.
        FreeSymbolSet();
        ClearSelection();
        gMarkedObjects.DeleteAll();
    }
}

int32_t Map_Window::Event(UI_MESSAGE* event)
{
    return MapEvent(event, UI_ID_WIDGET);
}

void Map_Window::MapUpdate_Window(const UI_RECT* /*region*/, bool /*force*/)
{
    const UI_RECT* client = GetClientRegion();
    if (client == nullptr || !HasRoom(*client))
        return;
    gCurrentMapWindow = this;
    drawingArea = XYRect(client->left, client->top, client->right, client->bottom);
    ComputeScale();
    mapScale = GetScale();
}

void Map_Window::Redraw()
{
    MapUpdate_Window(GetClientRegion(), false);
}

void Map_Window::MoveTo(XYPoint /*point*/) {}

void Map_Window::LineTo(XYPoint /*point*/, int16_t /*colour*/) {}

void Map_Window::ThickLineTo(XYPoint /*point*/, int16_t /*colour*/) {}

void Map_Window::EmbellishCurrentPath() {}

void Map_Window::DrawIcon(const MapSymbolRecord& /*record*/) {}

void Map_Window::RedrawAround(int32_t column, int32_t line)
{
    const UI_RECT around{column - REDRAW_AROUND_PIXELS, line - REDRAW_AROUND_PIXELS, column + REDRAW_AROUND_PIXELS,
                         line + REDRAW_AROUND_PIXELS};
    MapUpdate_Window(&around, true);
}

void Map_Window::MapUpdate(uint8_t /*flag*/)
{
    Redraw();
}

uint32_t Map_Window::GetScale()
{
    const int64_t across = int64_t{drawingArea.right} - drawingArea.left;
    if (across < 1)
        return static_cast<uint32_t>(scale.x);
    return static_cast<uint32_t>(Narrow((int64_t{shownArea.right} - shownArea.left) / across));
}

void Map_Window::ComputeScale()
{
    const int64_t across = int64_t{drawingArea.right} - drawingArea.left;
    const int64_t down = int64_t{drawingArea.bottom} - drawingArea.top;
    if (across < 1 || down < 1)
        return;
    scale.x = Narrow((int64_t{shownArea.right} - shownArea.left) / across);
    scale.y = Narrow((int64_t{shownArea.top} - shownArea.bottom) / down);
}

XYRect Map_Window::GetShownArea()
{
    return shownArea;
}

void Map_Window::SetShownArea(const XYRect& area)
{
    shownArea = area;
}

const UI_RECT* Map_Window::GetClientRegion() const
{
    const UI_CLIP_RECT* first = clipList.First();
    return first != nullptr ? &first->region : nullptr;
}

XYPoint Map_Window::MapToPixel(XYPoint point) const
{
    XYPoint pixel;
    if (scale.x != 0)
        pixel.x = Narrow(Quotient(int64_t{point.x} - shownArea.left, scale.x) + drawingArea.left);
    if (scale.y != 0)
        pixel.y = Narrow(drawingArea.bottom - Quotient(int64_t{point.y} - shownArea.bottom, scale.y));
    return pixel;
}

XYPoint Map_Window::PixelToMap(XYPoint pixel) const
{
    return PixelToMap(pixel.x, pixel.y);
}

XYPoint Map_Window::PixelToMap(int32_t x, int32_t y) const
{
    return XYPoint(Narrow((int64_t{x} - drawingArea.left) * scale.x + shownArea.left),
                   Narrow(shownArea.top - (int64_t{y} - drawingArea.top) * scale.y));
}

void Map_Window::FitDrawingArea()
{
    const UI_RECT frame = givenRect;
    if (!HasRoom(frame))
        return;
    const int64_t frameWidth = int64_t{frame.right} - frame.left;
    const int64_t frameHeight = int64_t{frame.bottom} - frame.top;
    const int64_t shownWidth = int64_t{shownArea.right} - shownArea.left;
    const int64_t shownHeight = int64_t{shownArea.top} - shownArea.bottom;
    const int64_t vertical = shownHeight / frameHeight;
    const int64_t horizontal = shownWidth / frameWidth;
    if (vertical < horizontal) {
        // The width limits: full width, the height from the whole scale.
        drawingArea = XYRect(frame.left, frame.top, frame.right,
                             Narrow(shownHeight / Divisor(horizontal) + frame.top));
    } else {
        // The height limits (ties too): full height, the width follows.
        drawingArea = XYRect(frame.left, frame.top, Narrow(shownWidth / Divisor(vertical) + frame.left),
                             frame.bottom);
    }
    // The window shrinks to the fitted picture; the next redraw takes the
    // scale again.
    givenRect = UI_RECT{drawingArea.left, drawingArea.top, drawingArea.right, drawingArea.bottom};
}

void Map_Window::Layout(const UI_RECT* requested)
{
    const UI_RECT* client = GetClientRegion();
    const bool clientHasRoom = client != nullptr && HasRoom(*client);
    if (refitPending == 0 && requested != nullptr && clientHasRoom) {
        const UI_RECT wanted = *requested;
        const UI_RECT last = lastLayoutRegion;
        const UI_RECT inside = *client;
        const UI_RECT outside = screenRect;
        // The client region the requested window would have: the frame,
        // title and tool bars keep their thickness.
        const UI_RECT wantedInside{wanted.left + (inside.left - outside.left), wanted.top + (inside.top - outside.top),
                                   wanted.right + (inside.right - outside.right),
                                   wanted.bottom + (inside.bottom - outside.bottom)};
        const bool moved = (wanted.top != last.top && wanted.bottom != last.bottom) ||
                           (wanted.left != last.left && wanted.right != last.right);
        if (!HasRoom(wantedInside)) {
            // Too small to show a map: the picture stays as it is until the
            // window has room again.
        } else if (moved) {
            const XYPoint corner = PixelToMap(drawingArea.left + (inside.right - inside.left),
                                              drawingArea.top + (inside.bottom - inside.top));
            shownArea.right = corner.x;
            shownArea.bottom = corner.y;
            lastLayoutRegion = outside;
        } else {
            XYRect bounds;
            ui2map::GetMapBounds(bounds);
            // Without a map there is no bound to stop at.
            const bool bounded = bounds != XYRect();
            XYRect shown = shownArea;
            XYRect drawing = drawingArea;
            bool clamped = false;
            if (wanted.top != last.top) {
                drawing.top = wantedInside.top;
                shown.top = PixelToMap(drawing.left, drawing.top).y;
                if (bounded && shown.top > bounds.top) {
                    shown.top = bounds.top;
                    drawing.top = MapToPixel(XYPoint(shown.left, shown.top)).y;
                    clamped = true;
                }
            }
            if (wanted.bottom != last.bottom) {
                drawing.bottom = wantedInside.bottom;
                shown.bottom = PixelToMap(drawing.left, drawing.bottom).y;
                if (bounded && shown.bottom < bounds.bottom) {
                    shown.bottom = bounds.bottom;
                    drawing.bottom = MapToPixel(XYPoint(shown.left, shown.bottom)).y;
                    clamped = true;
                }
            }
            if (wanted.right != last.right) {
                drawing.right = wantedInside.right;
                shown.right = PixelToMap(drawing.right, drawing.top).x;
                if (bounded && shown.right > bounds.right) {
                    shown.right = bounds.right;
                    drawing.right = MapToPixel(XYPoint(shown.right, shown.top)).x;
                    clamped = true;
                }
            }
            if (wanted.left != last.left) {
                drawing.left = wantedInside.left;
                shown.left = PixelToMap(drawing.left, drawing.top).x;
                if (bounded && shown.left < bounds.left) {
                    shown.left = bounds.left;
                    drawing.left = MapToPixel(XYPoint(shown.left, shown.top)).x;
                    clamped = true;
                }
            }
            if (clamped) {
                // The window shrinks back to the bound: its regions follow
                // the drawing area, the frame keeping its thickness.
                drawingArea = drawing;
                const UI_RECT shrunk{drawing.left - inside.left + outside.left, drawing.top - inside.top + outside.top,
                                     drawing.right - inside.right + outside.right,
                                     drawing.bottom - inside.bottom + outside.bottom};
                screenRect = shrunk;
                givenRect = shrunk;
                UI_MESSAGE relayout(UI_CODE_LAYOUT);
                UI_WINDOW::Event(&relayout);
            }
            shownArea = shown;
            lastLayoutRegion = screenRect;
        }
    }
    client = GetClientRegion();
    if (client != nullptr && HasRoom(*client)) {
        drawingArea = XYRect(client->left, client->top, client->right, client->bottom);
        ComputeScale();
    }
    refitPending = 0;
}

XYRect Map_Window::GetPickRect(const UI_MESSAGE& event) const
{
    const int32_t half = mapScale < NARROW_PICK_SCALE ? WIDE_PICK_PIXELS : NARROW_PICK_PIXELS;
    const XYPoint topLeft = PixelToMap(event.point.column - half, event.point.line - half);
    const XYPoint bottomRight = PixelToMap(event.point.column + half, event.point.line + half);
    return XYRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void Map_Window::SetGridIncrement(uint8_t increment)
{
    gridIncrement = ValidGridIncrement(increment);
}
