// PcxPicture.cpp: reading, writing and comparing 8-bit PCX pictures.
#include "e2e/PcxPicture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Turns 8-bit PCX bytes into palette indices and back, and compares two pictures. ReadPcx checks
// the header and the palette marker before it decodes a row, and WritePcx produces a form that
// ReadPcx accepts; the file functions only add opening, reading and writing around these two.
// ComparePictures fills a result and, on request, a difference picture, and DescribeComparison
// puts that result into words. No state is kept between calls.
constexpr size_t HEADER_SIZE = 128;
constexpr size_t PALETTE_SIZE = 768;
constexpr uint8_t PALETTE_MARKER = 12;
constexpr uint8_t RUN_FLAGS = 0xC0;    // a byte with both top bits counts a run
// The six bits below RUN_FLAGS hold the count, so a longer run has to be split.
constexpr uint8_t RUN_MOST = 63;
constexpr int32_t SIDE_MOST = 4096;

// The difference picture's colours: indices 0 to GREY_LEVELS - 1 a dim grey
// ramp for the pixels alike, then red and blue.
constexpr int32_t GREY_LEVELS = 64;
// This index and the next lie above the grey ramp's 0 to 63, so a pixel that is alike can't take
// either of them.
constexpr uint8_t DIFFERING_INDEX = 250;
constexpr uint8_t MASKED_INDEX = 251;

// Reads two bytes, the low one first: 0x83 0x00 gives 131. The casts to uint8_t matter where char
// is signed, as 0x83 would otherwise widen to a negative number. The caller must make sure that
// `at + 1` lies inside the bytes.
uint16_t Word(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

void PutWord(std::string& bytes, size_t at, int32_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Whether the pixel is left out by a mask.
bool Masked(const std::vector<TourRect>& masks, int32_t x, int32_t y)
{
    for (const TourRect& mask : masks) {
        if (mask.Holds(x, y))
            return true;
    }
    return false;
}

}  // namespace

bool ReadPcx(const std::string& bytes, PcxPicture& picture, std::string& error)
{
    // The least length is 128 + 1 + 768 = 897 bytes. Every fixed header offset below, and the
    // palette's place counted from the end, relies on this check coming first.
    if (bytes.size() < HEADER_SIZE + 1 + PALETTE_SIZE) {
        error = "too short for a PCX picture with a palette (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (bytes[0] != 10 || bytes[2] != 1) {
        error = "no run-length PCX picture (its first bytes are wrong)";
        return false;
    }
    if (bytes[3] != 8 || bytes[65] != 1) {
        error = "not an 8-bit picture of one plane (" + std::to_string(static_cast<uint8_t>(bytes[3])) +
                " bits, " + std::to_string(static_cast<uint8_t>(bytes[65])) + " planes)";
        return false;
    }
    // The header holds the first and last column and row, both inclusive, hence the + 1. A last
    // column one below the first gives 0, which the size check refuses.
    const int32_t width = Word(bytes, 8) - Word(bytes, 4) + 1;
    const int32_t height = Word(bytes, 10) - Word(bytes, 6) + 1;
    const int32_t perLine = Word(bytes, 66);
    if (width < 1 || height < 1 || width > SIDE_MOST || height > SIDE_MOST) {
        error = "a size of " + std::to_string(width) + " by " + std::to_string(height) + " pixels";
        return false;
    }
    // A row may be longer than the picture is wide, because of padding, but never shorter. With
    // width at least 1 this also keeps perLine from being 0 where it divides below.
    if (perLine < width) {
        error = "rows of " + std::to_string(perLine) + " bytes for " + std::to_string(width) + " pixels";
        return false;
    }
    // The palette is found from the end of the file, not from where the rows stop, so bytes
    // between the last row and the marker are ignored.
    const size_t paletteAt = bytes.size() - PALETTE_SIZE - 1;
    if (static_cast<uint8_t>(bytes[paletteAt]) != PALETTE_MARKER) {
        error = "no 256-colour palette at its end";
        return false;
    }

    // The rows decode as one stream: some writers let a run go on into the
    // next row.
    const size_t total = static_cast<size_t>(perLine) * height;
    std::vector<uint8_t> stream;
    stream.reserve(total);
    size_t at = HEADER_SIZE;
    while (stream.size() < total) {
        // Row data must end before the marker; without this limit a short file would have its
        // palette decoded as pixels.
        if (at >= paletteAt) {
            error = "its rows run out after " + std::to_string(stream.size() / perLine) + " of " +
                    std::to_string(height);
            return false;
        }
        const auto byte = static_cast<uint8_t>(bytes[at++]);
        if ((byte & RUN_FLAGS) != RUN_FLAGS) {
            stream.push_back(byte);
            continue;
        }
        if (at >= paletteAt) {
            error = "a run without its value at byte " + std::to_string(at - 1);
            return false;
        }
        // 0xC8 0x09 stands for eight nines: 0xC8 & 63 is 8. A count of 0 adds nothing but still
        // uses up its value byte.
        const size_t count = byte & RUN_MOST;
        if (stream.size() + count > total) {
            error = "a run at byte " + std::to_string(at - 1) + " overruns the last row";
            return false;
        }
        stream.insert(stream.end(), count, static_cast<uint8_t>(bytes[at++]));
    }

    // The picture is first touched here, after the last check, so a refused file leaves the
    // caller's picture as it was.
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        // Copies the first `width` bytes of each decoded row and drops the padding. With rows of 4
        // bytes for 3 pixels, row 1 starts at 4 in the stream and at 3 in the pixels.
        std::copy_n(stream.begin() + static_cast<ptrdiff_t>(y) * perLine, width,
                    picture.pixels.begin() + static_cast<ptrdiff_t>(y) * width);
    }
    for (size_t index = 0; index < PALETTE_SIZE; ++index)
        picture.palette[index] = static_cast<uint8_t>(bytes[paletteAt + 1 + index]);
    return true;
}

