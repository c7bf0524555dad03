// ClockWindowBridge.cpp: the installed clock window handler.
#include "simulation/ClockWindowBridge.h"

namespace ui2game {

namespace {
ClockWindowHandler gClockWindowHandler = nullptr;
}

void UpdateClockWindow()
{
    if (gClockWindowHandler != nullptr)
        gClockWindowHandler();
}

ClockWindowHandler SetClockWindowHandler(ClockWindowHandler handler)
{
    const ClockWindowHandler previous = gClockWindowHandler;
    gClockWindowHandler = handler;
    return previous;
}

} // namespace ui2game
