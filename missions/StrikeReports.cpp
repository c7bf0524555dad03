// StrikeReports.cpp: the strike's unit reports, release, target assignment,
// attack review, aircraft orders and target pruning.
#include "missions/StrikeMission.h"

#include <algorithm>

#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/ContactClasses.h"
#include "missions/MissionAircraftCalls.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/gam2side.h"

namespace {

// Attack classes of the aircraft posture, by target class.
uint32_t PostureFor(uint32_t targetClass, uint32_t otherwise)
{
    // The whole mask has to match, so a mix of classes such as 0x3 takes the caller's fallback.
    // The result is not the class itself: 0x4 gives 8.
    switch (targetClass) {
    case 0x1:
        return 1;
    case 0x2:
        return 2;
    case 0x4:
        return 8;
    default:
        return otherwise;
    }
}

bool StrikeReportsIsAircraft(const Unit& unit)
{
    return IsAircraftTypeLetter(unit.GetTypeLetter());
}

void StrikeReportsWakeNow(uint16_t unitID) { PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0))); }

} // namespace

// Although const, this also writes to the contact: one that is friendly or finished loses its
// UNDER_ATTACK mark as it is turned down. Callers rely on null giving false.
bool StrikeMission::TargetStands(Contact* contact) const
{
    if (contact == nullptr)
        return false;
    // Side 0 is never taken as friendly, and a strike without a side has no friends, so in both
    // cases the FINISHED bit alone decides.
    const bool friendly =
        contact->sideId != 0 && side != nullptr && gam2side::AreFriendly(side->GetID(), contact->sideId);
    if (!friendly && (contact->conditionBits & StrikeContact::FINISHED) == 0)
        return true;
    contact->stickyFlags &= static_cast<uint8_t>(~StrikeContact::UNDER_ATTACK);
    return false;
}

// Looks in the contacts of the unit's own side entry, not through the strike's side. Null means no
// locked target, no such side, or a side that does not hold the contact.
Contact* StrikeMission::FindLockedContact(const Unit& unit) const
{
    if (lockedTarget == 0)
        return nullptr;
    SideContacts* const contacts = gam2arena::FindSide(unit.sideEntryID);
    return contacts != nullptr ? contacts->GetContact(lockedTarget) : nullptr;
}

// A second release of the same unit does nothing, so it cannot launch a second replacement.
void StrikeMission::ReleaseUnit(Unit* unit)
{
    if (unit == nullptr)
        return;
    MissionUnitRec* const record = units.Find(unit->GetKey());
    if (record == nullptr || record->state == StrikeState::RELEASED)
        return;
    int16_t next = StrikeState::RELEASED;
    // Only a unit without a leader is replaced, and only while the locked target stands. If the
    // launch fails the record waits in RELIEF_PENDING instead of being released.
    if (record->leaderID == 0 && TargetStands(FindLockedContact(*unit)))
        next = LaunchReplacement(unit, record) ? StrikeState::RELEASED : StrikeState::RELIEF_PENDING;
    record->ChangeState(next, 0, 0);
}

bool StrikeMission::LaunchForUnit(Unit* unit, uint16_t aircraftType, uint16_t loadout, uint16_t holderID,
                                  uint8_t force)
{
    if (unit == nullptr)
        return false;
    MissionUnitRec* const record = units.Find(unit->GetKey());
    Unit* const holder = gam2arena::FindUnit(holderID);
    if (record == nullptr || record->state == StrikeState::RELEASED || holder == nullptr)
        return false;
    // With nothing left to attack there is no need for relief: the record is released and the
    // answer is still true, so true does not prove that aircraft were launched.
    if (lockedTarget == 0) {
        record->ChangeState(StrikeState::RELEASED, 0, 0);
        return true;
    }
    // The base gathers GetDefaultState(0) aircraft, each reference once; a
    // merged record without an aircraft entry of the strike launches nothing.
    return GatherAndLaunchRelief(*record, aircraftType, loadout, *holder, force) == ReliefResult::LAUNCHED;
}

