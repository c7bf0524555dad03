// ErrorReport.h: FatalError, ErrorBox and PostToMessageLog, the three ways the
// game model reports trouble and news upward. Until the window layer installs
// its message windows (the report members of CoreCalls, CoreCalls.h), they
// print to standard output as start-up does before any window exists.
#pragma once

// Reports a broken invariant, singular maths or a failed allocation. Before the
// desktop exists it prints the text and a newline to standard output and
// returns; callers must then go on with a neutral value. Once the window layer
// has installed its handler, the handler shows the fatal box and ends the program.
// On a worker pool's started thread it only keeps the text and returns: the
// thread that waits for the pool's job reports it (core/WorkerPool.h).
void FatalError(const char* text);

// Reports a recoverable problem. Without a window nothing is shown.
void ErrorBox(const char* text);

// Appends one line to the message log window (and so the after-action log).
// Without a message log window nothing happens.
void PostToMessageLog(const char* text);
