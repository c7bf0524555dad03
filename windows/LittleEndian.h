// LittleEndian.h: reading the little-endian words of the resource blocks.
#pragma once

#include <cstdint>

// The signed 16-bit word at bytes, low byte first.
inline int16_t ReadLittleInt16(const char* bytes)
{
    const auto low = static_cast<uint8_t>(bytes[0]);
    const auto high = static_cast<uint8_t>(bytes[1]);
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}
