// MapLayoutRecords.h: what the layout record tests of the zoom and formation
// windows share: a fixture over a ZoomWorld with a shown area inside the
// map and the layout scale at 640 pixels, a record's head filled with the
// sample values, a record's bytes behind its type word, a layout section of
// records, the windows of one kind on the desktop, a section loaded, laid
// out and saved to load back, and the damaged records fuzzing found.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/Scen2ui.h"
#include "core/StreamFields.h"
#include "mapwin/MapWindowRecord.h"
#include "support/ZoomWorld.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "world/ui2map.h"

// The record's type word and the record.
inline std::string RecordBytes(const MapWindowRecord& record, uint16_t type)
{
    std::ostringstream out(std::ios::binary);
    SaveField(out, type);
    EXPECT_TRUE(record.Write(out));
    return out.str();
}

// The head, settings and title of a record of a window on a 640-pixel
// screen: at (20, 30), 300 by 200, its icon at (10, 40) 40 by 40, its
// picture at (22, 70, 318, 228), grid 5, display options 0x1234.
inline void FillRecordHead(MapWindowRecord& r, const XYRect& shown, const std::string& title)
{
    r.left = 20;
    r.top = 30;
    r.width = 300;
    r.height = 200;
    r.iconLeft = 10;
    r.iconTop = 40;
    r.iconWidth = 40;
    r.iconHeight = 40;
    r.shownArea = shown;
    r.drawingArea = XYRect(22, 70, 318, 228);
    r.gridIncrement = 5;
    r.displayOptions = 0x1234;
    r.title = title;
}

// A layout section of the records (each its type word and bytes) and the
// end marker.
inline std::string LayoutSection(const std::vector<std::string>& records)
{
    std::string section;
    for (const std::string& r : records)
        section += r;
    return section + std::string(Scen2ui::LAYOUT_END_SIZE, '\0');
}

// The windows of class Window on the desktop, front first.
template <class Window>
std::vector<Window*> WindowsOn(UI_WINDOW& desktop)
{
    std::vector<Window*> windows;
    for (UI_WIDGET* w = desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
        if (auto* window = dynamic_cast<Window*>(w))
            windows.push_back(window);
    return windows;
}

// Loads a layout section of windows of class Window, lays each out as its
// first draw does and expects its shown area the right way round; what the
// windows then save loads back.
template <class Window>
void ExpectLaidOutLayoutLoadsBack(UI_WINDOW& desktop, const std::string& section)
{
    std::istringstream in(section, std::ios::binary);
    ASSERT_TRUE(Interface::Load(in));
    const std::vector<Window*> windows = WindowsOn<Window>(desktop);
    ASSERT_FALSE(windows.empty());
    for (Window* w : windows) {
        w->Layout(&w->screenRect);
        EXPECT_GT(w->shownArea.right, w->shownArea.left);
        EXPECT_GT(w->shownArea.top, w->shownArea.bottom);
    }
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(Interface::Save(out));
    std::istringstream again(out.str(), std::ios::binary);
    EXPECT_TRUE(Interface::Load(again));
}

// Records no window writes but the reader takes, found by fuzzing the layout
// records: a window at a place and size with its picture, over an area
// worked out from the map's bounds. A narrow window whose picture lay
// outside it, over an area off the map, had its first layout take the
// window's edges as pixels of the picture elsewhere and stop them at the
// map's edges, inside out; a window off the screen below the framework's
// least size at a coarse scale grew past 32-bit map units, and its wrapped
// edge turned the area inside out.
struct DamagedPlacement {
    const char* what;
    int16_t left, top, width, height;
    XYRect drawing;
    XYRect (*shown)(const XYRect& bounds);

    void Apply(MapWindowRecord& r, const XYRect& bounds) const
    {
        r.left = left;
        r.top = top;
        r.width = width;
        r.height = height;
        r.drawingArea = drawing;
        r.shownArea = shown(bounds);
    }
};

inline const DamagedPlacement DAMAGED_PLACEMENTS[] = {
    {"narrow, its picture outside it and its area off the map", 0, 0, 20, 226, XYRect(230, 1793, 7680, 81920),
     [](const XYRect& b) { return XYRect(b.right + 1000, b.bottom - 100, b.right + 1000000000, b.bottom - 833); }},
    {"below the least size at a coarse scale, off the screen", 1, 5320, 30, 44, XYRect(3, 5340, 29, 5362),
     [](const XYRect& b) { return XYRect(b.left + 100, b.top - 100, b.left + 1000000000, b.top - 2100); }},
};

// A ZoomWorld, the map's bounds and an area of 3000 by 2000 map units
// inside them, the layout scale at 640 pixels (and again at the end).
class MapLayoutTest : public testing::Test {
protected:
    MapLayoutTest()
    {
        ui2map::GetMapBounds(bounds);
        shown = XYRect(bounds.left + 100, bounds.top - 100, bounds.left + 3100, bounds.top - 2100);
        SetLayoutScaleForWidth(640);
    }
    ~MapLayoutTest() override { SetLayoutScaleForWidth(640); }

    ZoomWorld world;
    XYRect bounds;
    XYRect shown;
};
