// ZoomwinLayout.cpp: the zoom window's record of the window layout, its
// reader, writer and window, and the overview of a game whose layout has none.
#include "mapwin/ZoomwinLayout.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "mapwin/MapWindowSeams.h"
#include "mapwin/Zoomwin.h"
#include "simulation/IniFile.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/MapWindowCalls.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLookup.h"
#include "world/ui2map.h"

namespace {

// A position in pixels as stored, and back, in 32 bits.
int32_t Scale32(int32_t position)
{
    if (gLayoutScale.denominator == 0)
        return position;
    return static_cast<int32_t>(int64_t{gLayoutScale.numerator} * position / gLayoutScale.denominator);
}

int32_t Unscale32(int32_t stored)
{
    if (gLayoutScale.numerator == 0)
        return stored;
    return static_cast<int32_t>(int64_t{gLayoutScale.denominator} * stored / gLayoutScale.numerator);
}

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

UI_WIDGET* MainWindow()
{
    UI_WIDGET* main = nullptr;
    if (UI_WIDGET::desktop == nullptr || !FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN, main))
        return nullptr;
    return main;
}

// The window-menu entry taken out and put in again, to show a new title.
void RenewWindowMenuItem(Zoomwin& window)
{
    if (UI_WIDGET* const main = MainWindow()) {
        MapWindowCall::RemoveWindowMenuItem(main, window.windowType);
        MapWindowCall::AddWindowMenuItem(main, &window);
    }
}

bool StreamUsable(const std::ios& stream)
{
    return !stream.fail() && stream.rdbuf() != nullptr;
}

}  // namespace

bool ZoomwinRecord::Write(std::ostream& out) const
{
    if (!StreamUsable(out))
        return false;
    SaveField(out, left);
    SaveField(out, top);
    SaveField(out, width);
    SaveField(out, height);
    SaveField(out, minimized);
    SaveField(out, iconLeft);
    SaveField(out, iconTop);
    SaveField(out, iconWidth);
    SaveField(out, iconHeight);
    SaveRect(out, shownArea);
    SaveRect(out, drawingArea);
    SaveField(out, follow);
    if (follow != 0)
        SaveField(out, followedUnit);
    SaveField(out, gridIncrement);
    SaveField(out, displayOptions);
    SaveField(out, unitDrawingOption);
    const size_t length = strnlen(title.c_str(), std::min(title.size(), ZOOM_TITLE_MAX));
    SaveField(out, static_cast<int16_t>(length));
    out.write(title.data(), static_cast<std::streamsize>(length));
    return static_cast<bool>(out);
}

bool ZoomwinRecord::Read(std::istream& in)
{
    if (!StreamUsable(in))
        return false;
    ZoomwinRecord read;
    LoadField(in, read.left);
    LoadField(in, read.top);
    LoadField(in, read.width);
    LoadField(in, read.height);
    LoadField(in, read.minimized);
    LoadField(in, read.iconLeft);
    LoadField(in, read.iconTop);
    LoadField(in, read.iconWidth);
    LoadField(in, read.iconHeight);
    LoadRect(in, read.shownArea);
    LoadRect(in, read.drawingArea);
    LoadField(in, read.follow);
    if (read.follow != 0)
        LoadField(in, read.followedUnit);
    LoadField(in, read.gridIncrement);
    LoadField(in, read.displayOptions);
    LoadField(in, read.unitDrawingOption);
    int16_t length = 0;
    LoadField(in, length);
    if (!in)
        return false;
    // A window, a map area or a picture with no width or height is no zoom
    // window's: the record is damaged (the areas divide the scale).
    const XYRect& shown = read.shownArea;
    const XYRect& drawn = read.drawingArea;
    if (length < 0 || read.width < 1 || read.height < 1 || shown.right <= shown.left || shown.top <= shown.bottom ||
        drawn.right <= drawn.left || drawn.bottom <= drawn.top) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // Every character is read, so that the stream stands after the record
    // also when the title is cut.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    if (length > 0 && !in.read(text.data(), length))
        return false;
    read.title.assign(text.data(), strnlen(text.data(), std::min(static_cast<size_t>(length), ZOOM_TITLE_MAX)));
    *this = std::move(read);
    return true;
}

