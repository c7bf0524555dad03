// StopSignal.h: a request to stop, made by SIGINT (Ctrl-C) or SIGTERM, that
// a long run notices between its steps and answers by ending in good order
// instead of dying mid-step.
#pragma once

namespace platform {

// While it lives, SIGINT and SIGTERM only note a request to stop (the
// handler sets a flag and nothing else). Each handler is one-shot: a second
// signal of the same kind takes its default action and ends the program at
// once, so a run that never looks at the request can still be stopped. The
// earlier handlers come back when it goes. One at a time.
class StopSignalCatch {
public:
    StopSignalCatch();
    ~StopSignalCatch();
    StopSignalCatch(const StopSignalCatch&) = delete;
    StopSignalCatch& operator=(const StopSignalCatch&) = delete;
};

// True once a caught signal asked the program to stop; stays true until
// ClearStopRequest. False when nothing is caught.
bool StopRequested();
void ClearStopRequest();

// The number of the last signal that asked to stop (SIGINT or SIGTERM); 0
// when none did.
int StopSignalNumber();

}  // namespace platform
