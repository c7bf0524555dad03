// PictureSource.cpp: reading palette, picture and animation sources.
#include "PictureSource.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The line without its carriage return; remark and blank lines become "".
std::string Fields(std::string line)
{
    // The files are opened in binary mode, so a line ending in CR LF still carries its CR here and
    // would otherwise stick to the last word.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Only the first non-blank character can make the line a remark. A '#' further on is kept,
    // because "legend # 5" gives '#' a palette index.
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#')
        return "";
    return line;
}

// Splits at whitespace of any length, so no word is ever empty; a blank line gives an empty list,
// which the readers skip.
std::vector<std::string> Split(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Takes the whole text as one decimal number: "12x", "+5" and an empty text fail, as does a number
// too large for int32_t. The value is stored before the range is tested, so after a false answer
// it may be out of range ("300" against 255 leaves 300).
bool Number(const std::string& text, int32_t low, int32_t high, int32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    return code == std::errc() && stop == end && value >= low && value <= high;
}

std::string At(int32_t line, const std::string& what)
{
    return "line " + std::to_string(line) + ": " + what;
}

// Entry 10 fills bytes 30 to 32. The narrowing cast relies on colours already held to 0 to 255.
void PutColour(Palette& palette, int32_t index, const int32_t colour[3])
{
    for (int c = 0; c < 3; ++c)
        palette[static_cast<size_t>(index) * 3 + c] = static_cast<uint8_t>(colour[c]);
}

} // namespace

// Fills the palette entry by entry as lines are read, then checks that no entry was missed. After
// a false answer the palette is partly filled.
bool ReadPaletteSource(std::istream& in, Palette& palette, std::string& error)
{
    // A '#' anywhere starts a remark: no field of a palette holds one.
    const auto WithoutRemark = [](std::string line) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    };
    // Kept beside the palette because a stored black (0, 0, 0) looks the same as an entry that was
    // left out.
    std::array<bool, 256> given{};
    palette.fill(0);
    int32_t lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> words = Split(WithoutRemark(line));
        if (words.empty())
            continue;
        int32_t first = 0;
        int32_t last = 0;
        // A dash makes the first word a range: "10-20" is cut into "10" and "20". "-5" leaves an
        // empty text before the dash, which Number refuses.
        const size_t dash = words[0].find('-');
        const bool ramp = dash != std::string::npos;
        if (ramp ? !Number(words[0].substr(0, dash), 0, 255, first) || !Number(words[0].substr(dash + 1), 0, 255, last)
                 : !Number(words[0], 0, 255, first)) {
            error = At(lineNumber, "\"" + words[0] + "\" is not a palette index 0 to 255 or a range of them");
            return false;
        }
        // A single entry becomes a range of one, so the loop below serves both forms.
        if (!ramp)
            last = first;
        if (last < first) {
            error = At(lineNumber, "the range " + words[0] + " runs backwards");
            return false;
        }
        // The index word plus one colour makes 4 words, the range word plus two colours 7.
        const size_t wanted = ramp ? 7 : 4;
        if (words.size() != wanted) {
            error = At(lineNumber, ramp ? "a range takes two colours, red green blue each"
                                        : "an entry takes red, green and blue");
            return false;
        }
        int32_t values[6] = {};
        for (size_t i = 1; i < wanted; ++i) {
            if (!Number(words[i], 0, 255, values[i - 1])) {
                error = At(lineNumber, "\"" + words[i] + "\" is not a colour value 0 to 255");
                return false;
            }
        }
        for (int32_t index = first; index <= last; ++index) {
            // Overlapping ranges are caught here too: after "0-15", an entry 15 is refused.
            if (given[static_cast<size_t>(index)]) {
                error = At(lineNumber, "entry " + std::to_string(index) + " is given twice");
                return false;
            }
            given[static_cast<size_t>(index)] = true;
            int32_t colour[3];
            for (int c = 0; c < 3; ++c) {
                const int32_t from = values[c];
                const int32_t to = ramp ? values[3 + c] : from;
                // Integer division cuts towards zero, so half a step is added in the direction of
                // the change. From 0 to 255 over entries 0 to 15, entry 1 gets (255 * 1 * 2 + 15)
                // / 30 = 17; from 10 down to 0 over entries 0 to 4, entry 1 gets 10 + (-20 - 4) /
                // 8 = 7. A range of one entry has 0 steps and takes the first colour, which avoids
                // dividing by 0.
                const int32_t steps = last - first;
                // Rounded to the nearest value.
                colour[c] = steps == 0 ? from : from + ((to - from) * (index - first) * 2 + (to >= from ? steps : -steps)) / (2 * steps);
            }
            PutColour(palette, index, colour);
        }
    }
    for (int32_t index = 0; index < 256; ++index) {
        if (!given[static_cast<size_t>(index)]) {
            error = "entry " + std::to_string(index) + " is not given";
            return false;
        }
    }
    return true;
}

