// UI2SIDE.cpp: the unit model's sensor order to the current side's missions,
// through UnitsCalls.
#include "units/UI2SIDE.h"

#include "units/UnitsCalls.h"

namespace UI2SIDE {

void UserSetMissionUnitSensors(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().userSetMissionUnitSensors != nullptr)
        UnitsCallsSeam().Get().userSetMissionUnitSensors(unitID);
}

}  // namespace UI2SIDE
