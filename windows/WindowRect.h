// WindowRect.h: WindowRect, the record of a window that the layout section
// keeps as its rectangle alone: the Order of Battle window (type 22).
#pragma once

#include <istream>
#include <ostream>

#include "windows/WindowLayoutRecord.h"

class UI_WINDOW;

struct WindowRect {
    // Saved form, little-endian:
    //   type            u16   the window's type (22)
    //   left, top       i16   scaled by gLayoutScale
    //   width, height   i16   right - left, bottom - top, cut to 16 bits
    // False when the stream is bad before or after.
    static bool Save(const UI_WINDOW& window, std::ostream& out);
    // After the type word: the rectangle read back (every value sign-extended
    // from 16 bits, the positions scaled back) becomes the window's. False,
    // with the window unchanged, when the stream is bad or ends inside it.
    static bool Load(UI_WINDOW& window, std::istream& in);

    // The rectangle of a record read whole put on the window.
    static void Apply(UI_WINDOW& window, const LayoutRect& stored);
};
