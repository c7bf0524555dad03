// MapWindowRecord.h: the fields every map window's layout record keeps
// (MapWindowRecord) and the steps that read, write, take and give them, so
// that each window's record adds only its own fields around them.
//
// The head, after the type word, little-endian, no padding (positions scaled
// by the layout scale, windows/LayoutScale.h, to a frame 640 pixels wide):
//   left, top (i16, scaled), width, height (i16: right less the left a load
//   gives back, scaled; bottom and top alike), minimized (u8, 1: minimized),
//   icon left, top (i16, scaled), icon width, height (i16, pixels),
//   shown area left, top, right, bottom (i32, map units),
//   drawing area left, top, right, bottom (i32, scaled).
// Its placement, up to the icon, is the other windows' records' own and goes
// through their routines (SaveLayoutPlacement, LoadLayoutPlacement).
// The title goes as its length n (i16) and n characters without a
// terminator, where each window's record places it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "core/XYRect.h"
#include "windows/WindowLayoutRecord.h"

class Map_Window;

class MapWindowRecord : public MapWindowLayoutValues {
public:
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint8_t minimized = 0;
    int16_t iconLeft = 0;
    int16_t iconTop = 0;
    int16_t iconWidth = 0;
    int16_t iconHeight = 0;
    XYRect shownArea;
    XYRect drawingArea;   // scaled
    uint8_t gridIncrement = 0;
    uint32_t displayOptions = 0;
    std::string title;

protected:
    // Writes the head; false when the stream is not usable.
    bool WriteHead(std::ostream& out) const;
    // Reads the head; false when the stream is not usable.
    bool ReadHead(std::istream& in);
    // Writes the title, cut to titleMax characters.
    void WriteTitle(std::ostream& out, size_t titleMax) const;
    // Reads the title length and, for a sound record, the title: false, the
    // stream failed, for a record cut short, a title length below 0, a window
    // narrower or lower than a pixel, or a shown or drawing area with no
    // width or height. A longer title than titleMax is read whole and cut, so
    // that the stream stands after it.
    bool ReadTitle(std::istream& in, size_t titleMax);
};

// Takes the window's head fields, grid increment, display options and title
// into the record, positions scaled by the layout scale as it stands.
void RecordMapWindow(const Map_Window& window, MapWindowRecord& record);
// Gives the window the record's rectangle (not minimized), icon and areas.
void ApplyMapWindowPlacement(Map_Window& window, const MapWindowRecord& record);
// Gives the window the record's grid increment, display options and title
// (when it has one), and renews its window-menu entry.
void ApplyMapWindowSettings(Map_Window& window, const MapWindowRecord& record);
// A record minimized stands the window at its icon.
void ApplyMapWindowMinimized(Map_Window& window, const MapWindowRecord& record);
// The window-menu entry taken out and put in again, to show a new title.
void RenewWindowMenuItem(Map_Window& window);
// A stream that can be read or written.
bool StreamUsable(const std::ios& stream);
