// MountGuidance.h: the search of a mount for a sensor to guide a weapon onto
// a target: the mount's own sensors first, then its unit's, each asked
// whether it can guide the weapon now (the engagement checks) or to take
// the target on one of its fire-control channels until the weapon's
// guidance ends (a launch or a point-defence shot).
#pragma once

#include <cstdint>

class Mount;
class WeaponAnnex;

namespace MountGuidance {

// Mount::FindGuidance. `mode` 0 asks the sensors whether they could guide
// the weapon (Sensor::CanTrack), 1 books the target on the first that can
// (Sensor::TrackTarget, holding the track `holdValue` times); `shortTime`
// takes a flight of 10 seconds. True when the weapon needs no guidance
// (the out-values untouched) or a sensor answered, whose mount key (0 for a
// sensor of the unit itself) and own key go to the out-values; false, with
// both out-values 0, when none did, and false at once without the target.
bool Find(Mount& mount, uint16_t targetID, const WeaponAnnex& weapon, uint8_t mode, uint16_t& outMountID,
          uint16_t& outSensorID, uint8_t holdValue, uint8_t shortTime);

}  // namespace MountGuidance
