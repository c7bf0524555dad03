// PictureSource.h: the readable sources of the sample data set's pictures
// (data/pictures/) and what they become: palettes, pictures and animations.
// Writing picture blocks into resource files and animations as FLI files
// lives in main.cpp and FliWriter.h.
//
// Every source is a text file. Empty lines and lines whose first non-blank is
// '#' are passed over (but not among the rows of a picture, which are taken
// as they stand); in a palette source a '#' after the fields starts a remark
// too. A carriage return at a line's end is ignored.
//
// Palette source (*.pal.txt): every one of the 256 entries exactly once, red,
// green and blue from 0 to 255 each:
//   <index> <red> <green> <blue>                      one entry
//   <first>-<last> <red> <green> <blue> <red> <green> <blue>
//                                                     a ramp from the first
//                                                     colour to the second
//
// Picture source (*.pic.txt) and animation source (*.ani.txt), key lines in
// any order before the first rows:
//   palette <path>         the palette source (relative to this file's folder)
//   size <width> <height>  in pixels, 0 to 4096 each
//   scale <n>              each character of a row stands for n x n pixels
//                          (1 to 64, default 1); width and height are
//                          multiples of it
//   speed <ms>             milliseconds a frame is shown (animations; 1 to
//                          10000, default 100)
//   legend <char> <index>  the palette index (0 to 255) a row character
//                          stands for; any printable character but a blank
//   pixels                 (a picture) or frame (each frame of an animation):
//                          the next height / scale lines are the rows, each
//                          width / scale characters of the legend
// A picture has one pixels section, or none when its size is 0 by 0 (a
// palette alone); an animation has one frame section or more.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// 256 red, green, blue triples, 0 to 255.
using Palette = std::array<uint8_t, 768>;

struct PictureSource {
    Palette palette{};
    int32_t width = 0;
    int32_t height = 0;
    int32_t speedMilliseconds = 100;
    // Each frame width x height palette indexes, rows from the top.
    std::vector<std::vector<uint8_t>> frames;
};

constexpr int32_t LARGEST_PICTURE_SIDE = 4096;
constexpr int32_t LARGEST_SCALE = 64;
constexpr int32_t LONGEST_FRAME_MS = 10000;

// Reads a palette source. False with error ("line 12: ...") for a malformed
// line, a value out of range, an entry given twice or one left out.
bool ReadPaletteSource(std::istream& in, Palette& palette, std::string& error);

// Reads a picture or animation source from the file at path; the palette it
// names is read too. False with error naming the file and the line
// ("data/pictures/log.pic.txt: line 9: ...") for a file that cannot be read,
// a malformed line, an unknown key or legend character, a row of the wrong
// length, rows missing, a size that does not suit the scale, a missing
// palette or size, or a section count that does not suit the kind
// (animation: at least one frame; picture: one, none when 0 by 0).
bool ReadPictureFile(const std::string& path, bool animation, PictureSource& picture, std::string& error);

// A picture block of the resource files: i16 width, i16 height (little-
// endian), the 768-byte palette, then the first frame's pixels.
std::string PictureBlock(const PictureSource& picture);
