// ResourceWriter.cpp: laying blocks out as a resource file, and reading the
// text sources and block manifests of the resource builder.
#include "core/ResourceWriter.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/StreamFields.h"

namespace {

// Turns readable sources into a resource file held first in memory. Both readers take one line at
// a time through ReadSourceLine and SplitSourceLine, parse its number and put the resulting bytes
// in the writer's map, which Write then lays out as header, offset table and data. They stop at
// the first bad line, and blocks added before it stay in the writer, so a caller has to drop the
// writer after a false. ReadTextSource sets the file ID only once the whole source is accepted,
// ReadBlockManifest as soon as it meets the file line.
constexpr uint32_t RESOURCE_WRITER_HEADER_SIZE = 6;   // file ID u16, D u32
constexpr uint32_t RESOURCE_WRITER_TABLE_ENTRY_SIZE = 4;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A number written in decimal or with a 0x prefix in hexadecimal, every
// character a digit, at most limit. False for anything else.
bool ResourceWriterParseNumber(std::string_view text, uint32_t limit, uint32_t& value)
{
    int base = 10;
    // A bare "0x" is too short for this test, stays decimal and is refused because parsing stops
    // at the x. "0x7B00B1" loses its prefix and gives 8061105.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    // Parsed in 64 bits so that 4294967296 is seen to pass a 32-bit limit instead of wrapping to
    // 0. Longer numbers come back as a fault from from_chars, and an unsigned parse takes no sign.
    // On failure value is left as it was.
    uint64_t parsed = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), parsed, base);
    if (fault != std::errc() || end != text.data() + text.size() || parsed > limit)
        return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}

// The digit's value, 0 to 15, in either letter case, or -1 for any other character.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}


// Splits a source line into its first word and the rest, both without the
// surrounding blanks. False for a line to pass over: empty, blank, a comment.
bool SplitSourceLine(std::string_view line, std::string_view& word, std::string_view& rest)
{
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    // Only a '#' that is the first non-blank character makes a comment; a later one belongs to the
    // word or the text.
    if (start == line.size() || line[start] == '#')
        return false;
    size_t wordEnd = start;
    while (wordEnd < line.size() && !IsBlank(line[wordEnd]))
        ++wordEnd;
    // Both results are views into the caller's line, so they hold only until the next line is read
    // into it.
    word = line.substr(start, wordEnd - start);
    size_t restStart = wordEnd;
    while (restStart < line.size() && IsBlank(line[restStart]))
        ++restStart;
    size_t restEnd = line.size();
    while (restEnd > restStart && IsBlank(line[restEnd - 1]))
        --restEnd;
    rest = line.substr(restStart, restEnd - restStart);
    return true;
}

