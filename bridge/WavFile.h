// WavFile.h: the .wav sample file of the introduction: its format record,
// the writer the data builder uses, and the one reader of such files, which
// checks the whole file and hands over its samples, so that a damaged file is
// refused with its cause rather than trusted. The sound manager makes the
// library's sample from what it reads (sndlink.h); the library itself never
// parses a file.
//
// File layout, little-endian:
//   0   "RIFF", u32 size of the rest, "WAVE"
//   12  chunks, each a 4-byte id, a u32 length and that many bytes:
//       "fmt ": u16 format (1: plain samples), u16 channels, u32 samples per
//               second, u32 bytes per second, u16 bytes per frame, u16 bits
//               per sample, then any further bytes
//       "data": the samples (8-bit unsigned or 16-bit signed little-endian,
//               frames of one sample a channel)
// Chunks other than these two are passed over; they follow one another with
// no padding, and the last ends the file (or one byte after it, when its
// length is odd: the padding some writers add).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

// The highest sample rate taken, in samples per second: the highest a sound
// card's output runs at, which the sound library plays. A rate the library's
// signed frequency cannot hold (2^31 and more) used to make a sample of
// negative frequency.
constexpr uint32_t WAV_LARGEST_RATE = 192000;

struct WavFormat {
    uint16_t channels = 1;
    uint32_t rate = 11025;   // samples per second
    uint16_t bits = 8;       // per sample: 8 or 16
};

// Writes a file of the format holding the sample bytes as they stand: the
// RIFF header, a 16-byte "fmt " chunk and the "data" chunk. False when the
// stream fails or the bytes pass the 32-bit lengths.
bool WriteWavFile(std::ostream& out, const WavFormat& format, const std::string& samples);

// Reads the file of fileSize bytes from in, walking every chunk to the end
// of the file, and checks what playing it relies on: the RIFF and WAVE marks;
// one "fmt " chunk of at least 16 bytes with format 1, 1 or 2 channels, a
// rate from 1 to WAV_LARGEST_RATE and 8 or 16 bits; after it one "data" chunk holding whole
// frames, at most INT32_MAX of them; every chunk, its 8-byte head and its
// bytes, inside the file. The format lands in format and the data chunk's
// bytes, as the file holds them, in samples. False with the cause in error
// otherwise (format and samples are then unspecified).
bool ReadWavFile(std::istream& in, uint64_t fileSize, WavFormat& format, std::string& samples,
                 std::string& error);
