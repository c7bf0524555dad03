// tourclock.cpp: fuzz target of the tour clock's commands: bytes written in
// chunks into a named pipe, taken as lines by platform::LineFifoReader and
// handed to TourClock::TakeLine as the clock's own reading does, with the
// pacing phase's questions (Consult, Arrive) between the chunks. No world is
// loaded: the clock needs only the game time, compression and pause.
//
// Besides crashes, hangs and memory, it checks what the two promise:
// - the lines do not depend on how the writes cut the bytes: they are those
//   of the whole stream split at its newlines (a CR before one dropped, each
//   cut to LineFifoReader::MAX_LINE, a tail without newline handed on once
//   it grows past MAX_LINE);
// - every line is either blank, queues one run or is reported once;
// - a run lets at most one step go while the game is paused, and ends at
//   the second question in a row at compression 0 without a pause.
//
// Input: chunks, each a flags byte, a little-endian u16 length and that many
// bytes (the last chunk takes what is left). Flags: bit 0 the game paused,
// bits 1-2 the compression (0, 1, 30 or 3600 game seconds a step), bit 3 the
// writer closes after the chunk and a new one opens, bits 4-7 how many
// questions the pacing phase asks after the chunk's lines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/LineFifoReader.h"
#include "simulation/TourClock.h"

namespace {

using platform::LineFifoReader;

constexpr uint8_t FLAG_PAUSED = 0x01;
constexpr int COMPRESSION_SHIFT = 1;
constexpr uint8_t FLAG_NEW_WRITER = 0x08;
constexpr int QUESTIONS_SHIFT = 4;
constexpr uint16_t COMPRESSIONS[] = {0, 1, 30, 3600};   // game seconds a step
constexpr uint32_t LAST_GAME_SECOND = 0xFFFFFFFF;

struct Chunk {
    uint8_t flags = 0;
    std::string bytes;
};

std::vector<Chunk> ReadChunks(const std::string& input)
{
    std::vector<Chunk> chunks;
    size_t at = 0;
    while (at < input.size()) {
        Chunk chunk;
        chunk.flags = static_cast<uint8_t>(input[at++]);
        size_t length = input.size();
        if (at + 2 <= input.size()) {
            length = static_cast<uint8_t>(input[at]) | size_t{static_cast<uint8_t>(input[at + 1])} << 8;
            at += 2;
        }
        chunk.bytes = input.substr(at, length);
        at += chunk.bytes.size();
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

std::string WriteChunks(const std::vector<Chunk>& chunks)
{
    std::string bytes;
    for (const Chunk& chunk : chunks) {
        const size_t length = chunk.bytes.size();
        bytes += static_cast<char>(chunk.flags);
        bytes += static_cast<char>(length & 0xFF);
        bytes += static_cast<char>(length >> 8);
        bytes += chunk.bytes;
    }
    return bytes;
}

uint8_t Flags(int questions, int compression = 1, bool paused = false, bool newWriter = false)
{
    return static_cast<uint8_t>(questions << QUESTIONS_SHIFT | compression << COMPRESSION_SHIFT |
                                (paused ? FLAG_PAUSED : 0) | (newWriter ? FLAG_NEW_WRITER : 0));
}

// The lines of the whole stream, as the reader promises them however the
// writes cut it.
std::vector<std::string> LinesOf(const std::string& stream)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t newline; (newline = stream.find('\n', start)) != std::string::npos; start = newline + 1) {
        size_t end = newline;
        if (end > start && stream[end - 1] == '\r')
            --end;
        lines.push_back(stream.substr(start, std::min(end - start, LineFifoReader::MAX_LINE)));
    }
    if (stream.size() - start > LineFifoReader::MAX_LINE)
        lines.push_back(stream.substr(start, LineFifoReader::MAX_LINE));
    return lines;
}

[[noreturn]] void Finding(const std::string& what)
{
    std::fprintf(stderr, "tourclock: %s\n", what.c_str());
    std::abort();
}

// Line `index` of `lines` for a finding: its length and its last bytes,
// escaped; "none" past the end.
std::string Shown(const std::vector<std::string>& lines, size_t index)
{
    if (index >= lines.size())
        return "none";
    const std::string& line = lines[index];
    constexpr size_t TAIL = 8;
    std::string shown = std::to_string(line.size()) + " bytes ending \"";
    for (size_t at = line.size() > TAIL ? line.size() - TAIL : 0; at < line.size(); ++at) {
        const auto byte = static_cast<unsigned char>(line[at]);
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, byte >= 0x20 && byte < 0x7F ? "%c" : "\\x%02x", byte);
        shown += escaped;
    }
    return shown + "\"";
}

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

