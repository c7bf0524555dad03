// ClockWindowBridge.cpp: the call of the installed clock window handler.
#include "simulation/ClockWindowBridge.h"

#include "simulation/SimulationCalls.h"

namespace ui2game {

void UpdateClockWindow()
{
    if (SimulationCallsSeam().Get().updateClockWindow != nullptr)
        SimulationCallsSeam().Get().updateClockWindow();
}

} // namespace ui2game
