// MapWindowRecord.cpp: the fields every map window's layout record keeps,
// and their reading, writing, taking and giving.
#include "mapwin/MapWindowRecord.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/StreamFields.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MapWindowAnswers.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/MapWindowCalls.h"
#include "windows/WindowLookup.h"
#include "world/ui2map.h"

namespace map_window_record {

void SaveRect(std::ostream& out, const XYRect& r)
{
    SaveField(out, r.left);
    SaveField(out, r.top);
    SaveField(out, r.right);
    SaveField(out, r.bottom);
}

void LoadRect(std::istream& in, XYRect& r)
{
    LoadField(in, r.left);
    LoadField(in, r.top);
    LoadField(in, r.right);
    LoadField(in, r.bottom);
}

UI_RECT NormalRect(const MapWindowRecord& record)
{
    UI_RECT normal{};
    normal.left = UnscaleLayoutPosition(record.left);
    normal.top = UnscaleLayoutPosition(record.top);
    normal.right = UnscaleLayoutPosition(record.width) + normal.left;
    normal.bottom = UnscaleLayoutPosition(record.height) + normal.top;
    return normal;
}

UI_RECT IconRect(const MapWindowRecord& record)
{
    UI_RECT icon{};
    icon.left = UnscaleLayoutPosition(record.iconLeft);
    icon.top = UnscaleLayoutPosition(record.iconTop);
    icon.right = record.iconWidth + icon.left;
    icon.bottom = record.iconHeight + icon.top;
    return icon;
}

// The shown area, or the whole map for one wholly off it (no map window
// shows such an area: the record is damaged, and the first layout, which
// stops the window's edges at the map's, would turn it inside out). Without
// a map: the area as it is.
XYRect OnTheMap(const XYRect& area)
{
    XYRect bounds;
    ui2map::GetMapBounds(bounds);
    const bool off = area.left >= bounds.right || area.right <= bounds.left || area.bottom >= bounds.top ||
                     area.top <= bounds.bottom;
    return bounds != XYRect() && off ? bounds : area;
}

}  // namespace map_window_record

bool StreamUsable(const std::ios& stream)
{
    return !stream.fail() && stream.rdbuf() != nullptr;
}

bool MapWindowRecord::WriteHead(std::ostream& out) const
{
    if (!StreamUsable(out))
        return false;
    SaveLayoutPlacement(out, LayoutRect{left, top, width, height}, minimized,
                        LayoutRect{iconLeft, iconTop, iconWidth, iconHeight});
    map_window_record::SaveRect(out, shownArea);
    map_window_record::SaveRect(out, drawingArea);
    return true;
}

bool MapWindowRecord::ReadHead(std::istream& in)
{
    if (!StreamUsable(in))
        return false;
    LayoutRect rect;
    LayoutRect icon;
    LoadLayoutPlacement(in, rect, minimized, icon);
    left = rect.left;
    top = rect.top;
    width = rect.width;
    height = rect.height;
    iconLeft = icon.left;
    iconTop = icon.top;
    iconWidth = icon.width;
    iconHeight = icon.height;
    map_window_record::LoadRect(in, shownArea);
    map_window_record::LoadRect(in, drawingArea);
    return true;
}

void MapWindowRecord::WriteTitle(std::ostream& out, size_t titleMax) const
{
    const size_t length = strnlen(title.c_str(), std::min(title.size(), titleMax));
    SaveField(out, static_cast<int16_t>(length));
    out.write(title.data(), static_cast<std::streamsize>(length));
}

bool MapWindowRecord::ReadTitle(std::istream& in, size_t titleMax)
{
    int16_t length = 0;
    LoadField(in, length);
    if (!in)
        return false;
    // A window, a map area or a picture with no width or height is no map
    // window's: the record is damaged (the areas divide the scale).
    const XYRect& shown = shownArea;
    const XYRect& drawn = drawingArea;
    if (length < 0 || width < 1 || height < 1 || shown.right <= shown.left || shown.top <= shown.bottom ||
        drawn.right <= drawn.left || drawn.bottom <= drawn.top) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // Every character is read, so that the stream stands after the title
    // also when the title is cut.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    if (length > 0 && !in.read(text.data(), length))
        return false;
    title.assign(text.data(), strnlen(text.data(), std::min(static_cast<size_t>(length), titleMax)));
    return true;
}

