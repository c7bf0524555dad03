// gam2anim.cpp: the role class of a loadout, through MissionsCalls.
#include "missions/gam2anim.h"

#include "missions/MissionsCalls.h"

namespace gam2anim {

uint16_t GetRoleClass(uint16_t aircraftType, uint16_t loadout)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.roleClass ? calls.roleClass(aircraftType, loadout) : 0;
}

}  // namespace gam2anim
