// FliWriter.h: writes an animation as an FLI file, the animation format the
// program plays with Allegro (the title animation of start-up), field by
// field, little-endian:
//   header, 128 bytes: u32 file size, u16 0xAF11, u16 frame count, u16 width,
//     u16 height, u16 depth 8, u16 flags 0, u16 speed in 1/70 s, zeros
//   each frame: u32 frame size, u16 0xF1FA, u16 chunk count, 8 zero bytes,
//     then its chunks, each u32 chunk size, u16 chunk type, data, padded to
//     an even size:
//     type 4  (first frame) the 256-colour palette: u16 packet count 1, skip
//             0, count 0 (all 256), 768 bytes red, green, blue 0 to 255
//     type 15 (first frame) byte runs: per row a packet count byte, then
//             packets of a signed count (n > 0: one byte n times; n < 0: -n
//             bytes as they stand)
//     type 12 (later frames) the rows that changed from the frame before:
//             u16 rows skipped, u16 rows given, per row a packet count byte
//             and packets (a byte of columns skipped, a signed count: n > 0
//             n bytes as they stand, n < 0 one byte -n times); a frame equal
//             to the one before holds no chunk
#pragma once

#include <cstdint>
#include <string>

#include "PictureSource.h"

// The animation as an FLI file's bytes. The speed is the nearest whole
// number of 1/70 s to its milliseconds, at least 1. False with error for an
// animation the format cannot hold (no frame, a side above 65535, more than
// 65535 frames).
bool WriteFli(const PictureSource& animation, std::string& bytes, std::string& error);
