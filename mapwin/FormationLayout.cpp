// FormationLayout.cpp: the formation window's record of the window layout,
// its reader, writer and window.
#include "mapwin/FormationLayout.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/StreamFields.h"
#include "mapwin/Form_Window.h"
#include "mapwin/MapWindowSeams.h"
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

// The window-menu entry taken out and put in again, to show a new title.
void RenewWindowMenuItem(Form_Window& window)
{
    UI_WIDGET* main = nullptr;
    if (UI_WIDGET::desktop == nullptr || !FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN, main))
        return;
    MapWindowCall::RemoveWindowMenuItem(main, window.windowType);
    MapWindowCall::AddWindowMenuItem(main, &window);
}

bool StreamUsable(const std::ios& stream)
{
    return !stream.fail() && stream.rdbuf() != nullptr;
}

}  // namespace

bool FormationRecord::Write(std::ostream& out) const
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
    SaveField(out, formation);
    SaveField(out, gridIncrement);
    SaveField(out, displayOptions);
    const size_t length = strnlen(title.c_str(), std::min(title.size(), FORMATION_TITLE_MAX));
    SaveField(out, static_cast<int16_t>(length));
    out.write(title.data(), static_cast<std::streamsize>(length));
    SaveField(out, FORMATION_RING_COUNT);
    for (const int32_t ring : rings)
        SaveField(out, ring);
    SaveField(out, showFlags);
    SaveField(out, currentAxis);
    return static_cast<bool>(out);
}

bool FormationRecord::Read(std::istream& in)
{
    if (!StreamUsable(in))
        return false;
    FormationRecord read;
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
    LoadField(in, read.formation);
    LoadField(in, read.gridIncrement);
    LoadField(in, read.displayOptions);
    int16_t length = 0;
    LoadField(in, length);
    if (!in)
        return false;
    // A window, a map area or a picture with no width or height is no
    // formation window's: the record is damaged (the areas divide the scale).
    const XYRect& shown = read.shownArea;
    const XYRect& drawn = read.drawingArea;
    if (length < 0 || read.width < 1 || read.height < 1 || shown.right <= shown.left || shown.top <= shown.bottom ||
        drawn.right <= drawn.left || drawn.bottom <= drawn.top) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // Every character is read, so that the stream stands on the ring count
    // also when the title is cut.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    if (length > 0 && !in.read(text.data(), length))
        return false;
    read.title.assign(text.data(), strnlen(text.data(), std::min(static_cast<size_t>(length), FORMATION_TITLE_MAX)));
    // Four slots are all a window holds; any other count leaves the rest of
    // the record's length unknown.
    int16_t ringCount = 0;
    if (!LoadField(in, ringCount))
        return false;
    if (ringCount != FORMATION_RING_COUNT) {
        in.setstate(std::ios::failbit);
        return false;
    }
    for (int32_t& ring : read.rings)
        LoadField(in, ring);
    LoadField(in, read.showFlags);
    LoadField(in, read.currentAxis);
    if (!in)
        return false;
    // A ring is a range: below 0 the record is damaged.
    if (std::any_of(std::begin(read.rings), std::end(read.rings), [](int32_t ring) { return ring < 0; })) {
        in.setstate(std::ios::failbit);
        return false;
    }
    *this = std::move(read);
    return true;
}

FormationRecord RecordOfFormationWindow(const Form_Window& window)
{
    FormationRecord record;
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
    record.formation = window.unitID;
    record.gridIncrement = window.GetGridIncrement();
    record.displayOptions = window.GetDisplayOptions();
    if (window.titleBar != nullptr && window.titleBar->GetText() != nullptr)
        record.title = window.titleBar->GetText();
    std::copy(std::begin(window.mRingRange), std::end(window.mRingRange), std::begin(record.rings));
    record.showFlags = window.mShowFlags;
    record.currentAxis = window.mCurrentAxis;
    return record;
}

void ApplyFormationRecord(Form_Window& window, const FormationRecord& record)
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
    window.unitID = record.formation;
    window.SetGridIncrement(record.gridIncrement);
    window.SetDisplayOptions(record.displayOptions);

    if (!record.title.empty())
        SetMapWindowTitle(&window, record.title.c_str());
    std::copy(std::begin(record.rings), std::end(record.rings), std::begin(window.mRingRange));
    window.mShowFlags = record.showFlags;
    window.mCurrentAxis = record.currentAxis;
    RenewWindowMenuItem(window);

    window.ComputeScale();

    if (record.minimized == 1) {
        window.restoreRegion = normal;
        window.givenRect = icon;
        window.screenRect = icon;
        window.status |= UI_STATUS_MINIMIZED;
    }
}

bool Form_Window::Save(std::ostream& out) const
{
    if (!StreamUsable(out))
        return false;
    SaveField(out, windowType);
    return RecordOfFormationWindow(*this).Write(out);
}

bool Form_Window::Load(std::istream& in)
{
    FormationRecord record;
    if (!record.Read(in))
        return false;
    ApplyFormationRecord(*this, record);
    return true;
}

std::unique_ptr<MapWindowLayoutValues> ReadFormationLayout(std::istream& in, uint16_t /*savedType*/)
{
    auto record = std::make_unique<FormationRecord>();
    if (!record->Read(in))
        return nullptr;
    return record;
}

UI_WINDOW* BuildFormationFromLayout(const MapWindowLayoutValues& values, uint16_t type)
{
    const auto* record = dynamic_cast<const FormationRecord*>(&values);
    if (record == nullptr || UI_WIDGET::desktop == nullptr || UI_WIDGET::screen == nullptr ||
        !ui2map::HasMapBounds())
        return nullptr;
    const UI_SCREEN& screen = *UI_WIDGET::screen;
    // The window keeps the type the layout dealt it; the counter is left alone.
    auto* window = new Form_Window(Form_Window::DealtType{type}, 0, FORMATION_LAYOUT_TOP,
                                   static_cast<int16_t>(screen.width),
                                   static_cast<int16_t>(screen.height - FORMATION_LAYOUT_TOP), 0,
                                   gIniSettings.mapPreferences, 0, gIniSettings.latLonIncrement);
    window->status |= UI_STATUS_IN_PIXELS;
    ApplyFormationRecord(*window, *record);
    return window;
}

bool SaveFormationLayout(const UI_WINDOW& window, std::ostream& out)
{
    const auto* formation = dynamic_cast<const Form_Window*>(&window);
    return formation == nullptr || formation->Save(out);
}

void InstallFormationLayoutCalls()
{
    MapWindowLayoutCalls calls;
    calls.read = &ReadFormationLayout;
    calls.build = &BuildFormationFromLayout;
    calls.save = &SaveFormationLayout;
    SetFormationWindowLayoutCalls(calls);
}
