// NaturalTextOrder.h: NaturalTextOrder, the order in which every sorted list
// of the game puts its texts: byte by byte, except that a run of digits
// compares as the number it spells, so "CG Kaldrum 9" comes before
// "CG Kaldrum 34".
#pragma once

#include <cstdint>
#include <string_view>

// Negative when a sorts before b, zero when the two are the same text,
// positive when after. Outside digit runs the texts compare as unsigned
// bytes, case-sensitively. Where both texts stand at a digit, the two runs
// of digits compare by their values, however long ("007" equals "7" in
// value, and "100000000000000000000" is after "99"); of two runs with the
// same value the one with fewer leading zeros comes first, so texts that
// differ only there still have a fixed order. A text that is the start of
// the other sorts first.
int32_t NaturalTextOrder(std::string_view a, std::string_view b);
