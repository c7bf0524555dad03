// PcxBytes.h: PCX entries made by the tests: an 8-bit picture of one colour
// in run-length rows, with its 768-byte palette behind the marker.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

// An 8-bit PCX entry of one colour, width by height.
inline std::string PcxOfOneColour(uint16_t width, uint16_t height, uint8_t colour)
{
    std::string out(128, '\0');
    out[0] = 10;
    out[3] = 8;
    out[8] = static_cast<char>((width - 1) & 0xFF);
    out[9] = static_cast<char>((width - 1) >> 8);
    out[10] = static_cast<char>((height - 1) & 0xFF);
    out[11] = static_cast<char>((height - 1) >> 8);
    out[65] = 1;
    out[66] = static_cast<char>(width & 0xFF);
    out[67] = static_cast<char>(width >> 8);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t left = width; left > 0; left -= 63) {
            out.push_back(static_cast<char>(0xC0 | std::min(left, 63)));
            out.push_back(static_cast<char>(colour));
        }
    }
    out.append(768, '\x20');
    return out;
}
