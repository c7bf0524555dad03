// MountGuidance.cpp: which sensor of a mount or its unit guides a weapon
// onto its target, and for how long it holds the target for it.
#include <algorithm>

#include "annex/WeaponAnnex.h"
#include "core/NavMath.h"
#include "core/NavVector.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Intercept.h"
#include "engagement/WeaponRun.h"
#include "units/GuidanceKey.h"
#include "units/Mount.h"
#include "units/Sensor.h"
#include "units/SensorChannel.h"
#include "units/Unit.h"

namespace mount_guidance {

constexpr uint32_t NEEDS_GUIDANCE = 0x2001;
// A weapon guided only at the end of a long flight: the sensor holds the
// target up to this many seconds before the end and takes no hold on it.
constexpr uint32_t GUIDED_AT_THE_END = 0x2000;
constexpr int32_t END_SECONDS = 30;
// Flight times: one too short to work out, a point-defence shot's, and the
// least any guided flight is given.
constexpr int32_t UNPROFILED_SECONDS = 15;
constexpr int32_t SHORT_SECONDS = 10;
constexpr int32_t LEAST_SECONDS = 15;

// The seconds the weapon flies to the target from the owner's place; 0 when
// it cannot catch it.
int32_t FlightTime(const WeaponAnnex& weapon, const Unit& owner, const Unit& target, bool shortTime)
{
    if (!weapon.prepared)
        const_cast<WeaponAnnex&>(weapon).PrepareFlight();
    if (!weapon.guided)
        return UNPROFILED_SECONDS;
    if (shortTime)
        return SHORT_SECONDS;
    const int16_t altitude = target.GetAltitude();
    const uint16_t sprint = weapon.GetSprintSpeedAt(altitude);
    const uint16_t speed = sprint != 0 ? sprint : weapon.GetCruiseSpeedAt(altitude);
    int32_t course = 0;
    int32_t seconds = 0;
    LatLonPoint meeting;
    if (!ComputeIntercept(target.GetPosition(), target.GetCourse(), target.speed, owner.GetPosition(), &course,
                          speed, &seconds, &meeting)
        || seconds < 0)
        return 0;
    return std::max(seconds, LEAST_SECONDS);
}

// One sensor asked to guide: in the sectors it covers, whether it can hold
// the target (mode 0) or holds it (mode 1).
bool Asks(Sensor& sensor, Unit& owner, Unit& target, const NavVector& vector, int aspect, uint16_t sector,
          uint8_t mode, const ChannelEntry& request, uint8_t holdValue)
{
    if ((sensor.targetClasses & sector) == 0)
        return false;
    if (mode == 0)
        return sensor.CanTrack(owner, target, vector, aspect, request, true, true);
    return sensor.TrackTarget(owner, target, vector, aspect, true, request, holdValue, true, true);
}

}  // namespace mount_guidance

bool Mount::FindGuidance(uint16_t targetID, const WeaponAnnex& weapon, uint8_t mode, uint16_t& outMountID,
                         uint16_t& outSensorID, uint8_t holdValue, uint8_t shortTime)
{
    using namespace mount_guidance;
    if ((weapon.weaponFlags & NEEDS_GUIDANCE) == 0)
        return true;
    Unit* const target = targetID != 0 ? gam2arena::FindUnit(targetID) : nullptr;
    if (target == nullptr)
        return false;
    outMountID = 0;
    outSensorID = 0;
    Unit* const owner = dynamic_cast<Unit*>(GetOwner());
    if (owner == nullptr)
        return false;

    // The geometry, the reach of the two horizons and the sight between.
    const NavVector vector = NavMath::Get_Vector(owner->GetPosition(), target->GetPosition());
    const int aspect = WeaponRun::AspectClass(target->GetCourse(), vector.bearing);
    const bool withinReach =
        vector.range / RANGE_PER_NM <= int32_t{target->GetHorizon()} + int32_t{owner->GetHorizon()};
    if (!withinReach || owner->HasTerrainLineOfSight(*target) == 0)
        return false;

    // How long the weapon needs the sensor: until the deadline.
    const int32_t flight = FlightTime(weapon, *owner, *target, shortTime != 0);
    if (flight == 0)
        return false;
    const uint32_t now = gam2arena::GetGameTime();
    uint32_t deadline = now + static_cast<uint32_t>(flight);
    if (flight > END_SECONDS && (weapon.weaponFlags & GUIDED_AT_THE_END) != 0) {
        deadline -= END_SECONDS;
        holdValue = 0;
    }
    const ChannelEntry request(targetID, GameTime(now), GameTime(deadline));
    const uint16_t sector = WeaponRun::SectorBit(vector.bearing, owner->GetCourse());

    // The mount's sensors, then the unit's, in key order, of the kinds the
    // weapon names. A mount's sensor whose keys a weapon could not keep
    // (GuidanceKey.h) is passed over.
    auto listed = [&weapon](const Sensor& sensor) { return weapon.fifthIDs.Find(sensor.GetSensorID()) != nullptr; };
    for (Sensor* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        if (listed(*sensor) && GetKey() != 0 && GuidanceKey::Make(GetKey(), sensor->GetKey()) != 0
            && Asks(*sensor, *owner, *target, vector, aspect, sector, mode, request, holdValue)) {
            outMountID = GetKey();
            outSensorID = sensor->GetKey();
            return true;
        }
    }
    for (Sensor* sensor = owner->sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        if (listed(*sensor) && GuidanceKey::Make(0, sensor->GetKey()) != 0
            && Asks(*sensor, *owner, *target, vector, aspect, sector, mode, request, holdValue)) {
            outSensorID = sensor->GetKey();
            return true;
        }
    }
    return false;
}
