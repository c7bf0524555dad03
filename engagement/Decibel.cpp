// Decibel.cpp: Log10Times100 and its tables; DecibelSum lies in line in the header.
#include "engagement/Decibel.h"

#include <array>
#include <bit>
#include <cstddef>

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

// What the highest set bit of a value from 100 up (bits 6 to 31) tells of its
// count of digits, which is one of two: the divisions by 10 to make for the
// fewer (decades), and the last value with the fewer (one division more
// above it; 2^32 - 1 where every value of the bit has the fewer).
struct Magnitude {
    uint32_t lastOfFewer;
    uint32_t decades;
};

constexpr std::array<Magnitude, 32> MAGNITUDES = [] {
    std::array<Magnitude, 32> table{};
    for (std::size_t bit = 6; bit < table.size(); ++bit) {
        const uint64_t least = uint64_t{1} << bit;
        uint64_t power = 1;   // the highest power of ten not above least
        uint32_t digits = 0;
        while (power * 10 <= least) {
            power *= 10;
            ++digits;
        }
        const uint64_t last = power * 10 - 1;
        table[bit] = Magnitude{last > UINT32_MAX ? uint32_t{UINT32_MAX} : static_cast<uint32_t>(last), digits - 1};
    }
    return table;
}();

// Dividing by 10^d, d from 1 to 8, for a value below 100 x 10^d: shift off
// 2^d, then multiply by 2^57 / 5^d rounded up and shift off 2^57. The
// product stays below 2^64, and its error below one part in 5^d of the
// quotient's, so the quotient comes out exactly (truncated) without a
// division.
constexpr int FIVES_SHIFT = 57;
constexpr std::array<uint64_t, 9> BY_FIVES = [] {
    std::array<uint64_t, 9> table{};
    uint64_t five = 1;
    for (std::size_t d = 0; d < table.size(); ++d) {
        table[d] = ((uint64_t{1} << FIVES_SHIFT) + five - 1) / five;
        five *= 5;
    }
    return table;
}();

}  // namespace

// Dividing by 10 until below 100 truncates as one division by 10^decades
// does, the count of digits less two; the digits come from the bit width,
// not from a loop of divisions, and the division is a multiplication: the
// detection pass asks this of nearly every pair.
uint32_t Log10Times100(uint32_t value)
{
    if (value < 100)
        return LOG10_TIMES_100[value];
    const Magnitude& magnitude = MAGNITUDES[31u - static_cast<uint32_t>(std::countl_zero(value))];
    const uint32_t decades = magnitude.decades + (value > magnitude.lastOfFewer ? 1 : 0);
    const uint64_t leading = (uint64_t{value >> decades} * BY_FIVES[decades]) >> FIVES_SHIFT;   // 10 to 99
    return 100 * decades + LOG10_TIMES_100[leading];
}
