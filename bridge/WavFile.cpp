// WavFile.cpp: writing and checking .wav sample files.
#include "bridge/WavFile.h"

#include <cstring>
#include <limits>

#include "core/StreamFields.h"

namespace wav_file {

constexpr uint16_t PLAIN_SAMPLES = 1;
constexpr uint32_t FORMAT_CHUNK_BYTES = 16;
constexpr uint32_t HEADER_BYTES = 12;      // "RIFF", size, "WAVE"
constexpr uint32_t CHUNK_HEAD_BYTES = 8;   // id, length

// The four bytes get no terminating zero, so a tag must be compared or copied with its length of
// 4.
bool ReadTag(std::istream& in, char (&tag)[4])
{
    return static_cast<bool>(in.read(tag, 4));
}

bool TagIs(const char (&tag)[4], const char* name)
{
    return std::memcmp(tag, name, 4) == 0;
}

}  // namespace wav_file

bool WriteWavFile(std::ostream& out, const WavFormat& format, const std::string& samples)
{
    constexpr uint64_t LIMIT = std::numeric_limits<uint32_t>::max();
    // The RIFF size counts everything after its own field: 4 + 8 + 16 + 8 = 36 bytes plus the
    // samples, so 100 sample bytes give 136 in a file of 144. The sum is made in 64 bits so that
    // the limit test sees the true size, and nothing is written when it fails.
    const uint64_t rest = 4 + wav_file::CHUNK_HEAD_BYTES + wav_file::FORMAT_CHUNK_BYTES + wav_file::CHUNK_HEAD_BYTES + samples.size();
    if (rest > LIMIT)
        return false;
    const uint16_t frameBytes = static_cast<uint16_t>(format.channels * (format.bits / 8));
    out.write("RIFF", 4);
    SaveField(out, static_cast<uint32_t>(rest));
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    SaveField(out, wav_file::FORMAT_CHUNK_BYTES);
    SaveField(out, wav_file::PLAIN_SAMPLES);
    SaveField(out, format.channels);
    SaveField(out, format.rate);
    // Bytes per second: 44100 Hz with two channels of 16 bits has frames of 4 bytes and gives
    // 176400.
    SaveField(out, static_cast<uint32_t>(uint64_t{format.rate} * frameBytes));
    SaveField(out, frameBytes);
    SaveField(out, format.bits);
    out.write("data", 4);
    SaveField(out, static_cast<uint32_t>(samples.size()));
    out.write(samples.data(), static_cast<std::streamsize>(samples.size()));
    // A failed write leaves the stream in its failed state, so this one test covers all the writes
    // above.
    return static_cast<bool>(out);
}

