// SideRecords.cpp: the motion an order to fire takes from an aim. The calls
// to the sides are gam2side.cpp's and gam2arena.cpp's.
#include "units/SideRecords.h"

#include "core/Units.h"

namespace {
// The classification bit that makes an aim's course the bearing toward it.
constexpr uint32_t AIM_COURSE_FROM_BEARING = 0x4;
}  // namespace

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