ZoomwinRecord RecordOfZoomWindow(const Zoomwin& window)
{
    ZoomwinRecord record;
    const bool minimized = (window.status & UI_STATUS_MINIMIZED) != 0;
    const UI_RECT& r = minimized ? window.restoreRegion : window.givenRect;
    record.left = ScaleLayoutPosition(r.left);
    record.top = ScaleLayoutPosition(r.top);
    record.width = static_cast<int16_t>(ScaleLayoutPosition(r.right) - ScaleLayoutPosition(r.left));
    record.height = static_cast<int16_t>(ScaleLayoutPosition(r.bottom) - ScaleLayoutPosition(r.top));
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
    record.drawingArea = XYRect(Scale32(d.left), Scale32(d.top), Scale32(d.right), Scale32(d.bottom));
    record.follow = window.lockFlag;
    record.followedUnit = window.unitID;
    record.gridIncrement = window.gridIncrement;
    record.displayOptions = window.displayOptions;
    record.unitDrawingOption = window.unitDrawingOption;
    if (window.titleBar != nullptr && window.titleBar->GetText() != nullptr)
        record.title = window.titleBar->GetText();
    return record;
}

void ApplyZoomwinRecord(Zoomwin& window, const ZoomwinRecord& record)
{
    UI_RECT normal{};
    normal.left = UnscaleLayoutPosition(record.left);
    normal.top = UnscaleLayoutPosition(record.top);
    normal.right = UnscaleLayoutPosition(record.width) + normal.left;
    normal.bottom = UnscaleLayoutPosition(record.height) + normal.top;
    UI_RECT icon{};
    icon.left = UnscaleLayoutPosition(record.iconLeft);
    icon.top = UnscaleLayoutPosition(record.iconTop);
    icon.right = record.iconWidth + icon.left;
    icon.bottom = record.iconHeight + icon.top;

    window.givenRect = normal;
    window.screenRect = normal;
    window.restoreRegion = normal;
    window.status &= static_cast<uint16_t>(~UI_STATUS_MINIMIZED);
    if (window.icon != nullptr) {
        window.icon->givenRect = icon;
        window.icon->screenRect = icon;
        window.icon->clipRect = icon;
    }
    window.shownArea = record.shownArea;
    const XYRect& d = record.drawingArea;
    window.drawingArea = XYRect(Unscale32(d.left), Unscale32(d.top), Unscale32(d.right), Unscale32(d.bottom));
    window.lockFlag = record.follow;
    window.unitID = record.follow != 0 ? record.followedUnit : 0;
    window.SetGridIncrement(record.gridIncrement);
    window.displayOptions = record.displayOptions;
    window.unitDrawingOption = record.unitDrawingOption;

    if (!record.title.empty())
        SetMapWindowTitle(&window, record.title.c_str());
    RenewWindowMenuItem(window);

    if (window.windowType < WINDOW_ZOOM_FIRST || window.windowType > WINDOW_ZOOM_LAST) {
        // The overview shows the whole map of the game loaded, whatever it
        // showed when it was saved.
        XYRect bounds;
        window.SetShownArea(ui2map::GetMapBounds(bounds));
        window.FitDrawingArea();
    } else {
        window.ComputeScale();
    }

    if (record.minimized == 1) {
        window.restoreRegion = normal;
        window.givenRect = icon;
        window.screenRect = icon;
        window.status |= UI_STATUS_MINIMIZED;
    }

    if (record.follow != 0) {
        SetMapWindowTitle(&window, ResourceString(Zoomwin::FOLLOWING_TITLE_TEXT).c_str());
        RenewWindowMenuItem(window);
    }
}

