// WavFile.h: the .wav sample file of the introduction: its format record,
// the writer the data builder uses, and the check the sound manager runs on
// a file before the sound library loads it, so that a damaged file is refused
// with its cause rather than trusted. Loading and playing live in sndlink.h.
//
// File layout, little-endian:
//   0   "RIFF", u32 size of the rest, "WAVE"
//   12  chunks, each a 4-byte id, a u32 length and that many bytes:
//       "fmt ": u16 format (1: plain samples), u16 channels, u32 samples per
//               second, u32 bytes per second, u16 bytes per frame, u16 bits
//               per sample, then any further bytes
//       "data": the samples (8-bit unsigned or 16-bit signed), which end the
//               file as the sound library reads it
// Chunks other than these two are passed over.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

struct WavFormat {
    uint16_t channels = 1;
    uint32_t rate = 11025;   // samples per second
    uint16_t bits = 8;       // per sample: 8 or 16
};

// Writes a file of the format holding the sample bytes as they stand: the
// RIFF header, a 16-byte "fmt " chunk and the "data" chunk. False when the
// stream fails or the bytes pass the 32-bit lengths.
bool WriteWavFile(std::ostream& out, const WavFormat& format, const std::string& samples);

// Reads the file of fileSize bytes from in and checks what the sound library
// relies on: the RIFF and WAVE marks, a "fmt " chunk of at least 16 bytes with
// format 1, 1 or 2 channels, a rate above 0 and 8 or 16 bits, before a "data"
// chunk whose length fits in the file and holds whole frames; every chunk
// before it lies inside the file. The format and the data length (bytes) land
// in format and dataBytes. False with the cause in error otherwise.
bool CheckWavFile(std::istream& in, uint64_t fileSize, WavFormat& format, uint32_t& dataBytes,
                  std::string& error);
