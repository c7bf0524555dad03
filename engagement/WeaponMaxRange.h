// WeaponMaxRange.h: a weapon record's longest range against a target mask
// (WeaponRec::GetMaxRange) worked out in line, for the mount walks that ask
// it of every weapon of every mount; only a weapon of target mask 16 is
// answered out of line (WeaponReadiness.cpp).
#pragma once

#include <cstdint>

#include "annex/AnnexTables.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"

namespace WeaponMaxRange {

// The range (tenths of a nautical mile) a weapon of target mask
// DECOY_TARGET_MASK, not itself a decoy, offers a mask its own does not
// name: its maxRange when one of its chances covers the mask, else 0.
uint32_t ByChances(const WeaponAnnex& weapon, uint32_t targetMask);

// Of past its look-up and its tests of shots and decoy: the range of a
// weapon whose weapon.dat record is `weapon` (not a decoy).
inline uint32_t OfRecord(const WeaponAnnex& weapon, uint32_t targetMask)
{
    // Past the decoy test the weapon's mask (GetTargetMask) is the record's
    // own, read in place.
    if ((weapon.targetMask & targetMask) != 0)
        return weapon.maxRange;
    return weapon.targetMask == DECOY_TARGET_MASK ? ByChances(weapon, targetMask) : 0;
}

// WeaponRec::GetMaxRange, with weapon.dat's table given (null without it):
// the weapon's maxRange (tenths of a nautical mile) when its mask and
// targetMask share a class; 0 without shots, without a weapon.dat record or
// for a decoy; otherwise ByChances. A walk that asks it of many weapons
// looks the table up once.
inline uint32_t Of(const WeaponRec& rec, uint32_t targetMask, const AnnexTable<WeaponAnnex>* weapons)
{
    if (rec.shotsLeft == 0)
        return 0;
    const WeaponAnnex* const weapon = weapons != nullptr ? weapons->Find(rec.weaponID) : nullptr;
    if (weapon == nullptr || weapon->GetWeaponKind() == WEAPON_KIND_DECOY)
        return 0;
    return OfRecord(*weapon, targetMask);
}

// Of, with the process's weapon.dat table (Annex::FindWeapon's).
inline uint32_t Of(const WeaponRec& rec, uint32_t targetMask)
{
    return Of(rec, targetMask, Annex::Tables().Weapons());
}

}  // namespace WeaponMaxRange
