// FliAnimation.cpp: reading an FLI or FLC file: header, frames and the
// chunks that draw them.
#include "windows/FliAnimation.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/Path.h"

namespace fli_animation {

constexpr size_t HEADER_BYTES = 128;
constexpr uint16_t FLI_MAGIC = 0xAF11;   // speed in 1/70 s ticks
constexpr uint16_t FLC_MAGIC = 0xAF12;   // speed in milliseconds
constexpr uint16_t FRAME_MAGIC = 0xF1FA;
constexpr uint16_t PREFIX_MAGIC = 0xF100;
constexpr size_t FRAME_HEADER_BYTES = 16;
constexpr size_t CHUNK_HEADER_BYTES = 6;
constexpr int32_t LARGEST_SIDE = 4096;   // pixels
constexpr uint32_t TICKS_PER_SECOND = 70;
constexpr size_t FLC_FIRST_FRAME_AT = 80;   // where an FLC keeps the offset of its first frame
constexpr uintmax_t LARGEST_FILE = 64u * 1024 * 1024;

// Chunk types.
constexpr uint16_t CHUNK_COLOUR_256 = 4;
constexpr uint16_t CHUNK_WORD_DELTA = 7;
constexpr uint16_t CHUNK_COLOUR_64 = 11;
constexpr uint16_t CHUNK_LINE_DELTA = 12;
constexpr uint16_t CHUNK_BLACK = 13;
constexpr uint16_t CHUNK_BYTE_RUN = 15;
constexpr uint16_t CHUNK_COPY = 16;

uint16_t Word(const std::vector<uint8_t>& d, size_t at)
{
    return static_cast<uint16_t>(d[at] | d[at + 1] << 8);
}

uint32_t Long(const std::vector<uint8_t>& d, size_t at)
{
    return static_cast<uint32_t>(Word(d, at)) | static_cast<uint32_t>(Word(d, at + 2)) << 16;
}

// A reader of one chunk's bytes that refuses to pass its end.
class ChunkBytes {
public:
    ChunkBytes(const std::vector<uint8_t>& data, size_t at, size_t size) : data_(data), at_(at), end_(at + size) {}
    bool Has(size_t n) const { return end_ - at_ >= n; }
    uint8_t Byte() { return data_[at_++]; }
    uint16_t Word()
    {
        const uint16_t w = fli_animation::Word(data_, at_);
        at_ += 2;
        return w;
    }
    const uint8_t* Take(size_t n)
    {
        const uint8_t* p = data_.data() + at_;
        at_ += n;
        return p;
    }

private:
    const std::vector<uint8_t>& data_;
    size_t at_;
    size_t end_;
};

}  // namespace fli_animation

FliAnimation::~FliAnimation()
{
    if (frame_ != nullptr)
        destroy_bitmap(frame_);
}

bool FliAnimation::Fail(const std::string& cause)
{
    error_ = cause;
    return false;
}

