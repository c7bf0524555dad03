// MissionCommonSteps.cpp: what the mission types do alike, written once and
// given each type's own states and values: the opening of the unit step;
// the shadow step; the idle check
// that lets a unit go from its engagement once it can no longer fight or has
// nothing left to fight; the contact handling (the recheck of the units
// tasked on a contact and the restep of a unit sent elsewhere, the first look
// at the options an attack left on a task, the units' scan reach, the unit
// put on a contact off its group, the opening of an engagement result, the approach to a record's target, the
// sending of units until a contact's threat is met). The reference points
// a mission works over are MissionPointList.cpp.
#include "missions/MissionRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/GameTime.h"
#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "missions/MissionCalls.h"
#include "missions/MissionTask.h"
#include "missions/Side.h"
#include "missions/StandingMission.h"
#include "units/Unit.h"
#include "units/UnitBridge.h"
#include "units/UnitEvents.h"

namespace {

// The option bits an attack leaves on a task's options.
constexpr uint32_t MISSION_COMMON_STEPS_OPTION_LEFT_OPEN = 0x100;
constexpr uint32_t MISSION_COMMON_STEPS_OPTION_SENSORS_ON = 0x400;

} // namespace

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

void MissionRecord::RecheckUnitsOn(const Contact* contact,
                                   const std::function<bool(MissionUnitRec*, uint16_t)>& recheck)
{
    if (contact == nullptr)
        return;
    const uint16_t contactID = contact->GetKey();
    for (MissionUnitRec* record = units.First(); record != nullptr; record = record->GetNext())
        if (record->targetID == contactID && recheck(record, contactID))
            RestepUnit(record->GetUnitID());
}

bool MissionRecord::TurnOnOptionSensors(MissionTask* task, const Contact* contact, bool& leftOpen)
{
    leftOpen = false;
    if (task == nullptr)
        return false;
    if (contact == nullptr) {
        delete task;
        return false;
    }
    for (const TimedRecord* o = task->options.First(); o != nullptr; o = o->GetNext()) {
        if ((o->resultBits & MISSION_COMMON_STEPS_OPTION_LEFT_OPEN) != 0)
            leftOpen = true;
        if ((o->resultBits & MISSION_COMMON_STEPS_OPTION_SENSORS_ON) != 0)
            PostUnitSensorsOn(o->idA);
    }
    return true;
}

const MissionUnitRec* MissionRecord::FirstUnitScanning(uint32_t contactClass, LatLonPoint where, bool courseKnown,
                                                       int32_t course, BearingFrom bearingFrom)
{
    size_t index = 0;
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext(), ++index) {
        Unit* const unit = gam2arena::FindUnit(r->GetUnitID());
        if (unit == nullptr)
            continue;
        const bool fromUnit = bearingFrom == BearingFrom::UNIT;
        const LatLonPoint from = fromUnit ? unit->GetPosition() : where;
        const LatLonPoint to = fromUnit ? where : unit->GetPosition();
        if (!courseKnown) {
            if (IsInScanReach(index, unit, contactClass, from, to))
                return r;
            continue;
        }
        const NavVector v = NavMath::Get_Vector(from, to);
        if (static_cast<uint32_t>(v.range) <= ScanReach(index, unit, contactClass))
            return r;
        if (IsBearingWithin5(v.bearing, course))
            return r;
    }
    return nullptr;
}

void MissionRecord::PutOnContact(MissionUnitRec& record, uint16_t unitID, const Contact& contact, int16_t state)
{
    if (record.leaderID != 0) {
        record.SaveGroup();   // to rejoin once it is done here
        gam2grp::DetachFromGroup(record.leaderID, unitID);
    }
    record.ChangeState(state, contact.GetKey(), contact.GetTypeFlags());
}

bool MissionRecord::OpenEngageResult(uint16_t& unitID, uint8_t clearMark, bool toLeader, MissionUnitRec*& record,
                                     Unit*& unit)
{
    record = units.Find(unitID);
    if (toLeader && record != nullptr && record->leaderID != 0) {
        // A member reports for its leader when the leader is in the mission too.
        if (MissionUnitRec* const leader = units.Find(record->leaderID)) {
            record = leader;
            unitID = leader->GetUnitID();
        }
    }
    unit = gam2arena::FindUnit(unitID);
    if (record == nullptr || unit == nullptr)
        return false;
    if (clearMark != 0)
        record->markBits &= static_cast<uint8_t>(~UNIT_POSTURE_APPLIED);
    return true;
}

Contact* MissionRecord::PlanTargetApproach(Unit& unit, const MissionUnitRec& record, LatLonPoint& to, int16_t& setting,
                                           int16_t& altitude)
{
    Contact* const contact = StandingMission::FindTargetContact(unit, record);
    if (contact == nullptr)
        return nullptr;
    uint32_t newSetting = 0;
    uint32_t time = 0;
    PlanApproach(contact, &unit, record.targetID, newSetting, altitude, time, to);
    if (time == 0)
        return nullptr;
    setting = static_cast<int16_t>(newSetting);
    return contact;
}

void MissionRecord::SendUntilThreatMet(Contact& contact, const std::function<uint16_t(Contact*)>& sendOne)
{
    const uint32_t wanted = AverageOfThree(&contact.threat[2]);
    uint32_t brought = 0;
    uint16_t sent = 0;
    do {
        sent = sendOne(&contact);
        brought += sent;
    } while (sent != 0 && brought < wanted);
}
