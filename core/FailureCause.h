// FailureCause.h: the cause of the last failed open or save of a file, noted
// by the lowest layer that knows it (the path that could not be opened with
// the system's error text, or the record that was refused) and read by the
// caller that reports the failure, which shows it on the line after its own.
#pragma once

#include <string>

// Forgets any cause noted; an open or a save calls it before it starts.
void ClearFailureCause();

// Notes `text` as the cause unless one is noted since the last clear: the
// first noted comes from the deepest layer, and the layers above it that
// fail in turn keep it. An empty or null text notes nothing.
void NoteFailureCause(const std::string& text);
void NoteFailureCauseText(const char* text);   // the shape of a report handler

// Notes "<path>: <the system's text for errorNumber>" (strerror), as
// NoteFailureCause does.
void NoteFailedPath(const std::string& path, int errorNumber);

// The cause noted since the last clear; "" when none was.
const std::string& GetFailureCause();
