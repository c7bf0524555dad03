// StopSignal.cpp: the stop request through sigaction.
#include "platform/StopSignal.h"

#include <csignal>

namespace platform {

namespace {

// Written only by the handler (and cleared outside it): the signal number
// that asked to stop, 0 for none.
volatile std::sig_atomic_t gStopSignal = 0;

struct sigaction gPreviousInterrupt {};
struct sigaction gPreviousTerminate {};

extern "C" void NoteStopSignal(int number)
{
    gStopSignal = number;
}

void CatchOne(int number, struct sigaction& previous)
{
    struct sigaction action {};
    action.sa_handler = &NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // One-shot: the second signal ends the program. SA_RESTART keeps reads
    // and waits that the signal interrupts going.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(number, &action, &previous);
}

}  // namespace

StopSignalCatch::StopSignalCatch()
{
    CatchOne(SIGINT, gPreviousInterrupt);
    CatchOne(SIGTERM, gPreviousTerminate);
}

StopSignalCatch::~StopSignalCatch()
{
    sigaction(SIGINT, &gPreviousInterrupt, nullptr);
    sigaction(SIGTERM, &gPreviousTerminate, nullptr);
}

bool StopRequested()
{
    return gStopSignal != 0;
}

void ClearStopRequest()
{
    gStopSignal = 0;
}

int StopSignalNumber()
{
    return static_cast<int>(gStopSignal);
}

}  // namespace platform
