// WeaponFlight.h: a weapon record's flight figures (WeaponAnnex::PrepareFlight,
// WeaponFlight.cpp), the weapons' derived-figure pass of the annex load
// (installed by InstallWeaponFlight, EngagementFills.h).
#pragma once

class WeaponAnnex;

namespace weapon_flight {
// The weapons' derived-figure hook: the record's flight figures.
void ComputeWeaponPerformance(WeaponAnnex& weapon);
}  // namespace weapon_flight