// Reads key lines one at a time; a "pixels" or "frame" line reads its rows at once, with the size,
// scale and legend known by then. What may come late or be missing is checked after the last line,
// and the palette file is read last of all.
bool ReadPictureFile(const std::string& path, bool animation, PictureSource& picture, std::string& error)
{
    const auto fail = [&](const std::string& what) {
        error = path + ": " + what;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return fail("cannot be opened");

    // Clears what an earlier read left, since frames are only ever appended below.
    picture = PictureSource{};
    std::string palettePath;
    bool sized = false;
    int32_t scale = 1;
    // Indexed by the character's byte; -1 marks a character without a legend entry, as 0 is a
    // valid palette index.
    std::array<int32_t, 256> legend;
    legend.fill(-1);
    int32_t lineNumber = 0;
    int32_t sections = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::vector<std::string> words = Split(Fields(line));
        if (words.empty())
            continue;
        const std::string& key = words[0];
        int32_t value = 0;
        if (key == "palette") {
            if (words.size() != 2)
                return fail(At(lineNumber, "palette takes one path"));
            palettePath = words[1];
        } else if (key == "size") {
            // A size changed after a frame was read would no longer match that frame's pixel
            // count.
            if (sections > 0)
                return fail(At(lineNumber, "the size comes before the rows"));
            if (words.size() != 3 || !Number(words[1], 0, LARGEST_PICTURE_SIDE, picture.width) ||
                !Number(words[2], 0, LARGEST_PICTURE_SIDE, picture.height))
                return fail(At(lineNumber, "size takes a width and a height, 0 to " +
                                               std::to_string(LARGEST_PICTURE_SIDE) + " each"));
            sized = true;
        } else if (key == "scale") {
            if (sections > 0)
                return fail(At(lineNumber, "the scale comes before the rows"));
            if (words.size() != 2 || !Number(words[1], 1, LARGEST_SCALE, scale))
                return fail(At(lineNumber, "scale takes one number, 1 to " + std::to_string(LARGEST_SCALE)));
        } else if (key == "speed") {
            if (words.size() != 2 || !Number(words[1], 1, LONGEST_FRAME_MS, picture.speedMilliseconds))
                return fail(At(lineNumber, "speed takes milliseconds, 1 to " + std::to_string(LONGEST_FRAME_MS)));
        } else if (key == "legend") {
            // The character must be a single byte, so one that takes several bytes in the file is
            // refused. A second line for the same character replaces the first for the rows that
            // follow.
            if (words.size() != 3 || words[1].size() != 1 || !Number(words[2], 0, 255, value))
                return fail(At(lineNumber, "legend takes one character and a palette index 0 to 255"));
            // A plain char may be negative for bytes above 127; the cast keeps the index within 0
            // to 255.
            legend[static_cast<unsigned char>(words[1][0])] = value;
        } else if (key == "pixels" || key == "frame") {
            if (words.size() != 1)
                return fail(At(lineNumber, key + " stands alone on its line"));
            if (key != (animation ? "frame" : "pixels"))
                return fail(At(lineNumber, animation ? "an animation's rows follow \"frame\""
                                                     : "a picture's rows follow \"pixels\""));
            if (!sized)
                return fail(At(lineNumber, "the size is not given before the rows"));
            // Tested here because size and scale may come in either order. A 64 by 32 picture at
            // scale 4 has 8 rows of 16 characters.
            if (picture.width % scale != 0 || picture.height % scale != 0)
                return fail(At(lineNumber, "the size is not a multiple of the scale " + std::to_string(scale)));
            if (!animation && sections == 1)
                return fail(At(lineNumber, "a picture has one pixels section"));
            ++sections;
            const int32_t columns = picture.width / scale;
            const int32_t rows = picture.height / scale;
            std::vector<uint8_t> frame(static_cast<size_t>(picture.width) * picture.height);
            for (int32_t row = 0; row < rows; ++row) {
                // Rows are read straight from the stream, not through Fields, so a row that starts
                // with '#' or a blank is still pixels.
                if (!std::getline(in, line))
                    return fail(At(lineNumber + 1, "the file ends " + std::to_string(rows - row) +
                                                       " rows short of the height"));
                ++lineNumber;
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (static_cast<int32_t>(line.size()) != columns)
                    return fail(At(lineNumber, "the row has " + std::to_string(line.size()) + " characters, not " +
                                                   std::to_string(columns)));
                for (int32_t column = 0; column < columns; ++column) {
                    const int32_t index = legend[static_cast<unsigned char>(line[static_cast<size_t>(column)])];
                    if (index < 0)
                        return fail(At(lineNumber, std::string("the character '") + line[static_cast<size_t>(column)] +
                                                       "' is not in the legend"));
                    // Each character fills a square of scale by scale pixels. At scale 2 and width
                    // 8, row 1 and column 3 fill offsets 22, 23, 30 and 31.
                    for (int32_t dy = 0; dy < scale; ++dy)
                        for (int32_t dx = 0; dx < scale; ++dx)
                            frame[static_cast<size_t>(row * scale + dy) * picture.width + column * scale + dx] =
                                static_cast<uint8_t>(index);
                }
            }
            picture.frames.push_back(std::move(frame));
        } else {
            return fail(At(lineNumber, "unknown key \"" + key + "\""));
        }
    }

    if (palettePath.empty())
        return fail("no palette is given");
    if (!sized)
        return fail("no size is given");
    // One side of 0 is enough to leave no pixels; such a picture carries its palette alone.
    const bool empty = picture.width == 0 || picture.height == 0;
    if (animation && (sections == 0 || empty))
        return fail("an animation needs a size above 0 and at least one frame");
    if (!animation && sections == 0 && !empty)
        return fail("no pixels section");
    if (!animation && sections == 1 && empty)
        return fail("a picture of size 0 has no pixels section");

    // A relative palette path starts at the source's own folder; an absolute one replaces that
    // folder.
    const std::filesystem::path paletteFile = std::filesystem::path(path).parent_path() / palettePath;
    std::ifstream paletteIn(paletteFile, std::ios::binary);
    if (!paletteIn.is_open()) {
        error = paletteFile.string() + ": cannot be opened (the palette of " + path + ")";
        return false;
    }
    std::string paletteError;
    if (!ReadPaletteSource(paletteIn, picture.palette, paletteError)) {
        error = paletteFile.string() + ": " + paletteError;
        return false;
    }
    return true;
}

// The sides are stored low byte first: 320 becomes 0x40 0x01. Both stay at or below 4096 when
// ReadPictureFile filled the picture, so they fit 16 bits. Without a frame the block ends after
// the palette, at 772 bytes.
std::string PictureBlock(const PictureSource& picture)
{
    std::string block;
    for (int32_t side : {picture.width, picture.height}) {
        block.push_back(static_cast<char>(side & 0xFF));
        block.push_back(static_cast<char>((side >> 8) & 0xFF));
    }
    block.append(reinterpret_cast<const char*>(picture.palette.data()), picture.palette.size());
    if (!picture.frames.empty())
        block.append(reinterpret_cast<const char*>(picture.frames.front().data()), picture.frames.front().size());
    return block;
}