// Reads the next line without its line end; drops a byte order mark from the
// first line and the carriage return of CR LF line ends.
bool ReadSourceLine(std::istream& in, std::string& line, int32_t& lineNumber)
{
    if (!std::getline(in, line))
        return false;
    // Every line is counted, comments and empty ones too, so error texts match the line numbers an
    // editor shows. A byte order mark left in place would stick to the first word and spoil its
    // number.
    if (++lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        line.erase(0, 3);
    // IsBlank does not count a carriage return, so one left here would end up in the text and hide
    // a closing quote.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

std::string ResourceWriterLineError(int32_t lineNumber, const std::string& what)
{
    return "line " + std::to_string(lineNumber) + ": " + what;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    std::ostringstream contents;
    // An empty file inserts no character and sets the failbit of contents, not of in; it still
    // counts as read and gives a block of size 0.
    contents << in.rdbuf();
    if (in.bad())
        return false;
    bytes = contents.str();
    return true;
}

}  // namespace

bool DecodeEscapes(std::string_view text, std::string& decoded)
{
    decoded.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            decoded += text[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text is an
        // escape cut short.
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\': decoded += '\\'; break;
        case '"':  decoded += '"';  break;
        case 'n':  decoded += '\n'; break;
        case 't':  decoded += '\t'; break;
        case 'r':  decoded += '\r'; break;
        case 'x': {
            // With i on the x, both digits must lie inside the text. "\x41" gives 4 * 16 + 1 = 65,
            // the letter A, and the loop goes on after the second digit.
            if (i + 2 >= text.size())
                return false;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return false;
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// emplace leaves an existing block alone, so the first bytes given for an index stay.
bool ResourceWriter::AddBlock(uint16_t index, std::string bytes)
{
    return blocks_.emplace(index, std::move(bytes)).second;
}

// The added zero byte gives even an empty text a size of 1, which keeps it apart from a missing
// block of size 0.
bool ResourceWriter::AddText(uint16_t index, std::string_view text)
{
    std::string block(text);
    block += '\0';
    return AddBlock(index, std::move(block));
}

// The map is sorted, so its last key is the highest index. Index 65535 gives 65536, which no
// longer fits in 16 bits.
uint32_t ResourceWriter::BlockCount() const
{
    return blocks_.empty() ? 0 : uint32_t{blocks_.rbegin()->first} + 1;
}

bool ResourceWriter::Write(std::ostream& out) const
{
    // Summed in 64 bits and checked before the first write, so that a refused set of blocks leaves
    // the stream untouched.
    uint64_t dataSize = 0;
    for (const auto& [index, bytes] : blocks_)
        dataSize += bytes.size();
    if (dataSize > UINT32_MAX)
        return false;

    const uint32_t blockCount = BlockCount();
    const uint32_t dataOffset = RESOURCE_WRITER_HEADER_SIZE + RESOURCE_WRITER_TABLE_ENTRY_SIZE * (blockCount + 1);   // at most 262154
    SaveField<uint16_t>(out, fileID_);
    SaveField<uint32_t>(out, dataOffset);

    // Offsets count from the start of the data, not of the file. Blocks 0 (3 bytes) and 2 (5
    // bytes) give the table 0, 3, 3, 8: each entry is the end of one block and the start of the
    // next, and the missing block 1 has size 3 - 3 = 0. The data then starts at 6 + 4 * 4 = 22.
    uint32_t position = 0;
    SaveField<uint32_t>(out, position);
    auto block = blocks_.begin();
    for (uint32_t index = 0; index < blockCount; ++index) {
        // The iterator moves only when its index comes up; an index without a block repeats the
        // position.
        if (block != blocks_.end() && block->first == index) {
            position += static_cast<uint32_t>(block->second.size());
            ++block;
        }
        SaveField<uint32_t>(out, position);
    }
    for (const auto& [index, bytes] : blocks_)
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool ResourceWriter::WriteFile(const std::string& path) const
{
    bool written = false;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        written = out.is_open() && Write(out);
        if (out.is_open()) {
            // Closing flushes the buffered bytes, and a full disk may show only then, so the
            // stream is tested once more afterwards.
            out.close();
            written = written && !out.fail();
        }
    }
    if (!written)
        std::remove(path.c_str());
    return written;
}

bool ReadTextSource(std::istream& in, ResourceWriter& writer, std::string& error)
{
    std::string line;
    int32_t lineNumber = 0;
    int32_t firstLine = 0;    // the line that fixed the file ID
    uint16_t fileID = 0;
    while (ReadSourceLine(in, line, lineNumber)) {
        std::string_view word;
        std::string_view rest;
        if (!SplitSourceLine(line, word, rest))
            continue;
        uint32_t number = 0;
        if (!ResourceWriterParseNumber(word, UINT32_MAX, number)) {
            error = ResourceWriterLineError(lineNumber, "not a resource number: " + std::string(word));
            return false;
        }
        // 0x7B00B1 splits into file ID 0x7B (123) and block index 0xB1 (177).
        const uint16_t lineFileID = static_cast<uint16_t>(number >> 16);
        const uint16_t index = static_cast<uint16_t>(number & 0xFFFF);
        // Line numbers start at 1, so 0 means that no text has been met yet.
        if (firstLine == 0) {
            firstLine = lineNumber;
            fileID = lineFileID;
        } else if (lineFileID != fileID) {
            error = ResourceWriterLineError(lineNumber, "file ID " + std::to_string(lineFileID) + " differs from " +
                                              std::to_string(fileID) + " of line " +
                                              std::to_string(firstLine));
            return false;
        }
        // The size test keeps a lone quote from counting as both ends. Quotes come off before
        // decoding, so an escaped quote inside the text survives.
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
            rest = rest.substr(1, rest.size() - 2);
        std::string text;
        if (!DecodeEscapes(rest, text)) {
            error = ResourceWriterLineError(lineNumber, "bad escape in text");
            return false;
        }
        // Tested before adding so that the error can name the number; AddText then cannot refuse.
        // Blocks the writer held before this source count as well.
        if (writer.HasBlock(index)) {
            error = ResourceWriterLineError(lineNumber, "resource " + Hex(number) + " given twice");
            return false;
        }
        writer.AddText(index, text);
    }
    // The loop ends alike at the end of the source and on a read error; only bad() tells them
    // apart.
    if (in.bad()) {
        error = "read failed";
        return false;
    }
    if (firstLine == 0) {
        error = "no texts";
        return false;
    }
    writer.SetFileID(fileID);
    return true;
}

bool ReadBlockManifest(std::istream& in, const std::string& folder, ResourceWriter& writer,
                       std::string& error)
{
    std::string line;
    int32_t lineNumber = 0;
    bool haveFileID = false;
    while (ReadSourceLine(in, line, lineNumber)) {
        std::string_view word;
        std::string_view rest;
        if (!SplitSourceLine(line, word, rest))
            continue;
        if (word == "file") {
            uint32_t fileID = 0;
            if (haveFileID) {
                error = ResourceWriterLineError(lineNumber, "file ID given twice");
                return false;
            }
            // The limit makes the later cast to 16 bits lossless: 65536 is refused, not cut to 0.
            if (!ResourceWriterParseNumber(rest, UINT16_MAX, fileID)) {
                error = ResourceWriterLineError(lineNumber, "not a file ID: " + std::string(rest));
                return false;
            }
            writer.SetFileID(static_cast<uint16_t>(fileID));
            haveFileID = true;
            continue;
        }
        if (!haveFileID) {
            error = ResourceWriterLineError(lineNumber, "a block comes before the file line");
            return false;
        }
        uint32_t index = 0;
        if (!ResourceWriterParseNumber(word, UINT16_MAX, index)) {
            error = ResourceWriterLineError(lineNumber, "not a block index: " + std::string(word));
            return false;
        }
        if (rest.empty()) {
            error = ResourceWriterLineError(lineNumber, "no file for block " + std::to_string(index));
            return false;
        }
        if (writer.HasBlock(static_cast<uint16_t>(index))) {
            error = ResourceWriterLineError(lineNumber, "block " + std::to_string(index) + " given twice");
            return false;
        }
        // The path is the whole rest of the line, so it may hold blanks; quotes around it are not
        // removed. It is not empty here, which front() needs.
        std::string path(rest);
        if (path.front() != '/' && !folder.empty())
            path = folder + "/" + path;
        std::string bytes;
        if (!ReadWholeFile(path, bytes)) {
            error = ResourceWriterLineError(lineNumber, "cannot read " + path);
            return false;
        }
        writer.AddBlock(static_cast<uint16_t>(index), std::move(bytes));
    }
    if (in.bad()) {
        error = "read failed";
        return false;
    }
    // The file line alone is enough: a manifest without blocks is accepted.
    if (!haveFileID) {
        error = "no file line";
        return false;
    }
    return true;
}
