// WeaponRun.cpp: the weapon's flight step, pair step, attack and impact and a
// unit's point defence, each the engagement model's (engagement/WeaponRun.h).
#include "engagement/WeaponRun.h"

#include "units/PairInputs.h"
#include "units/Weapon.h"

void Weapon::Move(uint8_t seconds)
{
    WeaponRun::Move(*this, seconds);
}

bool Weapon::DetectUnit(Unit& other)
{
    return PairStep(other);
}

bool Weapon::PairStep(Unit& other)
{
    return WeaponRun::PairStep(*this, other);
}

void Weapon::MissileAttack(Unit* target)
{
    WeaponRun::MissileAttack(*this, target);
}

void Weapon::ResolveImpact(Unit& target)
{
    // The damage may change whatever the pair pass's verdicts read.
    PairInputs::Changed();
    WeaponRun::ResolveImpact(*this, target);
}

void Weapon::DetonateWithoutTarget()
{
    WeaponRun::DetonateWithoutTarget(*this);
}

bool Unit::PointDefense(Weapon& incoming)
{
    return UnitDefense::PointDefense(*this, incoming);
}

void Unit::BuildEngagementList(uint32_t mask, uint16_t targetID, const NavVector& toTarget, Chain<TimedRecord>& out,
                               uint32_t flags)
{
    UnitDefense::BuildEngagementList(*this, mask, targetID, toTarget, out, flags);
}