bool FliAnimation::Open(const std::string& path)
{
    // Opening again starts afresh: the frame before goes, the counts restart.
    if (frame_ != nullptr) {
        destroy_bitmap(frame_);
        frame_ = nullptr;
    }
    data_.clear();
    paletteChanged_ = false;
    width_ = 0;
    height_ = 0;
    frameCount_ = 0;
    framesRead_ = 0;
    frameMilliseconds_ = 0;
    next_ = 0;
    error_.clear();
    path_ = path;
    // The path as the program keeps it (the INI file's folders with their
    // backslashes), turned into the Linux path of the file.
    std::ifstream in(platform::NativePath(path), std::ios::binary);
    if (!in)
        return Fail(path + ": cannot open");
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0 || static_cast<uintmax_t>(length) > fli_animation::LARGEST_FILE)
        return Fail(path + ": cannot read its size or too large");
    in.seekg(0);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data_.size() < fli_animation::HEADER_BYTES)
        return Fail(path + ": shorter than an animation header");
    const uint16_t magic = fli_animation::Word(data_, 4);
    if (magic != fli_animation::FLI_MAGIC && magic != fli_animation::FLC_MAGIC)
        return Fail(path + ": not an FLI or FLC animation");
    frameCount_ = fli_animation::Word(data_, 6);
    width_ = fli_animation::Word(data_, 8);
    height_ = fli_animation::Word(data_, 10);
    const uint16_t depth = fli_animation::Word(data_, 12);
    if (width_ < 1 || height_ < 1 || width_ > fli_animation::LARGEST_SIDE || height_ > fli_animation::LARGEST_SIDE)
        return Fail(path + ": frame size out of range");
    if (depth != 0 && depth != 8)
        return Fail(path + ": not 8 bits a pixel");
    if (magic == fli_animation::FLI_MAGIC) {
        frameMilliseconds_ = fli_animation::Word(data_, 16) * 1000u / fli_animation::TICKS_PER_SECOND;
        next_ = fli_animation::HEADER_BYTES;
    } else {
        frameMilliseconds_ = fli_animation::Long(data_, 16);
        const uint32_t first = fli_animation::Long(data_, fli_animation::FLC_FIRST_FRAME_AT);
        next_ = first >= fli_animation::HEADER_BYTES && first < data_.size() ? first : fli_animation::HEADER_BYTES;
    }
    if (frameMilliseconds_ == 0)
        frameMilliseconds_ = 1000u / fli_animation::TICKS_PER_SECOND;
    // Every frame takes its 16-byte head at the least: a count the rest of
    // the file cannot hold is damage, found before anything is played.
    if (frameCount_ == 0)
        return Fail(path + ": holds no frames");
    if (static_cast<uint64_t>(frameCount_) * fli_animation::FRAME_HEADER_BYTES > data_.size() - next_)
        return Fail(path + ": counts " + std::to_string(frameCount_) + " frames, more than its " +
                    std::to_string(data_.size()) + " bytes can hold");
    frame_ = create_bitmap_ex(8, width_, height_);
    if (frame_ == nullptr)
        return Fail(path + ": no memory for the frame");
    clear_to_color(frame_, 0);
    return true;
}

int32_t FliAnimation::NextFrame()
{
    paletteChanged_ = false;
    if (frame_ == nullptr)
        return FLI_FRAME_ERROR;
    for (;;) {
        if (framesRead_ >= frameCount_)
            return FLI_FRAME_END;
        // A file that ends before the frames its header counts is damaged:
        // its play did not run to its end.
        if (data_.size() - next_ < fli_animation::FRAME_HEADER_BYTES) {
            Fail(path_ + ": frame " + std::to_string(framesRead_ + 1) + ": " + "the file ends before its last frame");
            return FLI_FRAME_ERROR;
        }
        const size_t at = next_;
        const uint32_t size = fli_animation::Long(data_, at);
        const uint16_t type = fli_animation::Word(data_, at + 4);
        if (size < fli_animation::FRAME_HEADER_BYTES || size > data_.size() - at) {
            Fail(path_ + ": frame " + std::to_string(framesRead_ + 1) + ": " + "frame size out of range");
            return FLI_FRAME_ERROR;
        }
        next_ = at + size;
        if (type == fli_animation::PREFIX_MAGIC)
            continue;
        if (type != fli_animation::FRAME_MAGIC) {
            Fail(path_ + ": frame " + std::to_string(framesRead_ + 1) + ": " + "not a frame");
            return FLI_FRAME_ERROR;
        }
        const uint16_t chunks = fli_animation::Word(data_, at + 6);
        size_t chunkAt = at + fli_animation::FRAME_HEADER_BYTES;
        for (uint16_t c = 0; c < chunks; ++c) {
            if (next_ - chunkAt < fli_animation::CHUNK_HEADER_BYTES) {
                Fail(path_ + ": frame " + std::to_string(framesRead_ + 1) + ": " + "chunk beyond its frame");
                return FLI_FRAME_ERROR;
            }
            const uint32_t chunkSize = fli_animation::Long(data_, chunkAt);
            const uint16_t chunkType = fli_animation::Word(data_, chunkAt + 4);
            if (chunkSize < fli_animation::CHUNK_HEADER_BYTES || chunkSize > next_ - chunkAt) {
                Fail(path_ + ": frame " + std::to_string(framesRead_ + 1) + ": " + "chunk size out of range");
                return FLI_FRAME_ERROR;
            }
            if (!ReadChunk(chunkType, chunkAt + fli_animation::CHUNK_HEADER_BYTES, chunkSize - fli_animation::CHUNK_HEADER_BYTES)) {
                Fail(path_ + ": frame " + std::to_string(framesRead_ + 1) + ": " + error_);
                return FLI_FRAME_ERROR;
            }
            chunkAt += chunkSize;
        }
        ++framesRead_;
        return FLI_FRAME_READ;
    }
}