// The pipe between the fuzzer and the reader, made once per process.
const std::string& FifoPath()
{
    static const std::string path = [] {
        const std::string fifo = fuzz::WorkDir() + "/tour.fifo";
        if (::mkfifo(fifo.c_str(), 0600) != 0 && errno != EEXIST)
            Finding("cannot make " + fifo + ": " + std::strerror(errno));
        return fifo;
    }();
    return path;
}

int OpenWriter()
{
    const int writer = ::open(FifoPath().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0)
        Finding("cannot open the pipe's writer: " + std::string(std::strerror(errno)));
    return writer;
}

// One input: the reader, the clock fed by it, and what both have said.
class Tour {
public:
    Tour() : clock_(nullptr, Sink(), reports_)
    {
        if (reports_ == nullptr)
            Finding("no memory stream for the reports");
    }
    ~Tour()
    {
        if (writer_ >= 0)
            ::close(writer_);
        if (reports_ != nullptr)
            std::fclose(reports_);
        std::free(reportText_);
    }
    Tour(const Tour&) = delete;
    Tour& operator=(const Tour&) = delete;

    void Play(const std::vector<Chunk>& chunks)
    {
        std::string why;
        if (!reader_.Open(FifoPath(), why))
            Finding(why);
        writer_ = OpenWriter();
        std::string stream;
        for (const Chunk& chunk : chunks) {
            Write(chunk.bytes);
            stream += chunk.bytes;
            Read();
            Ask(chunk.flags);
            if (chunk.flags & FLAG_NEW_WRITER) {
                ::close(writer_);
                Read();   // the pipe's end of file: nothing, and no error
                writer_ = OpenWriter();
            }
        }
        // The pipe holds at most what one call reads; the second finds it empty.
        Read();
        Read();
        const std::vector<std::string> expected = LinesOf(stream);
        size_t line = 0;
        while (line < lines_.size() && line < expected.size() && lines_[line] == expected[line])
            ++line;
        if (line < lines_.size() || line < expected.size())
            Finding("line " + std::to_string(line) + " differs from that of the whole stream: " +
                    Shown(lines_, line) + " for " + Shown(expected, line) + " (" + std::to_string(lines_.size()) +
                    " lines for " + std::to_string(expected.size()) + ")");
    }

private:
    static std::FILE* Sink()
    {
        static std::FILE* const sink = std::fopen("/dev/null", "w");
        return sink;
    }