// The posture follows the reported class when that class lies outside the strike's targets and the
// unit has no weapon rating against those targets; otherwise it follows the targets. With
// targetClasses 0x1, kind 0x2 and a zero rating, the posture is 2; with any rating it is 1. Mixed
// targets such as 0x3 give 4 on the second path.
void StrikeMission::SetAircraftPosture(Unit* unit, uint32_t kind)
{
    if (unit == nullptr || !StrikeReportsIsAircraft(*unit))
        return;
    const uint32_t wanted = kind & ~CLASS_IGNORED;
    uint32_t posture = 0;
    if ((wanted & targetClasses) == 0 && unit->SumWeaponRatings(targetClasses) == 0)
        posture = wanted == 0x8 ? 0x10 : PostureFor(wanted, 0);
    else
        posture = PostureFor(targetClasses, 4);
    SetPlanePosture(*unit, posture);
}

void StrikeMission::HandleMissionEvent(uint16_t code)
{
    switch (code) {
    case StrikeEventCode::RESUME:
        // The hold is lifted before the units are woken, because StepUnit passes this same flag to
        // OpenUnitStep.
        missionFlags &= ~StrikeFlag::HOLD;
        PostUnitEvents();
        break;
    case StrikeEventCode::REPLAN:
        missionFlags |= StrikeFlag::REPLAN;
        break;
    case StrikeEventCode::HOLD: {
        missionFlags |= StrikeFlag::HOLD;
        // Random takes a 16-bit limit, so a longer delay is capped rather than wrapped: 70000
        // becomes 65535, not 4464. A zero delay skips the draw and resumes at once.
        const uint16_t limit = static_cast<uint16_t>(std::min<uint32_t>(delayTime, UINT16_MAX));
        const uint32_t delay = limit != 0 ? gam2arena::Random(limit) : 0;
        // A hold ends by itself, since it posts its own RESUME when it begins.
        PostOrDrop(MakeMissionEvent(side != nullptr ? side->GetID() : 0, GetID(), StrikeEventCode::RESUME, delay));
        break;
    }
    default:
        break;
    }
}

void StrikeMission::OnUnitRemoved(MissionUnitRec*) { PruneTargets(nullptr); }

void StrikeMission::PruneTargets(SideContacts* contacts)
{
    // The list is left alone without contacts to judge by, and while either edit list still has an
    // entry.
    if (contacts == nullptr || editUnits.First() != nullptr || editPlaneRefs.First() != nullptr)
        return;
    IDNode* next = nullptr;
    for (IDNode* node = targetList.First(); node != nullptr; node = next) {
        // The successor is read first because the node may be deleted below.
        next = node->GetNext();
        Contact* const contact = contacts->GetContact(node->GetKey());
        // A target known as a contact must still stand; one with no contact is kept as long as a
        // unit with that key exists.
        const bool gone = contact != nullptr ? !TargetStands(contact) : gam2arena::FindUnit(node->GetKey()) == nullptr;
        if (gone) {
            targetList.Remove(node);
            delete node;
        }
    }
    if (targetList.First() == nullptr)
        missionFlags |= StrikeFlag::TARGETS_USED_UP;
    else
        SaveName();
}

// A unit that joins during the attack skips the idle state and heads for the locked target. If its
// side does not hold that contact, the record keeps the state it had.
void StrikeMission::OnUnitAdded(MissionUnitRec* record)
{
    if (record == nullptr || (missionFlags & StrikeFlag::ATTACKING) == 0)
        return;
    const Unit* const unit = gam2arena::FindUnit(record->GetUnitID());
    const Contact* const contact = unit != nullptr ? FindLockedContact(*unit) : nullptr;
    if (contact != nullptr)
        record->ChangeState(StrikeState::APPROACH, lockedTarget, contact->GetTypeFlags());
}

