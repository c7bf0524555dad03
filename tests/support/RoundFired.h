// RoundFired.h: one round taken from a unit's launcher, as after a shot, of a
// weapon the unit's own magazines still hold: the reload then has room to
// fill and something to fill it with.
#pragma once

#include "units/Mount.h"
#include "units/Unit.h"

// True when one of the unit's magazines holds a round of the weapon.
inline bool MagazinesHold(const Unit& unit, uint16_t weaponID)
{
    for (const Mount* magazine = unit.magazines.First(); magazine != nullptr; magazine = magazine->GetNext())
        for (const WeaponRec* stock = magazine->weapons.First(); stock != nullptr; stock = stock->GetNext())
            if (stock->weaponID == weaponID && stock->shotsLeft > 0)
                return true;
    return false;
}

// Takes the round from the first launcher, in mount order, whose weapon the
// magazines hold; answers that launcher's weapon record, or null when there
// is none (the unit is left as it was).
inline WeaponRec* TakeOneRoundToReload(Unit& unit)
{
    for (Mount* mount = unit.mounts.First(); mount != nullptr; mount = mount->GetNext()) {
        for (WeaponRec* weapon = mount->weapons.First(); weapon != nullptr; weapon = weapon->GetNext()) {
            if (weapon->shotsLeft > 0 && MagazinesHold(unit, weapon->weaponID)) {
                --weapon->shotsLeft;
                ++mount->emptySpace;
                return weapon;
            }
        }
    }
    return nullptr;
}
