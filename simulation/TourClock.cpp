// TourClock.cpp: the commands of a scripted run's clock and their answers.
#include "simulation/TourClock.h"

#include <cstring>
#include <vector>

#include "platform/LineFifoReader.h"

namespace {

TourClock* gTourClock = nullptr;

// The longest run one line may ask for, in game seconds: the game clock
// plus it never passes 2^32.
constexpr uint32_t MAX_RUN_SECONDS = 0x7FFFFFFF;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// The text between leading and trailing spaces.
std::string Trimmed(const std::string& line)
{
    size_t begin = 0;
    size_t end = line.size();
    while (begin < end && IsSpace(line[begin]))
        ++begin;
    while (end > begin && IsSpace(line[end - 1]))
        --end;
    return line.substr(begin, end - begin);
}

// "run S" with S decimal digits only, at most MAX_RUN_SECONDS.
bool ParseRun(const std::string& text, uint32_t& seconds)
{
    constexpr size_t WORD = 3;   // "run"
    if (text.compare(0, WORD, "run") != 0 || text.size() <= WORD || !IsSpace(text[WORD]))
        return false;
    size_t at = WORD;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    if (at == text.size())
        return false;
    uint64_t value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > MAX_RUN_SECONDS)
            return false;
    }
    seconds = static_cast<uint32_t>(value);
    return true;
}

} // namespace

TourClock* SetTourClock(TourClock* clock)
{
    TourClock* const previous = gTourClock;
    gTourClock = clock;
    return previous;
}

TourClock* GetTourClock()
{
    return gTourClock;
}

TourClock::TourClock(platform::LineFifoReader* source, std::FILE* out, std::FILE* errors)
    : source_(source), out_(out), errors_(errors)
{
}

void TourClock::TakeLine(const std::string& line)
{
    const std::string text = Trimmed(line);
    if (text.empty())
        return;
    uint32_t seconds = 0;
    if (ParseRun(text, seconds)) {
        queued_.push_back(seconds);
        return;
    }
    std::fprintf(errors_, "--tour-clock: unknown line \"%s\"\n", line.c_str());
    std::fflush(errors_);
}

void TourClock::ReadSource()
{
    if (source_ == nullptr)
        return;
    std::vector<std::string> lines;
    std::string why;
    const bool good = source_->ReadLines(lines, why);
    for (const std::string& line : lines)
        TakeLine(line);
    if (!good) {
        // The reader has closed: no command comes any more, and the world
        // stands from the end of the run under way.
        std::fprintf(errors_, "--tour-clock: %s; no more commands are read\n", why.c_str());
        std::fflush(errors_);
    }
}

TourClock::Verdict TourClock::Consult(uint32_t gameTime, uint16_t compression, bool paused)
{
    ReadSource();
    if (!running_) {
        if (queued_.empty())
            return Verdict::STAND;
        target_ = uint64_t{gameTime} + queued_.front();
        queued_.pop_front();
        running_ = true;
        stoodStill_ = false;
        pausedStepTaken_ = false;
    }
    if (paused) {
        if (pausedStepTaken_)
            return Verdict::ARRIVED;
        pausedStepTaken_ = true;
        return Verdict::ADVANCE;
    }
    if (gameTime >= target_)
        return Verdict::ARRIVED;
    if (compression == 0) {
        if (stoodStill_)
            return Verdict::ARRIVED;
        stoodStill_ = true;
    } else {
        stoodStill_ = false;
    }
    return Verdict::ADVANCE;
}

void TourClock::Arrive(uint32_t gameTime)
{
    running_ = false;
    stoodStill_ = false;
    pausedStepTaken_ = false;
    std::fprintf(out_, "ran %u\n", gameTime);
    std::fflush(out_);
}
