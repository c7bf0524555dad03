// IdleAsk.cpp: idle_ask, the question of the program window tests
// (tests/xvfb/program-pictures.sh) whether Tessarn3 has taken and shown all
// their input so far:
//
//   idle_ask PIPE OUTPUT N [--pid=P] [--timeout=S]
//       Writes "idle N" to the program's idle pipe PIPE ("--idle-pipe="),
//       then waits until a line "idle N" shows in OUTPUT, the file its
//       standard output goes to. Exit 0: answered; 1: no answer within S
//       seconds (default 300: only a program that hangs takes that long);
//       3: process P ended first; 2: a bad command line, or a pipe that
//       cannot be written.
//
// The pipe is opened without waiting: a program that has not opened it yet
// (or has ended) has no reader, and the open is tried again until it has.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr auto POLL = std::chrono::milliseconds(10);

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Alive(long pid)
{
    return pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Whether `path` holds the line `line` whole.
bool HasLine(const std::string& path, const std::string& line)
{
    std::ifstream in(path, std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text == line)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    long pid = 0;
    double timeout = 300;
    std::string words[3];
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--pid=", 0) == 0)
            pid = std::atol(argument.c_str() + 6);
        else if (argument.rfind("--timeout=", 0) == 0)
            timeout = std::atof(argument.c_str() + 10);
        else if (count < 3)
            words[count++] = argument;
        else
            count = 4;
    }
    if (count != 3 || words[2].empty() || words[2].find_first_of(" \t\n") != std::string::npos) {
        std::fprintf(stderr, "usage: idle_ask PIPE OUTPUT N [--pid=P] [--timeout=S]\n");
        return 2;
    }
    const std::string request = "idle " + words[2];
    const double giveUp = Now() + timeout;

    int fd = -1;
    while (fd < 0) {
        fd = ::open(words[0].c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            break;
        if (errno != ENXIO) {
            std::fprintf(stderr, "idle_ask: %s: %s\n", words[0].c_str(), std::strerror(errno));
            return 2;
        }
        if (!Alive(pid))
            return 3;
        if (Now() > giveUp) {
            std::fprintf(stderr, "idle_ask: nobody reads %s after %.0f s\n", words[0].c_str(), timeout);
            return 1;
        }
        std::this_thread::sleep_for(POLL);
    }
    const std::string line = request + "\n";
    const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
    if (written != static_cast<ssize_t>(line.size())) {
        std::fprintf(stderr, "idle_ask: %s: %s\n", words[0].c_str(), std::strerror(errno));
        return 2;
    }
    for (;;) {
        if (HasLine(words[1], request))
            return 0;
        if (!Alive(pid))
            return HasLine(words[1], request) ? 0 : 3;
        if (Now() > giveUp) {
            std::fprintf(stderr, "idle_ask: no \"%s\" within %.0f s\n", request.c_str(), timeout);
            return 1;
        }
        std::this_thread::sleep_for(POLL);
    }
}
