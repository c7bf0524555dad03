// WavFileTest.cpp: the .wav writer and the reader against each other, and
// the reader's refusals of damaged files (every cut, every spoiled field,
// chunks twice or left over).
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "bridge/WavFile.h"

namespace {

// The bytes pass through a string stream, so no test touches the disk. A failed write is recorded
// by EXPECT_TRUE but does not stop the test, and whatever was written is still returned.
std::string Written(const WavFormat& format, const std::string& samples)
{
    std::ostringstream out;
    EXPECT_TRUE(WriteWavFile(out, format, samples));
    return out.str();
}

// Runs the reader over bytes held in memory, telling it their full length as the file size. The
// byte count comes from the samples actually handed over, not from the length field in the header,
// and it is set on a refusal too. The samples themselves are dropped.
bool Check(const std::string& bytes, WavFormat& format, uint32_t& dataBytes, std::string& error)
{
    std::istringstream in(bytes);
    std::string samples;
    const bool read = ReadWavFile(in, bytes.size(), format, samples, error);
    dataBytes = static_cast<uint32_t>(samples.size());
    return read;
}

// Stores the low byte first, as the format's fields are laid out: 0xFFFE becomes FE FF. It
// overwrites in place and never grows the string, so at + 1 must already lie inside it.
void PutU16(std::string& bytes, size_t at, uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// Same byte order over four bytes: 192001 (0x2EE01) is stored as 01 EE 02 00. All four positions
// must already exist.
void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Field offsets of a written file.
constexpr size_t FORMAT_LENGTH = 16, FORMAT_KIND = 20, CHANNELS = 22, RATE = 24, BITS = 34, DATA_ID = 36,
                 DATA_LENGTH = 40, SAMPLES = 44;

}  // namespace

TEST(WavFile, WriterAndCheckAgree)
{
    struct Row {
        WavFormat format;
        std::string samples;
    };
    // The three rows cover an odd number of bytes, two whole 16-bit stereo frames (8 bytes at 4
    // each) and a file with no samples at all.
    const Row rows[] = {
        {WavFormat{}, "\x80\x81\x7F"},
        {WavFormat{2, 22050, 16}, std::string(8, '\x01')},
        {WavFormat{1, 8000, 8}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.format.channels << " channels, " << r.format.bits << " bits");
        const std::string bytes = Written(r.format, r.samples);
        // The size must match exactly, so the writer adds no padding byte: the first row's 3
        // samples give 47 bytes, and the reader must accept that odd ending.
        ASSERT_EQ(bytes.size(), SAMPLES + r.samples.size());
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(bytes.substr(DATA_ID, 4), "data");
        // For the row without samples the file is exactly 44 bytes long; substr at the very end is
        // allowed and yields an empty string.
        EXPECT_EQ(bytes.substr(SAMPLES), r.samples);
        // Starts from zeros because a default WavFormat already equals the first row's format,
        // which would hide a reader that fills in nothing.
        WavFormat format{0, 0, 0};
        uint32_t dataBytes = 99;
        std::string error;
        ASSERT_TRUE(Check(bytes, format, dataBytes, error)) << error;
        EXPECT_EQ(format.channels, r.format.channels);
        EXPECT_EQ(format.rate, r.format.rate);
        EXPECT_EQ(format.bits, r.format.bits);
        EXPECT_EQ(dataBytes, r.samples.size());
    }
}

TEST(WavFile, EveryCutIsRefused)
{
    const std::string bytes = Written(WavFormat{}, std::string(20, '\x80'));
    // The file has 44 + 20 = 64 bytes, so the cuts run from 0 to 63. From 44 on, both chunk heads
    // are whole and only samples are missing; even one missing byte must be refused.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut at " << length);
        WavFormat format;
        uint32_t dataBytes = 0;
        std::string error;
        EXPECT_FALSE(Check(bytes.substr(0, length), format, dataBytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(WavFile, SpoiledFieldsAreRefusedWithTheirCause)
{
    // 44 + 10 = 54 bytes, which is why appended bytes are reported at byte 54 below.
    const std::string good = Written(WavFormat{}, std::string(10, '\x80'));
    struct Row {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they edit the
        // row's own copy.
        void (*spoil)(std::string&);
        const char* error;   // "" when the file is still good
    };
    // The expected texts follow from the offsets. A data length of 4 ends the chunk at 44 + 4 = 48
    // and leaves 6 bytes, fewer than the 8 of a chunk head. The copied format chunk is 24 bytes, 8
    // of head and 16 of body. The part-frame row uses 9 because it still fits in the 10 bytes
    // present but does not divide by a 2-byte frame.
    const Row rows[] = {
        {"RIFF mark", [](std::string& b) { b[0] = 'X'; }, "not a RIFF WAVE file"},
        {"WAVE mark", [](std::string& b) { b[11] = 'X'; }, "not a RIFF WAVE file"},
        {"format kind", [](std::string& b) { PutU16(b, FORMAT_KIND, 3); },
         "format 3, 1 channels, 11025 Hz, 8 bits cannot be played"},
        {"no channels", [](std::string& b) { PutU16(b, CHANNELS, 0); },
         "format 1, 0 channels, 11025 Hz, 8 bits cannot be played"},
        {"rate 0", [](std::string& b) { PutU32(b, RATE, 0); },
         "format 1, 1 channels, 0 Hz, 8 bits cannot be played"},
        // Rates past what the sound library plays: the highest signed one,
        // and 2^31, which became a negative frequency.
        {"rate past the highest", [](std::string& b) { PutU32(b, RATE, 192001); },
         "format 1, 1 channels, 192001 Hz, 8 bits cannot be played"},
        {"rate 2^31", [](std::string& b) { PutU32(b, RATE, 0x80000000u); },
         "format 1, 1 channels, 2147483648 Hz, 8 bits cannot be played"},
        {"rate 192000", [](std::string& b) { PutU32(b, RATE, 192000); }, ""},
        {"12 bits", [](std::string& b) { PutU16(b, BITS, 12); },
         "format 1, 1 channels, 11025 Hz, 12 bits cannot be played"},
        {"short format chunk", [](std::string& b) { PutU32(b, FORMAT_LENGTH, 8); },
         "format chunk shorter than 16 bytes"},
        {"format chunk past the end", [](std::string& b) { PutU32(b, FORMAT_LENGTH, 0xFFFFFFFF); },
         "chunk \"fmt \" of 4294967295 bytes runs past the end of the file"},
        {"data past the end", [](std::string& b) { PutU32(b, DATA_LENGTH, 11); },
         "chunk \"data\" of 11 bytes runs past the end of the file"},
        {"huge data", [](std::string& b) { PutU32(b, DATA_LENGTH, 0x80000000); },
         "chunk \"data\" of 2147483648 bytes runs past the end of the file"},
        {"no data chunk", [](std::string& b) { b[DATA_ID] = 'D'; }, "no data chunk"},
        {"data before format", [](std::string& b) { std::memcpy(&b[12], "data", 4); },
         "data chunk before the format chunk"},
        {"part frame", [](std::string& b) { PutU16(b, BITS, 16); PutU32(b, DATA_LENGTH, 9); },
         "data chunk of 9 bytes holds a part frame"},
        // Bytes after the data chunk that are no chunk: once taken and left
        // to the sound library, which read them as one.
        {"shorter data", [](std::string& b) { PutU32(b, DATA_LENGTH, 4); },
         "the 6 bytes at byte 48 are no whole chunk head"},
        // The library played the last data chunk, which the check never saw.
        {"two data chunks", [](std::string& b) { b += b.substr(DATA_ID); }, "a second data chunk at byte 54"},
        // The library asked for 2^64 - 1 bytes for a data tag with no length.
        {"trailing data tag", [](std::string& b) { b += "data"; }, "the 4 bytes at byte 54 are no whole chunk head"},
        {"trailing data tag, short length", [](std::string& b) { b += std::string("data\x01\0", 6); },
         "the 6 bytes at byte 54 are no whole chunk head"},
        {"trailing chunk past the end", [](std::string& b) { b += std::string("data\x01\0\0\0", 8); },
         "chunk \"data\" of 1 bytes runs past the end of the file"},
        {"two format chunks", [](std::string& b) { b.insert(DATA_ID, b.substr(12, 24)); },
         "a second format chunk at byte 36"},
        {"format after data", [](std::string& b) { b += b.substr(12, 24); }, "a second format chunk at byte 54"},
        {"float samples", [](std::string& b) { PutU16(b, FORMAT_KIND, 3); PutU16(b, BITS, 32); },
         "format 3, 1 channels, 11025 Hz, 32 bits cannot be played"},
        {"24 bits", [](std::string& b) { PutU16(b, BITS, 24); },
         "format 1, 1 channels, 11025 Hz, 24 bits cannot be played"},
        {"extensible format", [](std::string& b) { PutU16(b, FORMAT_KIND, 0xFFFE); },
         "format 65534, 1 channels, 11025 Hz, 8 bits cannot be played"},
        {"six channels", [](std::string& b) { PutU16(b, CHANNELS, 6); },
         "format 1, 6 channels, 11025 Hz, 8 bits cannot be played"},
        {"odd chunk and its padding byte", [](std::string& b) {
             PutU32(b, DATA_LENGTH, 9);
             // The tenth sample byte, at 53, now serves as padding after the odd chunk, so nothing
             // counts as left over.
             b[SAMPLES + 9] = '\0';
         }, ""},
        {"even chunk and a byte left over", [](std::string& b) { b += 'x'; },
         "the 1 bytes at byte 54 are no whole chunk head"},
        {"other chunk passed over", [](std::string& b) { b.insert(36, std::string("LIST\x03\0\0\0abc", 11)); },
         ""},
        {"longer format chunk", [](std::string& b) {
             PutU32(b, FORMAT_LENGTH, 18);
             // The body now runs from 20 to 38, where the data chunk has moved. The explicit count
             // is needed, since the literal would otherwise end at its first zero.
             b.insert(36, "\0\0", 2);
         }, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh copy per row keeps one row's damage out of the next.
        std::string bytes = good;
        r.spoil(bytes);
        WavFormat format;
        uint32_t dataBytes = 0;
        std::string error;
        // An empty expected text means the file must be accepted.
        EXPECT_EQ(Check(bytes, format, dataBytes, error), r.error[0] == '\0');
        // Compared for accepted files as well, so success must leave the error empty.
        EXPECT_EQ(error, r.error);
    }
}

// The samples come out as the file holds them, with a chunk passed over
// before them.
TEST(WavFile, ReaderHandsOverTheSamples)
{
    const std::string samples = "\x10\x80\xF0\x7F\x81";
    std::string bytes = Written(WavFormat{}, samples);
    // Ten bytes, 8 of head and 2 of body, push the samples from 44 to 54.
    bytes.insert(DATA_ID, std::string("LIST\x02\0\0\0ab", 10));
    // Calls the reader directly, since Check does not return the samples. The size passed below
    // must include the inserted chunk.
    std::istringstream in(bytes);
    WavFormat format{0, 0, 0};
    std::string read;
    std::string error;
    ASSERT_TRUE(ReadWavFile(in, bytes.size(), format, read, error)) << error;
    EXPECT_EQ(read, samples);
    // These are the values of a default WavFormat written out as numbers, so changing a default
    // fails here.
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.rate, 11025u);
    EXPECT_EQ(format.bits, 8);
}
