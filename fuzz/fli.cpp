// fli.cpp: fuzz target of an animation file (FliAnimation, the reader behind
// the title animation and the animation windows): the file is opened and
// every frame decoded to its end or its first damaged frame. The seeds are
// small, so that an input costs little: the smallest of the sample cue
// animations and two made-up animations of 32 by 16 pixels, an FLI and an
// FLC, whose frames hold every chunk kind the reader draws.
#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "tests/support/FliWriter.h"
#include "windows/FliAnimation.h"

namespace {

constexpr int32_t WIDTH = 32;    // pixels
constexpr int32_t HEIGHT = 16;   // pixels
constexpr int32_t SPEED = 5;     // 1/70 s or milliseconds

void Word(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// A first frame of a 64-level palette and a byte-run picture, then a frame of
// the delta, copy, black and 256-level palette chunks and one the reader
// passes over.
std::string SmallAnimation(int32_t magic)
{
    FliTestFrame first;
    for (int32_t entry = 0; entry < 16; ++entry) {
        first.palette.push_back(static_cast<uint8_t>(entry * 4));
        first.palette.push_back(static_cast<uint8_t>(63 - entry * 4));
        first.palette.push_back(static_cast<uint8_t>(entry));
    }
    for (int32_t y = 0; y < HEIGHT; ++y) {
        for (int32_t x = 0; x < WIDTH; ++x)
            first.pixels.push_back(static_cast<uint8_t>(x < WIDTH / 2 ? y : x ^ y));
    }

    // Line delta: from row 2, two rows; each one packet copying three bytes
    // at column 4 and one repeating a byte five times after two columns more.
    std::vector<uint8_t> lineDelta;
    Word(lineDelta, 2);
    Word(lineDelta, 2);
    for (int32_t row = 0; row < 2; ++row)
        lineDelta.insert(lineDelta.end(), {2, 4, 3, 7, 8, 9, 2, static_cast<uint8_t>(-5), 11});
    // Word delta: two rows; three rows skipped, a last pixel set, one packet
    // of two pairs copied; then one packet of a pair repeated four times.
    std::vector<uint8_t> wordDelta;
    Word(wordDelta, 2);
    Word(wordDelta, static_cast<uint16_t>(0x10000 - 3));
    Word(wordDelta, 0x8000 | 12);
    Word(wordDelta, 1);
    wordDelta.insert(wordDelta.end(), {6, 2, 1, 2, 3, 4});
    Word(wordDelta, 1);
    wordDelta.insert(wordDelta.end(), {0, static_cast<uint8_t>(-4), 5, 6});
    std::vector<uint8_t> copy(static_cast<size_t>(WIDTH) * HEIGHT);
    for (size_t i = 0; i < copy.size(); ++i)
        copy[i] = static_cast<uint8_t>(i % 13);
    // A 256-level palette: one packet of two entries from entry 1.
    std::vector<uint8_t> palette = {1, 0, 1, 2, 252, 128, 64, 4, 8, 12};
    const std::vector<uint8_t> stamp = {0, 0, 0, 0};

    FliTestFrame deltas;
    deltas.chunks = {{12, lineDelta}, {7, wordDelta}, {4, palette}, {18, stamp}};
    FliTestFrame whole;
    whole.chunks = {{16, copy}, {13, {}}, {12, lineDelta}};
    const std::vector<uint8_t> bytes = FliWriter::Build(WIDTH, HEIGHT, SPEED, {first, deltas, whole}, magic);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("torpedo", fuzz::ReadFile(fuzz::DataDir() + "/ANIM/TORPEDO.FLI"));
    seeds.Add("small-fli", SmallAnimation(FliWriter::FLI));
    seeds.Add("small-flc", SmallAnimation(FliWriter::FLC));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The frames are memory bitmaps: the graphics library without a display.
    static const bool started = [] {
        if (system_driver == nullptr)
            install_allegro(SYSTEM_NONE, &errno, std::atexit);
        set_color_depth(8);
        return true;
    }();
    (void)started;
    const std::string path = fuzz::WorkDir() + "/input.fli";
    if (!fuzz::WriteFile(path, fuzz::Bytes(data, size)))
        return 0;
    fuzz::Guarded([&] {
        FliAnimation animation;
        if (!animation.Open(path))
            return;
        while (animation.NextFrame() == FLI_FRAME_READ) {
        }
    });
    return 0;
}
