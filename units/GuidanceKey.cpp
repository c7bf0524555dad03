// GuidanceKey.cpp: the key a weapon keeps for its guiding sensor, made and
// looked up.
#include "units/GuidanceKey.h"

#include "units/Mount.h"
#include "units/MovingObject.h"
#include "units/Sensor.h"

namespace GuidanceKey {
namespace {
// Serves both as Make's limit and as Find's low-byte mask, so it has to stay equal to (1 <<
// MOUNT_SHIFT) - 1.
constexpr uint16_t LARGEST_PART = 255;
constexpr int MOUNT_SHIFT = 8;
}  // namespace

uint16_t Make(uint16_t mountKey, uint16_t sensorKey)
{
    if (sensorKey == 0 || sensorKey > LARGEST_PART || mountKey > LARGEST_PART)
        return 0;
    // Mount 3 and sensor 5 give 3 * 256 + 5 = 773, which Find splits again into 773 >> 8 = 3 and
    // 773 & 255 = 5.
    return static_cast<uint16_t>((mountKey << MOUNT_SHIFT) | sensorKey);
}

Sensor* Find(const MovingObject& holder, uint16_t key)
{
    if (key == 0)
        return nullptr;
    const uint16_t mountKey = static_cast<uint16_t>(key >> MOUNT_SHIFT);
    const uint16_t sensorKey = static_cast<uint16_t>(key & LARGEST_PART);
    if (mountKey == 0)
        return holder.sensors.Find(sensorKey);
    const Mount* const mount = holder.mounts.Find(mountKey);
    return mount != nullptr ? mount->sensors.Find(sensorKey) : nullptr;
}

}  // namespace GuidanceKey