bool Zoomwin::Save(std::ostream& out) const
{
    if (!StreamUsable(out))
        return false;
    SaveField(out, windowType);
    return RecordOfZoomWindow(*this).Write(out);
}

bool Zoomwin::Load(std::istream& in)
{
    ZoomwinRecord record;
    if (!record.Read(in))
        return false;
    ApplyZoomwinRecord(*this, record);
    return true;
}

std::unique_ptr<MapWindowLayoutValues> ReadZoomwinLayout(std::istream& in, uint16_t /*savedType*/)
{
    auto record = std::make_unique<ZoomwinRecord>();
    if (!record->Read(in))
        return nullptr;
    return record;
}

UI_WINDOW* BuildZoomwinFromLayout(const MapWindowLayoutValues& values, uint16_t type)
{
    const auto* record = dynamic_cast<const ZoomwinRecord*>(&values);
    if (record == nullptr || UI_WIDGET::desktop == nullptr || UI_WIDGET::screen == nullptr ||
        !ui2map::HasMapBounds())
        return nullptr;
    const UI_SCREEN& screen = *UI_WIDGET::screen;
    auto* window = new Zoomwin(Zoomwin::DealtType{type}, 0, ZOOM_LAYOUT_TOP, static_cast<int16_t>(screen.width),
                               static_cast<int16_t>(screen.height - ZOOM_LAYOUT_TOP), gIniSettings.mapPreferences, 0,
                               gIniSettings.latLonIncrement);
    window->status |= UI_STATUS_IN_PIXELS;
    ApplyZoomwinRecord(*window, *record);
    return window;
}

bool SaveZoomwinLayout(const UI_WINDOW& window, std::ostream& out)
{
    const auto* zoom = dynamic_cast<const Zoomwin*>(&window);
    return zoom == nullptr || zoom->Save(out);
}

void InstallZoomwinLayoutCalls()
{
    MapWindowLayoutCalls calls;
    calls.read = &ReadZoomwinLayout;
    calls.build = &BuildZoomwinFromLayout;
    calls.save = &SaveZoomwinLayout;
    SetZoomWindowLayoutCalls(calls);
}

Zoomwin* OpenOverviewWindow()
{
    UI_WINDOW* const desktop = UI_WIDGET::desktop;
    if (desktop == nullptr || UI_WIDGET::screen == nullptr || !ui2map::HasMapBounds() ||
        HasWindowOfType(desktop, WINDOW_MAIN_ZOOM))
        return nullptr;
    const UI_SCREEN& screen = *UI_WIDGET::screen;
    auto* window = new Zoomwin(Zoomwin::DealtType{WINDOW_MAIN_ZOOM}, 0, ZOOM_LAYOUT_TOP,
                               static_cast<int16_t>(screen.width), static_cast<int16_t>(screen.height - ZOOM_LAYOUT_TOP),
                               gIniSettings.mapPreferences, 0, gIniSettings.latLonIncrement);
    window->status |= UI_STATUS_IN_PIXELS;
    XYRect bounds;
    window->SetShownArea(ui2map::GetMapBounds(bounds));
    window->FitDrawingArea();
    // The overview goes in front of the main window and the message log, but
    // behind the game windows the layout brought back (a clock, the Order of
    // Battle, Unit Status): those are added again from the back to the front,
    // which keeps their order in front of it.
    std::vector<UI_WIDGET*> shown;
    for (UI_WIDGET* other = desktop->First(); other != nullptr; other = static_cast<UI_WIDGET*>(other->next))
        if (other->windowType != WINDOW_MAIN && other->windowType != WINDOW_MESSAGE_LOG)
            shown.push_back(other);
    desktop->Add(window);
    for (auto other = shown.rbegin(); other != shown.rend(); ++other)
        desktop->Add(*other);
    return window;
}

void OpenMissingOverviewWindow()
{
    OpenOverviewWindow();
}
