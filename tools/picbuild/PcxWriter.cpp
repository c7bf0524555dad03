// PcxWriter.cpp: the PCX entries of the picture builder.
#include "PcxWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Builds a 256-colour PCX image in memory from the first frame of a picture. PcxEntry puts the
// 128-byte header first, then each row run-length encoded on its own, then a marker byte and the
// palette. The picture must have a size above 0 and a first frame of at least width x height
// pixels, for the rows are copied from it without a check.
constexpr uint8_t MANUFACTURER = 10;
constexpr uint8_t VERSION = 5;
constexpr uint8_t RUN_LENGTH_ENCODING = 1;
constexpr uint8_t BITS_PER_PIXEL = 8;
constexpr uint8_t PLANES = 1;
constexpr uint16_t DOTS_PER_INCH = 72;
constexpr uint16_t COLOUR_PALETTE = 1;
constexpr size_t HEADER_BYTES = 128;
constexpr uint8_t PALETTE_MARKER = 12;
constexpr uint8_t RUN_MARK = 0xC0;
constexpr int32_t LONGEST_RUN = 63;

void PutByte(std::string& out, uint8_t value)
{
    out.push_back(static_cast<char>(value));
}

void PutWord(std::string& out, uint16_t value)
{
    PutByte(out, static_cast<uint8_t>(value & 0xFF));
    PutByte(out, static_cast<uint8_t>(value >> 8));
}

std::string Header(int32_t width, int32_t height, uint16_t bytesPerLine)
{
    std::string out;
    PutByte(out, MANUFACTURER);
    PutByte(out, VERSION);
    PutByte(out, RUN_LENGTH_ENCODING);
    PutByte(out, BITS_PER_PIXEL);
    PutWord(out, 0);                                    // xmin
    PutWord(out, 0);                                    // ymin
    // The corners are inclusive: a picture 640 wide has xmax 639.
    PutWord(out, static_cast<uint16_t>(width - 1));     // xmax
    PutWord(out, static_cast<uint16_t>(height - 1));    // ymax
    PutWord(out, DOTS_PER_INCH);
    PutWord(out, DOTS_PER_INCH);
    out.append(48, '\0');                               // the 16-colour palette, unused
    PutByte(out, 0);                                    // reserved
    PutByte(out, PLANES);
    PutWord(out, bytesPerLine);
    PutWord(out, COLOUR_PALETTE);
    out.resize(HEADER_BYTES, '\0');                     // screen size and filler
    return out;
}

// A byte with both top bits set is a count, whose low six bits say how often the next byte
// repeats; hence at most 63. 100 equal bytes of value v become FF v, E5 v (63 and 37).
void EncodeRow(std::string& out, const uint8_t* row, size_t length)
{
    size_t x = 0;
    while (x < length) {
        const uint8_t value = row[x];
        size_t run = 1;
        while (x + run < length && row[x + run] == value && run < static_cast<size_t>(LONGEST_RUN))
            ++run;
        // A lone value of 0xC0 or above must also go as a run of one, or a reader would take it
        // for a count: C5 is written C1 C5.
        if (run > 1 || (value & RUN_MARK) == RUN_MARK) {
            PutByte(out, static_cast<uint8_t>(RUN_MARK | run));
            PutByte(out, value);
        } else {
            PutByte(out, value);
        }
        x += run;
    }
}

}  // namespace

std::string PcxEntry(const PictureSource& picture)
{
    const int32_t width = picture.width;
    const int32_t height = picture.height;
    // Rounded up to an even number, as PCX rows require: a width of 5 gives 6, a width of 8 stays
    // 8.
    const auto bytesPerLine = static_cast<uint16_t>(width + (width & 1));
    std::string out = Header(width, height, bytesPerLine);
    const std::vector<uint8_t>& pixels = picture.frames.front();
    // Each row with its pad byte (0 for an odd width).
    std::vector<uint8_t> row(bytesPerLine, 0);
    const auto rowPixels = static_cast<size_t>(width);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        // Copies over the pixels only, so the pad byte keeps its 0 in every row.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * rowPixels), rowPixels, row.begin());
        // Encoding starts afresh for each row, so no run crosses from one row into the next; the
        // pad byte is encoded with its row.
        EncodeRow(out, row.data(), row.size());
    }
    // Readers look for the palette from the end of the data, the marker standing 769 bytes before
    // it, so nothing may follow the 768 colour bytes. Neither marker nor palette is run-length
    // encoded.
    PutByte(out, PALETTE_MARKER);
    out.append(reinterpret_cast<const char*>(picture.palette.data()), picture.palette.size());
    return out;
}
