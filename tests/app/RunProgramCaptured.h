// RunProgramCaptured.h: runs the program's main over the arguments after
// its name, catching its exit, with its standard output (and, when asked,
// its standard error) captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramMain.h"
#include "support/ExitCapture.h"

// The exit code (the code main returned, or the one it exited with); the
// standard output in `output`, the standard error in `errors` when given.
inline int RunProgramCaptured(std::vector<std::string> arguments, std::string& output,
                              std::string* errors = nullptr)
{
    arguments.insert(arguments.begin(), "Tessarn3");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    ExitCapture capture;
    testing::internal::CaptureStdout();
    if (errors != nullptr)
        testing::internal::CaptureStderr();
    int code = -1;
    const int exited = capture.Run([&] { code = RunProgram(static_cast<int>(argv.size()), argv.data()); });
    output = testing::internal::GetCapturedStdout();
    if (errors != nullptr)
        *errors = testing::internal::GetCapturedStderr();
    return exited != -1 ? exited : code;
}

// main over the arguments after the program name, with installScreenCalls,
// run through `run` (a fixture's Run, which catches the program's exit and
// answers its code, or -1 when the step returned): the exit code.
template <typename Runner>
int RunProgramThrough(std::vector<std::string> arguments, void (*installScreenCalls)(), Runner run)
{
    arguments.insert(arguments.begin(), "Tessarn3");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    int code = -1;
    const int exited =
        run([&] { code = RunProgram(static_cast<int>(argv.size()), argv.data(), installScreenCalls); });
    return exited != -1 ? exited : code;
}
