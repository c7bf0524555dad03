// FormationLayout.cpp: the formation window's record of the window layout,
// its reader, writer and window.
#include "mapwin/FormationLayout.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/StreamFields.h"
#include "mapwin/Form_Window.h"
#include "mapwin/MapWindowAnswers.h"
#include "simulation/IniFile.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/MapWindowCalls.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLookup.h"
#include "world/ui2map.h"

// Turns a formation window into a flat record and back, both for one window's Save and Load and
// for the layout reader, builder and writer. Saving copies the live window into a FormationRecord
// and streams that; loading reads a whole record first and touches a window only once that has
// succeeded. Write and Read must handle the same fields in the same order and widths, since the
// fields carry no tags. The type word lies outside the record: Save writes it, while Load and
// ReadFormationLayout expect the stream to stand just past it.
bool FormationRecord::Write(std::ostream& out) const
{
    if (!WriteHead(out))
        return false;
    SaveField(out, formation);
    SaveField(out, gridIncrement);
    SaveField(out, displayOptions);
    WriteTitle(out, FORMATION_TITLE_MAX);
    // From here 22 bytes follow the title: 2 for the count, 16 for the four rings, 2 each for the
    // flags and the axis.
    SaveField(out, FORMATION_RING_COUNT);
    for (const int32_t ring : rings)
        SaveField(out, ring);
    SaveField(out, showFlags);
    SaveField(out, currentAxis);
    return static_cast<bool>(out);
}

bool FormationRecord::Read(std::istream& in)
{
    // Filled in place of this object, so a failure at any later field leaves the caller's record
    // as it was.
    FormationRecord read;
    if (!read.ReadHead(in))
        return false;
    LoadField(in, read.formation);
    LoadField(in, read.gridIncrement);
    LoadField(in, read.displayOptions);
    // The stream stands on the ring count after the title, cut or not.
    if (!read.ReadTitle(in, FORMATION_TITLE_MAX))
        return false;
    // Four slots are all a window holds; any other count leaves the rest of
    // the record's length unknown.
    int16_t ringCount = 0;
    if (!LoadField(in, ringCount))
        return false;
    if (ringCount != FORMATION_RING_COUNT) {
        // The count itself was read without trouble, so the failure is set by hand for callers
        // that test the stream.
        in.setstate(std::ios::failbit);
        return false;
    }
    // A failed stream stays failed, so the one test after the last field covers these loads.
    for (int32_t& ring : read.rings)
        LoadField(in, ring);
    LoadField(in, read.showFlags);
    LoadField(in, read.currentAxis);
    if (!in)
        return false;
    // A ring is a range: below 0 the record is damaged.
    if (std::any_of(std::begin(read.rings), std::end(read.rings), [](int32_t ring) { return ring < 0; })) {
        // Reached with every field read and the stream still good; a ring of 0 passes.
        in.setstate(std::ios::failbit);
        return false;
    }
    *this = std::move(read);
    return true;
}

FormationRecord RecordOfFormationWindow(const Form_Window& window)
{
    FormationRecord record;
    RecordMapWindow(window, record);
    record.formation = window.unitID;
    // Copies the window's whole array unchecked, so it must hold no more than FORMATION_RING_COUNT
    // entries.
    std::copy(std::begin(window.mRingRange), std::end(window.mRingRange), std::begin(record.rings));
    record.showFlags = window.mShowFlags;
    record.currentAxis = window.mCurrentAxis;
    return record;
}

void ApplyFormationRecord(Form_Window& window, const FormationRecord& record)
{
    ApplyMapWindowPlacement(window, record);
    window.unitID = record.formation;
    ApplyMapWindowSettings(window, record);
    std::copy(std::begin(record.rings), std::end(record.rings), std::begin(window.mRingRange));
    window.mShowFlags = record.showFlags;
    window.mCurrentAxis = record.currentAxis;
    // The scale depends on the areas, so it is worked out after the record has been applied to
    // them.
    window.ComputeScale();
    ApplyMapWindowMinimized(window, record);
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
    // A record of another class casts to null and builds no window.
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
    // Replaces the constructor's provisional rectangle, which on a screen 480 pixels high starts
    // at 22 and is 458 high.
    ApplyFormationRecord(*window, *record);
    return window;
}

bool SaveFormationLayout(const UI_WINDOW& window, std::ostream& out)
{
    const auto* formation = dynamic_cast<const Form_Window*>(&window);
    // A window of another class counts as success with nothing written; false means that Save
    // failed.
    return formation == nullptr || formation->Save(out);
}

