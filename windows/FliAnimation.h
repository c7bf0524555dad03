// FliAnimation.h: FliAnimation, one open FLI or FLC animation file read
// frame by frame into an 8-bit memory bitmap and a palette. The whole file is
// read when it opens and every count and size in it is checked against what
// is left, so a damaged file ends the animation instead of reading past it.
// Playing it on the screen is FliPlayer.h.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

// Answers of FliAnimation::NextFrame.
constexpr int32_t FLI_FRAME_READ = 0;
constexpr int32_t FLI_FRAME_END = 1;     // no frame left
constexpr int32_t FLI_FRAME_ERROR = -1;  // the frame is damaged

class FliAnimation {
public:
    FliAnimation() = default;
    ~FliAnimation();
    FliAnimation(const FliAnimation&) = delete;
    FliAnimation& operator=(const FliAnimation&) = delete;

    // Reads the file at path and its header (an FLI of 1/70 s ticks or an FLC
    // of milliseconds, 8 bits a pixel, at most 4096 pixels each way) and
    // makes the frame bitmap, cleared to 0. False, with the path and the
    // cause in Error(), when the file is missing, short or not an animation,
    // or its header counts no frame or more frames than the file can hold
    // (16 bytes each at the least). Opening again forgets the file before.
    bool Open(const std::string& path);

    // Decodes the next frame over the previous one (palette, byte-run, delta,
    // copy and black chunks; others are skipped). FLI_FRAME_END after the
    // header's frame count. FLI_FRAME_ERROR, with the path, the frame and the
    // cause in Error(), for a damaged frame or a file that ends before the
    // frames its header counts.
    int32_t NextFrame();

    BITMAP* Frame() const { return frame_; }
    // Components 0-63. PaletteChanged is true when the last frame read set
    // any entry.
    const RGB* Palette() const { return palette_; }
    bool PaletteChanged() const { return paletteChanged_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint32_t FrameMilliseconds() const { return frameMilliseconds_; }
    int32_t FramesRead() const { return framesRead_; }
    const std::string& Error() const { return error_; }

private:
    bool ReadChunk(uint16_t type, size_t at, size_t size);
    bool ReadPalette(size_t at, size_t size, int32_t shift);
    bool ReadByteRun(size_t at, size_t size);
    bool ReadLineDelta(size_t at, size_t size);
    bool ReadWordDelta(size_t at, size_t size);
    bool ReadCopy(size_t at, size_t size);
    bool Fail(const std::string& cause);

    std::vector<uint8_t> data_;
    BITMAP* frame_ = nullptr;
    RGB palette_[256] = {};
    bool paletteChanged_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t frameCount_ = 0;
    int32_t framesRead_ = 0;
    uint32_t frameMilliseconds_ = 0;
    size_t next_ = 0;   // offset of the next frame
    std::string path_;
    std::string error_;
};
