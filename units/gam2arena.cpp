// gam2arena.cpp: the unit model's question to the Arena's sides, through
// UnitsCalls.
#include "units/gam2arena.h"

#include "units/UnitsCalls.h"

namespace gam2arena {

bool SideExists(uint16_t sideNumber)
{
    return UnitsCallsSeam().Get().sideExists != nullptr && UnitsCallsSeam().Get().sideExists(sideNumber);
}

}  // namespace gam2arena
