// SideRecords.cpp: the calls to the sides through UnitsCalls, each
// answering "none" while not installed, and the motion an order to fire
// takes from an aim.
#include "units/SideRecords.h"

#include "core/Units.h"
#include "units/UnitsCalls.h"

namespace {
// The classification bit that makes an aim's course the bearing toward it.
constexpr uint32_t AIM_COURSE_FROM_BEARING = 0x4;
}  // namespace

namespace gam2arena {

bool SideExists(uint16_t sideNumber)
{
    return UnitsCallsSeam().Get().sideExists != nullptr && UnitsCallsSeam().Get().sideExists(sideNumber);
}

}  // namespace gam2arena

namespace gam2side {

bool IsFocusUnit(uint16_t unitID)
{
    return UnitsCallsSeam().Get().isFocusUnit != nullptr && UnitsCallsSeam().Get().isFocusUnit(unitID);
}

void ClearFocus(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().clearFocus != nullptr)
        UnitsCallsSeam().Get().clearFocus(unitID);
}

}  // namespace gam2side

namespace SideRecord {

AimMotion FiringMotion(const ContactAim& aim, const NavVector& toAim)
{
    AimMotion motion;
    motion.speed = aim.speed;
    motion.course = (aim.classification & AIM_COURSE_FROM_BEARING) != 0
                        ? toAim.bearing
                        : ((aim.courseDegrees % 360 + 360) % 360) * ANGLE_PER_DEGREE;
    return motion;
}

}  // namespace SideRecord