bool ReadPcxFile(const std::string& path, PcxPicture& picture, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    // ReadPcx knows no path, so its reason is caught here and put behind the file's name.
    std::string fault;
    if (!ReadPcx(bytes, picture, fault)) {
        error = path + ": " + fault;
        return false;
    }
    return true;
}

std::string WritePcx(const PcxPicture& picture)
{
    std::string bytes(HEADER_SIZE, '\0');
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    // The first column and row stay 0 from the zeroed header, so the last ones are the size less
    // one.
    PutWord(bytes, 8, picture.width - 1);
    PutWord(bytes, 10, picture.height - 1);
    bytes[65] = 1;
    // Rows are written without padding, even at an odd width; ReadPcx takes any row length from
    // the width up.
    PutWord(bytes, 66, picture.width);
    PutWord(bytes, 68, 1);
    for (int32_t y = 0; y < picture.height; ++y) {
        int32_t x = 0;
        while (x < picture.width) {
            const uint8_t value = picture.At(x, y);
            int32_t run = 1;
            // A run stops at the row's end and at 63. A row of 131 sevens becomes runs of 63, 63
            // and 5.
            while (x + run < picture.width && run < RUN_MOST && picture.At(x + run, y) == value)
                ++run;
            // A single value of 0xC0 or above would be read as a count, so it gets a run of one:
            // 0xFF is written as 0xC1 0xFF.
            if (run > 1 || (value & RUN_FLAGS) == RUN_FLAGS)
                bytes.push_back(static_cast<char>(RUN_FLAGS | run));
            bytes.push_back(static_cast<char>(value));
            x += run;
        }
    }
    bytes.push_back(static_cast<char>(PALETTE_MARKER));
    bytes.append(picture.palette.begin(), picture.palette.end());
    return bytes;
}

bool WritePcxFile(const std::string& path, const PcxPicture& picture)
{
    // If the opening fails the stream stays in its failed state, the write does nothing and the
    // result is false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = WritePcx(picture);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

PictureComparison ComparePictures(const PcxPicture& taken, const PcxPicture& reference,
                                  const std::vector<TourRect>& masks, PcxPicture* difference)
{
    PictureComparison result;
    // The difference picture is cleared before the inputs are read, so it must not be one of them.
    // When the sizes differ it stays at index 0 throughout, which is black.
    if (difference != nullptr) {
        *difference = PcxPicture{};
        difference->width = taken.width;
        difference->height = taken.height;
        difference->pixels.assign(taken.pixels.size(), 0);
        for (int32_t level = 0; level < GREY_LEVELS; ++level)
            difference->palette[level * 3] = difference->palette[level * 3 + 1] = difference->palette[level * 3 + 2] =
                static_cast<uint8_t>(level * 2);
        difference->palette[DIFFERING_INDEX * 3] = 255;
        difference->palette[MASKED_INDEX * 3 + 2] = 255;
    }
    // The loop below uses one offset for both pictures, which only holds when their sizes match.
    if (taken.width != reference.width || taken.height != reference.height) {
        result.sizesDiffer = true;
        return result;
    }
    std::array<bool, 256> used{};
    for (int32_t y = 0; y < taken.height; ++y) {
        for (int32_t x = 0; x < taken.width; ++x) {
            const size_t at = static_cast<size_t>(y) * taken.width + x;
            const uint8_t index = taken.pixels[at];
            uint8_t shown = 0;
            // The mask is asked first, so a masked pixel neither counts as differing nor marks its
            // colour as used.
            if (Masked(masks, x, y)) {
                shown = MASKED_INDEX;
            } else if (index != reference.pixels[at]) {
                ++result.pixelsDiffering;
                shown = DIFFERING_INDEX;
            } else {
                // Only pixels alike mark their index; one that differs has already been counted.
                used[index] = true;
                const int32_t brightness =
                    taken.palette[index * 3] + taken.palette[index * 3 + 1] + taken.palette[index * 3 + 2];
                // The sum of the three parts is at most 765, and 765 * 64 / 768 is 63, the last
                // grey. A colour of 100, 100, 100 gives 300 * 64 / 768 = 25, shown as grey 50.
                shown = static_cast<uint8_t>(brightness * GREY_LEVELS / (3 * 256));
            }
            if (difference != nullptr)
                difference->pixels[at] = shown;
        }
    }
    for (int32_t index = 0; index < 256; ++index) {
        for (int32_t part = 0; used[index] && part < 3; ++part) {
            if (taken.palette[index * 3 + part] != reference.palette[index * 3 + part])
                result.paletteDiffers = true;
        }
    }
    return result;
}

std::string DescribeComparison(const PictureComparison& comparison, const PcxPicture& taken,
                               const PcxPicture& reference)
{
    std::ostringstream out;
    // A size difference is told alone, since the comparison stopped there and the other fields
    // were never worked out.
    if (comparison.sizesDiffer) {
        out << "the size differs: " << taken.width << " by " << taken.height << " taken, " << reference.width
            << " by " << reference.height << " in the reference";
        return out.str();
    }
    if (comparison.Alike())
        return "alike";
    if (comparison.pixelsDiffering != 0)
        out << comparison.pixelsDiffering << " pixels differ";
    if (comparison.paletteDiffers)
        out << (comparison.pixelsDiffering != 0 ? "; " : "") << "the palette of the colours shown differs";
    return out.str();
}
