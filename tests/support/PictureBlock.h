// PictureBlock.h: the picture block of the resource files (the icons and
// button pictures), made for tests at a size and pixel value they choose.
#pragma once

#include <cstdint>
#include <string>

// A picture block: i16 width, i16 height, a 768-byte palette (all zero),
// then width x height pixels of value fill.
inline std::string PictureBlock(int16_t width, int16_t height, uint8_t fill = 7)
{
    std::string block;
    block.push_back(static_cast<char>(width & 0xFF));
    block.push_back(static_cast<char>((width >> 8) & 0xFF));
    block.push_back(static_cast<char>(height & 0xFF));
    block.push_back(static_cast<char>((height >> 8) & 0xFF));
    block.append(768, '\0');
    if (width > 0 && height > 0)
        block.append(static_cast<size_t>(width) * static_cast<size_t>(height), static_cast<char>(fill));
    return block;
}