    // Writes all of `bytes`; a full pipe is read meanwhile, as the program's
    // polling would.
    void Write(const std::string& bytes)
    {
        size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t count = ::write(writer_, bytes.data() + at, bytes.size() - at);
            if (count > 0)
                at += static_cast<size_t>(count);
            else if (count < 0 && errno == EAGAIN)
                Read();
            else if (!(count < 0 && errno == EINTR))
                Finding("write to the pipe: " + std::string(std::strerror(errno)));
        }
    }

    // The lines come, and each goes to the clock.
    void Read()
    {
        std::vector<std::string> lines;
        std::string why;
        if (!reader_.ReadLines(lines, why))
            Finding("read error on the pipe: " + why);
        for (const std::string& line : lines) {
            if (line.size() > LineFifoReader::MAX_LINE)
                Finding("a line of " + std::to_string(line.size()) + " bytes");
            const size_t queued = clock_.QueuedRuns();
            const size_t reported = reportSize_;
            clock_.TakeLine(line);
            const bool queues = clock_.QueuedRuns() == queued + 1;
            const bool reports = reportSize_ > reported;
            if (clock_.QueuedRuns() != queued && !queues)
                Finding("one line queued " + std::to_string(clock_.QueuedRuns() - queued) + " runs");
            if (IsBlank(line) ? queues || reports : queues == reports)
                Finding("the line \"" + line + "\" " + (queues ? "queued a run" : "did nothing") +
                        (reports ? " and was reported" : " and was not reported"));
            lines_.push_back(line);
        }
    }

    // The pacing phase's questions after a chunk.
    void Ask(uint8_t flags)
    {
        const bool paused = flags & FLAG_PAUSED;
        const uint16_t compression = COMPRESSIONS[(flags >> COMPRESSION_SHIFT) & 3];
        for (int question = flags >> QUESTIONS_SHIFT; question > 0; --question) {
            const bool wasRunning = clock_.RunUnderWay();
            const bool hadQueued = clock_.QueuedRuns() > 0;
            const uint32_t now = static_cast<uint32_t>(gameTime_);
            switch (clock_.Consult(now, compression, paused)) {
            case TourClock::Verdict::STAND:
                if (wasRunning || hadQueued)
                    Finding("the clock stood with a run under way or asked for");
                break;
            case TourClock::Verdict::ADVANCE:
                if (!wasRunning)
                    StartRun();
                if (paused && ++pausedSteps_ > 1)
                    Finding("a run let a second step go while the game was paused");
                if (!paused && compression == 0 && stoodLastStep_)
                    Finding("a run went on after a whole step at compression 0");
                stoodLastStep_ = !paused && compression == 0;
                gameTime_ = std::min<uint64_t>(gameTime_ + compression, LAST_GAME_SECOND);
                break;
            case TourClock::Verdict::ARRIVED:
                if (!clock_.RunUnderWay())
                    Finding("a run arrived with none under way");
                clock_.Arrive(now);
                if (clock_.RunUnderWay())
                    Finding("a run still under way after its arrival");
                StartRun();
                break;
            }
        }
    }

    void StartRun()
    {
        pausedSteps_ = 0;
        stoodLastStep_ = false;
    }

    LineFifoReader reader_;
    int writer_ = -1;
    char* reportText_ = nullptr;
    size_t reportSize_ = 0;   // the reports' bytes, brought up to date by each report's flush
    std::FILE* reports_ = ::open_memstream(&reportText_, &reportSize_);
    TourClock clock_;
    std::vector<std::string> lines_;
    uint64_t gameTime_ = 0;
    int pausedSteps_ = 0;          // steps let go while paused in the run under way
    bool stoodLastStep_ = false;   // the last step of the run was at compression 0, unpaused
};

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    const std::string overlong(5000, '7');
    seeds.Add("run-5", WriteChunks({{Flags(4), "run 5\n"}}));
    seeds.Add("run-without-seconds", WriteChunks({{Flags(2), "run\nrun \nrun x\nrun -1\nrun 1.5\n"}}));
    seeds.Add("ran", WriteChunks({{Flags(1), "ran"}, {Flags(1), " 5\nRUN 5\nrun5\n"}}));
    seeds.Add("spaces-tabs-crlf", WriteChunks({{Flags(3, 2), " \t run \t 7 \t\r\n\n  \n\t\r\n"}}));
    seeds.Add("lines-cut-across-writes",
              WriteChunks({{Flags(0), "ru"}, {Flags(1), "n 3"}, {Flags(1), "\r"}, {Flags(6), "\nrun 0\nrun 40"},
                           {Flags(15, 3), "\n"}}));
    seeds.Add("largest-and-beyond",
              WriteChunks({{Flags(2, 3), "run 2147483647\nrun 2147483648\nrun 99999999999999999999\n"},
                           {Flags(15, 3), ""}}));
    seeds.Add("overlong-line", WriteChunks({{Flags(2), "run " + overlong + "\nrun 1\n"}}));
    seeds.Add("overlong-without-newline",
              WriteChunks({{Flags(1), std::string(3000, 'x')}, {Flags(1), std::string(3000, 'x')},
                           {Flags(1), std::string(3000, 'x') + "\nrun 2\n"}}));
    seeds.Add("writer-gone-and-back",
              WriteChunks({{Flags(1, 1, false, true), "run 1"}, {Flags(3), "\nrun 2\n"}}));
    seeds.Add("paused", WriteChunks({{Flags(3, 0, true), "run 10\nrun 0\n"}, {Flags(3), ""}}));
    seeds.Add("compression-0", WriteChunks({{Flags(4, 0), "run 10\n"}, {Flags(3, 1), "run 2\n"}}));
    std::string garbage;
    for (int byte = 0; byte < 256; ++byte)
        garbage += static_cast<char>(byte);
    seeds.Add("garbage", WriteChunks({{Flags(2), garbage + "\n" + garbage}, {Flags(2), std::string("\0\n", 2)}}));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Guarded([&] {
        Tour tour;
        tour.Play(ReadChunks(fuzz::Bytes(data, size)));
    });
    return 0;
}
