// ErrorReport.cpp: the report gateway and its standard-output fall-back.
#include "core/ErrorReport.h"

#include <cstdio>

#include "core/CoreCalls.h"
#include "core/WorkerPool.h"

void FatalError(const char* text)
{
    // A pool's started thread never ends the program: the thread that waits
    // for its job raises the report (WorkerPool::Wait).
    if (WorkerPool::HoldFatalReport(text))
        return;
    const CoreCalls& calls = CoreCallsSeam().Get();
    if (calls.fatal != nullptr) {
        calls.fatal(text != nullptr ? text : "");
        return;
    }
    std::printf("%s\n", text != nullptr ? text : "");
    std::fflush(stdout);
}

void ErrorBox(const char* text)
{
    const CoreCalls& calls = CoreCallsSeam().Get();
    if (calls.error != nullptr)
        calls.error(text != nullptr ? text : "");
}

// A missing text is no line: nothing reaches the handler (an empty text
// still makes an empty line).
void PostToMessageLog(const char* text)
{
    const CoreCalls& calls = CoreCallsSeam().Get();
    if (calls.post != nullptr && text != nullptr)
        calls.post(text);
}
