// MountLaunch.h: the navigation type of a torpedo's path, which a mount's
// launches at a position and at a unit (Mount::LaunchAtPosition and
// Mount::LaunchAtUnit, MountLaunch.cpp) check it with. Those launches work
// out how many rounds go, the two-point path of the weapons, the
// navigator's check of a torpedo's path, and hand over to the weapon
// record's fire. Neither lowers the mount's ready rounds: Mount::Launch does
// that once for the rounds launched.
#pragma once

#include <cstdint>

namespace MountLaunch {
// The navigation type a torpedo's path is checked with: 7 launched from
// the air, 6 from the surface, 4 from below it.
int16_t TorpedoPathType(int16_t launchAltitude);
}  // namespace MountLaunch
