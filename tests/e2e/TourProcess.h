// TourProcess.h: the programs the tour starts: a command run to its end
// with a deadline and its output caught (xdotool, the headless reader, the
// save checker), and the program under test, started in its folder with its
// output in files and ended only by its own pid.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Runs `command` (argv[0] looked up on PATH) in `folder` ("" the current
// one) and waits for its end up to `seconds` wall seconds; its standard
// output and error land in `output`. Answers the exit code; -1 when it could
// not start, ran past the deadline (it is then killed) or ended by a signal,
// with the reason at the end of `output`.
int RunCommand(const std::vector<std::string>& command, const std::string& folder, double seconds,
               std::string& output);

// Whether a program of that name lies on PATH.
bool OnPath(const std::string& name);

// Seconds since some fixed point, for deadlines.
double WallSeconds();
// Sleeps that many wall seconds.
void Pause(double seconds);

class TourProgram {
public:
    TourProgram() = default;
    TourProgram(const TourProgram&) = delete;
    TourProgram& operator=(const TourProgram&) = delete;
    // Kills the program when it still runs.
    ~TourProgram();

    // Starts `command` in `folder`, its standard output into `outPath` and
    // its standard error into `errPath`, with `environment` ("NAME=value")
    // added. False with the reason in `error` when it could not start.
    bool Start(const std::vector<std::string>& command, const std::string& folder, const std::string& outPath,
               const std::string& errPath, const std::vector<std::string>& environment, std::string& error);
    // Whether it still runs; once it has ended, its exit code is kept
    // (128 + the signal for one ended by a signal).
    bool Running();
    // Waits up to `seconds` for its end; true when it has ended.
    bool WaitForEnd(double seconds);
    int ExitCode() const { return exitCode_; }
    pid_t Pid() const { return pid_; }
    // Ends it: SIGTERM, then after a moment SIGKILL.
    void Stop();

private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
};
