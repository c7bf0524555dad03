// ZoomwinLayout.cpp: the zoom window's record of the window layout, its
// reader, writer and window, and the overview of a game whose layout has none.
#include "mapwin/ZoomwinLayout.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "mapwin/MapWindowAnswers.h"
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

bool ZoomwinRecord::Write(std::ostream& out) const
{
    if (!WriteHead(out))
        return false;
    SaveField(out, follow);
    if (follow != 0)
        SaveField(out, followedUnit);
    SaveField(out, gridIncrement);
    SaveField(out, displayOptions);
    SaveField(out, unitDrawingOption);
    WriteTitle(out, ZOOM_TITLE_MAX);
    return static_cast<bool>(out);
}

bool ZoomwinRecord::Read(std::istream& in)
{
    ZoomwinRecord read;
    if (!read.ReadHead(in))
        return false;
    LoadField(in, read.follow);
    if (read.follow != 0)
        LoadField(in, read.followedUnit);
    LoadField(in, read.gridIncrement);
    LoadField(in, read.displayOptions);
    LoadField(in, read.unitDrawingOption);
    if (!read.ReadTitle(in, ZOOM_TITLE_MAX))
        return false;
    *this = std::move(read);
    return true;
}

namespace zoomwin_layout {

// The least height of an overview that ends above the message log: a log
// standing higher leaves it the screen's height.
constexpr int32_t MIN_OVERVIEW_HEIGHT = 200;

// Needs: shownSpan >= 0. The whole map units per pixel a drawing span of
// that many pixels gives, as ComputeScale takes it (at least 1); 0 for no
// span.
int64_t UnitsPerPixel(int64_t shownSpan, int64_t pixels)
{
    return pixels > 0 ? std::max<int64_t>(shownSpan / pixels, 1) : 0;
}

// The far edge (right or bottom) of a numbered window's stored drawing area.
// Stored in the 640-pixel frame, an edge reads back on the nearest pixel
// the frame can hold, which on a wider screen can be a pixel past the one
// drawn; the scale a load takes from the read areas would then be a unit
// smaller, and the first layout of the loaded window, which keeps that
// scale, would zoom the picture in a little on every save and load. Of the
// two stored values round the edge, the one whose reading gives the scale
// the window shows is kept; the rounding away from zero when both or
// neither do.
int32_t StoreFarDrawingEdge(int32_t nearStored, int32_t farPixel, int32_t nearPixel, int64_t shownSpan)
{
    const int64_t scaleShown = UnitsPerPixel(shownSpan, int64_t{farPixel} - nearPixel);
    const int32_t away = ScaleLayoutValue(farPixel);
    const int32_t towardZero = away > 0 ? away - 1 : away + 1;
    const int64_t nearRead = UnscaleLayoutValue(nearStored);
    const auto readsBack = [&](int32_t stored) {
        return UnitsPerPixel(shownSpan, UnscaleLayoutValue(stored) - nearRead) == scaleShown;
    };
    if (readsBack(away) || away == 0 || !readsBack(towardZero))
        return away;
    return towardZero;
}

// The picture the overview shows once a record holding `width` and `height`
// has been loaded: its rectangle read back, with the whole map `shown` fitted
// into it by the load; the first layout keeps the fitted picture, and the
// framework's least size of a window follows from it.
bool ReopenedOverviewPicture(const ZoomwinRecord& record, int16_t width, int16_t height, const XYRect& shown,
                             XYRect& picture)
{
    UI_RECT frame{};
    frame.left = UnscaleLayoutPosition(record.left);
    frame.top = UnscaleLayoutPosition(record.top);
    frame.right = UnscaleLayoutPosition(width) + frame.left;
    frame.bottom = UnscaleLayoutPosition(height) + frame.top;
    return Map_Window::FitFrame(frame, shown, picture);
}

// The overview's stored width and height. The 640-pixel frame does not hold
// every pixel of a wider screen, and a frame narrower than the least width of
// a window stands wider than its picture: stored as it stood, the demo's
// overview (340 by 321 pixels at 1024) read back 340 by 322 and came out of
// its fits 339 by 321. Of the stored sizes a unit either side, the first
// whose reading fits the picture the window shows is kept, the plain one
// first; none does: the plain one.
void StoreOverviewSize(const Zoomwin& window, ZoomwinRecord& record)
{
    if ((window.status & UI_STATUS_MINIMIZED) != 0)
        return;
    const UI_RECT& now = window.fittedFrame;
    const auto comesBack = [&](int16_t width, int16_t height) {
        XYRect picture;
        return ReopenedOverviewPicture(record, width, height, window.shownArea, picture) &&
               picture == XYRect(now.left, now.top, now.right, now.bottom);
    };
    for (const int widthStep : {0, 1, -1}) {
        for (const int heightStep : {0, 1, -1}) {
            const auto width = static_cast<int16_t>(record.width + widthStep);
            const auto height = static_cast<int16_t>(record.height + heightStep);
            if (comesBack(width, height)) {
                record.width = width;
                record.height = height;
                return;
            }
        }
    }
}

}  // namespace zoomwin_layout