void StrikeMission::OnEngageResult(uint16_t unitID, uint8_t clearMark, Contact* contact, uint8_t done)
{
    // A missing contact counts as 0, so once a target is locked such a result is ignored, like one
    // about another contact.
    const uint16_t contactID = contact != nullptr ? contact->GetKey() : 0;
    if (lockedTarget != 0 && contactID != lockedTarget)
        return;
    MissionUnitRec* record = units.Find(unitID);
    if (record == nullptr)
        return;
    // A result for a led unit is applied to its leader. Both the ID and the record are switched,
    // so that everything below acts on the leader alone.
    if (record->leaderID != 0) {
        unitID = record->leaderID;
        record = units.Find(unitID);
        if (record == nullptr)
            return;
    }
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return;
    if (clearMark != 0)
        record->markBits &= static_cast<uint8_t>(~UNIT_POSTURE_APPLIED);
    const bool aircraftOnly = done != 0 && StrikeReportsIsAircraft(*unit);
    const uint32_t contactClass = contact != nullptr ? contact->GetTypeFlags() : 0;
    switch (record->state) {
    case StrikeState::APPROACH:
    case StrikeState::UNDER_WAY:
        // Writing the state directly keeps the record's target and class, which ChangeState would
        // set anew. Aircraft reported with done set stay in their present state.
        if (!aircraftOnly)
            record->state = StrikeState::HOLDING_NEARBY;
        SetAircraftPosture(unit, contactClass);
        SetUnitPosture(unitID, record);
        break;
    case MissionUnitState::ADDED:
    case MissionUnitState::IDLE:
        // A unit without a task takes the reported contact as its target.
        record->ChangeState(StrikeState::ASSIGNED, contactID, contactClass);
        SetAircraftPosture(unit, contactClass);
        SetUnitPosture(unitID, record);
        break;
    default:
        if (record->isFormation == 0)
            SetUnitPosture(unitID, record);
        break;
    }
}

// Reviews a unit that is assigned or holding near its target. It stays as it is while it has both
// weapons for the target classes and contacts; without weapons or a locked target it goes idle,
// and otherwise it approaches again.
void StrikeMission::CheckIdleState(MissionUnitRec* record)
{
    if (record == nullptr ||
        (record->state != StrikeState::ASSIGNED && record->state != StrikeState::HOLDING_NEARBY))
        return;
    Unit* const unit = gam2arena::FindUnit(record->GetUnitID());
    if (unit == nullptr)
        return;
    const bool armed = unit->SumWeaponRatings(targetClasses) != 0;
    if (armed && unit->HasContacts())
        return;
    if (!armed || lockedTarget == 0) {
        record->ChangeState(MissionUnitState::IDLE, 0, 0);
    } else {
        record->state = StrikeState::APPROACH;
        record->markBits &= static_cast<uint8_t>(~UNIT_POSTURE_APPLIED);
    }
    // The path must go before the wake-up: a step that finds a path just adds another event to its
    // last point and gives no new orders.
    unit->ClearPath();
    StrikeReportsWakeNow(record->GetUnitID());
}

// During an attack the order is not cleared but replaced by an approach to the locked target. If
// the holder or its contact is not found, the old order stays.
void StrikeMission::ClearReferenceOrder(PlaneRecRef* reference)
{
    if (reference == nullptr)
        return;
    if ((missionFlags & StrikeFlag::ATTACKING) == 0) {
        reference->SetOrder(StrikeOrder::NONE, 0, 0);
        return;
    }
    const Unit* const holder = gam2arena::FindUnit(reference->holderID);
    const Contact* const contact = holder != nullptr ? FindLockedContact(*holder) : nullptr;
    if (contact != nullptr)
        reference->SetOrder(StrikeOrder::APPROACH, lockedTarget, contact->GetTypeFlags());
}
