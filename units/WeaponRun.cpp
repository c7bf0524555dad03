// WeaponRun.cpp: the weapon's flight step, pair step, attack and impact and a
// unit's point defence, each passed on to the engagement model's installed
// call (UnitsCalls.h).
#include "units/PairInputs.h"
#include "units/UnitsCalls.h"
#include "units/Weapon.h"

void Weapon::Move(uint8_t seconds)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.move != nullptr)
        calls.move(*this, seconds);
}

bool Weapon::DetectUnit(Unit& other)
{
    return PairStep(other);
}

bool Weapon::PairStep(Unit& other)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.pairStep != nullptr && calls.pairStep(*this, other);
}

void Weapon::MissileAttack(Unit* target)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.missileAttack != nullptr) {
        calls.missileAttack(*this, target);
        return;
    }
    // Without the engagement model the weapon still leaves play.
    EndRun();
}

void Weapon::ResolveImpact(Unit& target)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    // The damage may change whatever the pair pass's verdicts read.
    PairInputs::Changed();
    if (calls.resolveImpact != nullptr)
        calls.resolveImpact(*this, target);
}

void Weapon::DetonateWithoutTarget()
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.detonateWithoutTarget != nullptr)
        calls.detonateWithoutTarget(*this);
}

bool Unit::PointDefense(Weapon& incoming)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.pointDefense != nullptr && calls.pointDefense(*this, incoming);
}

void Unit::BuildEngagementList(uint32_t mask, uint16_t targetID, const NavVector& toTarget, Chain<TimedRecord>& out,
                               uint32_t flags)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.buildEngagementList != nullptr)
        calls.buildEngagementList(*this, mask, targetID, toTarget, out, flags);
}
