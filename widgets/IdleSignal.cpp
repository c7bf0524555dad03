// IdleSignal.cpp: the answer to a scripted run's question whether the
// program is ready for its next input.
#include "widgets/IdleSignal.h"

#include <cctype>
#include <memory>

#include "platform/LineFifoReader.h"

namespace {

// How far the waits have come since the last request or input: an answer
// is given at the refresh that ends THIRD.
enum class Quiet {
    NONE,       // a request came, or input was taken, since the last empty pass
    FIRST,      // a pass found nothing
    SHOWN,      // then the screen was refreshed
    SECOND,     // then another pass found nothing: the next refresh answers
};

struct State {
    std::unique_ptr<platform::LineFifoReader> pipe;
    std::vector<std::string> waiting;   // the N of each request not yet answered
    Quiet quiet = Quiet::NONE;
    bool putOff = false;   // a device put its read off since the last wait ended
    IdleSignal::InputSync sync = nullptr;
    std::FILE* answers = nullptr;   // null: standard output
    std::FILE* errors = nullptr;    // null: standard error
};

State& TheState()
{
    static State state;
    return state;
}

std::FILE* AnswerStream()
{
    return TheState().answers != nullptr ? TheState().answers : stdout;
}

std::FILE* ErrorStream()
{
    return TheState().errors != nullptr ? TheState().errors : stderr;
}

// "idle N" (N one word of letters, digits, '-' or '_'; spaces around the
// words allowed): true with N in `id`.
bool ReadRequest(const std::string& line, std::string& id)
{
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 4, "idle") != 0)
        return false;
    at += 4;
    const size_t start = line.find_first_not_of(" \t", at);
    if (start == at || start == std::string::npos)
        return false;
    size_t end = start;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) != 0 || line[end] == '-' ||
                                 line[end] == '_'))
        ++end;
    if (end == start || line.find_first_not_of(" \t", end) != std::string::npos)
        return false;
    id = line.substr(start, end - start);
    return true;
}

// Reads the pipe; true when a request came.
bool TakeRequests()
{
    State& state = TheState();
    std::vector<std::string> lines;
    std::string why;
    if (!state.pipe->ReadLines(lines, why)) {
        std::fprintf(ErrorStream(), "--idle-pipe: the pipe could not be read: %s\n", why.c_str());
        state.pipe.reset();
        state.waiting.clear();
        return false;
    }
    bool came = false;
    for (const std::string& line : lines) {
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::string id;
        if (ReadRequest(line, id)) {
            state.waiting.push_back(id);
            came = true;
        } else {
            std::fprintf(ErrorStream(), "--idle-pipe: unknown line \"%s\"\n", line.c_str());
        }
    }
    return came;
}

}  // namespace

bool IdleSignal::Open(const std::string& path, std::string& why)
{
    auto pipe = std::make_unique<platform::LineFifoReader>();
    if (!pipe->Open(path, why))
        return false;
    State& state = TheState();
    state.pipe = std::move(pipe);
    state.waiting.clear();
    state.quiet = Quiet::NONE;
    return true;
}

void IdleSignal::Close()
{
    TheState().pipe.reset();
    TheState().waiting.clear();
    TheState().quiet = Quiet::NONE;
}

bool IdleSignal::IsOpen()
{
    return TheState().pipe != nullptr;
}

void IdleSignal::InputTaken()
{
    TheState().quiet = Quiet::NONE;
    TheState().putOff = false;
}

void IdleSignal::StepOwed()
{
    InputTaken();
}

void IdleSignal::InputPutOff()
{
    TheState().putOff = true;
}

void IdleSignal::NothingWaiting()
{
    State& state = TheState();
    if (state.putOff) {
        InputTaken();
        return;
    }
    if (state.quiet == Quiet::NONE)
        state.quiet = Quiet::FIRST;
    else if (state.quiet == Quiet::SHOWN)
        state.quiet = Quiet::SECOND;
}

void IdleSignal::ScreenShown()
{
    State& state = TheState();
    if (state.pipe == nullptr)
        return;
    if (TakeRequests()) {
        // What was sent before the request is brought in now; the waits
        // must see it (or see that nothing came) before the answer.
        if (state.sync != nullptr)
            state.sync();
        state.quiet = Quiet::NONE;
        return;
    }
    if (state.quiet == Quiet::FIRST) {
        state.quiet = Quiet::SHOWN;
        return;
    }
    if (state.quiet != Quiet::SECOND || state.waiting.empty())
        return;
    std::FILE* out = AnswerStream();
    for (const std::string& id : state.waiting)
        std::fprintf(out, "idle %s\n", id.c_str());
    std::fflush(out);
    state.waiting.clear();
    state.quiet = Quiet::NONE;
}

IdleSignal::InputSync IdleSignal::SetInputSync(InputSync sync)
{
    const InputSync previous = TheState().sync;
    TheState().sync = sync;
    return previous;
}

void IdleSignal::SetStreams(std::FILE* answers, std::FILE* errors)
{
    TheState().answers = answers;
    TheState().errors = errors;
}

std::vector<std::string> IdleSignal::Waiting()
{
    return TheState().waiting;
}
