// SymbolSet.h: the map symbol sets. Units, groups, bases, weapons and other
// map objects are drawn as small vector glyphs; two complete sets of 77
// glyphs live in resource file 2, and the player picks one. This file keeps
// the glyph table of the set in force (each glyph an owned copy of its
// resource block), the set table naming each glyph's block in both sets, the
// current set and the stored set (the one saved games and scenarios carry),
// and draws a glyph at a point in one of three sizes.
//
// Glyph strokes, the whole block one glyph: pairs (dx, dy) of signed bytes.
//   (-128, -127)        the end of the glyph
//   (-128, other)       pen toggle: a lowered pen is lifted, a lifted one lowered
//   any other pair      move by (dx, dy) scaled; with the pen lowered, a line
// The pen starts lowered at the anchor. Offsets are pixels at size 2, y down.
// Drawing stops at the end pair or at the block's end, whichever comes first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/XYPoint.h"

class UI_WIDGET;

constexpr int32_t SYMBOL_GLYPHS = 77;              // glyph indexes 0 to 76
constexpr int32_t SYMBOL_TABLE_END = 666;          // the glyph index of the end row
constexpr int32_t SYMBOL_RESOURCE_FILE = 2;        // the resource file of both sets
constexpr int8_t GLYPH_PEN = -128;                 // dx of a pen toggle or the end pair
constexpr int8_t GLYPH_END = -127;                 // dy of the end pair

// One row of the set table: the glyph index and its resource number in each set.
struct SymbolSetRow {
    int32_t glyph;
    int32_t set1;
    int32_t set2;
};
// The set table: 77 rows in glyph index order, then the end row.
extern const SymbolSetRow SymbolSetTable[SYMBOL_GLYPHS + 1];

// Switches to set 1 or 2: frees the glyphs of the set in force, makes the new
// set both current and stored, and copies each glyph's block out of the
// resource loader. Any other set, or the set already loaded, changes nothing.
// A block the loader lacks (or an empty one, or no loader at all) gives an
// empty glyph, which draws nothing.
void LoadSymbolSet(uint8_t set);
// Frees every glyph; no set is loaded afterwards. The stored set stays.
void FreeSymbolSet();
// Set 0 while no set is loaded takes the stored set; then LoadSymbolSet.
void ApplySymbolSet(uint8_t set);

// 0 while no set is loaded, else 1 or 2.
uint8_t CurrentSymbolSet();
// The set to load when none is loaded, 1 or 2: the last set loaded, and
// before any, the INI file's SymbolSet (gIniSettings.symbolSet: 2 gives set 2,
// anything else set 1).
uint8_t StoredSymbolSet();
// Forgets the stored set so that it follows the INI file again (for tests and
// a new start).
void ResetStoredSymbolSet();

// The stroke bytes of a glyph of the set in force and their count; null and 0
// for an empty glyph or an index above 76.
const int8_t* SymbolGlyphStrokes(uint16_t glyph, size_t& size);

// Draws glyph (0 to 76) with its anchor at (anchor.x, anchor.y), screen
// pixels with lines counted from the top, into object's screen through the
// screen's line operation, clipped to object's clip rectangle. Size 3 draws at
// 6/4, size 2 at 4/4, any other size at 3/4; each offset is scaled and
// truncated toward zero. The colour is the MapColourTable entry of the glyph:
// 0 to 20 entry 7, 21 to 40 entry 6, 41 to 71 entry 8, 72 and above entry 6.
// Nothing is drawn without a set loaded, for an index above 76, or without a
// screen.
void DrawSymbolGlyph(const UI_WIDGET& object, uint16_t glyph, XYPoint anchor, int32_t size);

// The MapColourTable entry a glyph is drawn in.
int32_t SymbolGlyphColourEntry(uint16_t glyph);
