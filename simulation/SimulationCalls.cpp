// SimulationCalls.cpp: the installed calls of the simulation into the layers
// above it.
#include "simulation/SimulationCalls.h"

Seam<SimulationCalls>& SimulationCallsSeam()
{
    static Seam<SimulationCalls> seam;
    return seam;
}