ZoomwinRecord RecordOfZoomWindow(const Zoomwin& window)
{
    ZoomwinRecord record;
    RecordMapWindow(window, record);
    if (window.windowType >= WINDOW_ZOOM_FIRST && window.windowType <= WINDOW_ZOOM_LAST) {
        const XYRect& d = window.drawingArea;
        const XYRect& s = window.shownArea;
        XYRect& stored = record.drawingArea;
        stored.right = zoomwin_layout::StoreFarDrawingEdge(stored.left, d.right, d.left, int64_t{s.right} - s.left);
        stored.bottom = zoomwin_layout::StoreFarDrawingEdge(stored.top, d.bottom, d.top, int64_t{s.top} - s.bottom);
    } else {
        zoomwin_layout::StoreOverviewSize(window, record);
    }
    record.follow = window.lockFlag;
    record.followedUnit = window.unitID;
    record.unitDrawingOption = window.unitDrawingOption;
    return record;
}

void ApplyZoomwinRecord(Zoomwin& window, const ZoomwinRecord& record)
{
    ApplyMapWindowPlacement(window, record);
    window.lockFlag = record.follow;
    window.unitID = record.follow != 0 ? record.followedUnit : 0;
    window.unitDrawingOption = record.unitDrawingOption;
    ApplyMapWindowSettings(window, record);

    if (window.windowType < WINDOW_ZOOM_FIRST || window.windowType > WINDOW_ZOOM_LAST) {
        // The overview shows the whole map of the game loaded, whatever it
        // showed when it was saved.
        XYRect bounds;
        window.SetShownArea(ui2map::GetMapBounds(bounds));
        window.FitDrawingArea();
    } else {
        window.ComputeScale();
    }

    ApplyMapWindowMinimized(window, record);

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

Zoomwin* OpenOverviewWindow()
{
    UI_WINDOW* const desktop = UI_WIDGET::desktop;
    if (desktop == nullptr || UI_WIDGET::screen == nullptr || !ui2map::HasMapBounds() ||
        HasWindowOfType(desktop, WINDOW_MAIN_ZOOM))
        return nullptr;
    const UI_SCREEN& screen = *UI_WIDGET::screen;
    // It ends above the message log, so that the log's lines stay in sight.
    int32_t bottom = screen.height;
    UI_WIDGET* log = nullptr;
    if (FindWindowByType(desktop, WINDOW_MESSAGE_LOG, log) && log != nullptr &&
        (log->status & UI_STATUS_MINIMIZED) == 0 && log->screenRect.top > ZOOM_LAYOUT_TOP + zoomwin_layout::MIN_OVERVIEW_HEIGHT)
        bottom = log->screenRect.top;
    auto* window = new Zoomwin(Zoomwin::DealtType{WINDOW_MAIN_ZOOM}, 0, ZOOM_LAYOUT_TOP,
                               static_cast<int16_t>(screen.width), static_cast<int16_t>(bottom - ZOOM_LAYOUT_TOP),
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
