// ZoomwinLayout.h: the record a zoom window (type 10 or 1000 to 9999) keeps
// in the window layout section of scenario and saved-game files, as plain
// values (ZoomwinRecord), the calls the layout reader and writer use for it,
// and the overview a loaded game whose layout made none gets.
//
// Record after the type word, little-endian, no padding (positions scaled by
// the layout scale, windows/LayoutScale.h, to a frame 640 pixels wide):
//   left, top (i16, scaled), width, height (i16: scaled right less scaled
//   left, scaled bottom less scaled top), minimized (u8, 1: minimized),
//   icon left, top (i16, scaled), icon width, height (i16, pixels),
//   shown area left, top, right, bottom (i32, map units),
//   drawing area left, top, right, bottom (i32, scaled),
//   follow flag (u8), followed unit (u16, only when the flag is not 0),
//   grid increment (u8), display options (u32), unit-drawing option (u32),
//   title length n (i16), n title characters without a terminator.
// That is 63 bytes and the title, 65 with the followed unit. A title keeps
// at most ZOOM_TITLE_MAX characters.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "core/XYRect.h"
#include "mapwin/MapWindowRecord.h"
#include "windows/WindowLayoutRecord.h"

class UI_WINDOW;
class Zoomwin;

constexpr size_t ZOOM_TITLE_MAX = 254;
// Where the layout reader and the overview opener put a zoom window before
// its record places it: below the main window's strip.
constexpr int16_t ZOOM_LAYOUT_TOP = 22;

// One zoom window's record as it is stored (scaled positions).
class ZoomwinRecord : public MapWindowRecord {
public:
    // The head, grid increment, display options and title: MapWindowRecord.
    uint8_t follow = 0;
    uint16_t followedUnit = 0;
    uint32_t unitDrawingOption = 0;

    // Writes the record after its type word; a title longer than
    // ZOOM_TITLE_MAX is cut. False when the stream failed.
    bool Write(std::ostream& out) const override;
    // Reads the record after its type word, all of it, before anything
    // changes. False, the stream failed, for a record cut short, a title
    // length below 0, a window narrower or lower than a pixel, or a shown or
    // drawing area with no width or height. A longer title than
    // ZOOM_TITLE_MAX is read whole and cut.
    bool Read(std::istream& in);
};

// The record of a window, positions scaled by the layout scale as it stands.
// Where the 640-pixel frame leaves a choice of a unit, a numbered window's
// far drawing edges are stored to read back at the scale the window shows,
// and the overview's width and height to bring it back, after the fits of
// the load and of its first layout, on the frame it has.
ZoomwinRecord RecordOfZoomWindow(const Zoomwin& window);
// Gives the window the record: its rectangle, icon, areas, follow state and
// settings and its title; the overview (type 10) shows the whole map fitted
// into its rectangle, a numbered window its own area at its own scale; a
// record minimized stands the window at its icon; a following window takes
// the following title. The window-menu entry is renewed for the new title.
void ApplyZoomwinRecord(Zoomwin& window, const ZoomwinRecord& record);

// The layout reader's calls (windows/WindowLayout.h): the reader, the window
// of a record (null without a desktop, a screen or a map), the writer;
// InstallZoomwinLayoutCalls (mapwin/MapwinFills.h) installs them.
std::unique_ptr<MapWindowLayoutValues> ReadZoomwinLayout(std::istream& in, uint16_t savedType);
UI_WINDOW* BuildZoomwinFromLayout(const MapWindowLayoutValues& values, uint16_t type);
bool SaveZoomwinLayout(const UI_WINDOW& window, std::ostream& out);

// With a desktop and a screen, a map loaded and no window of type 10 on the
// desktop: the overview as the layout reader makes one, at (0,
// ZOOM_LAYOUT_TOP) across the screen with the INI file's map preferences and
// grid increment, showing the whole map fitted into it; it goes on the
// desktop. Answers it, or null when none was made.
Zoomwin* OpenOverviewWindow();
// OpenOverviewWindow for the map-window calls (openOverviewWindow).
void OpenMissingOverviewWindow();
