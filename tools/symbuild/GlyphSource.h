// GlyphSource.h: the readable source of the map symbol glyphs
// (data/symbols/glyphs.txt) and its reader, which turns it into the stroke
// blocks of a resource file. The stroke format the program reads is
// described in windows/SymbolSet.h.
//
// Source, one command a line; '#' starts a remark, empty lines are passed
// over:
//   file <id>           once, before any glyph: the resource file ID
//   glyph <index> ...   starts the block of entry index (0 to 65535); the
//                       rest of the line is the glyph's name, a remark
//   up                  lifts the pen (it must be down)
//   down                lowers the pen (it must be up)
//   to <x> <y>          moves the pen to (x, y), pixels at size 2 from the
//                       anchor, y down; a lowered pen draws a line there
//   by <dx> <dy>        moves the pen by (dx, dy) likewise
//   like <index>        the strokes of a glyph given earlier, from the pen's
//                       place and state now (as a glyph starts: pen down at
//                       the anchor, or where the commands before left it)
// Every glyph starts with the pen lowered at the anchor (0, 0) and its block
// ends with the end pair. A move is one pair: each step must lie in -127 to
// 127. Entries not given become empty blocks.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

class ResourceWriter;

// Reads the source into the writer (file ID and one block a glyph). False
// with a text in error ("line 12: ...") for an unknown command, a number out
// of range, a repeated glyph or file line, a command before the first glyph,
// a pen already in the state asked for, a step too long, a "like" of a glyph
// not given before, or a source without glyphs.
bool ReadGlyphSource(std::istream& in, ResourceWriter& writer, std::string& error);
