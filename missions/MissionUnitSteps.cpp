// MissionUnitSteps.cpp: the parts of the unit step the mission types share,
// written once and given each type's own states: the opening of a
// StepUnit, the shadow step, the idle check that lets a unit go from its
// engagement once it can no longer fight or has nothing left to fight, and
// the restep of a unit sent elsewhere. The shared contact handling is
// MissionContactSteps.cpp.
#include "missions/MissionRecord.h"

#include <cstdint>

#include "core/GameTime.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "missions/MissionCalls.h"
#include "missions/StandingMission.h"
#include "missions/gam2side.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

void MissionRecord::KeepShadowing(uint16_t unitID, Unit& unit, MissionUnitRec& record, int32_t reach,
                                  const ShadowStates& states)
{
    if (record.state == states.ordered) {
        record.state = states.shadowing;
        return;
    }
    Contact* const contact = StandingMission::FindTargetContact(unit, record);
    if (contact != nullptr && EngageIfInReach(&record, &unit, contact, reach))
        return;
    record.ChangeState(states.travel, 0, 0);
    if (record.leaderID == 0) {
        unit.ClearPath();
        PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0)));
    } else {
        gam2side::NotifyParentUnit(unitID, 0);
    }
}

MissionRecord::SteppedUnit MissionRecord::OpenUnitStep(uint16_t unitID, const ShadowStates& states, uint32_t heldFlags)
{
    if ((missionFlags & heldFlags) != 0)
        return {nullptr, nullptr};
    MissionUnitRec* const record = units.Find(unitID);
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (record == nullptr || unit == nullptr)
        return {nullptr, nullptr};
    if (unit->GetParentID() != 0 && record->state != states.ordered && record->state != states.shadowing)
        return {nullptr, nullptr};
    // The bit the mission types call EMISSIONS_MANAGED or STARTED: from the
    // first step on, the mission's emission settings go out.
    missionFlags |= MissionFlag::NO_DELAY;
    return {record, unit};
}

Unit* MissionRecord::ReleaseFromEngagement(MissionUnitRec* record, const EngagedStates& states)
{
    if (record == nullptr || (record->state != states.engaged && record->state != states.held))
        return nullptr;
    Unit* const unit = gam2arena::FindUnit(record->GetUnitID());
    if (unit == nullptr)
        return nullptr;
    if (unit->SumWeaponRatings(record->targetClass) == 0)
        record->ChangeState(states.idle, 0, 0);
    else if (unit->HasContacts())
        return nullptr;
    else if (record->state == states.held)
        record->state = states.resumed;   // the target is kept
    else
        record->ChangeState(states.idle, 0, 0);
    record->markBits &= static_cast<uint8_t>(~UNIT_POSTURE_APPLIED);
    return unit;
}

void MissionRecord::RestepUnit(uint16_t unitID)
{
    if (Unit* const unit = gam2arena::FindUnit(unitID))
        unit->ClearPath();
    PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0)));
}
