// FliWriter.cpp: the FLI file of an animation.
#include "FliWriter.h"

#include <algorithm>
#include <vector>

namespace {

// Encodes an animation losslessly into FLI bytes held in memory. WriteFli checks the sizes, writes
// the header, then adds the first frame as a palette and a full byte-run picture, and later frames
// as the rows that differ from the frame before. Packets are gathered into rows, rows into chunks
// and chunks into frames, each built as a string first because its count or size stands ahead of
// its data. Later frames hold only differences, so they make sense only when played in order from
// the first.
constexpr uint16_t FLI_MAGIC = 0xAF11;
constexpr uint16_t FRAME_MAGIC = 0xF1FA;
constexpr uint16_t CHUNK_COLOUR_256 = 4;
constexpr uint16_t CHUNK_LINE_CHANGES = 12;
constexpr uint16_t CHUNK_BYTE_RUN = 15;
constexpr size_t HEADER_SIZE = 128;
constexpr size_t FRAME_HEAD_SIZE = 16;
constexpr size_t CHUNK_HEAD_SIZE = 6;
constexpr int32_t LONGEST_PACKET = 127;   // a signed byte's count
constexpr int32_t LONGEST_SKIP = 255;     // a byte of columns

// Keeps the low eight bits, which also stores a negative packet count as a signed byte: -2 becomes
// 0xFE.
void U8(std::string& out, int32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
}

void U16(std::string& out, uint32_t value)
{
    U8(out, static_cast<int32_t>(value & 0xFF));
    U8(out, static_cast<int32_t>((value >> 8) & 0xFF));
}

void U32(std::string& out, uint32_t value)
{
    U16(out, value & 0xFFFF);
    U16(out, value >> 16);
}

// Overwrites four bytes already in out, without changing its length; at + 4 must not pass the end.
void PutU32At(std::string& out, size_t at, uint32_t value)
{
    std::string bytes;
    U32(bytes, value);
    out.replace(at, 4, bytes);
}

// A chunk of type with data, padded to an even size.
std::string Chunk(uint16_t type, const std::string& data)
{
    std::string chunk;
    // The size counts the chunk's own head and the pad byte: 5 bytes of data give 6 + 5 + 1 = 12.
    // A reader steps to the next chunk by this number.
    const size_t size = CHUNK_HEAD_SIZE + data.size() + (data.size() % 2);
    U32(chunk, static_cast<uint32_t>(size));
    U16(chunk, type);
    chunk += data;
    if (data.size() % 2 != 0)
        U8(chunk, 0);
    return chunk;
}

std::string PaletteChunk(const Palette& palette)
{
    std::string data;
    U16(data, 1);   // one packet
    U8(data, 0);    // skip no entry
    U8(data, 0);    // all 256
    data.append(reinterpret_cast<const char*>(palette.data()), palette.size());
    return Chunk(CHUNK_COLOUR_256, data);
}

// One row as byte-run packets: runs of three or more equal bytes repeat one
// byte, the rest go as they stand.
std::string RunRow(const uint8_t* row, int32_t width)
{
    std::string packets;
    int32_t count = 0;
    int32_t x = 0;
    while (x < width) {
        int32_t run = 1;
        while (x + run < width && run < LONGEST_PACKET && row[x + run] == row[x])
            ++run;
        // A run of one or two at the row's end is sent as a run as well, since no later bytes
        // could share a literal packet with it. The row 7 7 7 5 6 becomes 02, 03 07, FE 05 06: two
        // packets, a run of three and two literals.
        if (run >= 3 || x + run == width) {
            U8(packets, run);
            U8(packets, row[x]);
            x += run;
            ++count;
            continue;
        }
        // Literal bytes up to the next run of three.
        int32_t literal = 0;
        while (x + literal < width && literal < LONGEST_PACKET) {
            const int32_t at = x + literal;
            // Cannot break on the first byte, because three equal bytes at x would have been taken
            // as a run above; literal is thus at least 1 and x moves on.
            if (at + 2 < width && row[at] == row[at + 1] && row[at] == row[at + 2])
                break;
            ++literal;
        }
        U8(packets, -literal);
        packets.append(reinterpret_cast<const char*>(row + x), static_cast<size_t>(literal));
        x += literal;
        ++count;
    }
    std::string out;
    U8(out, std::min(count, 255));   // the count byte is a relic readers pass over
    return out + packets;
}

// Rows follow each other without any length or offset: a reader knows a row is over when its
// packets have filled width pixels, so each row's packets must add up to exactly width.
std::string ByteRunChunk(const std::vector<uint8_t>& frame, int32_t width, int32_t height)
{
    std::string data;
    for (int32_t y = 0; y < height; ++y)
        data += RunRow(frame.data() + static_cast<size_t>(y) * width, width);
    return Chunk(CHUNK_BYTE_RUN, data);
}

// One changed row as packets of skipped columns and changed bytes; false when
// a row needs more than 255 packets (the caller then sends it whole).
bool ChangeRow(const uint8_t* before, const uint8_t* now, int32_t width, std::string& out)
{
    // Kept apart from out, so that a refused row leaves out as it was.
    std::string packets;
    int32_t count = 0;
    int32_t x = 0;
    while (true) {
        int32_t skip = 0;
        while (x < width && before[x] == now[x]) {
            ++x;
            ++skip;
        }
        // Unchanged columns at the end of the row need no packet.
        if (x == width)
            break;
        // A skip of 300 becomes a packet 255, 0 and then a skip of 45 in the packet that carries
        // the bytes; 255 itself still fits one byte.
        while (skip > LONGEST_SKIP) {
            // A packet of no bytes carries the columns beyond one byte.
            U8(packets, LONGEST_SKIP);
            U8(packets, 0);
            skip -= LONGEST_SKIP;
            ++count;
        }
        int32_t length = 0;
        // A longer change goes on in the next packet with a skip of 0.
        while (x + length < width && length < LONGEST_PACKET && before[x + length] != now[x + length])
            ++length;
        U8(packets, skip);
        U8(packets, length);
        packets.append(reinterpret_cast<const char*>(now + x), static_cast<size_t>(length));
        x += length;
        ++count;
    }
    // The packet count has one byte. In a row 640 wide with every second pixel changed, 320
    // packets would be needed, so the row is refused here.
    if (count > 255)
        return false;
    U8(out, count);
    out += packets;
    return true;
}

// The rows of now that differ from before; empty when none does.
std::string LineChangeChunk(const std::vector<uint8_t>& before, const std::vector<uint8_t>& now, int32_t width,
                            int32_t height)
{
    const auto Row = [&](const std::vector<uint8_t>& frame, int32_t y) {
        return frame.data() + static_cast<size_t>(y) * width;
    };
    const auto Same = [&](int32_t y) { return std::equal(Row(before, y), Row(before, y) + width, Row(now, y)); };
    int32_t first = 0;
    while (first < height && Same(first))
        ++first;
    // The empty string tells WriteFli that the frame needs no chunk.
    if (first == height)
        return "";
    int32_t last = height - 1;
    // Needs no lower bound: row first differs, so the loop stops there at the latest.
    while (Same(last))
        --last;
    std::string data;
    U16(data, static_cast<uint32_t>(first));
    U16(data, static_cast<uint32_t>(last - first + 1));
    // Unchanged rows between first and last must still appear, as a single packet count of 0. With
    // changes in rows 10 and 12 only, the chunk skips 10 rows and gives 3, the middle one being
    // that one byte.
    for (int32_t y = first; y <= last; ++y) {
        std::string row;
        if (!ChangeRow(Row(before, y), Row(now, y), width, row)) {
            // Every byte of the row as it stands, in packets of 127.
            row.clear();
            std::string packets;
            int32_t count = 0;
            // A row of 640 takes six packets: five of 127 bytes and one of 5.
            for (int32_t x = 0; x < width; x += LONGEST_PACKET) {
                const int32_t length = std::min(LONGEST_PACKET, width - x);
                U8(packets, 0);
                U8(packets, length);
                packets.append(reinterpret_cast<const char*>(Row(now, y) + x), static_cast<size_t>(length));
                ++count;
            }
            U8(row, count);
            row += packets;
        }
        data += row;
    }
    return Chunk(CHUNK_LINE_CHANGES, data);
}

// The stored size includes the 16-byte head, so a frame without chunks has size 16.
std::string Frame(const std::vector<std::string>& chunks)
{
    std::string frame;
    size_t size = FRAME_HEAD_SIZE;
    for (const std::string& chunk : chunks)
        size += chunk.size();
    U32(frame, static_cast<uint32_t>(size));
    U16(frame, FRAME_MAGIC);
    U16(frame, static_cast<uint32_t>(chunks.size()));
    frame.append(8, '\0');
    for (const std::string& chunk : chunks)
        frame += chunk;
    return frame;
}

} // namespace

