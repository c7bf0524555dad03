// TourProcess.cpp: starting, watching and ending the tour's programs.
#include "e2e/TourProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Runs other programs through fork and exec in two ways. RunCommand blocks until a command ends or
// its time is up and collects its output, while TourProgram starts one in the background, to be
// asked after and stopped later. Both build the argument array before the fork, since allocating
// in the child is not safe when other threads exist. The array points into the command's strings,
// which must outlive it, and ends with the null that execvp needs. In TourProgram, pid_ tells
// whether there is a child to wait for, and Running is where its end is noticed.
std::vector<char*> ArgumentArray(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    return arguments;
}

// In the child after fork: into the folder, the program in place of it. Only
// calls safe after a fork in a program that may hold threads.
[[noreturn]] void ExecInFolder(const std::vector<char*>& arguments, const std::string& folder)
{
    if (!folder.empty() && ::chdir(folder.c_str()) != 0)
        ::_exit(126);
    ::execvp(arguments[0], arguments.data());
    ::_exit(127);
}

// The exit code of a wait status: 128 + the signal for a signal.
int CodeOfStatus(int status)
{
    // A program ended by SIGKILL, signal 9, gives 137.
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

double WallSeconds()
{
    using namespace std::chrono;
    // The steady clock never jumps when the system time is set, so deadlines hold; only
    // differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool OnPath(const std::string& name)
{
    const char* const path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    size_t at = 0;
    // The `<=` lets the piece behind the last colon have its turn. For "/bin:/usr/bin", 13
    // characters long, `at` goes 0, 5, 14 and the loop ends.
    while (at <= folders.size()) {
        size_t end = folders.find(':', at);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(at, end - at) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

int RunCommand(const std::vector<std::string>& command, const std::string& folder, double seconds,
               std::string& output)
{
    output.clear();
    int pipeEnds[2];
    // The copies made by dup2 outlive the exec, while the originals close with it. The parent
    // closes its own writing end after the fork; otherwise the read below would never see the end
    // of the output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        output = "(no pipe: " + std::string(std::strerror(errno)) + ")";
        return -1;
    }
    const std::vector<char*> arguments = ArgumentArray(command);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        output = "(no fork: " + std::string(std::strerror(errno)) + ")";
        return -1;
    }
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        // The command finds an empty input at once instead of waiting on the tour's own.
        const int nothing = ::open("/dev/null", O_RDONLY);
        if (nothing >= 0)
            ::dup2(nothing, STDIN_FILENO);
        ExecInFolder(arguments, folder);
    }
    ::close(pipeEnds[1]);

    const double deadline = WallSeconds() + seconds;
    bool late = false;
    for (;;) {
        const double left = deadline - WallSeconds();
        if (left <= 0) {
            late = true;
            break;
        }
        pollfd watch{pipeEnds[0], POLLIN, 0};
        // The cast rounds down, so without the + 1 the last fraction of a millisecond would be
        // spent in polls that return at once. A timeout goes round again and is caught by the
        // check on `left`.
        const int ready = ::poll(&watch, 1, static_cast<int>(left * 1000) + 1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;   // every writer has closed: the command has ended or closed its output
        output.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);

    int status = 0;
    // The wait after the kill collects the child, which would otherwise remain as a zombie. What
    // was read before the deadline stays in `output`.
    if (late) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        output += "\n(" + command[0] + " ran past its " + std::to_string(static_cast<int>(seconds)) +
                  " s and was stopped)";
        return -1;
    }
    // The output closed; the command ends at once, or is ended at the deadline.
    for (;;) {
        // A command may close its output and carry on, so its end is polled for, against the same
        // deadline.
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        if (WallSeconds() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            output += "\n(" + command[0] + " ran past its deadline and was stopped)";
            return -1;
        }
        Pause(0.01);
    }
    // ExecInFolder exits with 127 when the exec fails, so a command that itself returns 127 is
    // reported the same way.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        output += "\n(" + command[0] + " could not be started)";
        return -1;
    }
    // Death by a signal gives -1 here, unlike the 128 + signal that TourProgram records.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TourProgram::~TourProgram()
{
    Stop();
}

// True means only that the fork worked: a program that can't be executed shows up later as exit
// code 127. Since pid_ is overwritten, an earlier program must have ended before this is called
// again.
bool TourProgram::Start(const std::vector<std::string>& command, const std::string& folder,
                        const std::string& outPath, const std::string& errPath,
                        const std::vector<std::string>& environment, std::string& error)
{
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || err < 0) {
        error = "cannot write the program's output files in " + folder + ": " + std::strerror(errno);
        if (out >= 0)
            ::close(out);
        if (err >= 0)
            ::close(err);
        return false;
    }
    const std::vector<char*> arguments = ArgumentArray(command);
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("no fork: ") + std::strerror(errno);
        ::close(out);
        ::close(err);
        return false;
    }
    if (pid == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        const int nothing = ::open("/dev/null", O_RDONLY);
        if (nothing >= 0)
            ::dup2(nothing, STDIN_FILENO);
        // putenv keeps the pointer itself, which stays valid in the child's copy of memory until
        // the exec. The tour's own environment is not changed.
        for (const std::string& setting : environment)
            ::putenv(const_cast<char*>(setting.c_str()));
        ExecInFolder(arguments, folder);
    }
    ::close(out);
    ::close(err);
    pid_ = pid;
    exitCode_ = -1;
    return true;
}

// More than a question: the call that finds the program ended also collects it, stores its exit
// code and clears pid_, as the system may then give that number to another process.
bool TourProgram::Running()
{
    if (pid_ < 0)
        return false;
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
    if (ended != pid_)
        return true;
    exitCode_ = CodeOfStatus(status);
    pid_ = -1;
    return false;
}

// True at once when no program is running. False leaves the program running and may be followed by
// another wait.
bool TourProgram::WaitForEnd(double seconds)
{
    const double deadline = WallSeconds() + seconds;
    while (Running()) {
        if (WallSeconds() > deadline)
            return false;
        Pause(0.05);
    }
    return true;
}

void TourProgram::Stop()
{
    // This check must come first: with pid_ at -1, kill would signal every process the user may
    // signal.
    if (!Running())
        return;
    ::kill(pid_, SIGTERM);
    // Three seconds to end in good order, then SIGKILL; the second wait is there to collect the
    // child.
    if (WaitForEnd(3))
        return;
    ::kill(pid_, SIGKILL);
    WaitForEnd(3);
}
