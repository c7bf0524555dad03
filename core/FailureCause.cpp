// FailureCause.cpp: the process-wide cause of a failed open or save.
#include "core/FailureCause.h"

#include <cstring>

namespace {

std::string& Cause()
{
    static std::string cause;
    return cause;
}

}  // namespace

void ClearFailureCause()
{
    Cause().clear();
}

void NoteFailureCause(const std::string& text)
{
    if (!Cause().empty())
        return;
    // A report text's closing newline would leave an empty line after it.
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n')
        --end;
    Cause() = text.substr(0, end);
}

void NoteFailureCauseText(const char* text)
{
    if (text != nullptr)
        NoteFailureCause(text);
}

void NoteFailedPath(const std::string& path, int errorNumber)
{
    NoteFailureCause(path + ": " + std::strerror(errorNumber));
}

const std::string& GetFailureCause()
{
    return Cause();
}
