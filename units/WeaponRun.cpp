// WeaponRun.cpp: the weapon's flight step, pair step, attack and impact and a
// unit's point defence, each passed on to the engagement model's installed
// call (WeaponRunCalls.h).
#include "units/WeaponRunCalls.h"

#include "units/PairInputs.h"
#include "units/Weapon.h"

namespace {
WeaponRunCalls gWeaponRunCalls;
}  // namespace

WeaponRunCalls SetWeaponRunCalls(const WeaponRunCalls& calls)
{
    const WeaponRunCalls previous = gWeaponRunCalls;
    gWeaponRunCalls = calls;
    return previous;
}

void Weapon::Move(uint8_t seconds)
{
    if (gWeaponRunCalls.move != nullptr)
        gWeaponRunCalls.move(*this, seconds);
}

bool Weapon::DetectUnit(Unit& other)
{
    return PairStep(other);
}

bool Weapon::PairStep(Unit& other)
{
    return gWeaponRunCalls.pairStep != nullptr && gWeaponRunCalls.pairStep(*this, other);
}

void Weapon::MissileAttack(Unit* target)
{
    if (gWeaponRunCalls.missileAttack != nullptr) {
        gWeaponRunCalls.missileAttack(*this, target);
        return;
    }
    // Without the engagement model the weapon still leaves play.
    EndRun();
}

void Weapon::ResolveImpact(Unit& target)
{
    // The damage may change whatever the pair pass's verdicts read.
    PairInputs::Changed();
    if (gWeaponRunCalls.resolveImpact != nullptr)
        gWeaponRunCalls.resolveImpact(*this, target);
}

void Weapon::DetonateWithoutTarget()
{
    if (gWeaponRunCalls.detonateWithoutTarget != nullptr)
        gWeaponRunCalls.detonateWithoutTarget(*this);
}

bool Unit::PointDefense(Weapon& incoming)
{
    return gWeaponRunCalls.pointDefense != nullptr && gWeaponRunCalls.pointDefense(*this, incoming);
}

void Unit::BuildEngagementList(uint32_t mask, uint16_t targetID, const NavVector& toTarget, Chain<TimedRecord>& out,
                               uint32_t flags)
{
    if (gWeaponRunCalls.buildEngagementList != nullptr)
        gWeaponRunCalls.buildEngagementList(*this, mask, targetID, toTarget, out, flags);
}
