// GuidanceKey.h: how a weapon in flight names the sensor that guides it. The
// key is that of one of the guiding unit's own sensors, or, for a sensor of
// one of the unit's mounts, the mount's key times 256 plus the sensor's key
// within the mount. Own sensors keep keys below 256 in this form; a key that
// cannot be put so is 0 (no guiding sensor).
#pragma once

#include <cstdint>

class MovingObject;
class Sensor;

namespace GuidanceKey {

// The key a weapon keeps for sensor `sensorKey` of mount `mountKey` (0: of
// the unit's own list); 0 when `sensorKey` is 0, or when either key is above
// 255, since such a pair could not be told from another.
uint16_t Make(uint16_t mountKey, uint16_t sensorKey);

// The sensor a key names in a unit's own list or one of its mounts; null
// for 0 or a sensor that is not there.
Sensor* Find(const MovingObject& holder, uint16_t key);

}  // namespace GuidanceKey
