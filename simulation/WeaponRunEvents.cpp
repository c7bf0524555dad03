// WeaponRunEvents.cpp: what the events of a weapon's run do, their saved
// forms and their install.
#include "simulation/WeaponRunEvents.h"

#include "core/NavMath.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "engagement/WeaponRun.h"
#include "units/PositionNode.h"
#include "units/UnitEvents.h"
#include "units/Weapon.h"

namespace {
// Steers a weapon through the end of its run: a seeker's candidate becomes the target, the weapon
// is sent to its position, and on arrival it attacks, flies on or is taken out of play.
// WeaponStepEvent ties the two stages together by hanging a WeaponTargetEvent on the new path's
// node, while ClearPathEvent undoes the targeting. The events hold ids, not pointers, and look the
// units up when they run, so a weapon deleted in the meantime makes them do nothing.
constexpr uint32_t STEP_PERIOD = 15;
constexpr int32_t REACH_PER_KNOT = 16;        // range units of a weapon's reach per knot of its speed
constexpr uint32_t SEEKING_MASK = 0x10;
constexpr uint32_t SURFACE_CLASSES = 0x7C3;
constexpr uint32_t AIR_CLASSES = 0x0C;

Weapon* WeaponRunEventsFindWeapon(uint16_t id)
{
    // The cast gives null both for a missing unit and for one that is not a weapon, so callers
    // need a single test.
    return dynamic_cast<Weapon*>(gam2arena::FindUnit(id));
}

// A weapon that lost its target leaves play.
void LoseTarget(Weapon& weapon)
{
    // Contacts are dropped from the records of all sides, not just the firing one, and before the
    // run ends.
    if (SideContactsList* sides = gam2arena::GetSideList())
        for (SideContacts* side = sides->First(); side != nullptr; side = side->GetNext())
            side->DeleteContacts(weapon.GetID());
    weapon.EndRun();
}

}  // namespace

WeaponTargetEvent::WeaponTargetEvent(const Weapon& weapon) : targetID(weapon.targetID), weaponID(weapon.GetID()) {}

bool WeaponTargetEvent::HandleEvent()
{
    Weapon* const weapon = WeaponRunEventsFindWeapon(weaponID);
    if (weapon == nullptr)
        return false;
    Unit* const target = gam2arena::FindUnit(targetID);
    if (target == nullptr) {
        // Id 0 means no target was ever set, and the weapon attacks blind. A nonzero id that finds
        // no unit means the target has gone.
        if (targetID == 0)
            weapon->MissileAttack(nullptr);
        else
            LoseTarget(*weapon);
        return false;
    }
    const int32_t range = NavMath::Get_Vector(weapon->GetPosition(), target->GetPosition()).range;
    // At speed 600 the reach is 9600 range units; a range of exactly 9600 is still too far.
    if (range >= REACH_PER_KNOT * int32_t{weapon->speed})
        return false;
    const uint32_t mask = weapon->GetAttackMask();
    const uint32_t classes = target->GetTargetMask();
    // The seeking mask 0x10 overlaps neither class group, so the hit values decide for those. A
    // target of class 4 fails the first test, then passes through AIR_CLASSES if airHitModifier is
    // nonzero.
    if ((classes & mask) != 0
        || (mask == SEEKING_MASK
            && ((weapon->surfaceHitChance != 0 && (classes & SURFACE_CLASSES) != 0)
                || (weapon->airHitModifier != 0 && (classes & AIR_CLASSES) != 0)))) {
        weapon->MissileAttack(target);
        return false;
    }
    if (mask != SEEKING_MASK)
        LoseTarget(*weapon);
    return false;
}

bool WeaponTargetEvent::Load(std::istream& in)
{
    // LoadBase overwrites the due time, so the old one is kept to put back if the ids that follow
    // cannot be read.
    const GameTime before = GetTime();
    if (!LoadBase(in))
        return false;
    uint16_t readTarget = 0;
    uint16_t readWeapon = 0;
    LoadField(in, readTarget);
    LoadField(in, readWeapon);
    if (!in) {   // a short read leaves the event as it was
        SetDueTime(before);
        return false;
    }
    targetID = readTarget;
    weaponID = readWeapon;
    return true;
}

void WeaponTargetEvent::Save(std::ostream& out) const
{
    // The due time precedes the ids here, while the other two events of this group write their id
    // first.
    SaveField(out, TypeCode());
    SaveBase(out);
    SaveField(out, targetID);
    SaveField(out, weaponID);
}

WeaponStepEvent::WeaponStepEvent(uint16_t weapon) : weaponID(weapon)
{
    // The division rounds down before 1 is added, so the due time lies strictly ahead: both 30 and
    // 44 give 45.
    SetTime(GameTime((gam2arena::GetGameTime() / STEP_PERIOD + 1) * STEP_PERIOD));
}

bool WeaponStepEvent::HandleEvent()
{
    Weapon* const weapon = WeaponRunEventsFindWeapon(weaponID);
    if (weapon == nullptr)
        return false;
    // If the candidate has gone since the seeker chose it, the present target and path stay as
    // they are.
    if (Unit* const candidate = gam2arena::FindUnit(weapon->seekerTargetID)) {
        weapon->SetTarget(candidate->GetID());
        weapon->targetLocked = 1;
        // The old path goes first, then a single node at the candidate's present position takes
        // its place. The arrival event is attached before the path is set, and it needs the target
        // id assigned above.
        weapon->ClearPath();
        auto* node = new PositionNode(candidate->GetPosition());
        node->AddEvent(new WeaponTargetEvent(weapon->GetID(), weapon->targetID));
        weapon->SetPath(node);
    }
    // Cleared whether or not the candidate was found, so the seeker's next choice does not compete
    // with an old score.
    weapon->seekerTargetID = 0;
    weapon->seekerScore = 0;
    return false;
}

bool WeaponStepEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, weaponID);
}

void WeaponStepEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, weaponID);
}

bool ClearPathEvent::HandleEvent()
{
    // A weapon also loses its target, lock and seeker candidate; any other unit loses only its
    // path, and an unknown id changes nothing.
    if (Weapon* const weapon = WeaponRunEventsFindWeapon(unitID)) {
        weapon->targetID = 0;
        weapon->targetLocked = 0;
        weapon->ClearPath();
        weapon->seekerTargetID = 0;
        weapon->seekerScore = 0;
    } else if (Unit* const unit = gam2arena::FindUnit(unitID)) {
        unit->ClearPath();
    }
    return false;
}

bool ClearPathEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, unitID);
}

void ClearPathEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, unitID);
}

namespace weapon_run_events {
Event* MakeDeleteUnit(uint16_t unitID, GameTime due)
{
    auto* event = new DeleteUnitEvent(unitID);
    // The due time comes from the caller, unlike in the makers below, which leave it to the
    // event's constructor.
    event->SetTime(due);
    return event;
}

Event* MakeWeaponTarget(uint16_t weaponID, uint16_t targetID)
{
    return new WeaponTargetEvent(weaponID, targetID);
}

Event* MakeWeaponStep(uint16_t weaponID)
{
    return new WeaponStepEvent(weaponID);
}

Event* MakeClearPath(uint16_t unitID)
{
    return new ClearPathEvent(unitID);
}
}  // namespace weapon_run_events
