// ToneSource.h: the readable source of the sample data set's sounds
// (data/sounds/tones.txt) and the synthesis of its tones into sample bytes.
// Writing them as resource files and .wav files lives in main.cpp.
//
// One sound per line:
//   <target> <milliseconds per note> <frequency> [<frequency> ...]
// target: a resource number (decimal or 0x hexadecimal; file ID in the upper
// 16 bits, block index in the lower 16) or a file name ending in ".wav" for
// the introduction folder. The notes, frequencies in Hz, sound one after
// another. Empty lines and lines starting with '#' are passed over; a '#'
// after the fields starts a remark.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct ToneLine {
    uint32_t resource = 0;   // when wavName is empty
    std::string wavName;     // a .wav file of the introduction folder
    int32_t noteMilliseconds = 0;
    std::vector<int32_t> frequencies;   // Hz
};

// Limits of a line: note length and frequency (below half the sample rate).
constexpr int32_t SHORTEST_NOTE_MS = 10;
constexpr int32_t LONGEST_NOTE_MS = 5000;
constexpr int32_t LOWEST_FREQUENCY = 20;     // Hz
constexpr int32_t HIGHEST_FREQUENCY = 5000;  // Hz
constexpr int32_t TONE_SAMPLE_RATE = 11025;  // samples per second

// Reads every line; false with "line N: ..." in error for a malformed line,
// a value out of its limits, a target given twice, or a source without lines.
bool ReadToneSource(std::istream& in, std::vector<ToneLine>& lines, std::string& error);

// The notes of the line as 8-bit unsigned mono samples at TONE_SAMPLE_RATE
// (128 is silence), each note a sine wave that rises and falls over its first
// and last few milliseconds, so that no note starts or ends with a click.
std::string SynthesizeTones(const ToneLine& line);
