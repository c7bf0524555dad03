// PointerImages.h: the 25 pointer images of the mouse device (0x510 to 0x518
// and 0x530 to 0x53F; 0x510 the normal arrow, 0x511 the text beam, 0x512 the
// busy hourglass, 0x514 to 0x517 the sizing arrows). Each is an image record:
// four bytes (hot spot x, hot spot y, width, height), then width x height
// pixel bytes, rows from the top, colour 14 transparent.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint8_t POINTER_TRANSPARENT = 14;
constexpr uint8_t POINTER_BLACK = 0;
constexpr uint8_t POINTER_WHITE = 15;
// Bytes of the record head before the pixels.
constexpr int32_t POINTER_RECORD_HEAD = 4;

// The image record of a pointer code; null for a code outside the table.
const uint8_t* FindPointerImage(int32_t code);

// Every pointer code of the table, in table order.
std::vector<int32_t> PointerImageCodes();