// The stream must stand at the start of the file and fileSize must be its full length, since the
// chunk walk is bounded by it. On false, error says why, and format and samples may already have
// been changed.
bool ReadWavFile(std::istream& in, uint64_t fileSize, WavFormat& format, std::string& samples,
                 std::string& error)
{
    char tag[4];
    uint32_t size = 0;
    // The size field is read only to move past it; the walk below goes by fileSize.
    if (fileSize < wav_file::HEADER_BYTES || !wav_file::ReadTag(in, tag) || !wav_file::TagIs(tag, "RIFF") || !LoadField(in, size) ||
        !wav_file::ReadTag(in, tag) || !wav_file::TagIs(tag, "WAVE")) {
        error = "not a RIFF WAVE file";
        return false;
    }

    bool formatSeen = false;
    bool dataSeen = false;
    uint64_t at = wav_file::HEADER_BYTES;
    uint32_t length = 0;   // of the chunk before
    while (at < fileSize) {
        // One byte after a chunk of odd length is the padding other writers
        // put there to keep chunks on even bytes.
        if (fileSize - at == 1 && length % 2 == 1)
            break;
        if (fileSize - at < wav_file::CHUNK_HEAD_BYTES || !wav_file::ReadTag(in, tag) || !LoadField(in, length)) {
            error = "the " + std::to_string(fileSize - at) + " bytes at byte " + std::to_string(at) +
                    " are no whole chunk head";
            return false;
        }
        const uint64_t chunkAt = at;
        at += wav_file::CHUNK_HEAD_BYTES;
        // Comparing with the bytes left avoids an overflowing sum: a chunk at byte 36 of a 60-byte
        // file has 16 bytes left after its head, so a length of 20 is refused.
        if (length > fileSize - at) {
            error = std::string("chunk \"") + std::string(tag, 4) + "\" of " + std::to_string(length) +
                    " bytes runs past the end of the file";
            return false;
        }
        // The part of the chunk body still unread: all of it for an unknown chunk, none after the
        // samples, and what exceeds 16 bytes for the format chunk.
        uint32_t skip = length;
        if (wav_file::TagIs(tag, "data")) {
            if (dataSeen) {
                error = "a second data chunk at byte " + std::to_string(chunkAt);
                return false;
            }
            if (!formatSeen) {
                error = "data chunk before the format chunk";
                return false;
            }
            // Cannot be 0, because a format chunk has been accepted by now and that allows only 1
            // or 2 channels of 8 or 16 bits; the divisions below depend on it.
            const uint32_t frameBytes = uint32_t{format.channels} * (format.bits / 8u);
            if (length % frameBytes != 0) {
                error = "data chunk of " + std::to_string(length) + " bytes holds a part frame";
                return false;
            }
            // The number of frames must fit a signed 32-bit integer. Mono 8-bit data can exceed
            // that, while 16-bit stereo cannot, with 4 bytes to a frame.
            if (length / frameBytes > uint32_t{std::numeric_limits<int32_t>::max()}) {
                error = "data chunk of " + std::to_string(length) + " bytes is too long to be played";
                return false;
            }
            // The length was checked against the file's size above, so a false length cannot ask
            // for more memory than fileSize.
            samples.resize(length);
            if (!in.read(samples.data(), static_cast<std::streamsize>(length))) {
                error = "cannot be read";
                return false;
            }
            dataSeen = true;
            skip = 0;
        } else if (wav_file::TagIs(tag, "fmt ")) {
            if (formatSeen) {
                error = "a second format chunk at byte " + std::to_string(chunkAt);
                return false;
            }
            uint16_t kind = 0;
            uint32_t bytesPerSecond = 0;
            uint16_t frameBytes = 0;
            // The six fields take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes; bytesPerSecond and frameBytes
            // are read to keep the position and are not compared with the rest.
            if (length < wav_file::FORMAT_CHUNK_BYTES || !LoadField(in, kind) || !LoadField(in, format.channels) ||
                !LoadField(in, format.rate) || !LoadField(in, bytesPerSecond) || !LoadField(in, frameBytes) ||
                !LoadField(in, format.bits)) {
                error = "format chunk shorter than 16 bytes";
                return false;
            }
            if (kind != wav_file::PLAIN_SAMPLES || (format.channels != 1 && format.channels != 2) || format.rate == 0 ||
                format.rate > WAV_LARGEST_RATE ||
                (format.bits != 8 && format.bits != 16)) {
                error = "format " + std::to_string(kind) + ", " + std::to_string(format.channels) +
                        " channels, " + std::to_string(format.rate) + " Hz, " + std::to_string(format.bits) +
                        " bits cannot be played";
                return false;
            }
            formatSeen = true;
            // A format chunk of 18 bytes leaves 2 to be skipped.
            skip -= wav_file::FORMAT_CHUNK_BYTES;
        }
        in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
        if (!in) {
            error = "cannot be read";
            return false;
        }
        // The full length is added, whatever was read or skipped, which keeps at equal to the
        // stream's position.
        at += length;
    }
    // Data is accepted only after a format chunk, so this test also covers a file without a
    // format.
    if (!dataSeen) {
        error = "no data chunk";
        return false;
    }
    return true;
}