// bytes keeps its old content when the first checks refuse the animation, but is rebuilt after
// them; use it only when the result is true.
bool WriteFli(const PictureSource& animation, std::string& bytes, std::string& error)
{
    const int32_t width = animation.width;
    const int32_t height = animation.height;
    if (animation.frames.empty() || width <= 0 || height <= 0) {
        error = "an animation needs a size above 0 and at least one frame";
        return false;
    }
    if (width > 0xFFFF || height > 0xFFFF || animation.frames.size() > 0xFFFF) {
        error = "the animation is too large for an FLI file";
        return false;
    }
    // Widened before multiplying, since two sides of up to 65535 overflow 32-bit signed
    // arithmetic.
    const size_t pixels = static_cast<size_t>(width) * height;
    for (const std::vector<uint8_t>& frame : animation.frames) {
        // The row encoders read width bytes at y * width without looking at the frame's size, so a
        // short frame must be stopped here.
        if (frame.size() != pixels) {
            error = "a frame does not hold width x height pixels";
            return false;
        }
    }
    // 1/70 s ticks, rounded.
    const int32_t speed = std::max(1, (animation.speedMilliseconds * 70 + 500) / 1000);

    bytes.clear();
    U32(bytes, 0);   // the file size, set at the end
    U16(bytes, FLI_MAGIC);
    U16(bytes, static_cast<uint32_t>(animation.frames.size()));
    U16(bytes, static_cast<uint32_t>(width));
    U16(bytes, static_cast<uint32_t>(height));
    U16(bytes, 8);
    U16(bytes, 0);
    U16(bytes, static_cast<uint32_t>(speed));
    // The fields above fill 18 bytes; zeros take up the rest of the 128.
    bytes.resize(HEADER_SIZE, '\0');

    bytes += Frame({PaletteChunk(animation.palette), ByteRunChunk(animation.frames[0], width, height)});
    for (size_t i = 1; i < animation.frames.size(); ++i) {
        const std::string changes = LineChangeChunk(animation.frames[i - 1], animation.frames[i], width, height);
        // A repeated picture still gets its empty frame, which keeps the frame count in the header
        // true and holds the picture for one more tick period.
        bytes += changes.empty() ? Frame({}) : Frame({changes});
    }
    if (bytes.size() > 0xFFFFFFFFu) {
        error = "the animation is too large for an FLI file";
        return false;
    }
    // Only now is the total known; it replaces the 0 written at the start.
    PutU32At(bytes, 0, static_cast<uint32_t>(bytes.size()));
    return true;
}