bool FliAnimation::ReadChunk(uint16_t type, size_t at, size_t size)
{
    switch (type) {
    case fli_animation::CHUNK_COLOUR_256:
        return ReadPalette(at, size, 2);
    case fli_animation::CHUNK_COLOUR_64:
        return ReadPalette(at, size, 0);
    case fli_animation::CHUNK_BYTE_RUN:
        return ReadByteRun(at, size);
    case fli_animation::CHUNK_LINE_DELTA:
        return ReadLineDelta(at, size);
    case fli_animation::CHUNK_WORD_DELTA:
        return ReadWordDelta(at, size);
    case fli_animation::CHUNK_COPY:
        return ReadCopy(at, size);
    case fli_animation::CHUNK_BLACK:
        clear_to_color(frame_, 0);
        return true;
    default:
        return true;   // stamps and the rest draw nothing here
    }
}

// Packets of (entries to skip, entries to set: 0 means 256, red green blue
// each), components shifted down by shift to 0-63.
bool FliAnimation::ReadPalette(size_t at, size_t size, int32_t shift)
{
    fli_animation::ChunkBytes in(data_, at, size);
    if (!in.Has(2))
        return Fail("palette chunk without a packet count");
    const uint16_t packets = in.Word();
    int32_t entry = 0;
    for (uint16_t p = 0; p < packets; ++p) {
        if (!in.Has(2))
            return Fail("palette packet beyond its chunk");
        entry += in.Byte();
        int32_t count = in.Byte();
        if (count == 0)
            count = 256;
        if (entry + count > 256 || !in.Has(static_cast<size_t>(count) * 3))
            return Fail("palette packet out of range");
        for (int32_t i = 0; i < count; ++i, ++entry) {
            const uint8_t red = in.Byte();
            const uint8_t green = in.Byte();
            const uint8_t blue = in.Byte();
            palette_[entry] = RGB{static_cast<unsigned char>((red >> shift) & 63),
                                  static_cast<unsigned char>((green >> shift) & 63),
                                  static_cast<unsigned char>((blue >> shift) & 63), 0};
        }
        paletteChanged_ = true;
    }
    return true;
}

// Each row: a packet count (not relied on), then packets until the row is
// full: a positive size repeats the next byte, a negative one copies that
// many bytes.
bool FliAnimation::ReadByteRun(size_t at, size_t size)
{
    fli_animation::ChunkBytes in(data_, at, size);
    for (int32_t y = 0; y < height_; ++y) {
        if (!in.Has(1))
            return Fail("byte run shorter than the frame");
        in.Byte();
        uint8_t* row = frame_->line[y];
        int32_t x = 0;
        while (x < width_) {
            if (!in.Has(1))
                return Fail("byte run shorter than its row");
            const int8_t n = static_cast<int8_t>(in.Byte());
            const int32_t count = n >= 0 ? n : -n;
            if (x + count > width_)
                return Fail("byte run past the end of its row");
            if (n >= 0) {   // a size of 0 repeats nothing but still takes its byte
                if (!in.Has(1))
                    return Fail("byte run shorter than its row");
                std::fill(row + x, row + x + count, in.Byte());
            } else {
                if (!in.Has(static_cast<size_t>(count)))
                    return Fail("byte run shorter than its row");
                std::copy_n(in.Take(static_cast<size_t>(count)), count, row + x);
            }
            x += count;
        }
    }
    return true;
}

