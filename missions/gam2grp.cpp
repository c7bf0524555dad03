// gam2grp.cpp: the missions' join of two units, through MissionsCalls.
#include "missions/gam2grp.h"

#include "missions/MissionsCalls.h"

namespace gam2grp {

void JoinGroup(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t value)
{
    if (MissionsCallsSeam().Get().joinGroup)
        MissionsCallsSeam().Get().joinGroup(firstUnitID, secondUnitID, value);
}

}  // namespace gam2grp
