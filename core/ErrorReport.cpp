// ErrorReport.cpp: the report gateway and its standard-output fall-back.
#include "core/ErrorReport.h"

#include <cstdio>

#include "core/WorkerPool.h"

namespace {

ReportHandlers gHandlers;

}  // namespace

void FatalError(const char* text)
{
    // A pool's started thread never ends the program: the thread that waits
    // for its job raises the report (WorkerPool::Wait).
    if (WorkerPool::HoldFatalReport(text))
        return;
    if (gHandlers.fatal != nullptr) {
        gHandlers.fatal(text != nullptr ? text : "");
        return;
    }
    std::printf("%s\n", text != nullptr ? text : "");
    std::fflush(stdout);
}

void ErrorBox(const char* text)
{
    if (gHandlers.error != nullptr)
        gHandlers.error(text != nullptr ? text : "");
}

// A missing text is no line: nothing reaches the handler (an empty text
// still makes an empty line).
void PostToMessageLog(const char* text)
{
    if (gHandlers.post != nullptr && text != nullptr)
        gHandlers.post(text);
}

ReportHandlers SetReportHandlers(const ReportHandlers& handlers)
{
    const ReportHandlers previous = gHandlers;
    gHandlers = handlers;
    return previous;
}
