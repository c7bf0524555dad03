// Decibel.cpp: the decibel arithmetic of the detection tests.
#include "engagement/Decibel.h"

#include <bit>

namespace {

// 100 x log10(n) rounded to the nearest whole number, n from 0 to 99 (0 for 0).
constexpr uint16_t LOG10_TIMES_100[100] = {
      0,   0,  30,  48,  60,  70,  78,  85,  90,  95,
    100, 104, 108, 111, 115, 118, 120, 123, 126, 128,
    130, 132, 134, 136, 138, 140, 141, 143, 145, 146,
    148, 149, 151, 152, 153, 154, 156, 157, 158, 159,
    160, 161, 162, 163, 164, 165, 166, 167, 168, 169,
    170, 171, 172, 172, 173, 174, 175, 176, 176, 177,
    178, 179, 179, 180, 181, 181, 182, 183, 183, 184,
    185, 185, 186, 186, 187, 188, 188, 189, 189, 190,
    190, 191, 191, 192, 192, 193, 193, 194, 194, 195,
    195, 196, 196, 197, 197, 198, 198, 199, 199, 200,
};

// The powers of ten that fit 32 bits, 10^0 to 10^9.
constexpr uint32_t POWERS_OF_TEN[10] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
};

}  // namespace

// Dividing by 10 until below 100 truncates as one division by 10^decades
// does, where decades is the count of digits less two; the digits come from
// the bit width (1233 / 4096 is just above log10(2), so the estimate is
// floor(log10(value)) or one more), not from a loop of divisions: the
// detection pass asks this of nearly every pair.
uint32_t Log10Times100(uint32_t value)
{
    if (value < 100)
        return LOG10_TIMES_100[value];
    uint32_t magnitude = (static_cast<uint32_t>(std::bit_width(value)) * 1233) >> 12;   // 2 to 9
    if (value < POWERS_OF_TEN[magnitude])
        --magnitude;   // now floor(log10(value)), 2 to 9
    const uint32_t decades = magnitude - 1;
    return 100 * decades + LOG10_TIMES_100[value / POWERS_OF_TEN[decades]];
}

uint32_t DecibelSum(uint16_t a, uint16_t b)
{
    const uint32_t high = a > b ? a : b;
    const uint32_t low = a > b ? b : a;
    switch (high - low) {
    case 0: return high + 2;
    case 1: return high + 1;
    default: return high;
    }
}