void RenewWindowMenuItem(Map_Window& window)
{
    RemoveFromWindowMenu(window);
    AddToWindowMenu(window);
}

void RecordMapWindow(const Map_Window& window, MapWindowRecord& record)
{
    const bool minimized = (window.status & UI_STATUS_MINIMIZED) != 0;
    const UI_RECT& r = minimized ? window.restoreRegion : window.givenRect;
    record.left = ScaleLayoutPosition(r.left);
    record.top = ScaleLayoutPosition(r.top);
    // The width and height are scaled from the left and top edges as a load
    // gives them back, so that the right and bottom edges come back on the
    // same pixel too (the load adds the unscaled width to the unscaled left).
    record.width = ScaleLayoutPosition(r.right - UnscaleLayoutPosition(record.left));
    record.height = ScaleLayoutPosition(r.bottom - UnscaleLayoutPosition(record.top));
    record.minimized = minimized ? 1 : 0;
    UI_RECT icon{window.givenRect.left, window.givenRect.top, window.givenRect.left, window.givenRect.top};
    if (window.icon != nullptr)
        icon = window.icon->screenRect;
    else if (minimized)
        icon = window.givenRect;
    record.iconLeft = ScaleLayoutPosition(icon.left);
    record.iconTop = ScaleLayoutPosition(icon.top);
    record.iconWidth = static_cast<int16_t>(icon.right - icon.left);
    record.iconHeight = static_cast<int16_t>(icon.bottom - icon.top);
    record.shownArea = window.shownArea;
    const XYRect& d = window.drawingArea;
    record.drawingArea = XYRect(ScaleLayoutValue(d.left), ScaleLayoutValue(d.top), ScaleLayoutValue(d.right),
                                ScaleLayoutValue(d.bottom));
    record.gridIncrement = window.GetGridIncrement();
    record.displayOptions = window.GetDisplayOptions();
    if (window.titleBar != nullptr && window.titleBar->GetText() != nullptr)
        record.title = window.titleBar->GetText();
}

void ApplyMapWindowPlacement(Map_Window& window, const MapWindowRecord& record)
{
    const UI_RECT normal = map_window_record::NormalRect(record);
    const UI_RECT icon = map_window_record::IconRect(record);
    window.givenRect = normal;
    window.screenRect = normal;
    window.restoreRegion = normal;
    window.status &= static_cast<uint16_t>(~UI_STATUS_MINIMIZED);
    if (window.icon != nullptr) {
        window.icon->givenRect = icon;
        window.icon->screenRect = icon;
        window.icon->clipRect = icon;
    }
    window.shownArea = map_window_record::OnTheMap(record.shownArea);
    const XYRect& d = record.drawingArea;
    const XYRect drawing(UnscaleLayoutValue(d.left), UnscaleLayoutValue(d.top), UnscaleLayoutValue(d.right),
                         UnscaleLayoutValue(d.bottom));
    // The picture lies inside its window. One outside (a damaged record)
    // would have the first layout take the window's edges as pixels of a
    // picture elsewhere, and turn the shown area inside out: the window's
    // own rectangle stands in for it, as for a window just built.
    const bool inside = drawing.left >= normal.left && drawing.top >= normal.top && drawing.right <= normal.right &&
                        drawing.bottom <= normal.bottom;
    window.drawingArea = inside ? drawing : XYRect(normal.left, normal.top, normal.right, normal.bottom);
}

void ApplyMapWindowSettings(Map_Window& window, const MapWindowRecord& record)
{
    window.SetGridIncrement(record.gridIncrement);
    window.SetDisplayOptions(record.displayOptions);
    if (!record.title.empty())
        SetMapWindowTitle(&window, record.title.c_str());
    RenewWindowMenuItem(window);
}

void ApplyMapWindowMinimized(Map_Window& window, const MapWindowRecord& record)
{
    if (record.minimized != 1)
        return;
    const UI_RECT icon = map_window_record::IconRect(record);
    window.restoreRegion = map_window_record::NormalRect(record);
    window.givenRect = icon;
    window.screenRect = icon;
    window.status |= UI_STATUS_MINIMIZED;
}