// Rows to skip, rows changed; each row: packets of (columns to skip, size),
// a positive size copying that many bytes, a negative one repeating one.
bool FliAnimation::ReadLineDelta(size_t at, size_t size)
{
    fli_animation::ChunkBytes in(data_, at, size);
    if (!in.Has(4))
        return Fail("line delta without its header");
    const int32_t first = in.Word();
    const int32_t rows = in.Word();
    if (first + rows > height_)
        return Fail("line delta past the last row");
    for (int32_t y = first; y < first + rows; ++y) {
        if (!in.Has(1))
            return Fail("line delta shorter than its rows");
        const int32_t packets = in.Byte();
        uint8_t* row = frame_->line[y];
        int32_t x = 0;
        for (int32_t p = 0; p < packets; ++p) {
            if (!in.Has(2))
                return Fail("line delta shorter than its packets");
            x += in.Byte();
            const int8_t n = static_cast<int8_t>(in.Byte());
            const int32_t count = n >= 0 ? n : -n;
            if (x + count > width_)
                return Fail("line delta past the end of its row");
            if (n >= 0) {
                if (!in.Has(static_cast<size_t>(count)))
                    return Fail("line delta shorter than its packets");
                std::copy_n(in.Take(static_cast<size_t>(count)), count, row + x);
            } else {
                if (!in.Has(1))
                    return Fail("line delta shorter than its packets");
                std::fill(row + x, row + x + count, in.Byte());
            }
            x += count;
        }
    }
    return true;
}

// Rows changed; per row, words with the top bits 11 skip rows, 10 set the
// last pixel of the row, 00 count the packets: (columns to skip, size), a
// positive size copying that many pixel pairs, a negative one repeating one.
bool FliAnimation::ReadWordDelta(size_t at, size_t size)
{
    fli_animation::ChunkBytes in(data_, at, size);
    if (!in.Has(2))
        return Fail("word delta without its row count");
    const int32_t rows = in.Word();
    int32_t y = 0;
    for (int32_t r = 0; r < rows; ++r) {
        int32_t packets = -1;
        while (packets < 0) {
            if (!in.Has(2))
                return Fail("word delta shorter than its rows");
            const uint16_t word = in.Word();
            if ((word & 0xC000) == 0xC000) {
                // A row must follow the skip: past the frame is damage, and
                // checked at once, before skips can add up beyond any row.
                y += 0x10000 - word;
                if (y >= height_)
                    return Fail("word delta past the last row");
            } else if ((word & 0xC000) == 0x8000) {
                if (y >= height_)
                    return Fail("word delta past the last row");
                frame_->line[y][width_ - 1] = static_cast<uint8_t>(word & 0xFF);
            } else {
                packets = word;
            }
        }
        if (y >= height_)
            return Fail("word delta past the last row");
        uint8_t* row = frame_->line[y];
        int32_t x = 0;
        for (int32_t p = 0; p < packets; ++p) {
            if (!in.Has(2))
                return Fail("word delta shorter than its packets");
            x += in.Byte();
            const int8_t n = static_cast<int8_t>(in.Byte());
            const int32_t pairs = n >= 0 ? n : -n;
            if (x + 2 * pairs > width_)
                return Fail("word delta past the end of its row");
            if (n >= 0) {
                if (!in.Has(static_cast<size_t>(pairs) * 2))
                    return Fail("word delta shorter than its packets");
                std::copy_n(in.Take(static_cast<size_t>(pairs) * 2), 2 * pairs, row + x);
            } else {
                if (!in.Has(2))
                    return Fail("word delta shorter than its packets");
                const uint8_t low = in.Byte();
                const uint8_t high = in.Byte();
                for (int32_t i = 0; i < pairs; ++i) {
                    row[x + 2 * i] = low;
                    row[x + 2 * i + 1] = high;
                }
            }
            x += 2 * pairs;
        }
        ++y;
    }
    return true;
}

bool FliAnimation::ReadCopy(size_t at, size_t size)
{
    const size_t rowBytes = static_cast<size_t>(width_);
    if (size < rowBytes * static_cast<size_t>(height_))
        return Fail("copy chunk shorter than the frame");
    for (int32_t y = 0; y < height_; ++y)
        std::copy_n(data_.data() + at + static_cast<size_t>(y) * rowBytes, rowBytes, frame_->line[y]);
    return true;
}
