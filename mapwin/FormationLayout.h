// FormationLayout.h: the record a formation window (types 30000 to 65000)
// keeps in the window layout section of scenario and saved-game files, as
// plain values (FormationRecord), and the calls the layout reader and writer
// use for it.
//
// Record after the type word, little-endian, no padding (positions scaled by
// the layout scale, windows/LayoutScale.h, to a frame 640 pixels wide):
//   left, top (i16, scaled), width, height (i16: scaled right less scaled
//   left, scaled bottom less scaled top), minimized (u8, 1: minimized),
//   icon left, top (i16, scaled), icon width, height (i16, pixels),
//   shown area left, top, right, bottom (i32, map units),
//   drawing area left, top, right, bottom (i32, scaled),
//   formation (u16), grid increment (u8), display options (u32),
//   title length n (i16), n title characters without a terminator,
//   ring count (i16, always 4), the four ring radii (i32, range units),
//   show flags (u16), current axis (u16).
// That is 82 bytes with the type word, and the title. The unit-drawing
// option is not kept: a rebuilt window draws no ranges round its units.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "core/XYRect.h"
#include "mapwin/MapWindowRecord.h"
#include "windows/WindowLayoutRecord.h"

class Form_Window;
class UI_WINDOW;

constexpr size_t FORMATION_TITLE_MAX = 254;
constexpr int16_t FORMATION_RING_COUNT = 4;
// Where the layout reader puts a formation window before its record places
// it: below the main window's strip.
constexpr int16_t FORMATION_LAYOUT_TOP = 22;

// One formation window's record as it is stored (scaled positions).
class FormationRecord : public MapWindowRecord {
public:
    // The head, grid increment, display options and title: MapWindowRecord.
    uint16_t formation = 0;
    int32_t rings[FORMATION_RING_COUNT] = {0, 0, 0, 0};
    uint16_t showFlags = 0;
    uint16_t currentAxis = 0;

    // Writes the record after its type word; a title longer than
    // FORMATION_TITLE_MAX is cut. False when the stream failed.
    bool Write(std::ostream& out) const override;
    // Reads the record after its type word, all of it, before anything
    // changes. False, the stream failed, for a record cut short, a title
    // length below 0, a ring count other than 4, a ring below 0, a window
    // narrower or lower than a pixel, or a shown or drawing area with no
    // width or height. A longer title than FORMATION_TITLE_MAX is read whole
    // and cut.
    bool Read(std::istream& in);
};

// The record of a window, positions scaled by the layout scale as it stands.
FormationRecord RecordOfFormationWindow(const Form_Window& window);
// Gives the window the record: its rectangle, icon, areas, formation,
// settings, title, rings, show flags and current axis, and its scale from
// the areas; a record minimized stands the window at its icon. The
// window-menu entry is renewed for the new title.
void ApplyFormationRecord(Form_Window& window, const FormationRecord& record);

// The layout reader's calls (windows/WindowLayout.h): the reader, the window
// of a record (null without a desktop, a screen or a map), the writer;
// InstallFormationLayoutCalls (mapwin/MapwinFills.h) installs them.
std::unique_ptr<MapWindowLayoutValues> ReadFormationLayout(std::istream& in, uint16_t savedType);
UI_WINDOW* BuildFormationFromLayout(const MapWindowLayoutValues& values, uint16_t type);
bool SaveFormationLayout(const UI_WINDOW& window, std::ostream& out);
