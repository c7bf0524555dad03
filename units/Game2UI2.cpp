// Game2UI2.cpp: a unit's redraw and its stations' sonobuoy legs, through
// UnitsCalls.
#include "units/Game2UI2.h"

#include "units/UnitsCalls.h"

namespace Game2UI2 {

void RefreshUnit(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().refreshUnit != nullptr)
        UnitsCallsSeam().Get().refreshUnit(unitID);
}

PositionNode* CreateSonobuoyLeg(uint16_t unitID, PositionNode* path, uint16_t buoyClass, SonobuoyLegLaid* laid)
{
    if (laid != nullptr)
        *laid = SonobuoyLegLaid{};
    // With no member set the answer is the very chain passed in, so path and answer must not both
    // be freed.
    return UnitsCallsSeam().Get().createSonobuoyLeg != nullptr ? UnitsCallsSeam().Get().createSonobuoyLeg(unitID, path, buoyClass, laid) : path;
}

uint16_t FindSonobuoyType(const Unit& unit, uint16_t buoyClass)
{
    return UnitsCallsSeam().Get().findSonobuoyType != nullptr ? UnitsCallsSeam().Get().findSonobuoyType(unit, buoyClass) : 0;
}

}  // namespace Game2UI2
