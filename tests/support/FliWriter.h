// FliWriter.h: a small writer of FLI animation files for tests: a header and
// frames of an optional palette chunk (64-level components) and a byte-run
// chunk of the whole picture, or of chunks given as they are, returned as
// bytes to write or to damage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct FliTestFrame {
    // Entries from paletteFirst, three components 0-63 each; empty: no
    // palette chunk.
    int32_t paletteFirst = 0;
    std::vector<uint8_t> palette;
    std::vector<uint8_t> pixels;   // width by height, rows from the top
    // When not empty, the frame's chunks instead: type and the bytes after
    // the chunk header.
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> chunks;
};

class FliWriter {
public:
    static constexpr int32_t FLI = 0xAF11;   // speed in 1/70 s
    static constexpr int32_t FLC = 0xAF12;   // speed in milliseconds

    static std::vector<uint8_t> Build(int32_t width, int32_t height, int32_t speed,
                                      const std::vector<FliTestFrame>& frames, int32_t magic = FLI)
    {
        std::vector<uint8_t> out;
        Long(out, 0);
        Word(out, magic);
        Word(out, static_cast<int32_t>(frames.size()));
        Word(out, width);
        Word(out, height);
        Word(out, 8);
        Word(out, 3);
        Word(out, speed);
        out.resize(128, 0);
        for (const FliTestFrame& frame : frames) {
            const size_t at = out.size();
            Long(out, 0);
            Word(out, 0xF1FA);
            if (!frame.chunks.empty()) {
                Word(out, static_cast<int32_t>(frame.chunks.size()));
                out.resize(out.size() + 8, 0);
                for (const auto& [type, bytes] : frame.chunks) {
                    const size_t chunk = Begin(out, type);
                    out.insert(out.end(), bytes.begin(), bytes.end());
                    End(out, chunk);
                }
                Put(out, at, static_cast<uint32_t>(out.size() - at));
                continue;
            }
            Word(out, frame.palette.empty() ? 1 : 2);
            out.resize(out.size() + 8, 0);
            if (!frame.palette.empty()) {
                const size_t chunk = Begin(out, 11);
                Word(out, 1);
                out.push_back(static_cast<uint8_t>(frame.paletteFirst));
                out.push_back(static_cast<uint8_t>((frame.palette.size() / 3) & 0xFF));
                out.insert(out.end(), frame.palette.begin(), frame.palette.end());
                End(out, chunk);
            }
            const size_t chunk = Begin(out, 15);
            for (int32_t y = 0; y < height; ++y)
                ByteRunRow(out, frame.pixels.data() + static_cast<size_t>(y) * width, width);
            End(out, chunk);
            Put(out, at, static_cast<uint32_t>(out.size() - at));
        }
        Put(out, 0, static_cast<uint32_t>(out.size()));
        return out;
    }

    // Where the first frame's first chunk begins.
    static constexpr size_t FIRST_CHUNK = 128 + 16;

    static void Put(std::vector<uint8_t>& out, size_t at, uint32_t value)
    {
        for (int32_t i = 0; i < 4; ++i)
            out[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }

private:
    static void Word(std::vector<uint8_t>& out, int32_t value)
    {
        out.push_back(static_cast<uint8_t>(value & 0xFF));
        out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    static void Long(std::vector<uint8_t>& out, uint32_t value)
    {
        Word(out, static_cast<int32_t>(value & 0xFFFF));
        Word(out, static_cast<int32_t>(value >> 16));
    }
    static size_t Begin(std::vector<uint8_t>& out, int32_t type)
    {
        const size_t at = out.size();
        Long(out, 0);
        Word(out, type);
        return at;
    }
    static void End(std::vector<uint8_t>& out, size_t at)
    {
        if ((out.size() - at) % 2 != 0)
            out.push_back(0);
        Put(out, at, static_cast<uint32_t>(out.size() - at));
    }
    // Runs of two or more equal bytes repeat one byte; the rest are copied.
    static void ByteRunRow(std::vector<uint8_t>& out, const uint8_t* row, int32_t width)
    {
        const size_t countAt = out.size();
        out.push_back(0);
        int32_t packets = 0;
        int32_t x = 0;
        while (x < width) {
            int32_t run = 1;
            while (x + run < width && run < 127 && row[x + run] == row[x])
                ++run;
            if (run >= 2) {
                out.push_back(static_cast<uint8_t>(run));
                out.push_back(row[x]);
                x += run;
            } else {
                int32_t literal = 1;
                while (x + literal < width && literal < 127 &&
                       !(x + literal + 1 < width && row[x + literal] == row[x + literal + 1]))
                    ++literal;
                out.push_back(static_cast<uint8_t>(-literal));
                out.insert(out.end(), row + x, row + x + literal);
                x += literal;
            }
            ++packets;
        }
        out[countAt] = static_cast<uint8_t>(packets & 0xFF);
    }
};
