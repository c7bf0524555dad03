// gam2side.cpp: the missions' parent call, through MissionsCalls.
#include "missions/gam2side.h"

#include "missions/MissionsCalls.h"

namespace gam2side {

void NotifyParentUnit(uint16_t unitID, uint8_t value)
{
    if (MissionsCallsSeam().Get().notifyParentUnit)
        MissionsCallsSeam().Get().notifyParentUnit(unitID, value);
}

}  // namespace gam2side
