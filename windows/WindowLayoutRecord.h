// WindowLayoutRecord.h: the records of the window layout section as plain
// values (LayoutRect, LayoutRecord), their writer, the reader of the types
// the windows of this folder read (2 message log, 3 memory statistics, 4
// game clock, 13 unit status, 22 Order of Battle), and the placement of a
// window that a record of types 3, 4 and 13 carries. Which windows write
// which records, the end marker and the rebuilding of the windows are
// WindowLayout.h's; the scenario builder writes a scenario's layout list
// with the writer here.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

class UI_WINDOW;
struct UI_RECT;

// A rectangle as a record keeps it: left and top scaled by gLayoutScale
// (a frame 640 pixels wide), width and height in pixels as they are.
struct LayoutRect {
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 0;
    int16_t height = 0;

    bool operator==(const LayoutRect&) const = default;
};

// What the reader of a zoom or formation window's record took from it; the
// map windows derive their values from it and write them back the same.
class MapWindowLayoutValues {
public:
    virtual ~MapWindowLayoutValues() = default;
    // Writes the record after its type word; false when the stream failed.
    virtual bool Write(std::ostream& out) const = 0;
};

// One window record read into plain values, or to be written.
struct LayoutRecord {
    uint16_t type = 0;
    LayoutRect rect;          // the normal rectangle (types 2, 3, 4, 13), the window's (22)
    uint8_t minimised = 0;    // 1 minimised (types 2, 3, 4, 13)
    LayoutRect icon;          // the icon's rectangle (types 2, 3, 4, 13)
    std::string text;         // type 2: the log text, without its zero
    // Zoom and formation windows: what their reader took (null otherwise).
    std::shared_ptr<const MapWindowLayoutValues> mapValues;
};

// How the section frames a record of a type.
enum class LayoutRecordKind : uint8_t {
    LOG,          // 2: placement and the log text
    PLACEMENT,    // 3, 4, 13: rectangle, minimised byte, icon rectangle
    RECT,         // 22: the rectangle alone (WindowRect)
    ZOOM,         // 10 and 1000 to 9999: the zoom window's own fields
    FORMATION,    // 30000 to 65000: the formation window's own fields
    UNKNOWN,      // any other type: no window writes it, no reader knows its length
};
LayoutRecordKind KindOfLayoutRecord(uint16_t type);

// The longest log text a record keeps, without its zero: the message log's
// capacity less the terminator.
constexpr size_t LAYOUT_LOG_TEXT_MAX = 3999;

// Writes the record, its type word first, in the form of its kind: a zoom or
// formation record through its values (none: false, nothing written), a log
// text cut to LAYOUT_LOG_TEXT_MAX. False for an unknown type or a failed
// stream.
bool WriteLayoutRecord(std::ostream& out, const LayoutRecord& record);

// Reads the record of `type` after its type word into `record` (its type
// set): types 2, 3, 4, 13 and 22 only. False, the stream failed, for another
// type, a record cut short, a log text length below 1 or a type-4 or type-13
// rectangle of a width or height below 1; a longer log text than
// LAYOUT_LOG_TEXT_MAX is read whole and cut.
bool ReadLayoutRecord(std::istream& in, uint16_t type, LayoutRecord& record);

// The placement a record of types 3, 4 and 13 gives a window, taken from it
// or put on it: the normal rectangle (while minimised or maximised, the one
// it is restored to), the minimised byte and the icon's rectangle (without
// an icon, the window's own while minimised, else an empty one at its
// corner). Applying a record with the minimised byte 1 keeps the rectangle to
// restore to and stands the window minimised at the icon's rectangle.
LayoutRecord PlacementOfWindow(const UI_WINDOW& window, uint16_t type);
void ApplyWindowPlacement(UI_WINDOW& window, const LayoutRecord& record);

// A rectangle in pixels and its stored form: positions scaled by the layout
// scale, the width right - left and the height bottom - top.
LayoutRect ToLayoutRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
void FromLayoutRect(const LayoutRect& stored, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
LayoutRect ToLayoutRect(const UI_RECT& rect);
UI_RECT FromLayoutRect(const LayoutRect& stored);
// A stored rectangle as the records write it: left, top, width, height, each
// an i16. The load leaves the stream failed when it is cut.
void SaveLayoutRect(std::ostream& out, const LayoutRect& rect);
void LoadLayoutRect(std::istream& in, LayoutRect& rect);
// The placement every window record but the rect record (22) opens with,
// the map windows' too: the rectangle, the minimised byte (u8, 1:
// minimised) and the icon's rectangle. The one reader and writer of it; the
// load leaves the stream failed when it is cut.
void SaveLayoutPlacement(std::ostream& out, const LayoutRect& rect, uint8_t minimised, const LayoutRect& icon);
void LoadLayoutPlacement(std::istream& in, LayoutRect& rect, uint8_t& minimised, LayoutRect& icon);
